# Shared by the bench scripts: paths, building the helpers, statistics; a private X server
# (start_xvfb) comes from scripts/lib.sh.
BENCH_DIR=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
REPO=$(dirname "$BENCH_DIR")
source "$REPO/scripts/lib.sh"
BUILD=${KAVREL_BUILD_DIR:-$REPO/build}
WORK=$(mktemp -d /tmp/kavrel-bench-run.XXXXXX)
on_exit "rm -rf '$WORK'"

build_targets() {
    "$REPO/scripts/setup.sh" bench
    cmake -S "$REPO" -B "$BUILD" -DCMAKE_BUILD_TYPE="$KAVREL_BUILD_TYPE" -DKAVREL_BENCHMARKS=ON >"$WORK/build.log" 2>&1 \
        && cmake --build "$BUILD" -j"$(nproc)" --target "$@" >>"$WORK/build.log" 2>&1 \
        || die "build failed (see $WORK/build.log)"
}

# Both programs get the same quiet, private session environment.
export XDG_RUNTIME_DIR="$WORK/runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR"

# Reads numbers, one a line; prints "median min max", or nothing for no numbers.
stats() {
    sort -g | awk '{ v[NR] = $1 } END {
        if (!NR) exit
        m = NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2
        printf "%g %g %g\n", m, v[1], v[NR] }'
}

# "-" where either figure is missing (a row not run).
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { if (a == "" || b == "" || b == 0) printf "-"; else printf "%.2f", a / b }'; }
