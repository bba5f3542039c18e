#!/usr/bin/env bash
# Writes the timeline picture of every beat stage into DIR: DIR/R_DEV_BEAT_nn.png for
# stages 1 to 12, each drawn from a run of the stage with its committed input
# (data/replays/beat/R_DEV_BEAT_nn.txt; stage 12, which has none, with the player kept
# alive). Builds the default preset first; the pictures are drawn one stage a core.
set -euo pipefail
cd "$(dirname "$0")/.."
out="${1:?usage: scripts/stage-pictures.sh DIR}"
mkdir -p "$out"
bash scripts/build.sh >/dev/null
bin=build/tools/ritmo_stageview
[ -x "$bin" ] || { echo "stage-pictures: $bin was not built (it needs the window backend's PNG writer)" >&2; exit 1; }
seq 1 12 | xargs -P "${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}" -I{} sh -c \
    'n=$(printf %02d "$1"); "$2" "$1" --out "$3/R_DEV_BEAT_$n.png"' _ {} "$bin" "$out"
echo "stage-pictures: 12 pictures in $out"
