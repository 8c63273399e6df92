#!/usr/bin/env bash
# Serves the web build (build-web/site, made by scripts/build-web.sh) and prints its address.
#   scripts/serve-web.sh [PORT]         on 127.0.0.1 only (this machine's browser)
#   scripts/serve-web.sh --lan [PORT]   to the local network, for a phone on the same Wi-Fi
# Ctrl-C stops it. Plain HTTP is enough: WebGL2, touch, Web Audio and local storage need no
# secure origin.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
site="$root/build-web/site"
bind=127.0.0.1
port=8080
for arg in "$@"; do
  case "$arg" in
    --lan) bind=0.0.0.0 ;;
    -h|--help) sed -n '2,7p' "$0"; exit 0 ;;
    *[!0-9]*|'') echo "serve-web.sh: unknown argument '$arg' (try --help)" >&2; exit 2 ;;
    *) port="$arg" ;;
  esac
done
if [ ! -f "$site/frostfire.wasm" ]; then
  echo "serve-web.sh: no web build in build-web/site; make it with scripts/build-web.sh" >&2
  exit 1
fi
if [ "$bind" = 0.0.0.0 ]; then
  for ip in $(hostname -I 2>/dev/null); do
    case "$ip" in *:*) ;; *) echo "Frostfire: open http://$ip:$port/ on a phone on this network" ;; esac
  done
else
  echo "Frostfire: open http://127.0.0.1:$port/"
fi
# python's server sends application/wasm for .wasm, which the browser's streaming compile needs.
exec python3 -m http.server "$port" --bind "$bind" --directory "$site"
