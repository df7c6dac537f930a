#!/usr/bin/env bash
# Configures and builds into build/: the given targets, or everything (program and tests).
# Usage: scripts/build.sh [TARGET...]
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/lib.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE="$KAVREL_BUILD_TYPE" $(compiler_launcher)
targets=()
for t in "$@"; do targets+=(--target "$t"); done
cmake --build build -j"$(nproc)" "${targets[@]}"
