#!/usr/bin/env bash
# Builds the program and renders every window to PNG files in gallery/ (offscreen),
# and the main window again at 200 % (gallery/scale-2/) and with the dark
# palette (gallery/dark/). Arguments after the script: a name filter.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
bash "$root/scripts/deps.sh"
bash "$root/scripts/build.sh" --target quillet-gallery "$root/build" -DQUILLET_HARDEN=ON
gallery="$root/build/src/gallery/quillet-gallery"
QT_QPA_PLATFORM=offscreen "$gallery" "$root/gallery" "$@"
QT_QPA_PLATFORM=offscreen "$gallery" --scale 2 "$root/gallery/scale-2" "${1:-shell_main}"
QT_QPA_PLATFORM=offscreen "$gallery" --dark "$root/gallery/dark" "${1:-shell_main}"
