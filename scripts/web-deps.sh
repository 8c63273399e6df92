#!/usr/bin/env bash
# Prepares what the WebAssembly build compiles against, all inside build-web/deps (nothing goes
# into the source tree): the Debian packages it needs (without their recommendations), the
# header-only libraries copied from their Debian packages, Bullet's collision and math libraries
# and Recast/Detour built with emcmake from Debian's source packages (the same sources as the
# desktop's libbullet-dev and librecast-dev), and GoogleTest from Debian's googletest sources for
# the in-browser tests.
# Each source package is checked before it is unpacked: apt verifies the downloaded files against
# the signed archive index (debian-archive-keyring), and dpkg-source --require-valid-signature
# checks the .dsc's own OpenPGP signature by its uploader against debian-keyring.
# Idempotent: each step is skipped when its result is already there. Called by build-web.sh.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
deps="$root/build-web/deps"
mkdir -p "$deps"

# caddy serves the site; brotli, gzip, fonttools and pngquant make it small; debian-keyring checks
# the source packages' signatures.
packages=(emscripten chromium dpkg-dev gpgv debian-keyring fonts-dejavu-core python3 caddy brotli gzip fonttools pngquant
  nlohmann-json3-dev libglm-dev libfmt-dev libspdlog-dev libstb-dev libtinygltf-dev googletest)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  if [ "$(id -u)" -ne 0 ]; then
    echo "The web build needs these packages; install them with:" >&2
    echo "  sudo apt-get update && sudo apt-get install -y --no-install-recommends ${missing[*]}" >&2
    exit 1
  fi
  echo "Installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${missing[@]}"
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

# Debian source package $1 unpacked under build-web/deps/src (extra dpkg-source options after it);
# prints its folder. apt-get source needs a deb-src entry, which this script does not add itself.
src="$deps/src"
unpack_source() {
  local package=$1
  shift
  mkdir -p "$src"
  local dir
  dir=$(ls -d "$src/$package"-[0-9]*/ 2>/dev/null | head -1)
  if [ -z "$dir" ]; then
    if ! apt-get source --print-uris "$package" >/dev/null 2>&1; then
      {
        echo "web-deps.sh: apt-get source finds no '$package': it needs the Debian sources (a deb-src entry)."
        echo "  Add one once, as root, with the same address and suites as the deb entry, then update:"
        echo "  sed 's/^Types: deb\$/Types: deb-src/' /etc/apt/sources.list.d/debian.sources > /etc/apt/sources.list.d/debian-src.sources && apt-get update"
      } >&2
      exit 1
    fi
    (cd "$src" && rm -f "$package"_*.dsc && apt-get source -qq --download-only "$package" >/dev/null 2>&1 &&
      dpkg-source --require-valid-signature -x "$@" "$package"_*.dsc >/dev/null) || {
      echo "web-deps.sh: the source package '$package' did not download or its signature did not check out" >&2
      exit 1
    }
    dir=$(ls -d "$src/$package"-[0-9]*/ | head -1)
  fi
  echo "$dir"
}

# Bullet: the collision and math libraries only (the game has no dynamics).
bullet="$deps/bullet"
if [ ! -f "$bullet/lib/libBulletCollision.a" ]; then
  bsrc=$(unpack_source bullet --skip-patches)
  emcmake cmake -S "$bsrc" -B "$deps/bullet-build" -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$bullet" \
    -DBUILD_DEMOS=OFF -DBUILD_EXTRAS=OFF -DBUILD_UNIT_TESTS=OFF -DBUILD_BULLET2_DEMOS=OFF -DBUILD_CPU_DEMOS=OFF \
    -DBUILD_OPENGL3_DEMOS=OFF -DBUILD_PYBULLET=OFF -DINSTALL_LIBS=ON >/dev/null
  emmake make -C "$deps/bullet-build" -j"${FROSTFIRE_JOBS:-$(nproc)}" LinearMath BulletCollision >/dev/null
  mkdir -p "$bullet/lib" "$bullet/include"
  cp "$deps/bullet-build/src/LinearMath/libLinearMath.a" "$deps/bullet-build/src/BulletCollision/libBulletCollision.a" "$bullet/lib/"
  (cd "$bsrc/src" && find LinearMath BulletCollision btBulletCollisionCommon.h -name '*.h' -exec cp --parents {} "$bullet/include/" \;)
fi

# Recast, Detour and DetourCrowd, for the same navigation backend as the desktop's; the headers
# side by side, as /usr/include/recastnavigation has them.
recast="$deps/recast"
if [ ! -f "$recast/lib/libDetourCrowd.a" ]; then
  rsrc=$(unpack_source recastnavigation)
  emcmake cmake -S "$rsrc" -B "$deps/recast-build" -DCMAKE_BUILD_TYPE=Release -DRECASTNAVIGATION_DEMO=OFF \
    -DRECASTNAVIGATION_TESTS=OFF -DRECASTNAVIGATION_EXAMPLES=OFF >/dev/null
  emmake make -C "$deps/recast-build" -j"${FROSTFIRE_JOBS:-$(nproc)}" Recast Detour DetourCrowd >/dev/null
  rm -rf "$recast" && mkdir -p "$recast/lib" "$recast/include"
  for lib in Recast Detour DetourCrowd; do
    cp "$(find "$deps/recast-build" -name "lib$lib.a" | head -1)" "$recast/lib/"
    cp "$rsrc/$lib/Include/"*.h "$recast/include/"
  done
fi

# GoogleTest for the tests that run inside the browser, with WebAssembly's own exceptions as the
# game has them (code that catches links with one kind only); the stamp tells a build of the
# other kind, which is made again.
gtest="$deps/gtest"
if [ ! -f "$gtest/lib/libgtest.a" ] || [ ! -f "$gtest/.wasm-exceptions" ]; then
  rm -rf "$gtest" "$deps/gtest-build"
  emcmake cmake -S /usr/src/googletest -B "$deps/gtest-build" -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_FLAGS=-fwasm-exceptions \
    -DCMAKE_INSTALL_PREFIX="$gtest" -DBUILD_GMOCK=ON -Dgtest_disable_pthreads=ON >/dev/null
  emmake make -C "$deps/gtest-build" -j"${FROSTFIRE_JOBS:-$(nproc)}" install >/dev/null
  touch "$gtest/.wasm-exceptions"
fi
