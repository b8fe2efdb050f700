#!/usr/bin/env bash
# Builds the .deb from a build tree with cpack, checks what it holds and what
# it depends on, and runs lintian, desktop-file-validate and appstreamcli over
# it: an error or a warning fails. The test skips, naming what is missing,
# where one of them is not installed (tests/support/require_tools.sh).
#   bash packaging/check_deb.sh BUILD-DIR OUTPUT-DIR
set -euo pipefail
build=$1
out=$2
rm -rf "$out"
mkdir -p "$out"
cpack --config "$build/CPackConfig.cmake" -G DEB -B "$out" >"$out/cpack.log" 2>&1 || {
    cat "$out/cpack.log"
    exit 1
}
deb=$(ls "$out"/beugungsbilder_*.deb)
echo "package: $deb"

failed=0
fail() {
    echo "FAILED: $*"
    failed=1
}

contents=$(dpkg-deb -c "$deb")
for path in ./usr/bin/beugungsbilder ./usr/share/applications/beugungsbilder.desktop \
    ./usr/share/icons/hicolor/scalable/apps/beugungsbilder.svg ./usr/share/man/man1/beugungsbilder.1.gz \
    ./usr/share/doc/beugungsbilder/copyright ./usr/share/doc/beugungsbilder/changelog.Debian.gz; do
    grep -q " $path\$" <<<"$contents" || fail "$path missing from the package"
done
grep -q '^-rwxr-xr-x .* ./usr/bin/beugungsbilder$' <<<"$contents" || fail "the program is not executable"

[ "$(dpkg-deb -f "$deb" Package)" = beugungsbilder ] || fail "package name"
[ "$(dpkg-deb -f "$deb" Architecture)" = "$(dpkg --print-architecture)" ] || fail "architecture"
depends=$(dpkg-deb -f "$deb" Depends)
echo "depends: $depends"
names=$(sed 's/ ([^)]*)//g; s/, /\n/g' <<<"$depends")
for package in libqt6widgets6 libqt6gui6 libqt6core6 fonts-liberation libc6 libstdc++6; do
    grep -qxF "$package" <<<"$names" || fail "does not depend on $package"
done
# The picture's script face is compiled in.
! grep -qxF fonts-urw-base35 <<<"$names" || fail "still depends on fonts-urw-base35"

dpkg-deb -x "$deb" "$out/root"
desktop="$out/root/usr/share/applications/beugungsbilder.desktop"
for line in 'Name=Beugungsbilder' 'Exec=beugungsbilder' 'Icon=beugungsbilder' 'Categories=Education;Physics;Chemistry;' \
    'Type=Application'; do
    grep -qx "$line" "$desktop" || fail "the desktop entry lacks $line"
done
grep -q '^Comment=.\+' "$desktop" || fail "the desktop entry has no comment"
desktop-file-validate "$desktop" || fail "desktop-file-validate"
file "$out/root/usr/bin/beugungsbilder" | grep -q 'ELF 64-bit.*executable\|ELF 64-bit.*pie' || fail "not a program"


metainfo=$(ls "$out"/root/usr/share/metainfo/*.metainfo.xml 2>/dev/null || true)
if [ -z "$metainfo" ]; then
    fail "no AppStream metadata"
else
    appstreamcli validate --no-net "$metainfo" || fail "appstreamcli validate"
fi
grep -q "<launchable type=\"desktop-id\">beugungsbilder.desktop</launchable>" "$metainfo" ||
    fail "the AppStream metadata does not name the desktop entry"

maintainer=$(dpkg-deb -f "$deb" Maintainer)
grep -q '@localhost' <<<"$maintainer" && fail "maintainer $maintainer"
# Every dependency once, whatever the versions.
duplicates=$(sort <<<"$names" | uniq -d)
[ -z "$duplicates" ] || fail "dependencies named twice: $duplicates"

# Pedantic and informational tags are reported, errors and warnings fail.
lintian --fail-on error,warning --pedantic --display-info --tag-display-limit 0 "$deb" || fail "lintian"

((failed == 0)) && echo "the package is complete"
exit $failed
