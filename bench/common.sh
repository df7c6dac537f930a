# Shared by the bench scripts: paths, building the helpers, the test clip, statistics; a private X
# server (start_xvfb) comes from scripts/lib.sh.
BENCH_DIR=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
REPO=$(dirname "$BENCH_DIR")
source "$REPO/scripts/lib.sh"
BUILD=${KAVREL_BUILD_DIR:-$REPO/build}
CACHE=${KAVREL_BENCH_CACHE:-/tmp/kavrel-bench}
WORK=$(mktemp -d /tmp/kavrel-bench-run.XXXXXX)
# KAVREL_BENCH_KEEP=1 keeps the run's logs and pictures for reading afterwards.
if [ -n "${KAVREL_BENCH_KEEP:-}" ]; then echo "keeping $WORK" >&2; else on_exit "rm -rf '$WORK'"; fi

build_targets() {
    "$REPO/scripts/setup.sh" bench
    cmake -S "$REPO" -B "$BUILD" -DCMAKE_BUILD_TYPE="$KAVREL_BUILD_TYPE" -DKAVREL_BENCHMARKS=ON >"$WORK/build.log" 2>&1 \
        && cmake --build "$BUILD" -j"$(nproc)" --target "$@" >>"$WORK/build.log" 2>&1 \
        || die "build failed (see $WORK/build.log)"
}

# The 720p H.264+AAC test clip of SECONDS, made with x264's PRESET and any further output options,
# once into the cache; prints its path. 30 frames a second, or CLIP_RATE.
clip_720p() {
    local seconds=$1 preset=$2 rate=${CLIP_RATE:-30} clip
    clip=$CACHE/clip-720p-$1s$([ "$rate" = 30 ] || echo "-${rate}fps").mp4
    shift 2
    if [ ! -f "$clip" ]; then
        mkdir -p "$CACHE"
        ffmpeg -v error -y -f lavfi -i "testsrc2=size=1280x720:rate=$rate" -f lavfi -i sine=frequency=440:sample_rate=48000 \
            -t "$seconds" -c:v libx264 -preset "$preset" -pix_fmt yuv420p -c:a aac "$@" "$clip.part.mp4" \
            && mv "$clip.part.mp4" "$clip" || die "cannot make $clip"
    fi
    echo "$clip"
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

# The value of NAME in "name=value" fields, one a line of input.
field() { sed -n "s/.*\b$1=\([^ ]*\).*/\1/p"; }

# "-" where either figure is missing (a row not run).
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { if (a == "" || b == "" || b == 0) printf "-"; else printf "%.2f", a / b }'; }

# A private session bus for the rest of the run: DBUS_SESSION_BUS_ADDRESS exported, the daemon ended
# at exit.
private_session_bus() {
    dbus-daemon --session --nofork --print-address=1 >"$WORK/bus.address" 2>/dev/null &
    on_exit "kill $! 2>/dev/null"
    for _ in $(seq 50); do [ -s "$WORK/bus.address" ] && break; sleep 0.1; done
    [ -s "$WORK/bus.address" ] || die "the private session bus did not start"
    DBUS_SESSION_BUS_ADDRESS=$(head -1 "$WORK/bus.address")
    export DBUS_SESSION_BUS_ADDRESS
}

# The accessibility bus on that session bus, switched on as a screen reader switches it on
# (tests/support/AccessibilityBus does the same for the tests); programs started later are read.
accessibility_bus() {
    /usr/libexec/at-spi-bus-launcher --launch-immediately 2>>"$WORK/programs.log" &
    on_exit "kill $! 2>/dev/null"
    for _ in $(seq 100); do
        gdbus call --session --dest org.freedesktop.DBus --object-path /org/freedesktop/DBus \
            --method org.freedesktop.DBus.NameHasOwner org.a11y.Bus 2>/dev/null | grep -q true && break
        sleep 0.1
    done
    gdbus call --session --dest org.a11y.Bus --object-path /org/a11y/bus --method org.freedesktop.DBus.Properties.Set \
        org.a11y.Status ScreenReaderEnabled '<true>' >/dev/null || die "the accessibility bus is not switched on"
}

# A screen reader's client (tests/support/atspi_reader.py, pyatspi) listening to the events of the
# program PID, each one a line into FILE, until the run ends.
screen_reader_listening() { # PID FILE
    /usr/bin/python3 "$REPO/tests/support/atspi_reader.py" "$1" listen >"$2" 2>>"$WORK/programs.log" &
    on_exit "kill $! 2>/dev/null"
    for _ in $(seq 100); do grep -q '"ready"' "$2" && return; sleep 0.1; done
    die "the screen reader's client did not start listening"
}
