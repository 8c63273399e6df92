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
# python's file server: application/wasm for .wasm (the browser's streaming compile needs it), and
# a "date" header on every answer, which the game's network clock reads from the page's own
# origin. "no-cache" makes the browser ask again each time, so that date is never a stored one.
server='
import functools, http.server, sys
class Handler(http.server.SimpleHTTPRequestHandler):
    def end_headers(self):
        self.send_header("Cache-Control", "no-cache")
        super().end_headers()
Handler.extensions_map[".wasm"] = "application/wasm"
port, bind, site = int(sys.argv[1]), sys.argv[2], sys.argv[3]
with http.server.ThreadingHTTPServer((bind, port), functools.partial(Handler, directory=site)) as httpd:
    try:
        httpd.serve_forever()
    except KeyboardInterrupt:
        pass
'
exec python3 -c "$server" "$port" "$bind" "$site"
