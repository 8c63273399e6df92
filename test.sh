#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test. Without a display the tests run under
# Xvfb, so that the window's render test draws through a real X server.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
"$root/scripts/build.sh"
export SDL_AUDIODRIVER=dummy
cd "$root/build"
if [ -z "${DISPLAY:-}" ] && command -v xvfb-run >/dev/null; then
  exec xvfb-run -a -s "-screen 0 1080x1920x24" ctest --output-on-failure --parallel "$(nproc)" "$@"
fi
exec ctest --output-on-failure --parallel "$(nproc)" "$@"
