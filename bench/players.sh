# Sourced by the bench scripts that drive Kavrel and the engine's own player from outside: Kavrel as
# kavrel_first_frame (first_frame.cpp) on two FIFOs, the engine's player idle with its window and an
# IPC socket at x 1000 (a screen 1920 wide); both sized 776x459 and timed by kavrel_first_pixel. Needs common.sh,
# build_targets kavrel_first_frame kavrel_first_pixel and an X server.
pixel=$BUILD/bench/kavrel_first_pixel

# "X Y W H" of a player area in, the part above the controller out: the controller and the engine's
# messages change as a file opens, before its first frame.
above_controller() { echo "$1 $2 $3 $(($4 * 4 / 5))"; }

# Kavrel: kavrel_first_frame (first_frame.cpp) on two FIFOs, in a folder of its own.
kavrel_start() { # DIR [VARIABLE=VALUE...]
    local dir=$1
    shift
    mkdir -p "$dir"
    mkfifo "$dir/in" "$dir/out"
    env "$@" "$BUILD/bench/kavrel_first_frame" <"$dir/in" >"$dir/out" 2>>"$WORK/programs.log" &
    kavrel_pid=$!
    exec {kavrel_in}>"$dir/in" {kavrel_out}<"$dir/out"
    kavrel_answer area
    kavrel_area=$(above_controller $answer)
}
kavrel_answer() { # WHAT: the driver's next answer must be WHAT; what follows it goes into $answer
    local what
    read -r -t 60 what answer <&"$kavrel_out" || die "Kavrel did not answer ($1; see $WORK/programs.log)"
    [ "$what" = "$1" ] || die "Kavrel answered $what, not $1"
}
kavrel_stop() {
    exec {kavrel_in}>&-
    wait "$kavrel_pid" || true
    exec {kavrel_out}<&-
}
# The engine's own player, as playback-cpu runs it, idle with its window and, as Kavrel's, no logo there.
# Its sound goes where Kavrel's does, the engine's own outputs and then none: left to its default it
# tries SDL's last, whose failed open waits up to 100 ms for a thread of SDL's own where there is no
# sound device, and half its turns would time that.
peer_start() { # [OPTION...]
    peer_socket=$WORK/peer.socket
    rm -f "$peer_socket"
    mpv --no-config --no-terminal --idle=yes --force-window=yes --input-ipc-server="$peer_socket" \
        --ao=pipewire,pulse,alsa,jack --audio-fallback-to-null=yes \
        --geometry=776x459+1000+0 --script-opts=osc-idlescreen=no,osc-visibility=always,osc-boxvideo=yes "$@" 2>>"$WORK/programs.log" &
    peer_pid=$!
    # With no window manager the window is where it asked to be. It tries several outputs first, each
    # with a window of its own.
    peer_area=$(above_controller 1000 0 776 459)
    for _ in $(seq 100); do [ -S "$peer_socket" ] && break; sleep 0.1; done
    sleep 2 # its idle picture drawn
}
peer_command() { "$pixel" ipc "$peer_socket" "{\"command\":[$1]}"; }
peer_stop() {
    peer_command '"quit"' >/dev/null
    wait "$peer_pid" || true
}
# Waits until the engine's player is idle, as it is once a stop has gone through.
peer_idle() {
    for _ in $(seq 600); do
        peer_command '"get_property","idle-active"' | grep -q '"data":true' && return
        sleep 0.1
    done
    die "the engine's player did not go idle"
}
