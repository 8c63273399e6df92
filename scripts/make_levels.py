#!/usr/bin/env python3
"""Writes the level templates content/levels/Level_1.json and Level_2.json, and the second level's
campfire and house configurations (content/config/Level_2_*.json).

The settlement's layout (buildings, campfires, the character's start) is written down here by
hand; the forest, the quarry, the wheat field and the scenery are scattered from a fixed seed, so
rerunning this script gives the same files. The game reads only the JSON.

After writing, each level still needs its LevelComponent lists, which the game's level tool
fills (and it rewrites the file in the content loader's own form):

    scripts/make_levels.py --frostfire build/frostfire     # writes and prepares both levels
    scripts/make_levels.py                                 # writes only; then run, per level:
    build/frostfire --content content --seed 1 --prepare-level Level_1
"""

import argparse
import json
import math
import random
import subprocess
import sys
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
CONTENT = ROOT / "content"
PREPARE_SEED = 1  # the level tool's scatter of scenery scale and heading


# ---- output ------------------------------------------------------------------------------------

def dumps(value, indent=0, width=120, lead=0):
    """JSON with small arrays and objects kept on one line, like the hand-written content files."""
    flat = json.dumps(value)
    if indent + lead + len(flat) <= width or not isinstance(value, (list, dict)) or not value:
        return flat
    pad = " " * (indent + 2)
    if isinstance(value, list):
        items = [pad + dumps(v, indent + 2, width) for v in value]
        return "[\n" + ",\n".join(items) + "\n" + " " * indent + "]"
    items = [pad + json.dumps(k) + ": " + dumps(v, indent + 2, width, len(json.dumps(k)) + 2) for k, v in value.items()]
    return "{\n" + ",\n".join(items) + "\n" + " " * indent + "}"


def r2(v):
    return round(v, 2)


def instance(template, name, x, z, yaw=0.0, scale=None, overrides=None, y=0.0):
    obj = {"template": f"templates/{template}.json", "name": name, "position": [r2(x), r2(y), r2(z)]}
    if yaw:
        obj["rotation"] = [0, r2(yaw % 360.0), 0]
    if scale is not None and abs(scale - 1.0) > 1e-6:
        obj["scale"] = [r2(scale)] * 3
    if overrides:
        obj["override"] = overrides
    return obj


# ---- scattering --------------------------------------------------------------------------------

class Layout:
    """What is already placed, as circles and rectangles on the ground, so nothing lands on anything else."""

    def __init__(self, half_size):
        self.half = half_size
        self.circles = []  # (x, z, radius)
        self.rects = []    # (x0, z0, x1, z1)

    def block(self, x, z, radius):
        self.circles.append((x, z, radius))

    def block_rect(self, x0, z0, x1, z1):
        self.rects.append((x0, z0, x1, z1))

    def free(self, x, z, radius):
        margin = self.half - 1.5  # keep clear of the boundary walls
        if abs(x) > margin - radius or abs(z) > margin - radius:
            return False
        for x0, z0, x1, z1 in self.rects:
            nearest = (min(max(x, x0), x1), min(max(z, z0), z1))
            if distance((x, z), nearest) < radius:
                return False
        return all((x - cx) ** 2 + (z - cz) ** 2 >= (radius + cr) ** 2 for cx, cz, cr in self.circles)

    def scatter(self, rng, region, count, radius, attempts=60):
        """Up to `count` points in region (x0, z0, x1, z1), each `radius` clear of the rest."""
        x0, z0, x1, z1 = region
        points = []
        for _ in range(count * attempts):
            if len(points) == count:
                break
            x, z = rng.uniform(x0, x1), rng.uniform(z0, z1)
            if self.free(x, z, radius):
                self.block(x, z, radius)
                points.append((x, z))
        return points


# ---- the pieces of a level ---------------------------------------------------------------------

def ground(half):
    size = 2 * half
    return {
        "name": "Ground",
        "components": [
            {"type": "BoxCollider", "center": [0, -0.5, 0], "size": [size, 1, size]},
            {"type": "Model", "castShadow": False, "parts": [
                {"shape": "Plane", "name": "Snow", "scale": [size, 1, size], "color": "#EEF3F8", "surface": "Snow"}]},
        ],
    }


