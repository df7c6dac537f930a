#!/usr/bin/env bash
# Builds the program with Debian's hardening flags into build-package/ and makes the .deb there.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/lib.sh
scripts/setup.sh build
export CPPFLAGS="$(dpkg-buildflags --get CPPFLAGS)" LDFLAGS="$(dpkg-buildflags --get LDFLAGS)"
export CXXFLAGS="$(dpkg-buildflags --get CXXFLAGS) $CPPFLAGS"
cmake -S . -B build-package -DCMAKE_BUILD_TYPE="$KAVREL_BUILD_TYPE" -DBUILD_TESTING=OFF
cmake --build build-package -j"$(nproc)"
cd build-package
cpack -G DEB
ls -l "$PWD"/kavrel_*.deb
