#!/usr/bin/env bash
# check-package.sh BUILD-DIR APP-ID: installs the build into a temporary
# prefix and packs it with CPack, then checks what lands where: the exact
# file lists, the icon sizes, the launcher entry and the metadata through
# their validators, that installing leaves the desktop's text editor the
# default for .txt and .csv files, the manual pages through man's own
# warnings, and the package: its dependencies, its file times and lintian.
set -euo pipefail
build="$1"
app="$2"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
failed=0
fail() { echo "FAIL: $*" >&2; failed=1; }

sizes=(16 32 48 64 128 256)
expected() { # the files under a prefix, sorted
    local p="$1"
    {
        echo "$p/bin/quillet"
        echo "$p/bin/quillet-cli"
        echo "$p/share/applications/$app.desktop"
        echo "$p/share/doc/quillet/changelog.gz"
        echo "$p/share/doc/quillet/copyright"
        echo "$p/share/bash-completion/completions/quillet-cli"
        echo "$p/share/fish/vendor_completions.d/quillet-cli.fish"
        echo "$p/share/zsh/vendor-completions/_quillet-cli"
        for s in "${sizes[@]}"; do echo "$p/share/icons/hicolor/${s}x${s}/apps/$app.png"; done
        echo "$p/share/icons/hicolor/scalable/apps/$app.svg"
        echo "$p/share/man/man1/quillet-cli.1.gz"
        echo "$p/share/man/man1/quillet.1.gz"
        echo "$p/share/metainfo/$app.metainfo.xml"
    } | LC_ALL=C sort
}

# 1. cmake --install into a temporary prefix: exactly these files.
prefix="$work/prefix"
cmake --install "$build" --prefix "$prefix" >/dev/null
actual="$(cd "$prefix" && find . -type f | sed 's|^\./||' | LC_ALL=C sort)"
if ! diff <(expected "") <(echo "$actual" | sed 's|^|/|') >"$work/diff"; then
    fail "installed files differ from the expected list:"; cat "$work/diff" >&2
fi
[ -x "$prefix/bin/quillet" ] && [ -x "$prefix/bin/quillet-cli" ] || fail "programs not executable"
for s in "${sizes[@]}"; do
    f="$prefix/share/icons/hicolor/${s}x${s}/apps/$app.png"
    file -b "$f" | grep -q "PNG image data, $s x $s," || fail "$f is not a ${s}x${s} PNG: $(file -b "$f")"
done

# 2. The launcher entry and the metadata pass their validators without a
#    word, hints included.
if ! out="$(desktop-file-validate "$prefix/share/applications/$app.desktop" 2>&1)" || [ -n "$out" ]; then
    fail "desktop-file-validate: $out"
fi
if ! out="$(appstreamcli validate --no-net "$prefix/share/metainfo/$app.metainfo.xml" 2>&1)"; then
    fail "appstreamcli validate: $out"
fi

# 3. A desktop with a text editor and no default named for text files: after
#    the launcher entry is installed beside it and the desktop's cache is
#    made as the package's trigger makes it, .txt and .csv files still open
#    in the editor. Its name sorts after Quillet's, which would win if it
#    listed these types.
desktop="$work/desktop"
mkdir -p "$desktop/data/applications" "$desktop/config" "$desktop/home"
cp "$prefix/share/applications/$app.desktop" "$desktop/data/applications/"
printf '[Desktop Entry]\nType=Application\nName=Editor\nExec=true %%F\nMimeType=text/plain;text/csv;\n' \
    >"$desktop/data/applications/org.example.Editor.desktop"
update-desktop-database "$desktop/data/applications"
for type in text/plain text/csv; do
    default="$(PATH="$prefix/bin:$PATH" XDG_DATA_DIRS="$desktop/data:/usr/share" XDG_DATA_HOME="$desktop/home" \
        XDG_CONFIG_HOME="$desktop/config" XDG_CONFIG_DIRS="$desktop/config" XDG_CURRENT_DESKTOP=X-Test \
        gio mime "$type" | sed -n 's/^Default application for .*: //p')"
    [ "$default" = org.example.Editor.desktop ] || fail "default application for $type: '$default', not the editor"
done

