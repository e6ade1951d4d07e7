#!/usr/bin/env bash
# Builds Vantor and starts it. Extra arguments go to the program
# (for example --data-dir DIR).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
scripts/build.sh
exec build/bin/vantor "$@"
