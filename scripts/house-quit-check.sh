#!/usr/bin/env bash
# Quits the autoplay bot at every 100th frame around the house's opening and its level-ups
# (--frames N ends the run and keeps what the store holds then), starts the game again on that
# data folder for a minute of play with nobody in the house's zone, and checks that the house is
# never left stuck: open once its campfire stands at its level, and no level whose price is all
# paid left unraised. Prints each stop whose quit left such a state ("unlucky": mended in the
# minute; "stuck": not) and a summary; exit 1 if any stayed stuck.
#
#   scripts/house-quit-check.sh [--binary build/frostfire] [--seed 0] [--jobs 4] [--window SECONDS]
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
binary="$root/build/frostfire"
seed=0
jobs=4
window=30  # seconds of play before each event that are cut, and 5 after
while [ $# -gt 0 ]; do
  case "$1" in
    --binary) binary=$2; shift 2 ;;
    --seed) seed=$2; shift 2 ;;
    --jobs) jobs=$2; shift 2 ;;
    --window) window=$2; shift 2 ;;
    *) echo "house-quit-check: unknown option $1" >&2; exit 2 ;;
  esac
done
[ -x "$binary" ] || { echo "house-quit-check: no game at $binary (build it first)" >&2; exit 2; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# One whole bot run tells when the house opens and rises (its report samples every second).
"$binary" --headless --autoplay --seed "$seed" --data-dir "$work/whole" --report "$work/whole.json" >/dev/null 2>&1
frames=$(python3 - "$work/whole.json" "$window" <<'EOF'
import json, sys
report = json.load(open(sys.argv[1]))
window = float(sys.argv[2])
events, level = [], 0
for sample in report["samples"]:
    if sample["house"] != level:
        events.append(sample["t"])
        level = sample["house"]
stops = set()
for t in events:
    first = int((t - window) * 60) // 100 * 100
    stops.update(range(max(first, 100), int((t + 5) * 60) + 1, 100))
print(" ".join(str(f) for f in sorted(stops)))
EOF
)

# One stop: the bot quit at frame N, then a minute of play without it; "stuck ..." or "ok ...".
check_stop() {
  local n=$1 data="$work/stop-$1"
  "$binary" --headless --autoplay --seed "$seed" --frames "$n" --data-dir "$data" >/dev/null 2>&1 || true
  "$binary" --dump-save --data-dir "$data" > "$data.quit.txt" 2>&1
  "$binary" --headless --seed "$seed" --frames 3600 --data-dir "$data" >/dev/null 2>&1 || true
  "$binary" --dump-save --data-dir "$data" > "$data.after.txt" 2>&1
  python3 - "$n" "$data.quit.txt" "$data.after.txt" "$root/content" <<'EOF'
import json, sys
n, quit_dump, after_dump, content = sys.argv[1:5]
def record(path):
    text = open(path).read()
    start = text.index("{")
    return json.JSONDecoder().raw_decode(text[start:])[0]
# The shipped levels open the house when CampFire_2 (number 1) reaches level 2.
fire, need = 1, 2
prices = json.load(open(content + "/config/HouseConfig.json"))["levels"]
def state(r):
    house = r.get("house") or {}
    fires = {f["number"]: f["level"] for f in r.get("campFires", [])}
    return house, fires
# What would block the house for good without a mend: closed with its campfire at the level,
# or a level whose price is all paid.
def blocked(house, fires):
    level = house.get("level", 0)
    if level == 0 and fires.get(fire, 0) >= need:
        return f"closed although campfire {fire} is at level {fires.get(fire)}"
    if 1 <= level <= 3 and all(house.get(k, 0) >= prices[level - 1][k] for k in ("money", "wood", "stone")):
        return f"level {level} fully paid but not raised"
    return ""
quit_house, quit_fires = state(record(quit_dump))
house, fires = state(record(after_dump))
at_quit = blocked(quit_house, quit_fires)
problem = blocked(house, fires)
print(("stuck" if problem else "unlucky" if at_quit else "ok") + f" frame {n}: at the quit house level "
      f"{quit_house.get('level', 0)}" + (f" ({at_quit})" if at_quit else "") +
      f"; a minute later level {house.get('level', 0)}" + (f": {problem}" if problem else ""))
EOF
}
export -f check_stop
export binary seed work root

results="$work/results.txt"
printf '%s\n' $frames | xargs -P "$jobs" -I{} bash -c 'check_stop {}' > "$results"
sort -k3 -n "$results" | grep -v '^ok' || true
stops=$(wc -l < "$results")
stuck=$(grep -c '^stuck' "$results" || true)
unlucky=$(grep -c '^unlucky' "$results" || true)
echo "house-quit-check: $stops stops (seed $seed); $((unlucky + stuck)) quit the house in a state that blocks it" \
  "without a mend, $stuck left it stuck a minute later"
[ "$stuck" -eq 0 ]
