#!/usr/bin/env bash
# Builds the program and renders every window to PNG files in gallery/ (offscreen).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
bash "$root/scripts/deps.sh"
bash "$root/scripts/build.sh" "$root/build"
QT_QPA_PLATFORM=offscreen "$root/build/src/gallery/quillet-gallery" "$root/gallery" "$@"
