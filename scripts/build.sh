#!/usr/bin/env bash
# Configures and builds Frostfire into build/ (Release, assertions kept).
# Used by ./frostfire.sh and ./test.sh; extra arguments go to the CMake configure step.
# FROSTFIRE_JOBS caps the parallel jobs (default: every core) on a machine shared with others.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
"$root/scripts/setup.sh"
build="$root/build"
if [ ! -f "$build/CMakeCache.txt" ]; then
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release "$@" >/dev/null
fi
cmake --build "$build" --parallel "${FROSTFIRE_JOBS:-$(nproc)}"
