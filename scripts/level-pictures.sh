#!/usr/bin/env bash
# Writes the overview picture of every level room into DIR: DIR/ROOM.png, the course
# with the path of its committed input at 60 steps per second (data/replays/ROOM.txt).
# The development rooms (R_DEV_*) are left out. Builds the default preset first; the
# pictures are drawn one room a core.
set -euo pipefail
cd "$(dirname "$0")/.."
out="${1:?usage: scripts/level-pictures.sh DIR}"
mkdir -p "$out"
bash scripts/build.sh >/dev/null
bin=build/tools/ritmo_overview
[ -x "$bin" ] || { echo "level-pictures: $bin was not built (it needs the window backend's PNG writer)" >&2; exit 1; }
rooms=()
for file in data/replays/*.txt; do
    room="$(basename "$file" .txt)"
    case "$room" in
        *-30 | *-coins | R_DEV_*) continue ;;
    esac
    rooms+=("$room")
done
printf '%s\n' "${rooms[@]}" | xargs -P "${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}" -I{} "$bin" {} --out "$out/{}.png"
echo "level-pictures: ${#rooms[@]} pictures in $out"
