#!/usr/bin/env bash
# Installs what is missing, builds, and starts the game. Arguments go to the game
# (./frostfire.sh --help lists them).
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
"$root/scripts/build.sh" >&2
exec "$root/build/frostfire" "$@"
