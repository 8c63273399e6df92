#!/usr/bin/env bash
# Prepares what the WebAssembly build compiles against, all inside build-web/deps (nothing goes
# into the source tree): the Debian packages it needs, the header-only libraries copied from
# their Debian packages, Bullet's collision and math libraries built with emcmake from Debian's
# source package, GoogleTest from Debian's googletest sources for the in-browser tests, and the
# navigation module (@recast-navigation/wasm) from the npm registry.
# Idempotent: each step is skipped when its result is already there. Called by build-web.sh.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
deps="$root/build-web/deps"
mkdir -p "$deps"

packages=(emscripten chromium dpkg-dev fonts-dejavu-core python3
  nlohmann-json3-dev libglm-dev libfmt-dev libspdlog-dev libstb-dev libtinygltf-dev googletest)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
# npm: Debian's, unless a node install already brings its own.
command -v npm >/dev/null || missing+=(npm)
if [ ${#missing[@]} -gt 0 ]; then
  if [ "$(id -u)" -ne 0 ]; then
    echo "The web build needs these packages; install them with:" >&2
    echo "  sudo apt-get update && sudo apt-get install -y ${missing[*]}" >&2
    exit 1
  fi
  echo "Installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq "${missing[@]}"
fi

# Header-only libraries, from the Debian packages' headers. Copied rather than pointed at:
# /usr/include also holds glibc's headers, which must never reach emscripten's compiler.
include="$deps/include"
if [ ! -f "$include/.copied" ] || [ ! -f "$include/tiny_gltf.h" ]; then
  rm -rf "$include"
  mkdir -p "$include"
  for d in nlohmann glm fmt spdlog; do cp -r "/usr/include/$d" "$include/"; done
  mkdir -p "$include/stb"
  cp /usr/include/stb/stb_image.h /usr/include/stb/stb_image_write.h /usr/include/stb/stb_truetype.h "$include/stb/"
  cp /usr/include/tiny_gltf.h "$include/"  # the model files' reader
  touch "$include/.copied"
fi

# The fonts the UI atlas reads, packed with the content.
mkdir -p "$deps/fonts"
cp -u /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf /usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf "$deps/fonts/"

# Bullet: Debian's source package, which needs a deb-src entry.
bullet="$deps/bullet"
if [ ! -f "$bullet/lib/libBulletCollision.a" ]; then
  src="$deps/src"
  mkdir -p "$src"
  if ! ls -d "$src"/bullet-*/ >/dev/null 2>&1; then
    if ! apt-get source --print-uris bullet >/dev/null 2>&1; then
      if [ "$(id -u)" -ne 0 ]; then
        echo "apt-get source needs a deb-src entry for Debian's sources; as root, add one with:" >&2
        echo "  sed 's/^Types: deb\$/Types: deb-src/' /etc/apt/sources.list.d/debian.sources > /etc/apt/sources.list.d/debian-src.sources && apt-get update" >&2
        exit 1
      fi
      sed 's/^Types: deb$/Types: deb-src/' /etc/apt/sources.list.d/debian.sources > /etc/apt/sources.list.d/debian-src.sources
      apt-get update -qq
    fi
    (cd "$src" && apt-get source -qq --download-only bullet && dpkg-source -x --skip-patches bullet_*.dsc >/dev/null)
  fi
  bsrc=$(ls -d "$src"/bullet-*/ | head -1)
  emcmake cmake -S "$bsrc" -B "$deps/bullet-build" -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$bullet" \
    -DBUILD_DEMOS=OFF -DBUILD_EXTRAS=OFF -DBUILD_UNIT_TESTS=OFF -DBUILD_BULLET2_DEMOS=OFF -DBUILD_CPU_DEMOS=OFF \
    -DBUILD_OPENGL3_DEMOS=OFF -DBUILD_PYBULLET=OFF -DINSTALL_LIBS=ON >/dev/null
  emmake make -C "$deps/bullet-build" -j"$(nproc)" LinearMath BulletCollision >/dev/null
  mkdir -p "$bullet/lib" "$bullet/include"
  cp "$deps/bullet-build/src/LinearMath/libLinearMath.a" "$deps/bullet-build/src/BulletCollision/libBulletCollision.a" "$bullet/lib/"
  (cd "$bsrc/src" && find LinearMath BulletCollision btBulletCollisionCommon.h -name '*.h' -exec cp --parents {} "$bullet/include/" \;)
fi

# GoogleTest for the tests that run inside the browser.
gtest="$deps/gtest"
if [ ! -f "$gtest/lib/libgtest.a" ]; then
  emcmake cmake -S /usr/src/googletest -B "$deps/gtest-build" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$gtest" -DBUILD_GMOCK=ON -Dgtest_disable_pthreads=ON >/dev/null
  emmake make -C "$deps/gtest-build" -j"$(nproc)" install >/dev/null
fi

# The navigation module: Recast, Detour and DetourCrowd already compiled for the web, with a
# JavaScript API; the page loads it beside the game. A fixed version: the backend reads it.
recast_version=0.44.0
npm_dir="$deps/npm"
if [ ! -f "$npm_dir/node_modules/@recast-navigation/wasm/dist/recast-navigation.wasm.wasm" ] ||
   ! grep -q "\"version\": \"$recast_version\"" "$npm_dir/node_modules/@recast-navigation/wasm/package.json"; then
  mkdir -p "$npm_dir"
  npm install --prefix "$npm_dir" --no-save --no-package-lock --no-audit --no-fund --ignore-scripts \
    "@recast-navigation/wasm@$recast_version" >/dev/null
fi
