#!/usr/bin/env bash
# Installs what is missing, builds the editor and starts it in a game folder:
# the demo game folder (build/release/demo, made when missing), or the one
# KYV_GAME_FOLDER names. Any argument is handed to it (a work file to open),
# named from the folder this is started in.
set -euo pipefail
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ "${QT_QPA_PLATFORM:-}" != offscreen ]; then
  echo "The editor needs a desktop session (X11 or Wayland), and none is open here:" >&2
  echo "neither DISPLAY nor WAYLAND_DISPLAY is set. Start it from a terminal inside your desktop." >&2
  exit 1
fi
# shellcheck source=common.sh
source "$(dirname "$0")/common.sh"
if [ -n "${KYV_GAME_FOLDER:-}" ]; then
  game=$(kyv_absolute "$KYV_GAME_FOLDER")
  if [ ! -d "$game" ]; then
    echo "KYV_GAME_FOLDER names no folder: $game" >&2
    exit 1
  fi
  kyv_build_release Nadri
else
  kyv_build_release Nadri kyv_make_demo
  game=$(kyv_demo_folder)
fi
kyv_start_editor "$kyv_build/editor/Nadri" "$game" "$@"
