#!/usr/bin/env bash
# Times quillet-cli against the standard text tools doing the same job on the
# same generated keyword list, side by side in one run, and prints a table of
# ratios (quillet-cli time / tool time: at or below 1.0 means we are at least
# as fast) and of quillet-cli's throughput in MB of input per second.
#
# Usage: bash bench/compare.sh [COUNT] [BUILD-DIR] [LARGE-COUNT]
#   COUNT        phrases in the list (default 1000000)
#   BUILD-DIR    build folder (default build/); quillet-cli and quillet-genlist
#                are built there if needed
#   LARGE-COUNT  phrases in the second list for the large rows (default
#                10000000; 0 leaves them out)
# QUILLET_CLI=PATH also times that quillet-cli binary (an older build) on
# every job and shows its figures beside the new ones, and checks that both
# write byte for byte the same output.
# RUNS=N runs each command N times (default 7; the large rows run 3 times).
#
# Every command writes its output to a file, as a user's run does: GNU grep
# stops at the first selected line when its output is /dev/null, which would
# time nothing but its start-up.
# Columns: median wall time of the new build, of the old build (when given)
# and of the tool, and the ratios of the two builds to the tool; the same
# for the median processor time (user + system); input MB per second of the
# new build's wall time; the lines written (one number when the new build
# and the tool agree); and whether the old and new builds wrote the same
# bytes.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
count="${1:-1000000}"
build="${2:-$root/build}"
large="${3:-10000000}"
runs="${RUNS:-7}"

if [ ! -f "$build/build.ninja" ] && [ ! -f "$build/Makefile" ]; then
    cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
fi
cmake --build "$build" -j2 --target quillet-genlist quillet-cli >/dev/null
cli="$build/src/cli/quillet-cli"
old="${QUILLET_CLI:-}"
gen="$build/bench/genlist/quillet-genlist"

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# job | quillet-cli arguments | the standard tool's command (reads the list on stdin)
jobs=(
    "read + write|                       |cat"
    "delete-duplicates|delete-duplicates |LC_ALL=C sort -f -u"
    "replace|replace shoes boots         |sed 's/shoes/boots/g'"
    "remove-chars|remove-chars e         |tr -d e"
    "collapse-spaces|collapse-spaces     |tr -s ' '"
    "lowercase|lowercase                 |tr A-Z a-z"
    "phrase-match|phrase-match           |sed 's/.*/\"&\"/'"
    "delete-terms anywhere|delete-terms anywhere cheap|grep -v -F cheap"
    "delete-words more|delete-words more 3|awk 'NF<=3'"
    # The pipeline counts every word with its case as written and each time it
    # occurs; quillet-cli folds A-Z and counts an entry once, so the lines differ.
    "ngrams 1 0|ngrams 1 0                |tr -s ' ' '\\n' | sort | uniq -c | sort -rn"
    "check --highlighted|--highlighted check|LC_ALL=C awk 'length(\$0) > 80 || NF > 10 || /[^-A-Za-z0-9 #\$&_.\\/:+]/ || /^ | \$|  /'"
    "csv google|--csv google --campaign C --ad-group G|awk -v OFS=, '{ print \"C\", \"G\", \$0, \"Broad\" }'"
)
large_jobs=(
    "read + write|                       |cat"
    "delete-duplicates|delete-duplicates |LC_ALL=C sort -f -u"
    "lowercase|lowercase                 |tr A-Z a-z"
    "delete-terms anywhere|delete-terms anywhere cheap|grep -v -F cheap"
)

