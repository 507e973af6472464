#!/usr/bin/env bash
# Cross-builds the core, its tests and quillet-cli for 64-bit Windows with
# Debian's MinGW-w64, and runs the core tests and the command-line tool's
# end-to-end tests under wine64: a fresh Wine prefix in a temporary folder,
# no display, nothing asked of a user. Build folder: build-windows/ (or $1).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
dir="${1:-$root/build-windows}"

. "$root/scripts/ccache-env.sh"
bash "$root/scripts/deps.sh" g++-mingw-w64-x86-64-posix wine64 googletest cmake ninja-build python3 unicode-data

cmake -S "$root" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64-x86_64.cmake" -DQUILLET_WERROR=ON >/dev/null
cmake --build "$dir" -j "$(nproc)" --target quillet_core_tests quillet_cli_tests quillet-cli

# A prefix of its own, made afresh and removed after; no Mono or Gecko
# installer (they would ask), no debug chatter, no display.
export WINEPREFIX="$(mktemp -d)"
export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=" DISPLAY=
wineserver=$(command -v wineserver || echo /usr/lib/wine/wineserver64)
cleanup() { "$wineserver" -k 2>/dev/null || true; rm -rf "$WINEPREFIX"; }
trap cleanup EXIT
# Settings and kept lists of the tests stay in temporary folders too.
export XDG_CONFIG_HOME="$WINEPREFIX/config" XDG_DATA_HOME="$WINEPREFIX/data"
wine=$(command -v wine64 || echo /usr/lib/wine/wine64)
# The Wine server and its system processes stay up for the whole run: were
# they started by the first test, they would hold its output open and CTest
# would count them into its time until the last test ended.
"$wineserver" -p >/dev/null 2>&1
"$wine" wineboot --init >/dev/null 2>&1 || true

# The test programs side by side; a hung emulator fails the stage instead of
# holding the command forever.
(cd "$dir" && ctest --output-on-failure -j "$(nproc)" --timeout 1800)
