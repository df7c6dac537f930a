# Shared by the scripts: the build type, the symbolizer, a private X server, clean-up at exit.
# Sourced, not run: source "$REPO/scripts/lib.sh".

# The build type of every build the scripts configure.
KAVREL_BUILD_TYPE=RelWithDebInfo

die() { echo "$(basename "$0"): $*" >&2; exit 1; }

# Commands run as the script, or the subshell that added them, ends, whichever way it ends; the
# last added runs first. Each is kept with the shell that added it: a subshell inherits the list but
# must not run its parent's.
_kavrel_on_exit=()
on_exit() {
    _kavrel_on_exit=("$BASHPID $1" "${_kavrel_on_exit[@]}")
    trap _kavrel_run_on_exit EXIT
}
_kavrel_run_on_exit() {
    local entry
    for entry in "${_kavrel_on_exit[@]}"; do
        if [ "${entry%% *}" = "$BASHPID" ]; then eval "${entry#* }" || true; fi
    done
}

# The newest LLVM symbolizer installed, for the sanitizers' reports; empty when there is none.
symbolizer() {
    ls /usr/bin/llvm-symbolizer-* 2>/dev/null | sort -V | tail -1
}

# Starts a private X server, with no window manager, on the first free display from :90, exports
# DISPLAY for it and stops it at exit. SCREEN is Xvfb's screen geometry (default 1280x1024x24).
start_xvfb() {
    local screen=${1:-1280x1024x24} log n pid
    log=$(mktemp /tmp/kavrel-xvfb.XXXXXX)
    on_exit "rm -f '$log'"
    for n in $(seq 90 150); do
        [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ] && continue
        Xvfb ":$n" -screen 0 "$screen" +extension GLX -nolisten tcp >"$log" 2>&1 &
        pid=$!
        on_exit "kill $pid 2>/dev/null && wait $pid 2>/dev/null"
        for _ in $(seq 50); do
            [ -e "/tmp/.X11-unix/X$n" ] && { export DISPLAY=":$n"; return; }
            kill -0 "$pid" 2>/dev/null || break
            sleep 0.1
        done
        # Another program may have taken the display meanwhile: the next one is tried.
        kill -0 "$pid" 2>/dev/null && { cat "$log" >&2; die "Xvfb :$n did not start"; }
    done
    die "no free X display"
}

# Runs the tests of the build tree in the current folder, side by side, one per core: each has its
# own X server and no session bus unless it starts one (tests/CMakeLists.txt). Arguments go to ctest.
run_tests() {
    ctest --output-on-failure -j"$(nproc)" "$@"
}

# Configures the build tree DIR with the scripts' build type, through ccache where it is installed.
# Further arguments go to cmake.
configure() {
    local dir=$1; shift
    local launcher=()
    if command -v ccache >/dev/null; then launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache); fi
    cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE="$KAVREL_BUILD_TYPE" "${launcher[@]}" "$@"
}
