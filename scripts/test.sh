#!/usr/bin/env bash
# Installs what is missing, builds, checks the generated sample bank and runs
# every test (offscreen).
#
#   scripts/test.sh              the fuzz targets briefly, then every test,
#                                then every test again built with the address
#                                and undefined-behaviour sanitizers (CI)
#   scripts/test.sh --sanitize   the sanitized tests alone
#
# The sanitized build has a folder of its own: build-sanitize/, or
# $SANITIZE_DIR.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
sanitize=0
for arg in "$@"; do
  case $arg in
    --sanitize) sanitize=1 ;;
    *) echo "usage: scripts/test.sh [--sanitize]" >&2; exit 2 ;;
  esac
done
bash "$root/scripts/deps.sh"

# The sanitized build (sanitize_build) and its environment (sanitize_env).
source "$root/scripts/sanitize.sh"

if [ $sanitize -eq 1 ]; then
  build=${SANITIZE_DIR:-$root/build-sanitize}
  sanitize_build "$build" examsim_tests
  sanitize_env
  cd "$build"
  ctest --output-on-failure -j "${JOBS:-$(nproc)}"
  exit
fi

# The plain build: GCC, as every build of build/ (scripts/build.sh).
build=${BUILD_DIR:-$root/build}
# Each step's time since the start and the CPU time of all the commands
# ended so far, so the log shows where CI's minutes go.
step() {
  awk -v what="$1" -v t=$SECONDS -v hz="$(getconf CLK_TCK)" '{
    printf "== %s: %d s since the start; CPU so far %d s user, %d s system ==\n", what, t, $16 / hz, $17 / hz }' /proc/$$/stat
}
bash "$root/scripts/build.sh"
step "plain build done"
# Every fuzz target briefly (30 seconds in all, two at a time), so a
# regression shows.
FUZZ_JOBS=${FUZZ_JOBS:-2} bash "$root/scripts/fuzz.sh" 30
step "fuzz run done"
# The sanitized build runs beside the plain build's tests, at the lowest
# priority: the tests spend much of their time waiting on their windows'
# timers, and the compiler takes the idle processor without slowing them.
# Then the sanitized tests. A failure in the plain tests does not hide the
# sanitized ones'.
sbuild=${SANITIZE_DIR:-$root/build-sanitize}
# Two tests a core: most of a test's time is spent waiting.
test_jobs=${TEST_JOBS:-$(( 2 * ${JOBS:-$(nproc)} ))}
mkdir -p "$sbuild"
(renice -n 19 $BASHPID >/dev/null; sanitize_build "$sbuild" examsim_tests) > "$sbuild/build.log" 2>&1 &
spid=$!
status=0
echo "== the tests =="
(cd "$build" && ctest --output-on-failure -j "$test_jobs") || status=1
step "plain tests done"
if ! wait $spid; then
  tail -60 "$sbuild/build.log"
  echo "the sanitized build failed (log: $sbuild/build.log)"
  exit 1
fi
step "sanitized build done"
echo "== the tests under the address and undefined-behaviour sanitizers =="
(sanitize_env && cd "$sbuild" && ctest --output-on-failure -j "$test_jobs") || status=1
step "sanitized tests done"
exit $status