def bounds(half):
    """Invisible walls just inside the ground's edge: the character never walks off the world."""
    size = 2 * half + 2
    walls = []
    for name, x, z, sx, sz in (("North", 0, half + 0.5, size, 1), ("South", 0, -half - 0.5, size, 1),
                               ("East", half + 0.5, 0, 1, size), ("West", -half - 0.5, 0, 1, size)):
        walls.append({"name": name, "position": [x, 0, z],
                      "components": [{"type": "BoxCollider", "center": [0, 2, 0], "size": [sx, 4, sz]}]})
    return {"name": "Bounds", "children": walls}


def distance(a, b):
    return math.hypot(a[0] - b[0], a[1] - b[1])


# Nodes of one kind come in several shapes, in turn (the same collider and play in each).
SHAPES = {"Tree": ["Tree", "TreeBroad", "TreeCrooked"], "Rock": ["Rock", "RockSlab", "RockCluster"]}


def node(template, name, x, z, house_door, rng, scale_range):
    """A resource node; its dist (to the house's door) orders the workers' choice of nodes. The
    level tool measures it again from the house's feeding zone."""
    d = distance((x, z), house_door)
    shapes = SHAPES.get(template)
    if shapes:
        template = shapes[int(name.rsplit("_", 1)[1]) % len(shapes)]
    return instance(template, name, x, z, yaw=rng.uniform(0, 360), scale=rng.uniform(*scale_range),
                    overrides=[{"type": "ResourceComponent", "dist": r2(d)}])


def config_asset(plan, name):
    """A level's configuration file: the first level's own, a later level's written beside it."""
    return f"config/{plan.get('config_prefix', '')}{name}.json"


def building_overrides(template, name, plan):
    """A campfire's marker names its configuration file: CampFire_1 is the first fire (number 0).
    The house names the campfire whose level opens it, and a later level's house its prices."""
    if template == "CampFire":
        return [{"type": "CampfireComponent", "config": {"asset": config_asset(plan, name)}}]
    if template == "House":
        fire, level = plan["house_opener"]
        override = {"type": "HouseComponent", "campfireLevel": level,
                    "campfire": {"ref": f"{plan['name']}/Buildings/{fire}", "component": "CampfireComponent"}}
        if plan.get("config_prefix"):
            override["config"] = {"asset": config_asset(plan, "HouseConfig")}
        return [override]
    return None


PRICES = ("wood", "stone", "money")


def priced_configs(plan):
    """A later level's campfire and house configurations: the first level's, every price raised
    by the level's factor (rounded up, so no price stays where it was); radii and rules kept."""
    factor = plan["price_factor"]
    files = {}
    names = [name for name, template, *_ in plan["buildings"] if template == "CampFire"] + ["HouseConfig"]
    for name in names:
        config = json.loads((CONTENT / "config" / f"{name}.json").read_text())
        for row in config["levels"]:
            for key in PRICES:
                if row.get(key):
                    row[key] = int(math.ceil(row[key] * factor))
        files[CONTENT / config_asset(plan, name)] = config
    return files


def fence_line(name, start, end, parts):
    """Fence segments (2 units each) from start to end; fences keep their heading (fix)."""
    (x0, z0), (x1, z1) = start, end
    length = distance(start, end)
    count = max(1, int(round(length / 2.0)))
    yaw = math.degrees(math.atan2(x1 - x0, z1 - z0)) - 90.0
    for i in range(count):
        t = (i + 0.5) / count
        parts.append(instance("Fence", f"{name}_{i + 1}", x0 + (x1 - x0) * t, z0 + (z1 - z0) * t, yaw=yaw))


# The ground's decor, in turn: snow mounds most, then stones, dry grass and twigs.
DECOR_KINDS = ["DecorMound", "DecorStones", "DecorMound", "DecorGrass", "DecorMound", "DecorTwigs"]


