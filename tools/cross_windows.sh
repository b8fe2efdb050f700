#!/usr/bin/env bash
# Builds Beugungsbilder for 64-bit Windows on Debian 12 with the MinGW-w64
# compilers, and packs the portable zip and the NSIS installer:
#
#   bash tools/cross_windows.sh          # build-windows/Beugungsbilder-<version>-win64.zip and -setup.exe
#   bash tools/cross_windows.sh --test   # the same, then the tests labelled "windows", under Wine
#   bash tools/cross_windows.sh --qt     # only Qt for Windows (the long first step)
#
# WINDOWS_BUILD_DIR (build-windows) is where it builds, WINDOWS_JOBS how many
# compilers it runs at once, LINUX_REFERENCE an e2e_reference already built.
#
# The first run needs root once for the Debian packages (and a deb-src entry
# for the Qt sources). Qt for Windows is built from Debian's own qt6-base
# sources against the host Qt tools of qt6-base-dev-tools; the result is kept
# in $BEUGUNGSBILDER_CACHE (~/.cache/beugungsbilder) under a name made of the
# version, the options and the patches, so only the first run pays for it.
set -euo pipefail
cd "$(dirname "$0")/.."
repo=$PWD
mode=${1:-package}
build=$(realpath -m "${WINDOWS_BUILD_DIR:-build-windows}")
cache=${BEUGUNGSBILDER_CACHE:-$HOME/.cache/beugungsbilder}
jobs=${WINDOWS_JOBS:-$(nproc)}
triple=x86_64-w64-mingw32
toolchain=$repo/cmake/$triple.cmake
qt_version=6.4.2

say() { printf '%s  %s\n' "$(date +%H:%M:%S)" "$*"; }

# --- Debian packages and Qt's sources -----------------------------------------
bash tools/install_dependencies.sh --tests --windows

ensure_qt_sources() {
    mkdir -p "$cache/src"
    if ! ls "$cache/src"/qt6-base_"$qt_version"+dfsg-*.dsc >/dev/null 2>&1; then
        if ! apt-get indextargets --format '$(CREATED_BY)' 2>/dev/null | grep -qx Sources; then
            if [ "$(id -u)" != 0 ]; then
                echo "Qt's sources need a deb-src entry for bookworm; run this as root once." >&2
                exit 1
            fi
            say "adding a deb-src entry for bookworm"
            cat >/etc/apt/sources.list.d/beugungsbilder-src.sources <<'SOURCES'
Types: deb-src
URIs: http://deb.debian.org/debian
Suites: bookworm bookworm-updates
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
SOURCES
            apt-get update
        fi
        say "downloading Debian's qt6-base sources"
        (cd "$cache/src" && apt-get source --download-only qt6-base)
    fi
    qt_dsc=$(ls "$cache/src"/qt6-base_"$qt_version"+dfsg-*.dsc | sort -V | tail -n 1)
    qt_debian_tar=${qt_dsc%.dsc}.debian.tar.xz
    qt_orig_tar=$cache/src/qt6-base_$qt_version+dfsg.orig.tar.xz
}

# --- Qt for Windows -----------------------------------------------------------
# Only what the program and its tests use: Core, Gui, Widgets, PrintSupport and
# Test, the Windows platform and style plugins, and the bundled PNG, zlib,
# FreeType (the program draws its text with it, as on Linux), HarfBuzz and PCRE2.
# Debian's +dfsg sources strip 3rdparty/wintab, hence no tablet events, and
# without Direct2D nothing needs the Direct2D paint engine.
qt_options=(
    -DCMAKE_BUILD_TYPE=Release -DBUILD_SHARED_LIBS=ON
    -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF -DQT_BUILD_BENCHMARKS=OFF
    -DFEATURE_network=OFF -DFEATURE_sql=OFF -DFEATURE_xml=OFF -DFEATURE_dbus=OFF
    -DFEATURE_concurrent=OFF -DFEATURE_opengl=OFF -DFEATURE_vulkan=OFF
    -DFEATURE_printsupport=ON -DFEATURE_testlib=ON
    -DFEATURE_tabletevent=OFF -DFEATURE_direct2d=OFF -DFEATURE_direct2d1_1=OFF
    -DFEATURE_freetype=ON -DFEATURE_system_freetype=OFF
    -DFEATURE_harfbuzz=ON -DFEATURE_system_harfbuzz=OFF
    -DFEATURE_png=ON -DFEATURE_system_png=OFF -DFEATURE_system_zlib=OFF
    -DFEATURE_pcre2=ON -DFEATURE_system_pcre2=OFF
    -DFEATURE_jpeg=OFF -DFEATURE_gif=OFF -DFEATURE_ico=OFF
    -DFEATURE_zstd=OFF -DFEATURE_icu=OFF -DFEATURE_glib=OFF
    -DFEATURE_windeployqt=OFF -DFEATURE_androiddeployqt=OFF
)
# Debian's own patches that touch what is built here (the others are for
# modules left out or for Debian's packaging).
qt_debian_patches=(cve-2023-32763.diff)

