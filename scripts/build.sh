#!/usr/bin/env bash
# Configures and builds into build/ (or $BUILD_DIR). The build also generates
# the sample bank into build/program beside the executable.
#
#   scripts/build.sh                    everything (tests, tools, benchmarks)
#   scripts/build.sh examsim samplebank only these targets
#   scripts/build.sh -D<name>=<value>... [targets]
#                                       configured with these settings too
#
# Every build of build/ (run.sh's, test.sh's, this one's) is compiled here by
# Debian's default compiler, GCC, which precompiles no headers
# (cmake/precompiled.cmake): a file that does not include what it uses fails
# this build. -DCMAKE_CXX_COMPILER=<path> names another compiler (the
# sanitized build's clang). A folder configured with another compiler than
# the one asked for starts afresh, so that no folder is configured one way
# and then used another.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$root/build}
settings=() targets=()
cxx=g++
for arg in "$@"; do
  case $arg in
    -DCMAKE_CXX_COMPILER=*) cxx=${arg#*=} ;;
    -D*) settings+=("$arg") ;;
    *) targets+=(--target "$arg") ;;
  esac
done
if ! path=$(command -v "$cxx"); then
  echo "build: the compiler $cxx is not installed (bash scripts/deps.sh installs it)" >&2
  exit 1
fi
cxx=$path
if [ -f "$build/CMakeCache.txt" ] && ! grep -qx "CMAKE_CXX_COMPILER:[A-Z]*=$cxx" "$build/CMakeCache.txt"; then
  echo "build: $build was configured with another compiler; configuring it afresh with $cxx"
  rm -rf "$build/CMakeCache.txt" "$build/CMakeFiles"
fi
# Optimized as a release is (-O2), without debugging information, which
# took a quarter of GCC's time on every file; BUILD_TYPE=RelWithDebInfo (or
# Debug) builds with it, for a debugger.
if [ -z "${BUILD_TYPE:-}" ]; then
  settings=(-DCMAKE_CXX_FLAGS_RELEASE="-O2 -DNDEBUG" "${settings[@]}")
fi
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=${BUILD_TYPE:-Release} \
  -DCMAKE_CXX_COMPILER="$cxx" "${settings[@]}" >/dev/null
cmake --build "$build" -j "${JOBS:-$(nproc)}" "${targets[@]}"
