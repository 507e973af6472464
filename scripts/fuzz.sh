#!/usr/bin/env bash
# Builds the fuzz targets with clang and libFuzzer into build-fuzz/ and runs
# each one for SECONDS (default 60), one after another, starting from its
# seed inputs in fuzz/corpus/. Exits non-zero when a target crashes, leaks,
# runs out of time or memory, or breaks an invariant; the input that did it
# is kept in fuzz/crashes/. Prints executions and executions per second of
# every target. QUILLET_FUZZ_SEED fixes the fuzzer's random seed, so that a
# short run in the test command does the same work on every machine.
# QUILLET_FUZZ_TARGETS="a b" runs only those targets (names as in fuzz/corpus/).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
seconds="${1:-60}"
build="$root/build-fuzz"
crashes="$root/fuzz/crashes"

if ! command -v clang++ >/dev/null; then
  echo "fuzz.sh: clang++ not found (scripts/deps.sh installs it)" >&2
  exit 1
fi

CC=clang CXX=clang++ bash "$root/scripts/build.sh" "$build" -DQUILLET_FUZZ=ON \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo

mkdir -p "$crashes"
targets="${QUILLET_FUZZ_TARGETS:-$(cd "$root/fuzz/corpus" && ls)}"
failed=0
summary=""
for name in $targets; do
  program="$build/fuzz/fuzz_$name"
  # New inputs the fuzzer finds go to a working folder; the seeds stay as committed.
  work="$build/corpus/$name"
  mkdir -p "$work"
  log="$build/fuzz_$name.log"
  echo "== fuzz_$name: ${seconds}s"
  status=0
  seed=()
  if [ -n "${QUILLET_FUZZ_SEED:-}" ]; then seed=(-seed="$QUILLET_FUZZ_SEED"); fi
  ASAN_OPTIONS=detect_leaks=1:allocator_may_return_null=1 \
  UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
    "$program" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=4096 \
      -print_final_stats=1 "${seed[@]}" -artifact_prefix="$crashes/$name-" \
      "$work" "$root/fuzz/corpus/$name" >"$log" 2>&1 || status=$?
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
  rate=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$log" | tail -1)
  line=$(printf '%-22s %12s executions %10s per second' "fuzz_$name" "${runs:-?}" "${rate:-?}")
  if [ "$status" -ne 0 ]; then
    failed=1
    line="$line   FAILED (status $status, log $log)"
    grep -E "ERROR|invariant broken|Test unit written|SUMMARY" "$log" | head -5 >&2 || true
  fi
  summary="$summary$line"$'\n'
done

printf '\n%s' "$summary"
if [ "$failed" -ne 0 ]; then
  echo "fuzz.sh: a target failed; the inputs are in $crashes" >&2
  exit 1
fi
