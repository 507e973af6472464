#!/usr/bin/env bash
# Sets everything up and starts the program.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
bash "$root/scripts/deps.sh"
# The program alone: tests, benchmarks and the gallery are the test command's.
bash "$root/scripts/build.sh" --target quillet "$root/build" -DQUILLET_HARDEN=ON
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "No display found: starting the program on a virtual display (xvfb-run)."
  exec xvfb-run -a "$root/build/src/app/quillet" "$@"
fi
exec "$root/build/src/app/quillet" "$@"
