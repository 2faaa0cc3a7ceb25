#!/usr/bin/env bash
# Configures and builds into build/ (or $BUILD_DIR). The build also generates
# the sample bank into build/program beside the executable.
#
#   scripts/build.sh                    everything (tests, tools, benchmarks)
#   scripts/build.sh examsim samplebank only these targets
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$root/build}
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=${BUILD_TYPE:-RelWithDebInfo} >/dev/null
targets=()
for t in "$@"; do targets+=(--target "$t"); done
cmake --build "$build" -j "${JOBS:-$(nproc)}" "${targets[@]}"
