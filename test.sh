#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test. Without a display the tests run under
# Xvfb, so that the window's render test draws through a real X server. When the web build
# exists (scripts/build-web.sh made build-web/) and Chromium is installed, it is brought up to
# date and played in headless Chromium too.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
"$root/scripts/build.sh"
export SDL_AUDIODRIVER=dummy
status=0
# The folders of src/ include each other in the order of ARCHITECTURE.md.
python3 "$root/scripts/check_includes.py" "$root/src" || status=$?
cd "$root/build"
if [ -z "${DISPLAY:-}" ] && command -v xvfb-run >/dev/null; then
  xvfb-run -a -s "-screen 0 1080x1920x24" ctest --output-on-failure --parallel "${FROSTFIRE_JOBS:-$(nproc)}" "$@" || status=$?
else
  ctest --output-on-failure --parallel "${FROSTFIRE_JOBS:-$(nproc)}" "$@" || status=$?
fi
if [ -f "$root/build-web/site/sw.js" ] && { command -v chromium >/dev/null || [ -n "${CHROMIUM:-}" ]; }; then
  echo "Web build: playing it in headless Chromium"
  "$root/scripts/build-web.sh" --test --play=30 || status=$?
fi
exit "$status"