def near_path(x, z, paths, width):
    """Whether (x, z) lies within `width` of one of the straight ways (segments) between places."""
    for (ax, az), (bx, bz) in paths:
        dx, dz = bx - ax, bz - az
        t = max(0.0, min(1.0, ((x - ax) * dx + (z - az) * dz) / (dx * dx + dz * dz)))
        if distance((x, z), (ax + dx * t, az + dz * t)) < width:
            return True
    return False


def ground_decor(plan, layout):
    """Decor scattered over the open ground after everything else: clear of every building, node,
    bush, stump and the field, of the character's start and of the straight ways from the first
    campfire to each place the tutorial sends the character. No colliders: walking and the
    navigation mesh stay as they are. Its own random source, so the rest of the level keeps its
    places."""
    rng = random.Random(plan["seed"] + 1)
    half = plan["half"]
    places = [(x, z) for _, _, (x, z), _, _ in plan["buildings"]] + [plan["start"], plan["house_door"]]
    hub = places[0]
    paths = [(hub, p) for p in places[1:]]
    decor = []
    for region, count in plan["decor"]:
        placed = 0
        for x, z in layout.scatter(rng, region or (-half, -half, half, half), count * 4, 1.2, attempts=15):
            if placed == count:
                break
            if near_path(x, z, paths, 2.0):
                continue
            kind = DECOR_KINDS[len(decor) % len(DECOR_KINDS)]
            decor.append(instance(kind, f"{kind}_{sum(1 for d in decor if d['name'].startswith(kind)) + 1}", x, z,
                                  yaw=rng.uniform(0, 360), scale=rng.uniform(0.8, 1.3)))
            placed += 1
    return decor


def level(plan):
    rng = random.Random(plan["seed"])
    half = plan["half"]
    layout = Layout(half)
    door = plan["house_door"]

    # The settlement first: everything else keeps clear of it.
    buildings = []
    for name, template, (x, z), yaw, clear in plan["buildings"]:
        # The house's models lose what the fixed camera never sees of it unturned.
        assert template != "House" or yaw == 0, "the house stands unturned (scripts/models/house.py)"
        buildings.append(instance(template, name, x, z, yaw=yaw, overrides=building_overrides(template, name, plan)))
        layout.block(x, z, clear)
    for rect in plan.get("clear_rects", []):
        layout.block_rect(*rect)
    sx, sz = plan["start"]
    layout.block(sx, sz, 2.5)

    forest = []
    for x, z in plan["start_trees"]:
        layout.block(x, z, 1.4)
        forest.append(node("Tree", f"Tree_{len(forest) + 1}", x, z, door, rng, (0.95, 1.1)))
    for region, count in plan["forests"]:
        for x, z in layout.scatter(rng, region, count, 1.45):
            forest.append(node("Tree", f"Tree_{len(forest) + 1}", x, z, door, rng, (0.85, 1.15)))

    rocks = []
    for x, z in plan.get("start_rocks", []):
        layout.block(x, z, 1.6)
        rocks.append(node("Rock", f"Rock_{len(rocks) + 1}", x, z, door, rng, (0.9, 1.1)))
    for region, count in plan["quarries"]:
        for x, z in layout.scatter(rng, region, count, 1.7):
            rocks.append(node("Rock", f"Rock_{len(rocks) + 1}", x, z, door, rng, (0.85, 1.2)))

    # The wheat field: rows in a fenced plot with its gate toward the settlement.
    field = []
    fences = []
    fx0, fz0, cols, rows, step = plan["field"]
    for r in range(rows):
        for c in range(cols):
            x = fx0 + c * step + rng.uniform(-0.15, 0.15)
            z = fz0 + r * step + rng.uniform(-0.15, 0.15)
            field.append(node("Wheat", f"Wheat_{len(field) + 1}", x, z, door, rng, (0.9, 1.1)))
    fx1 = fx0 + (cols - 1) * step
    fz1 = fz0 + (rows - 1) * step
    m = 1.6  # the fence runs this far outside the outer plants
    gate = plan["field_gate"]  # the side left open: "north" or "west"
    corners = {"sw": (fx0 - m, fz0 - m), "se": (fx1 + m, fz0 - m), "ne": (fx1 + m, fz1 + m), "nw": (fx0 - m, fz1 + m)}
    fence_line("FenceSouth", corners["sw"], corners["se"], fences)
    fence_line("FenceEast", corners["se"], corners["ne"], fences)
    if gate == "north":
        mid = (fx0 + fx1) / 2
        fence_line("FenceNorthA", corners["ne"], (mid + 1.6, fz1 + m), fences)
        fence_line("FenceNorthB", (mid - 1.6, fz1 + m), corners["nw"], fences)
        fence_line("FenceWest", corners["nw"], corners["sw"], fences)
    else:
        mid = (fz0 + fz1) / 2
        fence_line("FenceNorth", corners["ne"], corners["nw"], fences)
        fence_line("FenceWestA", corners["nw"], (fx0 - m, mid + 1.6), fences)
        fence_line("FenceWestB", (fx0 - m, mid - 1.6), corners["sw"], fences)
    layout.block_rect(fx0 - m - 0.5, fz0 - m - 0.5, fx1 + m + 0.5, fz1 + m + 0.5)

    scenery = list(fences)
    whole = (-half, -half, half, half)
    for x, z in layout.scatter(rng, whole, plan["bushes"], 0.9):
        scenery.append(instance("Bush", f"Bush_{sum(1 for s in scenery if s['name'].startswith('Bush')) + 1}", x, z))
    for x, z in layout.scatter(rng, whole, plan["stumps"], 0.8):
        scenery.append(instance("Stump", f"Stump_{sum(1 for s in scenery if s['name'].startswith('Stump')) + 1}", x, z))

    player = instance("Player", "Player", sx, sz, yaw=plan.get("start_yaw", 0.0), y=0.05)
    decor = ground_decor(plan, layout)

    return {
        "name": plan["name"],
        "components": [{"type": "LevelComponent"}],
        "children": [
            ground(half),
            bounds(half),
            {"name": "Buildings", "children": buildings},
            {"name": "Forest", "children": forest},
            {"name": "Quarry", "children": rocks},
            {"name": "Field", "children": field},
            {"name": "Scenery", "children": scenery},
            {"name": "Decor", "children": decor},
            player,
        ],
    }