# 4. The manual pages render without a warning; the tool's names every
#    command that its --help lists.
for page in "$prefix"/share/man/man1/*.1.gz; do
    warnings="$(LC_ALL=C.UTF-8 MANROFFSEQ='' MANWIDTH=80 man --warnings -E UTF-8 -l -Tutf8 -Z "$page" 2>&1 >/dev/null)" \
        || fail "man -l $page failed"
    [ -z "$warnings" ] || fail "man -l $page warnings: $warnings"
done
page="$prefix/share/man/man1/quillet-cli.1.gz"
rendered="$(LC_ALL=C.UTF-8 MANWIDTH=200 man -l "$page" 2>/dev/null)"
commands="$("$prefix/bin/quillet-cli" --help | awk '/^Commands:/ {on=1; next} on && /^$/ {exit} on && /^  [a-z]/ {print $1}')"
[ "$(echo "$commands" | wc -l)" -ge 10 ] || fail "too few commands read from --help: $commands"
for c in $commands; do
    grep -Eq "^ +$c( |$)" <<<"$rendered" || fail "command $c of --help missing from the manual page"
done
for s in NAME SYNOPSIS DESCRIPTION OPTIONS COMMANDS "EXIT STATUS"; do
    grep -q "^$s" <<<"$rendered" || fail "manual page has no $s section"
done

# 4b. The shell completions load and offer what --help lists; zsh and fish
#     are only checked where they are installed.
comp="$prefix/share/bash-completion/completions/quillet-cli"
got="$(bash -c 'source "$1"; COMP_WORDS=(quillet-cli sor); COMP_CWORD=1; _quillet_cli; echo "${COMPREPLY[*]}"' _ "$comp")"
[ "$got" = sort ] || fail "bash completion of 'sor' gave '$got'"
if command -v zsh >/dev/null; then zsh -n "$prefix/share/zsh/vendor-completions/_quillet-cli" || fail "zsh completion"; fi
if command -v fish >/dev/null; then fish -n "$prefix/share/fish/vendor_completions.d/quillet-cli.fish" || fail "fish completion"; fi

# 5. The Debian package: the same files under /usr, the dependencies that
#    dpkg-shlibdeps found for the programs, every file with the time of the
#    newest changelog entry, and nothing for lintian to say.
cpack --config "$build/CPackConfig.cmake" -G DEB -B "$work/deb" >"$work/cpack.log" 2>&1 || {
    cat "$work/cpack.log" >&2; fail "cpack -G DEB failed"; }
deb="$(ls "$work"/deb/quillet_*.deb 2>/dev/null | head -n 1)"
if [ -z "$deb" ]; then
    fail "no .deb written"
else
    listed="$(dpkg-deb -c "$deb" | awk '$1 !~ /^d/ {print $NF}' | sed 's|^\./|/|' | LC_ALL=C sort)"
    if ! diff <(expected /usr) <(echo "$listed") >"$work/diff"; then
        fail "package files differ from the expected list:"; cat "$work/diff" >&2
    fi
    depends="$(dpkg-deb -f "$deb" Depends)"
    names="$(tr ',' '\n' <<<"$depends" | sed 's/^ *//; s/ .*//')"
    for d in libc6 libstdc++6 libqt6core6 libqt6gui6 libqt6widgets6 libqt6svg6; do
        grep -Fxq "$d" <<<"$names" || fail "package does not depend on $d: $depends"
    done
    [ "$(dpkg-deb -f "$deb" Package)" = quillet ] || fail "package name: $(dpkg-deb -f "$deb" Package)"
    release="$(dpkg-parsechangelog -l "$(dirname "$0")/changelog" -STimestamp)"
    times="$(dpkg-deb --fsys-tarfile "$deb" | TZ=UTC tar -t -v --numeric-owner --full-time -f - \
        | awk -v want="$(date -u -d "@$release" '+%Y-%m-%d %H:%M:%S')" '$4 " " $5 != want {print $6}')"
    [ -z "$times" ] || fail "files not dated as the release ($release): $times"
    # A build without QUILLET_HARDEN (the test build) has no fortified calls;
    # scripts/package.sh builds with it.
    suppress=()
    if ! grep -q '^QUILLET_HARDEN:BOOL=ON$' "$build/CMakeCache.txt"; then
        suppress=(--suppress-tags hardening-no-fortify-functions)
    fi
    status=0
    out="$(lintian --pedantic -I "${suppress[@]}" --fail-on error,warning,info,pedantic "$deb" 2>&1)" || status=$?
    # As root lintian says so on a line of its own.
    out="$(grep -v 'running with root privileges is not recommended' <<<"$out" || true)"
    [ "$status" -eq 0 ] && [ -z "$out" ] || fail "lintian (status $status): $out"
fi

[ "$failed" -eq 0 ] && echo "package checks passed"
exit "$failed"
