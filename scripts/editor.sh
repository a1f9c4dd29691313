#!/usr/bin/env bash
# Installs what is missing, builds the editor and starts it; any argument is
# handed to it (a work file to open).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh"
build="$root/build/release"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DKYV_TESTS=OFF >/dev/null
cmake --build "$build" --parallel "$(nproc)" --target Nadri
exec "$build/editor/Nadri" "$@"
