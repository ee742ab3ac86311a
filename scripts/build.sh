#!/usr/bin/env bash
# Configures and builds into DIR (default build) with any extra CMake options.
# ZEMLO_TARGETS, when set, names the only targets to build (blank-separated).
# Usage: build.sh [DIR] [CMAKE OPTIONS...]
set -euo pipefail
cd "$(dirname "$0")/.."
dir=${1:-build}
shift || true
cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
targets=()
for target in ${ZEMLO_TARGETS:-}; do targets+=(--target "$target"); done
cmake --build "$dir" "${targets[@]}"
