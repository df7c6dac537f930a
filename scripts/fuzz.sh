#!/usr/bin/env bash
# Builds the fuzzers (clang's libFuzzer with ASan and UBSan) into build-fuzz/ and runs each for
# SECONDS (60 by default), starting from inputs made from the real window description. Fails at
# the first finding; the input that caused it is kept in build-fuzz/findings/.
# Usage: scripts/fuzz.sh [SECONDS]
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/lib.sh
seconds=${1:-60}
scripts/setup.sh test
configure build-fuzz -DCMAKE_CXX_COMPILER=clang++ -DKAVREL_FUZZERS=ON -DBUILD_TESTING=OFF >/dev/null
cmake --build build-fuzz -j"$(nproc)" --target kavrel_fuzzers

out=build-fuzz/tests/fuzz
mkdir -p build-fuzz/findings
ASAN_SYMBOLIZER_PATH=$(symbolizer)
export ASAN_SYMBOLIZER_PATH
for name in description saved_state wide_text; do
  mkdir -p "$out/corpus/$name"
  echo "== fuzz_$name for ${seconds}s"
  log="build-fuzz/fuzz_$name.log"
  status=0
  # New inputs go to the first folder; the second holds the first inputs.
  "$out/fuzz_$name" -max_total_time="$seconds" -timeout=10 -print_final_stats=1 \
    -artifact_prefix="build-fuzz/findings/$name-" "$out/corpus/$name" "$out/seeds/$name" >"$log" 2>&1 || status=$?
  if [ "$status" -ne 0 ]; then
    tail -n 60 "$log"
    echo "fuzz_$name found a fault (exit $status); its input is in build-fuzz/findings/" >&2
    exit 1
  fi
  grep -E '^(Done|stat::number_of_executed_units|stat::new_units_added|stat::peak_rss_mb)' "$log"
done
