#!/usr/bin/env bash
# Sets everything up and runs every test: the whole suite with warnings as
# errors, then the core tests once more under AddressSanitizer and
# UndefinedBehaviorSanitizer, a short run of every fuzz target, and last the
# core and command-line tests built for Windows and run under Wine. Prints
# each stage's time at the end.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"

times=""
stage() {
  local name="$1"; shift
  local start=$SECONDS
  "$@"
  times="$times$(printf '%-28s %4d s' "$name" $((SECONDS - start)))"$'\n'
}
report() { printf '\nStage times:\n%s' "$times"; }
trap report EXIT

stage "dependencies" bash "$root/scripts/deps.sh"

# Includes point down the layers only.
stage "layer check" python3 "$root/scripts/check-layers.py"

# Tests never touch the real user profile or the user's kept lists.
export XDG_CONFIG_HOME="$(mktemp -d)"
export XDG_DATA_HOME="$(mktemp -d)"
trap 'report; rm -rf "$XDG_CONFIG_HOME" "$XDG_DATA_HOME"' EXIT
export QT_QPA_PLATFORM=offscreen

stage "build" bash "$root/scripts/build.sh" "$root/build-test" -DQUILLET_WERROR=ON
stage "suite" bash -c 'cd "$1" && ctest --output-on-failure -j "$(nproc)"' _ "$root/build-test"

stage "sanitizer build" bash "$root/scripts/build.sh" "$root/build-asan" -DQUILLET_WERROR=ON -DQUILLET_SANITIZE=ON \
  -DQUILLET_CORE_ONLY=ON
stage "sanitizer suite" bash -c 'cd "$1" && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
  ctest --output-on-failure -j "$(nproc)"' _ "$root/build-asan"

# Each fuzz target for 15 seconds, from its seed inputs, with a fixed seed so
# that a run does the same work wherever it runs; longer runs with fresh
# seeds are scripts/fuzz.sh's own job.
stage "fuzz smoke" env QUILLET_FUZZ_SEED=1 bash "$root/scripts/fuzz.sh" 15

# The core and quillet-cli cross-built for Windows, their tests under Wine
# (installs MinGW-w64 and Wine through deps.sh; no display needed).
stage "Windows build and tests" bash "$root/scripts/test-windows.sh" "$root/build-windows"
