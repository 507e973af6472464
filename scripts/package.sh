#!/usr/bin/env bash
# Builds the Debian package of the program and installs it; with
# --no-install it only builds the package (build/quillet_<version>_<arch>.deb).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
install=1
if [ "${1:-}" = "--no-install" ]; then install=0; fi
bash "$root/scripts/deps.sh"
# Only what the package installs: the programs, their manual pages, the icons.
bash "$root/scripts/build.sh" --target quillet-package-files "$root/build" -DQUILLET_HARDEN=ON
(cd "$root/build" && cpack -G DEB >/dev/null)
deb="$(ls -t "$root"/build/quillet_*.deb | head -n 1)"
echo "Package: $deb"
if [ "$install" -eq 1 ]; then
  if [ "$(id -u)" -ne 0 ]; then
    echo "Installing the package needs root (apt-get)." >&2
    exit 1
  fi
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "$deb"
  echo "Installed: start Quillet from the application launcher, or run quillet; man quillet, man quillet-cli."
fi
