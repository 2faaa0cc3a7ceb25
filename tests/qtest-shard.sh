#!/usr/bin/env bash
# Runs one shard of a long Qt Test program for CTest, so that the program
# runs as several CTest tests side by side, each well within CTest's time-out.
#
#   qtest-shard.sh K/N <test program>
#
# The program's test functions and data rows, as its -datatags lists them,
# are taken in turn: shard K (from 0) runs every N-th from the K-th, through
# qtest-run.sh. A data function must therefore list the same rows without
# its initTestCase having run.
set -uo pipefail
if [ $# -ne 2 ] || ! [[ $1 =~ ^([0-9]+)/([0-9]+)$ ]] || (( BASH_REMATCH[1] >= BASH_REMATCH[2] )); then
  echo "usage: qtest-shard.sh K/N <test program>" >&2
  exit 2
fi
shard=${BASH_REMATCH[1]}
shards=${BASH_REMATCH[2]}
program=$2
name=$(basename "$program")
tags=$(mktemp)
trap 'rm -f "$tags"' EXIT
if ! "$program" -datatags >"$tags"; then
  echo "qtest-shard: $name -datatags failed"
  exit 1
fi
# Each line: the class, the function, and the row's tag when it has one.
# Lines of any other kind (the program's own output) are not the list's.
items=()
n=0
class=
while IFS= read -r line; do
  first=${line%% *}
  [ -n "$class" ] || class=$first
  [ "$first" = "$class" ] && [ "$line" != "$first" ] || continue
  rest=${line#* }
  function=${rest%% *}
  case $function in *[!A-Za-z0-9_]*) continue ;; esac
  if [ "$function" = "$rest" ]; then item=$function; else item="$function:${rest#* }"; fi
  if (( n++ % shards == shard )); then items+=("$item"); fi
done <"$tags"
# An empty list would run the whole program.
if [ ${#items[@]} -eq 0 ]; then
  echo "qtest-shard: $name lists $n functions and rows, none for shard $shard of $shards"
  exit 1
fi
exec "$(dirname "$0")/qtest-run.sh" "$program" "${items[@]}"