# ---- the two settlements -----------------------------------------------------------------------

# The first settlement, 80 x 80: the first campfire in the middle with the character just south
# of it and six trees a few steps away (the fire's next level costs 10 wood, a tree gives 5); the
# house north of the fire, forest to the west and north, a quarry to the east, the wheat field in
# the south, and room around each of the four campfires for their warm circles. The second
# campfire opens the house at its level 2, whose warm circle (11 units) takes in the house's door
# (the feeding zone, beside the entrance).
LEVEL_1 = {
    "name": "Level_1",
    "seed": 1001,
    "half": 40,
    "start": (0.0, -5.0),
    "house_door": (-3.6, 8.7),
    "house_opener": ("CampFire_2", 2),
    "buildings": [
        # name, template, (x, z), heading, clear radius
        ("CampFire_1", "CampFire", (0.0, 0.0), 0, 3.0),
        ("CampFire_2", "CampFire", (-10.0, 6.0), 0, 3.0),
        ("CampFire_3", "CampFire", (20.0, 12.0), 0, 3.0),
        ("CampFire_4", "CampFire", (0.0, -22.0), 0, 3.0),
        ("House", "House", (0.0, 14.0), 0, 2.0),
        ("Storage", "Storage", (7.5, 11.0), 0, 2.5),
        ("Oven", "Oven", (-8.0, 11.0), 0, 2.5),
        ("Trader", "Trader", (8.0, -1.5), 270, 3.0),
        ("Upgrades", "Upgrades", (-7.5, -1.0), 90, 3.0),
    ],
    "clear_rects": [(-6.5, 7.5, 6.5, 18.8)],  # the house and the yard in front of its door
    "start_trees": [(-3.8, -7.4), (-6.4, -4.6), (-5.6, -10.2), (-8.8, -7.8), (4.2, -9.6), (6.8, -7.4)],
    "forests": [
        ((-39.0, -39.0, -15.0, 39.0), 70),   # the western forest
        ((-15.0, 26.0, 39.0, 39.0), 30),     # the northern edge
        ((-15.0, -39.0, -5.0, -24.0), 8),    # a grove in the south-west
    ],
    "start_rocks": [(4.8, -3.6), (-4.2, 2.6)],  # in sight of the start
    "quarries": [((24.0, -16.0, 39.0, 22.0), 22)],
    "field": (6.0, -36.0, 6, 5, 2.0),  # first plant x, z; columns, rows; spacing
    "field_gate": "north",
    "bushes": 30,
    "stumps": 14,
    "decor": [((-18.0, -18.0, 18.0, 18.0), 30), (None, 90)],  # around the settlement, then anywhere
}

