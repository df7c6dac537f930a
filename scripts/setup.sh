#!/usr/bin/env bash
# Installs the Debian packages Kavrel needs that are missing. Usage: scripts/setup.sh [build|test]
set -euo pipefail
build=(build-essential cmake pkg-config qt6-base-dev libqt6opengl6-dev libgl-dev libx11-dev libmpv-dev)
test=(xvfb xauth libgl1-mesa-dri ffmpeg mpv)
wanted=("${build[@]}")
[ "${1:-build}" = test ] && wanted+=("${test[@]}")

missing=()
for p in "${wanted[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
