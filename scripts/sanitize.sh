#!/usr/bin/env bash
# Builds the program and its tests with sanitizers and runs them, side by side. Any finding in our
# code fails its test; findings inside libraries we do not build are suppressed by library name in
# tests/sanitizers/suppressions.txt.
# Usage: scripts/sanitize.sh address|thread
#   address  every test under AddressSanitizer, its leak check and UBSan, built in build-address/
#   thread   the tests labelled thread (the engine's start thread, input and exit path) under
#            ThreadSanitizer, built in build-thread/
# Builds through ccache when it is installed.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/lib.sh
mode=${1:-}
build=build-$mode
suppressions=$PWD/tests/sanitizers/suppressions.txt
case "$mode" in
  address)
    targets=(all)
    # The packaging test runs cmake and cpack, none of our code; the flood's 400 000 calls are
    # answered too slowly under the sanitizer to reach its test's deadline.
    tests=(-LE 'packaging|flood')
    mkdir -p "$build"
    grep '^leak:' "$suppressions" >"$build/lsan.supp"
    # A test crashes the OpenGL driver in a child on purpose and checks the signal it died of, so
    # segmentation faults keep their default action: one in our code still fails its test.
    # intercept_tls_get_addr=0: this compiler's runtime guesses where a thread's dynamic TLS block
    # lies from its address (a block 16 bytes past a page boundary is taken for an old glibc's,
    # whose two words before it give start and size). With today's glibc an ordinary block lands
    # there by chance, the range is garbage, and the leak check's tracer dies reading it at exit
    # ("Tracer caught signal 11"). Off, dynamic TLS (libraries' __thread data, never ours) is no
    # longer scanned for pointers; a leak that this hides is a library's, suppressed anyway.
    export ASAN_OPTIONS=detect_leaks=1:detect_stack_use_after_return=1:check_initialization_order=1:strict_init_order=1:handle_segv=0:intercept_tls_get_addr=0
    export LSAN_OPTIONS=suppressions=$PWD/$build/lsan.supp:print_suppressions=0
    export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
    ;;
  thread)
    targets=(kavrel_tests_thread)
    tests=(-L thread)
    mkdir -p "$build"
    grep -E '^(race|race_top|thread|mutex|signal|deadlock|called_from_lib):' "$suppressions" >"$build/tsan.supp" || true
    # Qt, GLib, Mesa and the engine are not built with the sanitizer: it sees their locks only
    # where they call the C library's, not the futexes Qt's and GLib's own locks are made of, and
    # took every hand-off of theirs (a posted event made on one thread and deleted on another) for
    # a race. So the reads, writes, allocations and frees that such a library makes through the C
    # library count for nothing, as its own plain reads and writes already do; its locks, threads
    # and descriptors still order ours. Our own code and what it calls directly stay checked.
    export TSAN_OPTIONS=suppressions=$PWD/$build/tsan.supp:ignore_noninstrumented_modules=1:halt_on_error=0:exitcode=66:second_deadlock_stack=1:die_after_fork=0
    ;;
  *)
    echo "usage: $0 address|thread" >&2
    exit 2
    ;;
esac

scripts/setup.sh test
ASAN_SYMBOLIZER_PATH=$(symbolizer) # installed by the set-up above on a fresh machine
export ASAN_SYMBOLIZER_PATH TSAN_SYMBOLIZER_PATH=$ASAN_SYMBOLIZER_PATH
configure "$build" -DKAVREL_SANITIZE="$mode" >/dev/null
target_args=()
for t in "${targets[@]}"; do target_args+=(--target "$t"); done
cmake --build "$build" -j"$(nproc)" "${target_args[@]}"

cd "$build"
run_tests "${tests[@]}"
