#!/usr/bin/env bash
# A run draws the same picture whatever faces the machine has: the program's
# reference run (tests/e2e/e2e_reference) draws each picture under three font
# configurations, and every picture must equal, byte for byte, the one it
# draws under the first:
#   - Debian's fonts-liberation 1.07 and fonts-urw-base35 (the faces the
#     program carries, as far as they are installed),
#   - only fonts-liberation2, whose Liberation Sans has other outlines but the
#     same family name as the carried face,
#   - neither, only DejaVu, as on a machine without any Liberation face.
# Each configuration is a bare fontconfig file, without the system's rules,
# so its hinting settings differ from the system's too. A configuration
# whose faces are not installed is left out, and then the test is skipped.
#   bash faces_on_any_machine_test.sh REFERENCE_PROGRAM WORK_FOLDER
set -euo pipefail
source "$(dirname "$0")/../support/skip_code.sh"
reference=$1 work=$2

rm -rf "$work"
mkdir -p "$work"

# The face each configuration needs, and the folders it lists.
declare -A needs=(
    [liberation]=/usr/share/fonts/truetype/liberation/LiberationSans-Regular.ttf
    [liberation2]=/usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf
    [dejavu]=/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf
)
declare -A folders=(
    [liberation]="/usr/share/fonts/truetype/liberation /usr/share/fonts/type1/urw-base35 /usr/share/fonts/X11/Type1"
    [liberation2]=/usr/share/fonts/truetype/liberation2
    [dejavu]=/usr/share/fonts/truetype/dejavu
)
configurations=()
for name in liberation liberation2 dejavu; do
    if [ ! -f "${needs[$name]}" ]; then
        echo "${needs[$name]} is not installed: that configuration is left out"
        continue
    fi
    {
        echo '<?xml version="1.0"?>'
        echo '<!DOCTYPE fontconfig SYSTEM "fonts.dtd">'
        echo '<fontconfig>'
        for folder in ${folders[$name]}; do
            echo "  <dir>$folder</dir>"
        done
        echo "  <cachedir>$work/cache-$name</cachedir>"
        echo '</fontconfig>'
    } >"$work/$name.conf"
    configurations+=("$name")
done

# Both resolutions, both presentations; the solution has the axis letters in
# the script face and the four lines of the cell.
runs=("resolution=0 presentation=0" "resolution=0 presentation=1"
      "resolution=1 presentation=0" "resolution=1 presentation=1")
failed=0
for configuration in "${configurations[@]}"; do
    for i in "${!runs[@]}"; do
        picture="$work/$configuration-$i.png"
        # shellcheck disable=SC2086
        FONTCONFIG_FILE="$work/$configuration.conf" "$reference" ${runs[$i]} text="Beugung 1" \
            picture="$picture" >"$work/$configuration-$i.out"
        if [ ! -s "$picture" ]; then
            echo "FAIL: no picture for ${runs[$i]} under $configuration"
            failed=1
        elif [ "$configuration" != "${configurations[0]}" ] &&
            ! cmp -s "$picture" "$work/${configurations[0]}-$i.png"; then
            echo "FAIL: ${runs[$i]} under $configuration differs from the picture under ${configurations[0]}"
            failed=1
        fi
    done
done
if ((failed)); then
    exit 1
fi
if ((${#configurations[@]} < 3)); then
    echo "skipped: only ${configurations[*]} could be tried (bash tools/install_dependencies.sh installs the rest)"
    exit "$BEUGUNGSBILDER_SKIP_CODE"
fi
echo "the same pictures under ${configurations[*]}"
