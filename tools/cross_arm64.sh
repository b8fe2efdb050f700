#!/usr/bin/env bash
# Cross-compiles the libraries without Qt (core, catalogue, crystal) and their
# tests for 64-bit ARM with Debian's g++-aarch64-linux-gnu, and runs the tests
# under qemu-user. GoogleTest is built from its sources (libgtest-dev).
#
#   bash tools/cross_arm64.sh
#
# The build goes to build-arm64 (or $ARM64_BUILD_DIR). long double is 128 bits
# wide there: the tests that hold results to their x86-64 bits skip.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${ARM64_BUILD_DIR:-build-arm64}

bash tools/install_dependencies.sh --tests
launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
cmake -S . -B "$build" -DCMAKE_TOOLCHAIN_FILE=cmake/aarch64-linux-gnu.cmake -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DBEUGUNGSBILDER_CORE_ONLY=ON -DBEUGUNGSBILDER_GTEST_SOURCE_DIR=/usr/src/googletest "${launcher[@]}"
cmake --build "$build" -j"$(nproc)"
file "$build/tests/crystal/crystal_tests"
# Emulated, a test runs many times slower than natively.
ctest --test-dir "$build" --output-on-failure -j"$(nproc)"
