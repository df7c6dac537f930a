#!/usr/bin/env bash
# Installs what is missing, builds, and runs the tests, as many side by side as the machine has
# cores; each test that needs a display starts an X server of its own. Stages:
#   quick    every test but those labelled slow (endurance: long tables, huge frames), built as
#            users get the program
#   plain    every test, built as users get the program
#   fuzz     each fuzzer for KAVREL_FUZZ_SECONDS (scripts/fuzz.sh)
#   address  every test again under AddressSanitizer, its leak check and UBSan (scripts/sanitize.sh)
#   thread   the tests labelled thread under ThreadSanitizer (scripts/sanitize.sh)
# With no argument: quick, then each fuzzer for 5 seconds, what a newcomer runs. "all": plain and
# every other stage, the fuzzers for a minute each, what CI runs. Every named stage runs even after
# one fails.
# Usage: scripts/test.sh [all | quick|plain|fuzz|address|thread...]
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/lib.sh
stages=("$@")
case "${stages[*]}" in
  "") stages=(quick fuzz); fuzz_seconds=${KAVREL_FUZZ_SECONDS:-5} ;;
  all) stages=(plain fuzz address thread); fuzz_seconds=${KAVREL_FUZZ_SECONDS:-60} ;;
  *) fuzz_seconds=${KAVREL_FUZZ_SECONDS:-60} ;;
esac
scripts/setup.sh test

# Runs in a subshell whose failure is caught, where set -e does not hold: each step is chained.
# Arguments go to ctest.
plain() {
  scripts/build.sh || return
  cd build || return
  run_tests "$@"
}

failed=()
for stage in "${stages[@]}"; do
  echo "== test stage: $stage"
  case "$stage" in
    quick) (plain -LE slow) || failed+=("$stage") ;;
    plain) (plain) || failed+=("$stage") ;;
    fuzz) scripts/fuzz.sh "$fuzz_seconds" || failed+=("$stage") ;;
    address | thread) scripts/sanitize.sh "$stage" || failed+=("$stage") ;;
    *) echo "usage: $0 [all | quick|plain|fuzz|address|thread...]" >&2; exit 2 ;;
  esac
done
if [ ${#failed[@]} -gt 0 ]; then
  echo "failed stages: ${failed[*]}" >&2
  exit 1
fi
