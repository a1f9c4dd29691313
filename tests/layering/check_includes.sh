#!/usr/bin/env bash
# Layers point one way: the game's logic sees libraries only through platform/
# and compat/, the game never sees Qt, and the editor never sees SDL or FFmpeg.
set -u
root=$1
status=0

# check FOLDERS... -- PATTERN MESSAGE
check() {
  local pattern=$1 message=$2
  shift 2
  local dirs=()
  for d in "$@"; do [ -d "$root/$d" ] && dirs+=("$root/$d"); done
  [ ${#dirs[@]} -eq 0 ] && return
  local hits
  hits=$(grep -rnE --include='*.h' --include='*.cpp' "^[[:space:]]*#[[:space:]]*include[[:space:]]*[<\"]($pattern)" "${dirs[@]}")
  if [ -n "$hits" ]; then
    echo "$message"
    echo "$hits"
    status=1
  fi
}

sdl_ffmpeg='SDL|libav|libsw'
qt='Q[A-Z]|Qt'
check "$sdl_ffmpeg" "SDL or FFmpeg included outside platform/ and compat/:" engine frontend fighterdata
check "$qt" "Qt included in the game or the shared records:" engine frontend platform fighterdata \
  compat/system compat/display compat/audio compat/input compat/movie compat/text
check "$sdl_ffmpeg" "SDL or FFmpeg included in the editor:" editor compat/forms

# The records are linked into the editor too: of compat/system (SDL) they may use
# only the header-only file opener.
if [ -d "$root/fighterdata" ]; then
  hits=$(grep -rnE --include='*.h' --include='*.cpp' '^[[:space:]]*#[[:space:]]*include[[:space:]]*"compat/system/' \
    "$root/fighterdata" | grep -v '"compat/system/regular_file.h"')
  if [ -n "$hits" ]; then
    echo "compat/system included in fighterdata beyond regular_file.h:"
    echo "$hits"
    status=1
  fi
fi

# The check must see real folders, or it proves nothing.
[ -d "$root/compat/text" ] || { echo "source tree not found at $root"; status=1; }
exit $status