build_qt() {
    ensure_qt_sources
    local key
    key=$( { echo "$qt_version"; basename "$qt_dsc"; printf '%s\n' "${qt_options[@]}" "${qt_debian_patches[@]}";
             cat "$toolchain" packaging/windows/*.patch; } | sha256sum | cut -c1-12)
    qt_prefix=$cache/qt-$qt_version-win64-$key
    # A second run waits for a build already under way instead of undoing it.
    exec {qt_lock}>"$cache/qt-$qt_version-win64-$key.lock"
    if ! flock -n "$qt_lock"; then
        say "waiting for the Qt build already under way"
        flock "$qt_lock"
    fi
    if [ -f "$qt_prefix/.complete" ]; then
        say "Qt $qt_version for Windows: $qt_prefix"
        return
    fi
    local work=$cache/qt-build-$key
    say "building Qt $qt_version for Windows in $work (the first time takes most of an hour)"
    rm -rf "$work" "$qt_prefix"
    mkdir -p "$work"
    tar -C "$work" -xf "$qt_orig_tar"
    mv "$work"/qtbase-everywhere-src-"$qt_version" "$work/src"
    tar -C "$work" -xf "$qt_debian_tar" debian/patches
    local patch
    for patch in "${qt_debian_patches[@]}"; do
        say "Debian patch $patch"
        patch -d "$work/src" -p1 --quiet <"$work/debian/patches/$patch"
    done
    for patch in packaging/windows/*.patch; do
        say "patch $(basename "$patch")"
        patch -d "$work/src" -p1 --quiet <"$patch"
    done
    local launcher=()
    command -v ccache >/dev/null && launcher=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
    cmake -S "$work/src" -B "$work/build" -G Ninja \
        -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_INSTALL_PREFIX="$qt_prefix" \
        -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
        "${launcher[@]}" "${qt_options[@]}" >"$work/configure.log" 2>&1 \
        || { tail -n 40 "$work/configure.log"; echo "Configuring Qt failed: $work/configure.log" >&2; exit 1; }
    say "Qt configured; compiling (log: $work/build.log)"
    # Ninja's own counter, one line a minute on the terminal and every line in the log.
    local status
    set +e
    NINJA_STATUS='[%f/%t %p] ' cmake --build "$work/build" -j"$jobs" 2>&1 | tee "$work/build.log" | {
        local line start=$SECONDS last=-60
        while IFS= read -r line; do
            if [[ $line =~ ^\[([0-9]+/[0-9]+)\ +([0-9]+%)\] ]] && ((SECONDS - last >= 60)); then
                last=$SECONDS
                say "Qt: ${BASH_REMATCH[1]} steps (${BASH_REMATCH[2]}), $(((SECONDS - start) / 60)) min"
            fi
        done
    }
    status=${PIPESTATUS[0]}
    set -e
    if [ "$status" != 0 ]; then
        grep -m 20 -B2 -A8 'FAILED\|error:' "$work/build.log" || tail -n 40 "$work/build.log"
        echo "Building Qt failed: $work/build.log" >&2
        exit 1
    fi
    cmake --install "$work/build" >"$work/install.log"
    touch "$qt_prefix/.complete"
    rm -rf "$work"
    say "Qt $qt_version for Windows installed: $qt_prefix ($(du -sh "$qt_prefix" | cut -f1))"
}

build_qt
[ "$mode" = --qt ] && exit 0

# --- the program ---------------------------------------------------------------
version=$(sed -n 's/^project(Beugungsbilder VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
name=Beugungsbilder-$version
setup_file=$build/$name-setup.exe
program_build=$build/build
launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
testing=(-DBUILD_TESTING=OFF)
if [ "$mode" = --test ]; then
    # The pictures under Wine are held against the Linux build's own
    # (LINUX_REFERENCE names one already built).
    reference=${LINUX_REFERENCE:-$build/linux/tests/e2e/e2e_reference}
    if [ -z "${LINUX_REFERENCE:-}" ]; then
        say "building the Linux reference for the pictures in $build/linux"
        cmake -S . -B "$build/linux" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "${launcher[@]}" >/dev/null
        cmake --build "$build/linux" -j"$jobs" --target e2e_reference
    fi
    testing=(-DBUILD_TESTING=ON -DBEUGUNGSBILDER_GTEST_SOURCE_DIR=/usr/src/googletest
             -DBEUGUNGSBILDER_LINUX_REFERENCE="$(realpath "$reference")"
             -DBEUGUNGSBILDER_WINDOWS_SETUP="$setup_file")
fi
say "building Beugungsbilder $version for Windows in $program_build"
cmake -S . -B "$program_build" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_PREFIX_PATH="$qt_prefix" -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
    "${testing[@]}" "${launcher[@]}" >/dev/null
cmake --build "$program_build" -j"$jobs"

# --- the portable folder, the zip and the installer ----------------------------
stage=$build/$name
rm -rf "$stage"
cmake --install "$program_build" --prefix "$stage" --strip >/dev/null
zip_file=$build/$name-win64.zip
rm -f "$zip_file"
(cd "$build" && zip -qr9X "$name-win64.zip" "$name")

# The uninstaller removes what was installed, file by file, then the folders
# deepest first: nothing else that may lie in the folder the user picked.
file_list=$build/uninstall_files.nsh
{
    (cd "$stage" && find . -type f | sort) | sed 's|^\./||; s|/|\\|g; s|.*|    Delete "$INSTDIR\\&"|'
    (cd "$stage" && find . -mindepth 1 -type d | sort -r) | sed 's|^\./||; s|/|\\|g; s|.*|    RMDir "$INSTDIR\\&"|'
} >"$file_list"
makensis -V2 -DVERSION="$version" -DSTAGE="$stage" -DFILES="$file_list" \
    -DICON="$repo/packaging/windows/beugungsbilder.ico" -DOUTFILE="$setup_file" packaging/windows/installer.nsi
say "portable: $zip_file ($(du -h "$zip_file" | cut -f1))"
say "installer: $setup_file ($(du -h "$setup_file" | cut -f1))"

if [ "$mode" = --test ]; then
    say "testing under Wine"
    # A Wine prefix of the tests' own, made once.
    export WINEPREFIX=$build/wine WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
    [ -d "$WINEPREFIX" ] || wine wineboot -i >/dev/null 2>&1
    # Every Windows keeps a fixed-pitch face in its Fonts folder (Courier
    # New); the tests' prefix gets Courier New's metric twin there, where the
    # test programs' offscreen platform reads the system's faces.
    mono=/usr/share/fonts/truetype/liberation2/LiberationMono-Regular.ttf
    ln -sf "$mono" "$WINEPREFIX/drive_c/windows/Fonts/$(basename "$mono")"
    # The test programs find Qt and the MinGW runtime where they were built.
    wine_path() { printf 'Z:%s' "${1//\//\\}"; }
    runtime=$(dirname "$("$triple-g++-posix" -print-file-name=libstdc++-6.dll)")
    pthread=$(dirname "$("$triple-g++-posix" -print-file-name=libwinpthread-1.dll)")
    WINEPATH="$(wine_path "$qt_prefix/bin");$(wine_path "$runtime");$(wine_path "$(realpath "$pthread")")"
    export WINEPATH
    ctest --test-dir "$program_build" -L windows --output-on-failure -j"$jobs"
fi
