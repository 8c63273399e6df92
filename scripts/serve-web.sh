#!/usr/bin/env bash
# Serves the web build (build-web/site, made by scripts/build-web.sh) with Caddy and prints its
# address.
#   scripts/serve-web.sh [PORT]         http://127.0.0.1:PORT/ for this machine's browser (8080)
#   scripts/serve-web.sh --lan [PORT]   https://ADDRESS:PORT/ for a phone on the same network
#                                       (8443), with a certificate from Caddy's own authority
# Ctrl-C stops it. The files go out precompressed (.br, .gz made at build time), content-hashed
# names cached for good, index.html, the service worker and the manifest revalidated each time.
# Every answer has a "date" header: the game's network clock reads it from the page's origin.
# A phone needs a secure origin (HTTPS) for the service worker, the wake lock and full screen,
# hence --lan's certificate; its authority's root is printed with how to trust it on a phone.
# Caddy's state (the authority's keys, its log) stays in build-web/caddy.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
site="$root/build-web/site"
state="$root/build-web/caddy"
lan=0
port=""
for arg in "$@"; do
  case "$arg" in
    --lan) lan=1 ;;
    -h|--help) sed -n '2,12p' "$0"; exit 0 ;;
    *[!0-9]*|'') echo "serve-web.sh: unknown argument '$arg' (try --help)" >&2; exit 2 ;;
    *) port="$arg" ;;
  esac
done
[ -n "$port" ] || port=$([ "$lan" -eq 1 ] && echo 8443 || echo 8080)
if [ ! -f "$site/index.html" ] || [ ! -f "$site/sw.js" ]; then
  echo "serve-web.sh: no web build in build-web/site; make it with scripts/build-web.sh" >&2
  exit 1
fi
if ! command -v caddy >/dev/null; then
  echo "serve-web.sh: caddy is not installed; scripts/build-web.sh installs it (or: apt-get install --no-install-recommends caddy)" >&2
  exit 1
fi
bind=127.0.0.1
[ "$lan" -eq 1 ] && bind=0.0.0.0
if ! python3 -c 'import socket, sys; s = socket.socket(); s.bind((sys.argv[1], int(sys.argv[2])))' "$bind" "$port" 2>/dev/null; then
  echo "serve-web.sh: port $port is in use (or not allowed); pick another: scripts/serve-web.sh $([ "$lan" -eq 1 ] && echo '--lan ')$((port + 1))" >&2
  exit 1
fi

addresses=()
if [ "$lan" -eq 1 ]; then
  for ip in $(hostname -I 2>/dev/null); do
    case "$ip" in *:*) ;; *) addresses+=("$ip") ;; esac
  done
  if [ ${#addresses[@]} -eq 0 ]; then
    echo "serve-web.sh: this machine has no network address for a phone to reach" >&2
    exit 1
  fi
fi

mkdir -p "$state"
config="$state/Caddyfile"
{
  cat <<EOF
{
	admin off
	skip_install_trust
	auto_https disable_redirects
	storage file_system $state/data
	log {
		output file $state/caddy.log
	}
}
EOF
  if [ "$lan" -eq 1 ]; then
    sites=""
    for ip in "${addresses[@]}"; do sites+="https://$ip:$port, "; done
    echo "${sites}https://localhost:$port {"
    echo "	tls internal"
  else
    echo "http://127.0.0.1:$port {"
  fi
  cat <<EOF
	bind $bind
	root * $site
	@hashed path_regexp \.[0-9a-f]{12}\.[a-z]+$
	header @hashed Cache-Control "public, max-age=31536000, immutable"
	@revalidated not path_regexp \.[0-9a-f]{12}\.[a-z]+$
	header @revalidated Cache-Control "no-cache"
	@manifest path *.webmanifest
	header @manifest Content-Type "application/manifest+json"
	file_server {
		precompressed br gzip
	}
}
EOF
} > "$config"

# NOTE: Caddy (its certificate code) makes folders under the home folder even with the storage
# set; keep them in build-web too.
mkdir -p "$state/home"
HOME="$state/home" XDG_CONFIG_HOME="$state/config" XDG_DATA_HOME="$state/data" \
  caddy run --adapter caddyfile --config "$config" 2>>"$state/caddy.log" &
server=$!
trap 'kill "$server" 2>/dev/null; wait "$server" 2>/dev/null; exit 0' INT TERM
trap 'kill "$server" 2>/dev/null' EXIT

# Up once it answers on the port (and, for HTTPS, its authority's root is written).
rootcert="$state/data/pki/authorities/local/root.crt"
for _ in $(seq 100); do
  if ! kill -0 "$server" 2>/dev/null; then
    echo "serve-web.sh: caddy did not start: $(grep -E '^Error|"level":"error"' "$state/caddy.log" | tail -1) (log: build-web/caddy/caddy.log)" >&2
    exit 1
  fi
  if (exec 3<>"/dev/tcp/127.0.0.1/$port") 2>/dev/null && { [ "$lan" -eq 0 ] || [ -s "$rootcert" ]; }; then break; fi
  sleep 0.1
done
if [ "$lan" -eq 1 ]; then
  for ip in "${addresses[@]}"; do echo "Frostfire: open https://$ip:$port/ on a phone on this network"; done
  fingerprint=$(openssl x509 -in "$rootcert" -noout -fingerprint -sha256 2>/dev/null | cut -d= -f2 || true)
  cat <<EOF
The phone must trust this server's certificate authority once (Caddy made it for this machine):
  its root certificate: build-web/caddy/data/pki/authorities/local/root.crt${fingerprint:+
  SHA-256 fingerprint: $fingerprint}
  Copy that file to the phone (a cable, a mail to yourself), then
  - Android: Settings > Security > Encryption & credentials > Install a certificate > CA certificate,
    and pick the file;
  - iPhone: open the file, install the profile (Settings > General > VPN & Device Management),
    then turn on full trust for it in Settings > General > About > Certificate Trust Settings.
  Remove it the same way when you are done; it trusts only what this machine's Caddy signs.
EOF
else
  echo "Frostfire: open http://127.0.0.1:$port/"
fi
wait "$server"
