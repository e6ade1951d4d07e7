#!/usr/bin/env bash
# Configures and builds Vantor in ./build (Release with debug info).
set -euo pipefail
cd "$(dirname "$0")/.."
werror=OFF
[ "${CI:-}" = "true" ] && werror=ON
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVANTOR_WERROR=$werror >/dev/null
cmake --build build -j "$(nproc)"
