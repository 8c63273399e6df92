#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
"$root/scripts/build.sh"
export SDL_AUDIODRIVER=dummy
cd "$root/build"
ctest --output-on-failure --parallel "$(nproc)" "$@"
