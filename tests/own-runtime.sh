#!/bin/sh
# Runs a program that is not a Qt Test program (the bank checker) for CTest,
# with a runtime folder of its own, removed at its end: without one Qt makes
# a shared runtime-<user> folder in the temporary folder and leaves it.
#
#   tests/own-runtime.sh <program> [argument ...]
#
# Its exit status is the program's.
d=$(mktemp -d "${TMPDIR:-/tmp}/examsim-runtime.XXXXXX") || exit 1
XDG_RUNTIME_DIR=$d "$@"
status=$?
rm -rf "$d"
exit $status
