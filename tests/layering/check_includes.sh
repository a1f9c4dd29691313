#!/usr/bin/env bash
# Layers point one way. The game: frontend -> engine -> platform -> compat; the
# editor: editor -> fighterdata, compat/forms, compat/text. Third-party headers
# stay in compat/ and platform/, and the game never sees Qt or the editor.
set -u
root=$1
status=0

# files FOLDER...: the sources below the folders that exist
files() {
  local d
  for d in "$@"; do [ -d "$root/$d" ] && find "$root/$d" -name '*.h' -o -name '*.cpp' -o -name '*.hpp'; done
}

# forbid PATTERN MESSAGE FOLDER...: no include of a header matching PATTERN
forbid() {
  local pattern=$1 message=$2
  shift 2
  local list hits
  list=$(files "$@")
  [ -z "$list" ] && return
  hits=$(echo "$list" | xargs grep -nE "^[[:space:]]*#[[:space:]]*include[[:space:]]*[<\"]($pattern)" /dev/null)
  if [ -n "$hits" ]; then
    echo "$message"
    echo "$hits"
    status=1
  fi
}

# only ALLOWED MESSAGE FOLDER...: every include of the project's own headers
# (a path below one of its top folders) matches ALLOWED
own='(compat|fighterdata|platform|engine|frontend|editor|tools)/'
only() {
  local allowed=$1 message=$2
  shift 2
  local list hits
  list=$(files "$@")
  [ -z "$list" ] && return
  hits=$(echo "$list" | xargs grep -nE "^[[:space:]]*#[[:space:]]*include[[:space:]]*\"$own" /dev/null |
    grep -vE "#[[:space:]]*include[[:space:]]*\"($allowed)")
  if [ -n "$hits" ]; then
    echo "$message"
    echo "$hits"
    status=1
  fi
}

sdl_ffmpeg='SDL|libav|libsw'
qt='Q[A-Z]|Qt'
game='engine frontend platform compat/system compat/display compat/audio compat/input compat/movie compat/text'

forbid "$sdl_ffmpeg" "SDL or FFmpeg included outside platform/ and compat/:" engine frontend fighterdata
forbid "$qt" "Qt included in the game or the shared records:" $game fighterdata
forbid "$sdl_ffmpeg" "SDL or FFmpeg included in the editor:" editor compat/forms

only 'compat/' "compat/ includes something above it:" compat
# The records are linked into the editor too: of compat/system (SDL) they take
# only the header-only file opener.
only 'compat/text/|compat/system/regular_file\.h|fighterdata/' \
  "fighterdata/ includes more than compat/text and the file opener:" fighterdata
only 'compat/|fighterdata/Records\.h|platform/' "platform/ includes more than compat/ and the records:" platform
only 'platform/|fighterdata/(Records|GameFile|ReplaceFile)\.h|compat/system/paths\.h|engine/' \
  "engine/ includes more than platform/, the records, the game-file reader and the path resolver:" engine
only 'engine/|platform/|fighterdata/(Records|ReplaceFile)\.h|compat/system/(window|keys|clock)\.h|frontend/' \
  "frontend/ includes more than engine/, platform/, the records, the file writer and the window and its events:" frontend
only 'fighterdata/|compat/forms/|compat/text/|compat/audio/|compat/display/(bmp|color)\.h|editor/' \
  "editor/ includes more than fighterdata/, compat/forms/, compat/text/, the audio layer and the picture reader:" editor
forbid 'editor/|compat/forms/' "The game includes the editor:" engine frontend platform

# The check must see real folders, or it proves nothing.
for d in compat/text engine platform editor fighterdata; do
  [ -d "$root/$d" ] || { echo "source tree not found at $root ($d missing)"; status=1; }
done
exit $status
