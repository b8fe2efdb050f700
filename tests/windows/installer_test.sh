#!/usr/bin/env bash
# The installer under Wine, as a teacher without administrator rights uses
# it: installed silently (/S) into a Wine prefix of the test's own, the
# installed program started from the installed place (its window must come
# up) and closed, then the uninstaller run silently; afterwards nothing of
# it may be left: no file under drive C, no start-menu entry, no uninstall key.
#   bash installer_test.sh SETUP.exe WORK
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../support/skip_code.sh"
setup=$1
work=$2
if [ ! -f "$setup" ]; then
    echo "skipped: no installer at '$setup' (tools/cross_windows.sh --test makes it)"
    exit "$BEUGUNGSBILDER_SKIP_CODE"
fi
rm -rf "$work"
mkdir -p "$work"
export WINEPREFIX=$work/wine WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="

fail() { echo "FAILED: $*" >&2; exit 1; }
# Waits up to $1 seconds for the command after it to succeed.
wait_for() {
    local seconds=$1
    shift
    local deadline=$((SECONDS + seconds))
    until "$@" >/dev/null 2>&1; do
        ((SECONDS < deadline)) || return 1
        sleep 0.5
    done
}

exec {display_fd}<> <(:)
Xvfb -displayfd "$display_fd" -screen 0 1280x1024x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
xvfb=$!
program=
cleanup() {
    [ -n "$program" ] && kill "$program" 2>/dev/null
    wineserver -k 2>/dev/null || true
    kill "$xvfb" 2>/dev/null || true
}
trap cleanup EXIT
read -r -t 20 number <&"$display_fd" || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
export DISPLAY=:$number

wine wineboot -i >"$work/wineboot.log" 2>&1
unix_path() { wine winepath -u "$1" 2>/dev/null | tr -d '\r'; }
windows_variable() { wine cmd /c echo "%$1%" 2>/dev/null | tr -d '\r'; }
folder=$(unix_path "$(windows_variable LOCALAPPDATA)\\Programs\\Beugungsbilder")
start_menu=$(unix_path "$(windows_variable APPDATA)\\Microsoft\\Windows\\Start Menu\\Programs")
key='HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\Beugungsbilder'

echo "installing into $folder"
wine "$setup" /S
for file in beugungsbilder.exe Qt6Core.dll Qt6Gui.dll Qt6Widgets.dll libstdc++-6.dll qt.conf LICENSE.txt \
            THIRD-PARTY-NOTICES.txt plugins/platforms/qwindows.dll plugins/styles/qwindowsvistastyle.dll \
            translations/qtbase_de.qm uninstall.exe; do
    [ -f "$folder/$file" ] || fail "not installed: $file"
done
[ -f "$start_menu/Beugungsbilder.lnk" ] || fail "no start-menu entry Beugungsbilder"
wine reg query "$key" >/dev/null 2>&1 || fail "no uninstall key $key"

echo "starting the installed program"
wine "$folder/beugungsbilder.exe" >"$work/program.log" 2>&1 &
program=$!
wait_for 120 xdotool search --onlyvisible --name '^Beugungsbilder$' || fail "the installed program shows no window"
wine taskkill /im beugungsbilder.exe >/dev/null 2>&1 || true
wait_for 30 bash -c "! kill -0 $program" || fail "the installed program did not close"
program=

echo "uninstalling"
# The uninstaller copies itself away and runs from there, so its end is
# awaited by its work: the folder going.
wine "$folder/uninstall.exe" /S
wait_for 60 test ! -e "$folder" || fail "the uninstaller left $(find "$folder" | head -n 5)"
[ ! -e "$start_menu/Beugungsbilder.lnk" ] || fail "the start-menu entry is still there"
if wine reg query "$key" >/dev/null 2>&1; then fail "the uninstall key is still there"; fi
left=$(find "$WINEPREFIX/drive_c" -iname '*beugungsbilder*' -not -path '*/temp/*' | head -n 5)
[ -z "$left" ] || fail "left behind: $left"
echo "installed, started and removed without a trace"
