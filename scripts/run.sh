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
# shellcheck source=common.sh
source "$(dirname "$0")/common.sh"
kyv_build_release kyv kyv_make_demo
demo=$(kyv_demo_folder)
cd "$demo"
exec "$kyv_build/frontend/kyv" "$@"
