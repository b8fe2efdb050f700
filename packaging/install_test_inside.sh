# The inside of packaging/install_test.sh, run by bash in the throw-away root
# with the package's path as its argument.
set -euo pipefail
deb=$1
failed=0
fail() {
    echo "FAILED: $*"
    failed=1
}
cd /tmp
export DEBIAN_FRONTEND=noninteractive
# The private network namespace keeps apt-get from downloading anything.
apt-get install -y --no-install-recommends "$deb" || {
    echo "FAILED: apt-get install"
    exit 1
}
files=$(dpkg -L beugungsbilder)
command -v beugungsbilder >/dev/null || fail "beugungsbilder is not on PATH"
man -w beugungsbilder >/dev/null || fail "man beugungsbilder finds no manual page"

mkdir -m 700 /tmp/runtime
export XDG_RUNTIME_DIR=/tmp/runtime
# Xvfb picks a free display itself and writes its number to the file.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>/tmp/display >/tmp/xvfb.log 2>&1 &
xvfb=$!
display=
for _ in $(seq 100); do
    display=$(cat /tmp/display)
    [ -n "$display" ] && break
    sleep 0.1
done
[ -n "$display" ] || { cat /tmp/xvfb.log; echo "FAILED: Xvfb did not start"; exit 1; }
export DISPLAY=:$display QT_QPA_PLATFORM=xcb

beugungsbilder >/tmp/program.log 2>&1 &
program=$!
window=$(timeout 30 xdotool search --sync --onlyvisible --name '^Beugungsbilder$' | head -1 || true)
if [ -z "$window" ]; then
    fail "the installed program shows no window"
    cat /tmp/program.log
else
    # "Bilder generieren" sits at the window's top right.
    xdotool mousemove --window "$window" 700 45 click 1
    picture=
    for _ in $(seq 150); do
        if xclip -selection clipboard -t TARGETS -o 2>/dev/null | grep -qx image/png; then
            xclip -selection clipboard -t image/png -o >/tmp/picture.png
            picture=$(file -b /tmp/picture.png)
            break
        fi
        sleep 0.2
    done
    echo "picture: ${picture:-none}"
    grep -q '^PNG image data, 800 x 500' <<<"$picture" || fail "no 800 x 500 picture on the clipboard"
fi
kill "$program" 2>/dev/null || true
wait "$program" 2>/dev/null || true
kill "$xvfb" 2>/dev/null || true
wait "$xvfb" 2>/dev/null || true

apt-get remove --purge -y beugungsbilder || fail "apt-get remove"
dpkg -s beugungsbilder >/dev/null 2>&1 && fail "the package is still installed"
while read -r path; do
    [ -d "$path" ] && continue
    [ -e "$path" ] && fail "$path is still there"
done <<<"$files"
((failed == 0)) && echo "installed, ran and removed cleanly"
exit $failed
