#!/usr/bin/env bash
# Builds the test suite with AddressSanitizer and UndefinedBehaviorSanitizer into build-san/ and
# runs every test under them, leak checks on, as ./test.sh does (under Xvfb without a display).
# Any finding in our code fails the run; scripts/lsan.supp lists only leaks of system libraries.
# Extra arguments go to ctest (e.g. -R KillDurability).
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
"$root/scripts/setup.sh"
build="$root/build-san"

# NOTE: the test list is read by running the test program during the build, so these hold for
# the build as well as for the run. halt_on_error stops at the first finding instead of letting
# the test carry on past it; a sanitizer's exit code fails the test that met it.
export ASAN_OPTIONS="detect_leaks=1:halt_on_error=1:abort_on_error=0:detect_stack_use_after_return=1:check_initialization_order=1:strict_init_order=1"
export LSAN_OPTIONS="suppressions=$root/scripts/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"

if [ ! -f "$build/CMakeCache.txt" ]; then
  # Line tables, so that a finding's stack names the file and line.
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DFROSTFIRE_SANITIZE=ON \
    -DCMAKE_CXX_FLAGS="-g1" >/dev/null
fi
cmake --build "$build" --parallel "${FROSTFIRE_JOBS:-$(nproc)}" --target frostfire frostfire_tests

export SDL_AUDIODRIVER=dummy
# NOTE: Mesa unloads its software driver when the last GL context goes; what the driver's own
# globals still point to then reads as leaked, from an "<unknown module>" that no suppression can
# name. Loaded up front, the driver stays mapped to the end and its globals stay roots. This is
# only for the tests' processes, not for the X server. The sanitizer runtime then comes second in
# the library list, which is harmless here (the driver does not replace malloc).
driver="/usr/lib/$(gcc -print-multiarch 2>/dev/null || echo x86_64-linux-gnu)/dri/swrast_dri.so"
keep=()
if [ -f "$driver" ]; then
  keep=(env "LD_PRELOAD=$driver${LD_PRELOAD:+:$LD_PRELOAD}")
  export ASAN_OPTIONS="$ASAN_OPTIONS:verify_asan_link_order=0"
fi
cd "$build"
status=0
if [ -z "${DISPLAY:-}" ] && command -v xvfb-run >/dev/null; then
  xvfb-run -a -s "-screen 0 1080x1920x24" "${keep[@]}" ctest --output-on-failure --parallel "${FROSTFIRE_JOBS:-$(nproc)}" "$@" || status=$?
else
  "${keep[@]}" ctest --output-on-failure --parallel "${FROSTFIRE_JOBS:-$(nproc)}" "$@" || status=$?
fi
if [ "$status" -ne 0 ]; then
  echo "sanitize: a test failed or a sanitizer reported a finding (see above)" >&2
else
  echo "sanitize: every test passed under AddressSanitizer, LeakSanitizer and UndefinedBehaviorSanitizer"
fi
exit "$status"
