#!/usr/bin/env bash
# Makes docs/kavrel-playing.png, the README's picture: Kavrel on a private X server playing a
# generated video, opened through its own menu and Open dialog as a user would.
# Usage: scripts/screenshot.sh [OUTPUT.png]
set -euo pipefail
cd "$(dirname "$0")/.."
out=$(realpath -m "${1:-docs/kavrel-playing.png}")
scripts/setup.sh docs
scripts/build.sh kavrel >/dev/null

work=$(mktemp -d /tmp/kavrel-shot.XXXXXX)
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null && wait "$pid" 2>/dev/null; done
  rm -rf "$work"
}
trap cleanup EXIT

# Two files to open, so the list shows more than one path.
mkdir -p "$work/Videos"
ffmpeg -loglevel error -f lavfi -i "sine=frequency=440:duration=30" "$work/Videos/tone.ogg"
ffmpeg -loglevel error -f lavfi -i "mandelbrot=size=1280x720:rate=30" \
  -f lavfi -i "sine=frequency=220:duration=30" -t 30 -pix_fmt yuv420p -c:v libx264 -preset veryfast \
  -c:a aac "$work/Videos/mandelbrot.mp4"

n=90
while [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ]; do n=$((n + 1)); done
Xvfb ":$n" -screen 0 1280x800x24 +extension GLX -nolisten tcp >"$work/xvfb.log" 2>&1 &
pids+=($!)
export DISPLAY=":$n"
for _ in $(seq 50); do [ -e "/tmp/.X11-unix/X$n" ] && break; sleep 0.1; done

HOME="$work" XDG_RUNTIME_DIR="$work" build/app/kavrel >"$work/kavrel.log" 2>&1 &
pids+=($!)
window=$(xdotool search --sync --name '^Kavrel$' | head -1)
sleep 2 # the engine starts once the window is painted

# Menu "Меню", item "Открыть", then the file's path in the dialog's name field.
open_file() {
  xdotool mousemove --window "$window" 20 10 click 1
  sleep 0.5
  xdotool mousemove --window "$window" 50 40 click 1
  xdotool search --sync --name '^Kavrel$' >/dev/null
  sleep 1
  xdotool type --delay 20 "$1"
  xdotool key Return
  sleep 1
}
open_file "$work/Videos/tone.ogg"
open_file "$work/Videos/mandelbrot.mp4"
sleep 4
# The controller shows while the pointer moves over the picture.
xdotool mousemove --window "$window" 300 300 sleep 0.3 mousemove --window "$window" 400 440
sleep 0.5
mkdir -p "$(dirname "$out")"
import -window "$window" "$out"
echo "$out"
