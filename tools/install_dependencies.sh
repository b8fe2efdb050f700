#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing need, but
# only those missing, so that a second call costs nothing; that needs root
# only when something is missing. With --tests it also makes the German
# locale the tests use (root, once); with --windows also what the Windows
# build (tools/cross_windows.sh) needs: MinGW-w64, Wine, NSIS, the host Qt
# tools; with --libreoffice also LibreOffice Draw, which only the test of
# saved PDFs imported into Draw (CTest label libreoffice) needs.
#   bash tools/install_dependencies.sh [--tests] [--windows] [--libreoffice]
set -euo pipefail
tests=false
windows=false
libreoffice=false
for argument in "$@"; do
    case $argument in
        --tests) tests=true ;;
        --windows) windows=true ;;
        --libreoffice) libreoffice=true ;;
        *) echo "Unknown option: $argument" >&2; exit 2 ;;
    esac
done

packages=(
    build-essential cmake g++
    qt6-base-dev libgl-dev qt6-svg-dev
    libqt6svg6 qt6-translations-l10n
    libgtest-dev
    fonts-liberation fonts-liberation2 fonts-dejavu-core librsvg2-bin
    xvfb xdotool xclip xauth poppler-utils libx11-dev
    dbus-daemon dbus-x11 at-spi2-core python3-pyatspi
    orca speech-dispatcher speech-dispatcher-espeak-ng espeak-ng pulseaudio openbox procps
    clang libclang-rt-14-dev
    dpkg-dev file desktop-file-utils python3
    lintian appstream man-db
    cups cups-client printer-driver-cups-pdf
    g++-aarch64-linux-gnu qemu-user
    locales
)
if $windows; then
    packages+=(
        g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix mingw-w64-tools
        qt6-base-dev-tools ninja-build patch xz-utils
        wine wine64 nsis zip unzip librsvg2-bin
    )
fi
if $libreoffice; then
    packages+=(libreoffice-draw)
fi

missing=()
for package in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$package")
    fi
done

if ((${#missing[@]})); then
    if [ "$(id -u)" != 0 ]; then
        echo "Missing Debian packages: ${missing[*]}; run this as root once: bash tools/install_dependencies.sh" >&2
        exit 1
    fi
    echo "Installing: ${missing[*]}"
    export DEBIAN_FRONTEND=noninteractive
    apt-get update
    apt-get install -y --no-install-recommends "${missing[@]}"
fi

# The number readers are tested under a German locale, whose decimal comma
# the program must ignore.
if $tests && ! locale -a 2>/dev/null | grep -qi '^de_DE\.utf-\?8$'; then
    localedef -i de_DE -f UTF-8 de_DE.UTF-8
fi
