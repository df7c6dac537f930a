#!/usr/bin/env bash
# Installs what is missing, builds, and runs the whole test suite, under a private X server when
# there is no display.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh test
scripts/build.sh
cd build
if [ -z "${DISPLAY:-}" ]; then
  exec xvfb-run -a -s "-screen 0 1280x1024x24 +extension GLX" ctest --output-on-failure
fi
exec ctest --output-on-failure
