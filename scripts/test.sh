#!/usr/bin/env bash
# Installs what is missing, builds and runs every test. Extra arguments go to ctest.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
bash scripts/build.sh
preset="${RITMO_PRESET:-default}"
ctest --preset "$preset" -j "${CTEST_PARALLEL_LEVEL:-$(nproc)}" "$@"
