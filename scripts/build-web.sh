#!/usr/bin/env bash
# Builds Frostfire for the browser (WebAssembly + WebGL2) into build-web/ and writes the folder
# to serve, build-web/site:
#   index.html              the page: loading screen, one tab at a time, the game's canvas
#   frostfire.<hash>.js     the game: script, WebAssembly and data (the whole content folder and
#   frostfire.<hash>.wasm   the fonts, subset to the characters the game shows); content-hashed
#   frostfire.<hash>.data   names, so a browser may keep them for good
#   sw.js                   the service worker (offline starts, clean updates)
#   manifest.webmanifest, icon-*.png, apple-touch-icon.png, favicon.ico, favicon-32.png
# and beside each text file its .br (brotli -q 11) and .gz (gzip -9) for serve-web.sh.
# Prints each file's size and what a first visit downloads with brotli.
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
    -h|--help) sed -n '2,15p' "$0"; exit 0 ;;
    *) echo "build-web.sh: unknown argument '$arg' (try --help)" >&2; exit 2 ;;
  esac
done

"$root/scripts/web-deps.sh"
# NOTE: emscripten's JavaScript tools need Debian's node modules, which node does not see by itself.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}

out="$root/build-web"
deps="$out/deps"

# The fonts, cut down to the characters the content and the game's texts use (about 20 KB each
# instead of 700); rewritten only when that set changes, so the data file is not re-packed.
fonts="$deps/fonts"
mkdir -p "$fonts"
python3 "$root/scripts/web-font-text.py" "$root" > "$fonts.text.new"
if ! cmp -s "$fonts.text.new" "$fonts.text" || [ ! -f "$fonts/DejaVuSans.ttf" ] || [ ! -f "$fonts/DejaVuSans-Bold.ttf" ]; then
  for face in DejaVuSans DejaVuSans-Bold; do
    pyftsubset "/usr/share/fonts/truetype/dejavu/$face.ttf" --text-file="$fonts.text.new" --no-hinting \
      --layout-features='' --name-IDs='*' --output-file="$fonts/$face.ttf" 2>/dev/null
  done
  mv "$fonts.text.new" "$fonts.text"
else
  rm "$fonts.text.new"
fi

if [ ! -f "$out/game/CMakeCache.txt" ]; then
  emcmake cmake -S "$root" -B "$out/game" -G Ninja -DCMAKE_BUILD_TYPE=Release -DFROSTFIRE_WEB_DEPS="$deps" >/dev/null
fi
cmake --build "$out/game" --parallel "${FROSTFIRE_JOBS:-$(nproc)}"

# The site is made beside the served one and swapped in whole.
site="$out/site"
next="$out/site.next"
rm -rf "$next" && mkdir -p "$next" "$out/tests"
node "$out/game/frostfire_icons.js" "$fonts/DejaVuSans-Bold.ttf" "$next"
# The icons as palette PNGs of 128 colours, undithered (the glow stays smooth, a third of the
# bytes), then deflated again: pngquant's writer, like the drawer's, deflates weakly.
pngquant --force --speed 1 --strip --nofs --ext .png 128 "$next"/*.png
python3 "$root/scripts/web-png-deflate.py" "$next"/*.png
cp "$root/web/manifest.webmanifest" "$next/"
hashed=()
for ext in js wasm data; do
  name="frostfire.$(sha256sum "$out/game/frostfire.$ext" | cut -c1-12).$ext"
  cp "$out/game/frostfire.$ext" "$next/$name"
  hashed+=("$name")
done
# index.html and sw.js get the build's file names, sizes and version.
python3 - "$root/web" "$next" "${hashed[@]}" <<'PY'
import hashlib, json, pathlib, sys
web, site, hashed = pathlib.Path(sys.argv[1]), pathlib.Path(sys.argv[2]), sys.argv[3:]
files = {name.rsplit(".", 1)[1]: {"url": name, "bytes": (site / name).stat().st_size} for name in hashed}
def fill(template, build):
    text = (web / template).read_text()
    if "/*@BUILD@*/null" not in text:
        sys.exit(f"build-web.sh: web/{template} has no /*@BUILD@*/null to fill in")
    (site / template).write_text(text.replace("/*@BUILD@*/null", json.dumps(build, separators=(",", ":"))))
fill("index.html", {"files": files})
others = sorted(p.name for p in site.iterdir() if p.name not in hashed)
version = hashlib.sha256(b"".join((site / name).read_bytes() for name in sorted(others) + sorted(hashed)) +
                         (web / "sw.js").read_bytes()).hexdigest()[:12]
fill("sw.js", {"version": version, "files": others + hashed, "hashed": hashed})
PY
for f in "$next"/*; do
  case "$f" in *.png|*.ico) continue ;; esac  # already compressed
  brotli -q 11 -f -k "$f"
  gzip -9 -n -f -k "$f"
done
rm -rf "$site.old"
[ -d "$site" ] && mv "$site" "$site.old"
mv "$next" "$site"
rm -rf "$site.old"

cp "$root/tests/web/tests.html" "$out/game/frostfire_web_tests.js" "$out/game/frostfire_web_tests.wasm" \
  "$out/game/frostfire_web_tests.data" "$out/tests/"

# A first visit downloads every file once (the service worker's copy comes from the browser's
# cache), each as brotli where it has one.
total=0
for f in "$site"/*; do
  case "$f" in *.br|*.gz) continue ;; esac
  sent=$f
  [ -f "$f.br" ] && sent="$f.br"
  size=$(stat -c %s "$sent")
  total=$((total + size))
  printf 'build-web: %-28s %9d bytes, %9d sent\n' "$(basename "$f")" "$(stat -c %s "$f")" "$size"
done
awk -v t="$total" 'BEGIN { printf "build-web: a first visit downloads %.2f MB with brotli (%d bytes)\n", t / 1048576, t }'
echo "build-web: serve it with scripts/serve-web.sh"

if [ "$test" -eq 1 ]; then
  exec node "$root/tests/web/page-test.mjs" "$site" "$out/tests" --play "$play" --screenshot "$out/screenshot.png" --profiles "$out/chromium"
fi
