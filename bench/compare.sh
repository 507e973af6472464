#!/usr/bin/env bash
# Times quillet-cli against the standard text tools doing the same job on the
# same generated keyword list, side by side in one run, and prints a table of
# ratios (quillet-cli time / tool time: at or below 1.0 means we are faster)
# and of quillet-cli's throughput in MB of input per second.
#
# Usage: bash bench/compare.sh [COUNT] [BUILD-DIR]
#   COUNT      phrases in the list (default 1000000)
#   BUILD-DIR  build folder (default build/); quillet-cli and quillet-genlist
#              are built there if needed
# QUILLET_CLI=PATH times that quillet-cli binary instead of building one
# (for comparing two builds).
# Uses hyperfine when it is installed (Debian package "hyperfine"), otherwise
# runs every command 7 times and takes the median (also with NO_HYPERFINE=1).
# Columns: wall time (median), its ratio, processor time (user + system) and
# its ratio, input MB per second of wall time, and the lines each side wrote
# (one number when both agree).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
count="${1:-1000000}"
build="${2:-$root/build}"

if [ ! -f "$build/build.ninja" ] && [ ! -f "$build/Makefile" ]; then
    cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
fi
cmake --build "$build" -j2 --target quillet-genlist $([ -n "${QUILLET_CLI:-}" ] || echo quillet-cli) >/dev/null
cli="${QUILLET_CLI:-$build/src/cli/quillet-cli}"
gen="$build/bench/genlist/quillet-genlist"

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
list="$work/list.txt"
"$gen" "$count" >"$list"
bytes=$(stat -c %s "$list")
lines=$(wc -l <"$list")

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
)

trim() { local s="$1"; s="${s#"${s%%[![:space:]]*}"}"; printf '%s' "${s%"${s##*[![:space:]]}"}"; }

# "wall cpu" in milliseconds for a shell command: the median wall time and
# the mean processor time (user + system), which a busy machine disturbs less.
measure() {
    local cmd="$1"
    if [ -z "${NO_HYPERFINE:-}" ] && command -v hyperfine >/dev/null; then
        hyperfine --style none --warmup 2 --runs 10 --export-csv "$work/t.csv" "$cmd" >/dev/null 2>&1
        awk -F, 'NR==2 { printf "%.1f %.1f", $4 * 1000, ($5 + $6) * 1000 }' "$work/t.csv"
    else
        local times=() t0 t1 c0 c1
        for _ in 1 2 3 4 5 6 7; do
            t0=$(date +%s%N)
            bash -c "$cmd" >/dev/null 2>&1
            t1=$(date +%s%N)
            times+=($(((t1 - t0) / 1000)))
        done
        printf '%s ' "$(printf '%s\n' "${times[@]}" | sort -n | awk 'NR==4 { printf "%.1f", $1 / 1000 }')"
        # Processor time of one more run: what the children of this shell
        # used (fields cutime and cstime of its /proc stat), in clock ticks.
        local st0 st1
        read -r -a st0 </proc/$BASHPID/stat
        bash -c "$cmd" >/dev/null 2>&1
        read -r -a st1 </proc/$BASHPID/stat
        awk -v a="$((st0[15] + st0[16]))" -v b="$((st1[15] + st1[16]))" -v hz="$(getconf CLK_TCK)" \
            'BEGIN { printf "%.1f", (b - a) * 1000 / hz }'
    fi
}

printf 'List: %s phrases, %.1f MB; %s; load average %s\n' "$lines" "$(awk -v b="$bytes" 'BEGIN { print b / 1e6 }')" \
    "$([ -z "${NO_HYPERFINE:-}" ] && command -v hyperfine >/dev/null && echo 'hyperfine, median of 10 runs' || echo 'median of 7 runs')" \
    "$(cut -d' ' -f1-3 /proc/loadavg)"
printf '%-22s %10s %10s %6s %10s %10s %6s %7s %9s  %s\n' "job" "cli ms" "tool ms" "ratio" "cli cpu" "tool cpu" \
    "ratio" "MB/s" "lines" "tool"
for job in "${jobs[@]}"; do
    IFS='|' read -r name args tool <<<"$job"
    args="$(trim "$args")"
    tool="$(trim "$tool")"
    qcmd="$cli -i $list $args"
    tcmd="$tool < $list"
    # Both sides must do the same job: compare the number of lines they write.
    qlines=$(bash -c "$qcmd" 2>/dev/null | wc -l)
    tlines=$(bash -c "$tcmd" 2>/dev/null | wc -l)
    read -r q qc <<<"$(measure "$qcmd >/dev/null 2>&1")"
    read -r t tc <<<"$(measure "$tcmd >/dev/null")"
    same=$([ "$qlines" = "$tlines" ] && echo "$qlines" || echo "$qlines/$tlines")
    awk -v n="$name" -v q="$q" -v t="$t" -v qc="$qc" -v tc="$tc" -v b="$bytes" -v l="$same" -v tool="$tool" \
        'BEGIN { printf "%-22s %10.1f %10.1f %6.2f %10.1f %10.1f %6.2f %7.0f %9s  %s\n",
                 n, q, t, q / t, qc, tc, (tc > 0 ? qc / tc : 0), b / 1000 / q, l, tool }'
done
