#!/usr/bin/env bash
# Sets everything up and starts the program.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
bash "$root/scripts/deps.sh"
bash "$root/scripts/build.sh" "$root/build"
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "No display found: starting the program on a virtual display (xvfb-run)."
  exec xvfb-run -a "$root/build/src/app/quillet" "$@"
fi
exec "$root/build/src/app/quillet" "$@"