trim() { local s="$1"; s="${s#"${s%%[![:space:]]*}"}"; printf '%s' "${s%"${s##*[![:space:]]}"}"; }

# "wall cpu" in milliseconds for a shell command run N times after one
# warm-up: the median wall time and the median processor time (user +
# system of the command and its children, from the kernel's accounting).
measure() {
    python3 - "$1" "$2" <<'EOF'
import os, statistics, subprocess, sys, time
cmd, n = sys.argv[1], int(sys.argv[2])
def once():
    start = time.perf_counter()
    p = subprocess.Popen(["bash", "-c", cmd], stdin=subprocess.DEVNULL)
    _, status, usage = os.wait4(p.pid, 0)
    wall = time.perf_counter() - start
    p.returncode = os.waitstatus_to_exitcode(status)
    return wall * 1000, (usage.ru_utime + usage.ru_stime) * 1000
once()
walls, cpus = zip(*(once() for _ in range(n)))
print(f"{statistics.median(walls):.1f} {statistics.median(cpus):.1f}")
EOF
}

table() {
    local list="$1" n="$2"
    shift 2
    local bytes lines
    bytes=$(stat -c %s "$list")
    lines=$(wc -l <"$list")
    printf '\nList: %s phrases, %.1f MB; median of %s runs; load average %s\n' "$lines" \
        "$(awk -v b="$bytes" 'BEGIN { print b / 1e6 }')" "$n" "$(cut -d' ' -f1-3 /proc/loadavg)"
    printf '%-22s %9s %9s %9s %6s %6s %9s %9s %9s %6s %6s %6s %9s %5s  %s\n' "job" "new ms" "old ms" "tool ms" "new" \
        "old" "new cpu" "old cpu" "tool cpu" "new" "old" "MB/s" "lines" "same" "tool"
    local job name args tool qcmd ocmd tcmd qlines tlines q qc o oc t tc same identical
    for job in "$@"; do
        IFS='|' read -r name args tool <<<"$job"
        args="$(trim "$args")"
        tool="$(trim "$tool")"
        qcmd="$cli -i $list $args"
        tcmd="$tool < $list"
        # Both sides must do the same job: compare the number of lines they write.
        bash -c "$qcmd" >"$work/new.out" 2>/dev/null
        qlines=$(wc -l <"$work/new.out")
        tlines=$(bash -c "$tcmd" 2>/dev/null | wc -l)
        read -r q qc <<<"$(measure "$qcmd >$work/out 2>/dev/null" "$n")"
        read -r t tc <<<"$(measure "$tcmd >$work/out" "$n")"
        o=0 oc=0 identical="-"
        if [ -n "$old" ]; then
            ocmd="$old -i $list $args"
            bash -c "$ocmd" >"$work/old.out" 2>/dev/null
            identical=$(cmp -s "$work/old.out" "$work/new.out" && echo yes || echo NO)
            read -r o oc <<<"$(measure "$ocmd >$work/out 2>/dev/null" "$n")"
        fi
        same=$([ "$qlines" = "$tlines" ] && echo "$qlines" || echo "$qlines/$tlines")
        awk -v n="$name" -v q="$q" -v o="$o" -v t="$t" -v qc="$qc" -v oc="$oc" -v tc="$tc" -v b="$bytes" \
            -v l="$same" -v s="$identical" -v tool="$tool" '
            function opt(x, f) { return x > 0 ? sprintf(f, x) : "-" }
            BEGIN { printf "%-22s %9.1f %9s %9.1f %6.2f %6s %9.1f %9s %9.1f %6.2f %6s %6.0f %9s %5s  %s\n",
                     n, q, opt(o, "%.1f"), t, q / t, opt(o / t, "%.2f"), qc, opt(oc, "%.1f"), tc,
                     (tc > 0 ? qc / tc : 0), (tc > 0 ? opt(oc / tc, "%.2f") : "-"), b / 1000 / q, l, s, tool }'
    done
}

"$gen" "$count" >"$work/list.txt"
table "$work/list.txt" "$runs" "${jobs[@]}"
rm -f "$work/list.txt"
if [ "$large" -gt 0 ]; then
    "$gen" "$large" >"$work/large.txt"
    table "$work/large.txt" "$(( runs < 3 ? runs : 3 ))" "${large_jobs[@]}"
fi
