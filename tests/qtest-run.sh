#!/usr/bin/env bash
# Runs one Qt Test program, for CTest and by hand:
#
#   tests/qtest-run.sh build/tests/tst_exam [<function> ...]
#   tests/qtest-run.sh --shard K/N build/tests/tst_exam
#
# The program gets a program folder and an install-value file of its own: a
# fresh temporary folder holding a copy of the sample program folder beside
# the test programs (sample-program, which nothing runs on) and a
# registry.ini, named by EXAMSIM_HOME and EXAMSIM_REGISTRY whatever the
# caller's environment says. So nothing a run of the program or another test
# wrote, or a test killed mid-write left, reaches it. The folder is a run's
# folder as each test program makes its own (tests/support/runfolders.h:
# the helper testrun-folder beside the test programs makes it, locked, and
# runs this script again in it): it goes when the run ends; one whose run
# was killed outright (CTest's time-out kills the whole tree) goes at a
# later run's start, once no process holds its lock. As root it lies where
# the ordinary user some tests act as can reach it. The test program keeps
# that copy (EXAMSIM_TEST_PROGRAM_COPY says it is one made for this run) and
# makes the rest of its own folders itself, as it does when run without the
# wrapper (tests/support/ownfolders.cpp): its install-value file, HOME,
# temporary folder and screen.
#
# With --shard K/N it runs one shard of a long program, so that the program
# runs as several CTest tests side by side: the program's test functions and
# data rows, as its -datatags lists them on its own folder, taken in turn,
# every N-th from the K-th (from 0). A data function must therefore list the
# same rows without its initTestCase having run.
#
# It passes only when the program exits with 0, has printed its totals line
# with no failure (a program that ends early, code under test ending the
# process, prints none), and the sample folder is as it was.
set -uo pipefail
arguments=("$@")
shard= shards=
if [ "${1:-}" = --shard ]; then
  if [ $# -ne 3 ] || ! [[ $2 =~ ^([0-9]+)/([0-9]+)$ ]] || (( BASH_REMATCH[1] >= BASH_REMATCH[2] )); then
    echo "usage: qtest-run.sh --shard K/N <test program>" >&2
    exit 2
  fi
  shard=${BASH_REMATCH[1]} shards=${BASH_REMATCH[2]}
  shift 2
fi
name=$(basename "$1")
program=$(cd "$(dirname "$1")" && pwd)/$name
shift
sample=$(dirname "$program")/sample-program
if [ ! -f "$sample/ver.txt" ]; then
  echo "qtest-run: no sample program folder $sample (the build's samplebank target makes it)"
  exit 1
fi

# The run's folder; the script, the test program and its children hold its
# lock.
if [ -z "${EXAMSIM_TEST_RUN_FOLDER:-}" ]; then
  helper=$(dirname "$program")/testrun-folder
  if [ ! -x "$helper" ]; then
    echo "qtest-run: no $helper (the build makes it beside the test programs)"
    exit 1
  fi
  exec "$helper" bash "$0" "${arguments[@]}"
fi
work=$EXAMSIM_TEST_RUN_FOLDER
unset EXAMSIM_TEST_RUN_FOLDER
trap 'rm -rf "$work"' EXIT
trap 'exit 129' HUP
trap 'exit 130' INT
trap 'exit 143' TERM

listing() { find "$sample" -printf '%P %y %s %T@\n' | sort; }
before=$(listing)
cp -a "$sample" "$work/program" || exit 1
export EXAMSIM_HOME=$work/program EXAMSIM_REGISTRY=$work/registry.ini EXAMSIM_TEST_PROGRAM_COPY=$work/program
# Its working folder too: nothing it writes by a relative name lands in the
# build tree.
cd "$work" || exit 1

if [ -n "$shards" ]; then
  if ! "$program" -datatags >"$work/tags"; then
    echo "qtest-run: $name -datatags failed"
    exit 1
  fi
  # Each line: the class, the function, and the row's tag when it has one.
  # Lines of any other kind (the program's own output) are not the list's.
  items=() n=0 class=
  while IFS= read -r line; do
    first=${line%% *}
    [ -n "$class" ] || class=$first
    [ "$first" = "$class" ] && [ "$line" != "$first" ] || continue
    rest=${line#* }
    function=${rest%% *}
    case $function in *[!A-Za-z0-9_]*) continue ;; esac
    if [ "$function" = "$rest" ]; then item=$function; else item="$function:${rest#* }"; fi
    if (( n++ % shards == shard )); then items+=("$item"); fi
  done <"$work/tags"
  # An empty list would run the whole program.
  if [ ${#items[@]} -eq 0 ]; then
    echo "qtest-run: $name lists $n functions and rows, none for shard $shard of $shards"
    exit 1
  fi
  set -- "${items[@]}"
fi

"$program" "$@" 2>&1 | tee "$work/output"
rc=${PIPESTATUS[0]}
if ! grep -Eq '^Totals: [0-9]+ passed, [0-9]+ failed, ' "$work/output"; then
  echo "qtest-run: $name ended without its Qt Test totals line (exit code $rc)"
  rc=1
elif ! grep -Eq '^Totals: [0-9]+ passed, 0 failed, ' "$work/output"; then
  rc=1
fi
if [ "$(listing)" != "$before" ]; then
  echo "qtest-run: the sample program folder $sample changed while $name ran (tests work on copies of it):"
  diff <(echo "$before") <(listing) | head -20
  rc=1
fi
exit "$rc"
