#!/usr/bin/env bash
# Configures and builds into build/ (or DIR). Extra arguments go to CMake.
#   build.sh [--target NAME]... [DIR] [CMAKE-ARGUMENTS...]
# With --target only those targets and what they need are built (the
# program alone is about 40 % of the units of a whole build).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
targets=()
while [ "${1:-}" = "--target" ]; do
  targets+=(--target "$2")
  shift 2
done
dir="${1:-$root/build}"
shift || true
. "$root/scripts/ccache-env.sh"
cmake -S "$root" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
cmake --build "$dir" -j "$(nproc)" "${targets[@]}"
