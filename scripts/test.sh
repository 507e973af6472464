#!/usr/bin/env bash
# Sets everything up and runs every test: the whole suite with warnings as
# errors, then the core tests once more under AddressSanitizer and
# UndefinedBehaviorSanitizer, a short run of every fuzz target, and last the
# core and command-line tests built for Windows and run under Wine.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
bash "$root/scripts/deps.sh"

# Includes point down the layers only.
python3 "$root/scripts/check-layers.py"

# Tests never touch the real user profile or the user's kept lists.
export XDG_CONFIG_HOME="$(mktemp -d)"
export XDG_DATA_HOME="$(mktemp -d)"
trap 'rm -rf "$XDG_CONFIG_HOME" "$XDG_DATA_HOME"' EXIT
export QT_QPA_PLATFORM=offscreen

bash "$root/scripts/build.sh" "$root/build-test" -DQUILLET_WERROR=ON
(cd "$root/build-test" && ctest --output-on-failure -j "$(nproc)")

bash "$root/scripts/build.sh" "$root/build-asan" -DQUILLET_WERROR=ON -DQUILLET_SANITIZE=ON -DQUILLET_CORE_ONLY=ON
(cd "$root/build-asan" && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
  ctest --output-on-failure -j "$(nproc)")

# Each fuzz target for 15 seconds, from its seed inputs, with a fixed seed so
# that a run does the same work wherever it runs; longer runs with fresh
# seeds are scripts/fuzz.sh's own job.
QUILLET_FUZZ_SEED=1 bash "$root/scripts/fuzz.sh" 15

# The core and quillet-cli cross-built for Windows, their tests under Wine
# (installs MinGW-w64 and Wine through deps.sh; no display needed).
bash "$root/scripts/test-windows.sh" "$root/build-windows"
