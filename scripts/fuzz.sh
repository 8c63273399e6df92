#!/usr/bin/env bash
# Fuzzes one reader of outside data (fuzz/FuzzTargets.h) with libFuzzer, AddressSanitizer and
# UndefinedBehaviorSanitizer:
#   scripts/fuzz.sh TARGET MINUTES [libFuzzer options...]   e.g. scripts/fuzz.sh content 10
#   scripts/fuzz.sh --list                                  the targets
#   scripts/fuzz.sh TARGET MINUTES -fork=2 -ignore_crashes=1   go on past crashes, keeping each
# Builds the fuzz programs with clang into build-fuzz/ (scripts/setup.sh --fuzz installs clang
# when it is missing), then runs TARGET for MINUTES minutes on a working copy of its corpus
# fuzz/corpus/TARGET/, so that the inputs it generates stay in build-fuzz/runs/TARGET/. An input
# that crashes it (or hangs it, leaks or runs out of memory) is copied into fuzz/corpus/TARGET/,
# where the corpus test of ./test.sh runs it from then on, and the script exits 1 naming it.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
targets=(record richtext content replay model)

usage() {
  echo "usage: scripts/fuzz.sh TARGET MINUTES [libFuzzer options...] | scripts/fuzz.sh --list"
  echo "targets: ${targets[*]}"
}

if [ "${1:-}" = "--list" ]; then
  printf '%s\n' "${targets[@]}"
  exit 0
fi
if [ $# -lt 2 ]; then
  usage >&2
  exit 2
fi
target=$1
minutes=$2
shift 2
if ! printf '%s\n' "${targets[@]}" | grep -qx -- "$target"; then
  echo "fuzz.sh: no target \"$target\"" >&2
  usage >&2
  exit 2
fi
if ! [[ "$minutes" =~ ^[0-9]+([.][0-9]+)?$ ]] || [ "$(awk -v m="$minutes" 'BEGIN { print (m > 0) }')" != 1 ]; then
  echo "fuzz.sh: MINUTES must be a positive number of minutes, not \"$minutes\"" >&2
  exit 2
fi
seconds=$(awk -v m="$minutes" 'BEGIN { s = int(m * 60 + 0.5); print (s < 1 ? 1 : s) }')

"$root/scripts/setup.sh" --fuzz
build="$root/build-fuzz"
if [ ! -f "$build/CMakeCache.txt" ]; then
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_COMPILER=clang++ \
    -DFROSTFIRE_FUZZ=ON -DFROSTFIRE_TESTS=OFF -DFROSTFIRE_RENDER=OFF >/dev/null
fi
cmake --build "$build" --parallel "${FROSTFIRE_JOBS:-$(nproc)}" --target "fuzz_$target"

run="$build/runs/$target"
rm -rf "$run"
mkdir -p "$run/corpus" "$run/found" "$run/tmp"
cp -R "$root/fuzz/corpus/$target/." "$run/corpus/"
log="$run/fuzz.log"

echo "fuzz.sh: fuzzing $target for $minutes minute(s); log in ${log#"$root"/}"
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
export TMPDIR="$run/tmp"  # scratch folders a crashed run leaves behind stay in the run's folder
status=0
# A hang of 10 s on one input is a finding too; the generated inputs go into the working copy.
"$build/fuzz_$target" -max_total_time="$seconds" -timeout=10 -print_final_stats=1 \
  -artifact_prefix="$run/found/" "$@" "$run/corpus" >"$log" 2>&1 || status=$?

executions=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -n 1)
if [ -z "$executions" ]; then  # -fork=N prints no final stats: its last status line counts them
  executions=$(sed -n 's/^#\([0-9][0-9]*\).*/\1/p' "$log" | tail -n 1)
fi
found=()
for file in "$run"/found/*; do
  [ -f "$file" ] || continue
  case "$(basename "$file")" in slow-unit-*) continue ;; esac  # slow, not broken: listed in the log
  found+=("$file")
done

if [ ${#found[@]} -gt 0 ]; then
  grep -E '^(==[0-9]+==ERROR|SUMMARY|.*runtime error|terminate called|  what\(\))' "$log" | head -n 8 >&2 || true
  for file in "${found[@]}"; do
    cp "$file" "$root/fuzz/corpus/$target/"
    echo "fuzz.sh: $target failed on an input, now in fuzz/corpus/$target/$(basename "$file")" \
      "(again: build-fuzz/fuzz_$target fuzz/corpus/$target/$(basename "$file"))" >&2
  done
  echo "fuzz.sh: $target: ${executions:-?} executions, ${#found[@]} failing input(s)" >&2
  exit 1
fi
if [ "$status" -ne 0 ]; then
  tail -n 20 "$log" >&2
  echo "fuzz.sh: the $target fuzzer stopped with exit code $status and left no input; see ${log#"$root"/}" >&2
  exit 1
fi
echo "fuzz.sh: $target: ${executions:-?} executions in $minutes minute(s), no crash"
