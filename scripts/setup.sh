#!/usr/bin/env bash
# Installs the Debian packages Kavrel needs that are missing.
# Usage: scripts/setup.sh [build|test|bench|docs]
#   build  what building the program needs (the default)
#   test   build, plus what the tests need (an X server, a message bus and the accessibility bus with a
#          screen reader's client, the Orca screen reader with its speech, a sound server to speak
#          into, a window manager and real keys for it, media tools, the validators,
#          clang's fuzzing and sanitizer runtimes and its symbolizer, gdb for a hung test's stacks)
#   bench  test, plus what the benchmark helpers need (and heaptrack, for a heap by hand)
#   docs   test, plus what scripts/screenshot.sh needs
set -euo pipefail
build=(build-essential cmake pkg-config qt6-base-dev qt6-base-private-dev libqt6opengl6-dev libgl-dev libmpv-dev
  librsvg2-bin file qt6-translations-l10n)
test=(ccache xvfb xauth libgl1-mesa-dri ffmpeg mkvtoolnix mpv desktop-file-utils appstream dbus-daemon dbus-x11 playerctl
  clang libclang-rt-14-dev llvm-14 locales weston qt6-wayland libwayland-dev gdb at-spi2-core python3-pyatspi python3-dbus
  orca speech-dispatcher speech-dispatcher-espeak-ng pulseaudio openbox xdotool)
bench=(libx11-dev libxtst-dev xdotool libglib2.0-bin heaptrack)
docs=(xdotool imagemagick)
wanted=("${build[@]}")
case "${1:-build}" in
  build) ;;
  test) wanted+=("${test[@]}") ;;
  bench) wanted+=("${test[@]}" "${bench[@]}") ;;
  docs) wanted+=("${test[@]}" "${docs[@]}") ;;
  *) echo "usage: $0 [build|test|bench|docs]" >&2; exit 2 ;;
esac

missing=()
for p in "${wanted[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
# The language test runs under a Russian desktop locale, which a fresh machine has not generated.
locale_missing=
if [ "${1:-build}" != build ] && ! locale -a 2>/dev/null | grep -qix 'ru_RU.utf8'; then
  locale_missing=1
fi
[ ${#missing[@]} -eq 0 ] && [ -z "$locale_missing" ] && exit 0

install=":"
[ ${#missing[@]} -eq 0 ] ||
  install="apt-get update && DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends ${missing[*]}"
[ -z "$locale_missing" ] ||
  install+=" && sed -i 's/^# *ru_RU.UTF-8 UTF-8/ru_RU.UTF-8 UTF-8/' /etc/locale.gen && locale-gen"
if [ "$(id -u)" -eq 0 ]; then
  as_root=(bash -c)
elif command -v sudo >/dev/null; then
  as_root=(sudo bash -c)
else
  echo "$(basename "$0"): these Debian packages are missing: ${missing[*]}" >&2
  echo "Installing them needs root, and sudo is not installed. Run this as root, then try again:" >&2
  echo "  su -c '$install'" >&2
  exit 1
fi
echo "Installing: ${missing[*]}${locale_missing:+ (and the ru_RU.UTF-8 locale)}"
"${as_root[@]}" "$install"
