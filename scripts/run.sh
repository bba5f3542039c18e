#!/usr/bin/env bash
# Installs what is missing, builds the game (only the ritmo target and the libraries it
# links: the tests, benchmarks and tools are scripts/test.sh's) and starts it. Arguments
# go to the game.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
bash scripts/build.sh --target ritmo
exec ./build/ritmo "$@"
