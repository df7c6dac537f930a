#!/usr/bin/env bash
# Makes docs/kavrel-playing.png, the README's picture: Kavrel on a private X server playing a
# generated video, opened through its own menu and Open dialog as a user would, from the Videos
# folder of a home that reads as a user's (/home/anna, a folder of ours mounted there for Kavrel
# alone, in a mount namespace of its own: nothing outside it changes).
# Usage: scripts/screenshot.sh [OUTPUT.png]
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/lib.sh
out=$(realpath -m "${1:-docs/kavrel-playing.png}")
scripts/setup.sh docs
scripts/build.sh kavrel >/dev/null

work=$(mktemp -d /tmp/kavrel-shot.XXXXXX)
on_exit "rm -rf '$work'"

# Two files to open, so the list shows more than one path.
home=/home/anna
videos=$work$home/Videos
mkdir -p "$videos"
ffmpeg -loglevel error -f lavfi -i "sine=frequency=440:duration=30" "$videos/tone.ogg"
ffmpeg -loglevel error -f lavfi -i "mandelbrot=size=1280x720:rate=30" \
  -f lavfi -i "sine=frequency=220:duration=30" -t 30 -pix_fmt yuv420p -c:v libx264 -preset veryfast \
  -c:a aac "$videos/fractal.mp4"

start_xvfb 1280x800x24

# Not root: a user namespace of our own may mount in its mount namespace.
[ "$(id -u)" = 0 ] && as_root=() || as_root=(--map-root-user)
XDG_RUNTIME_DIR="$work" unshare --mount "${as_root[@]}" -- sh -c 'mount --bind "$1/home" /home && HOME="$2" exec "$3"' \
  sh "$work" "$home" "$PWD/build/app/kavrel" >"$work/kavrel.log" 2>&1 &
on_exit "kill $! 2>/dev/null && wait $! 2>/dev/null"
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
open_file "$home/Videos/tone.ogg"
open_file "$home/Videos/fractal.mp4"
sleep 4
# The controller shows while the pointer moves over the picture.
xdotool mousemove --window "$window" 300 300 sleep 0.3 mousemove --window "$window" 400 440
sleep 0.5
mkdir -p "$(dirname "$out")"
import -window "$window" "$out"
echo "$out"
