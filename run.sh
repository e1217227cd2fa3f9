#!/usr/bin/env bash
# Installs what is missing, builds Plomix in build/ and starts it.
set -euo pipefail
cd "$(dirname "$0")"
source tools/packages.sh

ensure_packages "${PLOMIX_BUILD_PACKAGES[@]}"
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"$(nproc)" --target plomix

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "Plomix needs a graphical display: neither DISPLAY nor WAYLAND_DISPLAY is set." >&2
  exit 1
fi
exec build/plomix
