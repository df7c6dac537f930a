# Shared by the bench scripts: paths, building the helpers, a private X server, statistics.
BENCH_DIR=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
REPO=$(dirname "$BENCH_DIR")
BUILD=${KAVREL_BUILD_DIR:-$REPO/build}
WORK=$(mktemp -d /tmp/kavrel-bench-run.XXXXXX)

die() { echo "$(basename "$0"): $*" >&2; exit 1; }

build_targets() {
    "$REPO/scripts/setup.sh" bench
    cmake -S "$REPO" -B "$BUILD" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKAVREL_BENCHMARKS=ON >"$WORK/build.log" 2>&1 \
        && cmake --build "$BUILD" -j"$(nproc)" --target "$@" >>"$WORK/build.log" 2>&1 \
        || die "build failed (see $WORK/build.log)"
}

cleanup() {
    [ -n "${XVFB_PID:-}" ] && kill "$XVFB_PID" 2>/dev/null && wait "$XVFB_PID" 2>/dev/null
    rm -rf "$WORK"
}
trap cleanup EXIT

# A private X server on the first free display from :90; no window manager.
start_xvfb() {
    local n
    for n in $(seq 90 150); do
        [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ] && continue
        Xvfb ":$n" -screen 0 1280x1024x24 +extension GLX -nolisten tcp >"$WORK/xvfb.log" 2>&1 &
        XVFB_PID=$!
        for _ in $(seq 50); do
            [ -e "/tmp/.X11-unix/X$n" ] && { export DISPLAY=":$n"; return; }
            kill -0 "$XVFB_PID" 2>/dev/null || break
            sleep 0.1
        done
        die "Xvfb :$n did not start (see $WORK/xvfb.log)"
    done
    die "no free X display"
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
