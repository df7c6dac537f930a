#!/usr/bin/env bash
# Runs the test command N times in a row under a background load: two busy processes at normal
# priority, what a shared CI machine looks like. Tells how each run ended and how long it took;
# the runs' output is kept in build-soak/, each soak's logs named after its start, so a later soak
# never overwrites the log of a failure. Fails if any run failed.
# Usage: scripts/soak-tests.sh N [HOGS] [-- TEST_ARGUMENTS...]   (HOGS: busy processes, default 2)
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/lib.sh
runs=${1:?usage: $0 N [HOGS] [-- TEST_ARGUMENTS...]}
shift
hogs=2
if [ $# -gt 0 ] && [ "$1" != -- ]; then hogs=$1; shift; fi
[ "${1:-}" = -- ] && shift

for _ in $(seq "$hogs"); do
  (while :; do :; done) &
  on_exit "kill $! 2>/dev/null"
done
mkdir -p build-soak
failures=0
soak=$(date +%Y%m%d-%H%M%S)
for run in $(seq "$runs"); do
  log=build-soak/$soak-run-$run.log
  start=$(date +%s)
  status=0
  scripts/test.sh "$@" >"$log" 2>&1 || status=$?
  took=$(($(date +%s) - start))
  if [ "$status" -eq 0 ]; then
    echo "run $run: passed in ${took}s"
  else
    failures=$((failures + 1))
    echo "run $run: FAILED in ${took}s ($log):"
    grep -E '^\s+[0-9]+ - |^FAIL!|failed stages' "$log" | sed 's/^/    /' || true
  fi
done
echo "$failures of $runs runs failed, under $hogs busy processes"
[ "$failures" -eq 0 ]
