#!/usr/bin/env bash
# Builds Frostfire for the browser (WebAssembly + WebGL2) into build-web/ and writes the folder
# to serve, build-web/site: index.html, frostfire.js, frostfire.wasm, frostfire.data (the
# content and fonts, preloaded). Prints the build's size compressed with gzip.
#   scripts/build-web.sh           build
#   scripts/build-web.sh --test    build, then play it in headless Chromium (tests/web)
# What it needs is installed on first use, into build-web/deps (see scripts/web-deps.sh);
# nothing is written outside build-web/ but the Debian packages themselves.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
test=0
play=60
for arg in "$@"; do
  case "$arg" in
    --test) test=1 ;;
    --play=*) play="${arg#--play=}" ;;  # seconds of play in the test (default a minute)
    -h|--help) sed -n '2,8p' "$0"; exit 0 ;;
    *) echo "build-web.sh: unknown argument '$arg' (try --help)" >&2; exit 2 ;;
  esac
done

"$root/scripts/web-deps.sh"
# NOTE: emscripten's JavaScript tools need Debian's node modules, which node does not see by itself.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}

out="$root/build-web"
if [ ! -f "$out/game/CMakeCache.txt" ]; then
  emcmake cmake -S "$root" -B "$out/game" -G Ninja -DCMAKE_BUILD_TYPE=Release -DFROSTFIRE_WEB_DEPS="$out/deps" >/dev/null
fi
cmake --build "$out/game" --parallel "$(nproc)"

site="$out/site"
mkdir -p "$site" "$out/tests"
cp "$root/web/index.html" "$out/game/frostfire.js" "$out/game/frostfire.wasm" "$out/game/frostfire.data" "$site/"
cp "$root/tests/web/tests.html" "$out/game/frostfire_web_tests.js" "$out/game/frostfire_web_tests.wasm" \
  "$out/game/frostfire_web_tests.data" "$out/tests/"

gz() { gzip -9 -c "$1" | wc -c; }
total=0
for f in frostfire.wasm frostfire.js frostfire.data; do
  size=$(gz "$site/$f")
  total=$((total + size))
  printf 'build-web: %-27s %9d bytes, %9d gzipped\n' "$f" "$(stat -c %s "$site/$f")" "$size"
done
awk -v t="$total" 'BEGIN { printf "build-web: .wasm + .js + content gzipped: %.2f MB (%d bytes)\n", t / 1048576, t }'
echo "build-web: serve it with scripts/serve-web.sh"

if [ "$test" -eq 1 ]; then
  exec node "$root/tests/web/page-test.mjs" "$site" "$out/tests" --play "$play" --screenshot "$out/screenshot.png"
fi
