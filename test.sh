#!/usr/bin/env bash
# Installs what is missing, builds Plomix and runs every test: once in a
# normal build (build/) and once under AddressSanitizer and
# UndefinedBehaviorSanitizer (build-asan/). Exits non-zero on any failure.
set -euo pipefail
cd "$(dirname "$0")"
source tools/packages.sh

# The end-to-end tests run the real program on an X server of their own.
ensure_packages "${PLOMIX_BUILD_PACKAGES[@]}" xvfb openbox xdotool x11-utils imagemagick xauth

jobs=$(nproc)
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"$jobs"
ctest --test-dir build --output-on-failure -j"$jobs"

cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPLOMIX_SANITIZE=ON >/dev/null
cmake --build build-asan -j"$jobs"
ctest --test-dir build-asan --output-on-failure -j"$jobs"
