#!/usr/bin/env bash
# Installs what is missing, builds and starts Kavrel.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh build
scripts/build.sh
exec build/app/kavrel
