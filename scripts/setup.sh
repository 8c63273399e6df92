#!/usr/bin/env bash
# Installs the Debian packages that building, testing and running Frostfire need.
# Idempotent: installs only what is missing. As root it runs apt-get; otherwise it
# prints the one line to run and fails.
#   scripts/setup.sh          what the build, the tests and the game need
#   scripts/setup.sh --fuzz   that and clang with libFuzzer and the sanitizer runtimes, which only
#                             scripts/fuzz.sh needs
#   scripts/setup.sh --models that and Blender (with gltfpack), which only scripts/make_models.sh
#                             needs: the built models are committed
set -euo pipefail

packages=(
  g++ cmake ninja-build pkg-config python3
  libsdl2-dev libepoxy-dev libgl1-mesa-dri libegl1 libegl-dev libgles-dev xvfb xauth
  libstb-dev fonts-dejavu-core
  libbullet-dev librecast-dev
  libcurl4-openssl-dev libcpp-httplib-dev
  libsqlite3-dev sqlite3
  nlohmann-json3-dev libspdlog-dev libfmt-dev libcli11-dev libglm-dev libtinygltf-dev
  googletest libgtest-dev libgmock-dev libbenchmark-dev
)
case "${1:-}" in
  "") ;;
  --fuzz) packages+=(clang libclang-rt-dev llvm) ;;  # llvm: llvm-symbolizer for readable reports
  --models) packages+=(blender gltfpack) ;;
  *) echo "usage: scripts/setup.sh [--fuzz | --models]" >&2; exit 2 ;;
esac

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

if [ "$(id -u)" -ne 0 ]; then
  echo "Frostfire needs these packages; install them with:" >&2
  echo "  sudo apt-get update && sudo apt-get install -y ${missing[*]}" >&2
  exit 1
fi

echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
apt-get update -qq
apt-get install -y -qq --no-install-recommends "${missing[@]}"
