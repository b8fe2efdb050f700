#!/usr/bin/env bash
# Installs the built .deb with apt-get in a throw-away root, starts the
# installed program under Xvfb, makes one picture and reads it back from the
# clipboard, then removes the package and checks that nothing of it is left.
#   bash packaging/install_test.sh PACKAGE-DIR
#
# The throw-away root is an overlay over this machine's own root, in private
# mount and network namespaces: the packages the .deb depends on are already
# there, nothing can be downloaded, and everything written inside vanishes
# with the namespaces. Where that cannot be had (not root, no overlay mounts)
# the test skips: the package test has then still checked the .deb with
# dpkg-deb and lintian.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../tests/support/skip_code.sh"
skip() {
    echo "skipped: $*"
    exit "$BEUGUNGSBILDER_SKIP_CODE"
}

if [ "${1:-}" = --inside-namespace ]; then
    deb=$2 work=$3
    mount -t tmpfs tmpfs "$work"
    mkdir "$work"/upper "$work"/scratch "$work"/root
    mount -t overlay overlay -o "lowerdir=/,upperdir=$work/upper,workdir=$work/scratch" "$work/root" ||
        skip "overlay mounts are not possible here"
    root=$work/root
    mount -t proc proc "$root/proc"
    mount --rbind /dev "$root/dev"
    mount -t tmpfs tmpfs "$root/tmp"
    cp "$deb" "$root/tmp/"
    status=0
    chroot "$root" /usr/bin/env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin LANG=C.UTF-8 \
        bash -s "/tmp/$(basename "$deb")" <"$(dirname "$0")/install_test_inside.sh" || status=$?
    left=$(find "$work/upper" -name '*beugungsbilder*' 2>/dev/null || true)
    if [ -n "$left" ]; then
        echo "FAILED: left behind after removal:"
        echo "$left"
        status=1
    fi
    exit $status
fi

out=$1
[ "$(id -u)" = 0 ] || skip "installing a package needs root"
deb=$(ls "$out"/beugungsbilder_*.deb 2>/dev/null | head -1)
# The package test makes the package; where it skipped, so does this one.
[ -n "$deb" ] || skip "no package in $out"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
status=0
unshare --mount --net --propagation private bash "$0" --inside-namespace "$(realpath "$deb")" "$work" || status=$?
exit $status
