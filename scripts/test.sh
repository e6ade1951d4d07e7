#!/usr/bin/env bash
# Builds Vantor and runs every test (screens run offscreen); then builds the
# same tests with AddressSanitizer and UndefinedBehaviorSanitizer in
# ./build-asan and runs them again, so any memory fault or undefined
# behaviour (and any leak of ours) fails the run. VANTOR_SANITIZERS=0 leaves
# the second run out.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
scripts/build.sh
export QT_QPA_PLATFORM=offscreen
ctest --test-dir build --output-on-failure -j "$(nproc)"

if [ "${VANTOR_SANITIZERS:-1}" != 0 ]; then
  werror=OFF
  [ "${CI:-}" = "true" ] && werror=ON
  cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DVANTOR_SANITIZE=ON \
    -DVANTOR_BUILD_BENCH=OFF -DVANTOR_WERROR=$werror >/dev/null
  cmake --build build-asan -j "$(nproc)"
  LSAN_OPTIONS=suppressions="$PWD/tests/support/lsan.supp" UBSAN_OPTIONS=print_stacktrace=1 \
    ctest --test-dir build-asan --output-on-failure -j "$(nproc)"
fi
