#!/usr/bin/env bash
# Installs what is missing, builds Plomix in build/ and starts it.
set -euo pipefail
cd "$(dirname "$0")"
source tools/packages.sh

# Whether an X server listens at $DISPLAY: a local one has its socket in
# /tmp/.X11-unix (or the same name in the abstract namespace), a remote one
# (host:n, as ssh -X gives) a TCP port 6000 + n.
x_server_there() {
  local host=${DISPLAY%%:*} n=${DISPLAY##*:}
  n=${n%%.*}
  case $host in
    "" | unix) [ -S "/tmp/.X11-unix/X$n" ] || grep -q " @/tmp/.X11-unix/X$n\$" /proc/net/unix ;;
    *) timeout 3 bash -c ": <>/dev/tcp/$host/$((6000 + n))" 2>/dev/null ;;
  esac
}

# Qt's own words for a display it cannot open end in "Reinstalling the
# application may fix this problem", which misleads: say what is wrong.
extra=()
if [ -n "${DISPLAY:-}" ]; then
  x_server_there || { echo "Plomix cannot open the X display $DISPLAY: no X server is there." >&2; exit 1; }
elif [ -n "${WAYLAND_DISPLAY:-}" ]; then
  socket=$WAYLAND_DISPLAY
  [[ $socket == /* ]] || socket=${XDG_RUNTIME_DIR:-}/$socket
  [ -S "$socket" ] || { echo "Plomix cannot open the Wayland display $WAYLAND_DISPLAY: no compositor at $socket." >&2; exit 1; }
  extra=(qt6-wayland)  # Wayland without Xwayland: Qt needs its Wayland plugin
else
  echo "Plomix needs a graphical display: neither DISPLAY nor WAYLAND_DISPLAY is set." >&2
  exit 1
fi

ensure_packages "${PLOMIX_BUILD_PACKAGES[@]}" "${extra[@]}"
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"$(nproc)" --target plomix
exec build/plomix
