#!/usr/bin/env bash
# Runs tests again and again on a machine kept busy: a test whose answer
# depends on how fast the machine is shows it here.
#
#   scripts/soak.sh [-n N] [-j K] [REGEX]
#
# The CTest tests of the sanitized build whose names match REGEX (all when
# none is given) run N times each (default 5), K at a time (default: the
# number of cores), beside stress-ng keeping every core busy. The sanitized
# build is built first, as scripts/test.sh builds it (nothing is done when
# it is up to date). Each failing run prints one line: the test, which run,
# the failing function and row, the message and where; the last line says
# "<runs> runs, <failed> failed". The output of failing runs is kept in
# build-sanitize/Testing/soak/. Exits with 0 only when no run failed.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
usage() { echo "usage: scripts/soak.sh [-n N] [-j K] [REGEX]" >&2; exit 2; }
runs=5 jobs=$(nproc)
while getopts n:j: opt; do
  case $opt in
    n) runs=$OPTARG ;;
    j) jobs=$OPTARG ;;
    *) usage ;;
  esac
done
shift $((OPTIND - 1))
[ $# -le 1 ] || usage
[[ $runs =~ ^[1-9][0-9]*$ && $jobs =~ ^[1-9][0-9]*$ ]] || usage
regex=${1:-.}

bash "$root/scripts/deps.sh"
source "$root/scripts/sanitize.sh"
build=${SANITIZE_DIR:-$root/build-sanitize}
mkdir -p "$build"
sanitize_build "$build" examsim_tests >"$build/soak-build.log" 2>&1 || {
  tail -40 "$build/soak-build.log"
  echo "soak: the sanitized build failed (log: $build/soak-build.log)"
  exit 1
}
sanitize_env

mapfile -t tests < <(cd "$build" && ctest -N -R "$regex" | sed -n 's/^ *Test *#[0-9]*: *//p')
if [ ${#tests[@]} -eq 0 ]; then
  echo "soak: no test's name matches $regex"
  exit 2
fi

# Beside CTest's own logs: a test that checks that the tests write nothing
# into the build folder (tst_testfolders) leaves Testing/ out, and would see
# the other runs' logs come and go anywhere else.
logs=$build/Testing/soak/$(date +%Y%m%d-%H%M%S)
mkdir -p "$logs"
# Every core busy for the whole soak; its workers end with it.
stress-ng --cpu "$(nproc)" --quiet &
stress=$!
trap 'kill "$stress" 2>/dev/null; wait "$stress" 2>/dev/null || true' EXIT

# One run of one test: nothing when it passes; otherwise one line, from the
# first of: Qt Test's failure with its place, a sanitizer's or Qt's fatal
# report, the wrapper's own word, CTest's verdict.
run_one() {
  local test=$1 run=$2 log=$logs/$1.$2.log
  if (cd "$build" && ctest -R "^${test//./\\.}\$" --output-on-failure) >"$log" 2>&1; then
    rm -f "$log"
    return
  fi
  local what
  what=$(awk '
    /^FAIL!  : / { sub(/^FAIL!  : /, ""); fail = $0; next }
    fail != "" && /^ *Loc: \[/ { loc = $0; sub(/^ *Loc: \[/, "", loc); sub(/\]$/, "", loc)
                                 sub(/.*\/tests\//, "tests/", loc); print fail " [" loc "]"; exit }
    fail != "" { print fail; exit }
    /ERROR: (Address|Leak)Sanitizer|runtime error:|^QFATAL|^qtest-run: / && first == "" { first = $0 }
    /\*\*\*(Timeout|Failed|Exception)/ && verdict == "" { verdict = $0; sub(/^.*\*\*\*/, "", verdict) }
    END { if (fail == "") print (first != "" ? first : (verdict != "" ? verdict : "failed")) }
  ' "$log")
  echo "$test run $run: $what (log: $log)"
}
export -f run_one
export build logs

# Run 1 of every test, then run 2 of every test, and so on: different tests
# run side by side.
for ((r = 1; r <= runs; r++)); do
  for t in "${tests[@]}"; do printf '%s %s\n' "$t" "$r"; done
done | xargs -P "$jobs" -L 1 bash -c 'run_one "$0" "$1"' | tee "$logs/failures"
failed=$(wc -l <"$logs/failures")
[ "$failed" -gt 0 ] || rm -rf "$logs"
echo "$(( runs * ${#tests[@]} )) runs, $failed failed"
[ "$failed" -eq 0 ]