# The second settlement, played after the first is won, 60 x 60: the same buildings closer
# together, a forest in the north-west, rocks in the east and a small field in the south-east;
# the second campfire by the house's door. Its prices are a fifth above the first's.
LEVEL_2 = {
    "name": "Level_2",
    "seed": 2002,
    "config_prefix": "Level_2_",  # its campfire and house prices: the first level's, a fifth higher
    "price_factor": 1.2,
    "half": 30,
    "start": (0.0, -4.0),
    "start_yaw": 0,
    "house_door": (-3.6, 6.7),
    "house_opener": ("CampFire_2", 2),
    "buildings": [
        ("CampFire_1", "CampFire", (0.0, 0.0), 0, 3.0),
        ("CampFire_2", "CampFire", (-9.0, 4.0), 0, 3.0),
        ("CampFire_3", "CampFire", (15.0, 8.0), 0, 3.0),
        ("CampFire_4", "CampFire", (0.0, -16.0), 0, 3.0),
        ("House", "House", (0.0, 12.0), 0, 2.0),
        ("Storage", "Storage", (7.0, 9.0), 0, 2.5),
        ("Oven", "Oven", (-7.0, 9.0), 0, 2.5),
        ("Trader", "Trader", (8.0, -3.0), 270, 3.0),
        ("Upgrades", "Upgrades", (-8.0, -3.0), 90, 3.0),
    ],
    "clear_rects": [(-6.5, 5.5, 6.5, 16.8)],
    "start_trees": [(-3.6, -6.6), (-6.0, -6.4), (3.8, -7.4), (5.4, -9.8)],
    "forests": [
        ((-29.0, -10.0, -12.0, 29.0), 36),
        ((-12.0, 20.0, 12.0, 29.0), 12),
    ],
    "start_rocks": [(9.0, -9.0)],
    "quarries": [((18.0, -12.0, 29.0, 24.0), 12)],
    "field": (6.0, -27.0, 5, 4, 2.0),
    "field_gate": "west",
    "bushes": 18,
    "stumps": 8,
    "decor": [((-14.0, -14.0, 14.0, 14.0), 20), (None, 45)],
}


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--frostfire", help="the built game program; when given, each level is also prepared")
    args = parser.parse_args()

    for layout in (LEVEL_1, LEVEL_2):
        path = CONTENT / "levels" / f"{layout['name']}.json"
        path.parent.mkdir(parents=True, exist_ok=True)
        path.write_text(dumps(level(layout)) + "\n")
        print(f"wrote {path.relative_to(ROOT)}")
        if "price_factor" in layout:
            for config_path, config in priced_configs(layout).items():
                config_path.write_text(dumps(config) + "\n")
                print(f"wrote {config_path.relative_to(ROOT)}")
        if args.frostfire:
            subprocess.run([args.frostfire, "--content", str(CONTENT), "--seed", str(PREPARE_SEED),
                            "--prepare-level", layout["name"]], check=True)
    if not args.frostfire:
        print("now prepare each level: frostfire --content content --seed 1 --prepare-level Level_N", file=sys.stderr)


if __name__ == "__main__":
    main()
