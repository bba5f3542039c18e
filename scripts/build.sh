#!/usr/bin/env bash
# Configures and builds one preset (default: "default"); extra arguments go to the build
# (`--target ritmo` builds the game alone).
set -euo pipefail
cd "$(dirname "$0")/.."
preset="${RITMO_PRESET:-default}"
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset" -j "${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}" "$@"
