#!/usr/bin/env bash
# Installs what is missing, builds, and runs the whole test suite, under a private X server when
# there is no display: the tests as users get the program, each fuzzer for a bounded time
# (scripts/fuzz.sh), then every test again built with AddressSanitizer, its leak check and UBSan
# (scripts/sanitize.sh address), then the tests of the engine's threads, input and the exit path
# built with ThreadSanitizer (scripts/sanitize.sh thread). Name stages to run only those; every
# named stage runs even after one fails.
# Usage: scripts/test.sh [plain|fuzz|address|thread]...
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/lib.sh
stages=("$@")
[ ${#stages[@]} -gt 0 ] || stages=(plain fuzz address thread)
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
    fuzz) scripts/fuzz.sh "${KAVREL_FUZZ_SECONDS:-60}" || failed+=("$stage") ;;
    address | thread) scripts/sanitize.sh "$stage" || failed+=("$stage") ;;
    *) echo "usage: $0 [plain|fuzz|address|thread]..." >&2; exit 2 ;;
  esac
done
if [ ${#failed[@]} -gt 0 ]; then
  echo "failed stages: ${failed[*]}" >&2
  exit 1
fi
