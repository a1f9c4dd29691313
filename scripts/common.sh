# shellcheck shell=bash
# Shared by run.sh and editor.sh (sourced, not run): the Release build in
# build/release, the demo game folder made there, and the editor's start in a
# game folder.

kyv_root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
kyv_build="$kyv_root/build/release"

# kyv_build_release TARGET...: installs what is missing and builds the targets.
kyv_build_release() {
  "$kyv_root/scripts/setup.sh"
  cmake -S "$kyv_root" -B "$kyv_build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DKYV_TESTS=OFF >/dev/null
  cmake --build "$kyv_build" --parallel "$(nproc)" --target "$@"
}

# kyv_demo_folder: makes the demo game folder build/release/demo when it is
# missing (kyv_make_demo must be built) and prints its path.
kyv_demo_folder() {
  local demo="$kyv_build/demo"
  if [ ! -f "$demo/.made" ]; then
    "$kyv_build/tools/kyv_make_demo" "$demo" >&2 || return 1
    touch "$demo/.made" || return 1
  fi
  printf '%s\n' "$demo"
}

# kyv_absolute PATH: the path named from the current folder, as an absolute one
# (symbolic links kept; the file need not exist).
kyv_absolute() {
  realpath --canonicalize-missing --no-symlinks -- "$1"
}

# kyv_start_editor NADRI GAME_FOLDER [WORK_FILE...]: starts the editor in the
# game folder, where a fighter's data folder ("fighter\Aoi") is found. The work
# files are named from the folder the user is in, so they are made absolute
# before the change of folder.
kyv_start_editor() {
  local nadri=$1 game=$2 file
  shift 2
  local files=()
  for file in "$@"; do files+=("$(kyv_absolute "$file")"); done
  cd "$game" || return 1
  exec "$nadri" "${files[@]}"
}
