#!/usr/bin/env bash
# Installs what is missing, builds the game (Release, in build/release), makes the demo
# game folder there when it is missing, and starts kyv in it: the game folder is the folder
# the game is started in. Full screen on the desktop; KYV_WINDOW=1 opens a window instead.
set -euo pipefail
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${SDL_VIDEODRIVER:-}" ]; then
  echo "The game needs a desktop session (X11 or Wayland), and none is open here:" >&2
  echo "neither DISPLAY nor WAYLAND_DISPLAY is set. Start it from a terminal inside your desktop." >&2
  exit 1
fi
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh"
build="$root/build/release"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DKYV_TESTS=OFF >/dev/null
cmake --build "$build" --parallel "$(nproc)" --target kyv kyv_make_demo
if [ ! -f "$build/demo/.made" ]; then
  "$build/tools/kyv_make_demo" "$build/demo"
  touch "$build/demo/.made"
fi
cd "$build/demo"
exec "$build/frontend/kyv" "$@"
