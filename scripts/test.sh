#!/usr/bin/env bash
# Installs what is missing, builds, and runs the tests, under a private X server when there is no
# display. Stages:
#   plain    every test, built as users get the program
#   fuzz     each fuzzer for KAVREL_FUZZ_SECONDS (scripts/fuzz.sh)
#   address  every test again under AddressSanitizer, its leak check and UBSan (scripts/sanitize.sh)
#   thread   the tests labelled thread under ThreadSanitizer (scripts/sanitize.sh)
# With no argument: plain, then each fuzzer for 5 seconds, what a newcomer runs. "all": every stage,
# the fuzzers for a minute each, what CI runs. Every named stage runs even after one fails.
# Usage: scripts/test.sh [all | plain|fuzz|address|thread...]
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/lib.sh
stages=("$@")
case "${stages[*]}" in
  "") stages=(plain fuzz); fuzz_seconds=${KAVREL_FUZZ_SECONDS:-5} ;;
  all) stages=(plain fuzz address thread); fuzz_seconds=${KAVREL_FUZZ_SECONDS:-60} ;;
  *) fuzz_seconds=${KAVREL_FUZZ_SECONDS:-60} ;;
esac
scripts/setup.sh test

# Runs in a subshell whose failure is caught, where set -e does not hold: each step is chained.
plain() {
  scripts/build.sh || return
  cd build || return
  ensure_display || return
  ctest --output-on-failure
}

failed=()
for stage in "${stages[@]}"; do
  echo "== test stage: $stage"
  case "$stage" in
    plain) (plain) || failed+=("$stage") ;;
    fuzz) scripts/fuzz.sh "$fuzz_seconds" || failed+=("$stage") ;;
    address | thread) scripts/sanitize.sh "$stage" || failed+=("$stage") ;;
    *) echo "usage: $0 [all | plain|fuzz|address|thread...]" >&2; exit 2 ;;
  esac
done
if [ ${#failed[@]} -gt 0 ]; then
  echo "failed stages: ${failed[*]}" >&2
  exit 1
fi
