# The sanitized build and how its programs run, for scripts/test.sh and
# scripts/soak.sh (sourced; $root is the repository's top).

# clang (several times quicker than GCC at compiling with the sanitizers)
# with its precompiled headers, -O1 and line tables only, which is what the
# reports need; its own folder, configured by scripts/build.sh like every
# build. Arguments: the folder, then the targets to build (none: all).
sanitize_build() {
  local build=$1; shift
  local flags="-fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer"
  local link="-fsanitize=address,undefined"
  BUILD_DIR=$build BUILD_TYPE=RelWithDebInfo bash "$root/scripts/build.sh" \
    -DCMAKE_CXX_COMPILER="${SANITIZE_CXX:-clang++}" \
    -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -gline-tables-only -DNDEBUG" \
    -DCMAKE_CXX_FLAGS="$flags" -DCMAKE_EXE_LINKER_FLAGS="$link" \
    -DCMAKE_SHARED_LINKER_FLAGS="$link" "$@"
}

# A finding ends the test program with a report; leaks of the system's
# libraries (fonts, the platform plugin) are not ours.
sanitize_env() {
  export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=0:halt_on_error=1}
  export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$root/scripts/lsan.supp:print_suppressions=0}
  export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
}
