#!/usr/bin/env bash
# editor_start_test.sh ROOT NADRI DEMO: the editor started as scripts/editor.sh
# starts it, from another folder with a work file named relative to that
# folder, runs in the game folder and opens that work file.
set -euo pipefail
root=$1 nadri=$2 game=$(cd "$3" && pwd -P)
work=$(mktemp -d)
pid=
finish() {
  if [ -n "$pid" ]; then kill "$pid" 2>/dev/null || true; wait "$pid" 2>/dev/null || true; fi
  rm -rf "$work"
}
trap finish EXIT
fail() {
  echo "FAILED: $*" >&2
  exit 1
}

mkdir -p "$work/elsewhere" "$work/config"
cd "$work/elsewhere"
relative=$(realpath --relative-to=. "$game/fighter/Aoi/Aoi.nrd")
[[ $relative == ../* ]] || fail "the work file is not named relative to another folder: $relative"
export XDG_CONFIG_HOME="$work/config" QT_QPA_PLATFORM=offscreen
(
  # shellcheck source=../../scripts/common.sh
  source "$root/scripts/common.sh"
  kyv_start_editor "$nadri" "$game" "$relative"
) &
pid=$!

# The editor remembers the work file it opened in its settings.
settings="$work/config/Local AppWizard-Generated Applications/Nadri.ini"
for _ in $(seq 300); do
  grep -q '^Default_Folder=' "$settings" 2>/dev/null && break
  kill -0 "$pid" 2>/dev/null || fail "the editor ended at its start"
  sleep 0.1
done
grep -q '^Default_Folder=' "$settings" 2>/dev/null || fail "the editor opened no work file"

[ "$(readlink "/proc/$pid/cwd")" = "$game" ] || fail "the editor runs in $(readlink "/proc/$pid/cwd"), not in $game"
remembered=$(sed -n 's/^Default_Folder=//p' "$settings")
[ "$remembered" = "$game/fighter/Aoi/Aoi.nrd" ] || fail "the editor opened $remembered"
# The fighter's data folder, as its work file names it, lies below the folder the editor runs in.
[ -d "/proc/$pid/cwd/fighter/Aoi/bmp" ] || fail "no fighter/Aoi/bmp below the editor's folder"
echo "the editor runs in $game with $remembered"
