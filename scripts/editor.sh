#!/usr/bin/env bash
# Installs what is missing, builds the editor and starts it; any argument is
# handed to it (a work file to open).
set -euo pipefail
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ "${QT_QPA_PLATFORM:-}" != offscreen ]; then
  echo "The editor needs a desktop session (X11 or Wayland), and none is open here:" >&2
  echo "neither DISPLAY nor WAYLAND_DISPLAY is set. Start it from a terminal inside your desktop." >&2
  exit 1
fi
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh"
build="$root/build/release"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DKYV_TESTS=OFF >/dev/null
cmake --build "$build" --parallel "$(nproc)" --target Nadri
exec "$build/editor/Nadri" "$@"
