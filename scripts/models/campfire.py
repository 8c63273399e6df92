"""The campfire at each of its levels, and its flame.

Campfire_0 is the cold, unbuilt fire: a few snowed-over stones round two logs. Campfire_1 to
Campfire_4 grow with the level: a wider ring of bigger stones (from level 3 a second course), a
taller stack of logs leaning together, firewood piled beside, and at the top level a spit on two
forked stakes. Campfire_<N>_Coals is the glowing bed of each lit level (drawn unlit);
Campfire_0_Snow the snow on the cold one. The sizes are for the game's camera: the ring is two to
three units across, so it reads on a phone from 18 units away.

CampfireFlame is one flame of several tongues, base at the origin and about one unit tall,
coloured from deep orange at the foot to pale yellow at the tips; the game scales it by the
fire's level and the shader sways and flickers it by height, so its vertices sit in bands.
"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
import common  # noqa: E402
from mathutils import Matrix, Vector  # noqa: E402
from common import PALETTE as P, hex_color as H  # noqa: E402

STONE_SHADES = (P["rock"], P["rock_dark"], P["rock_light"])
FLAME_BANDS = (H("#E8461A"), H("#FF7A1F"), H("#FFA62E"), H("#FFC94A"), H("#FFE48A"))

# Per lit level: ring radius, stone count and size, second course (stones), logs in the stack
# and their length, firewood logs piled beside, a spit.
LEVELS = {
    1: dict(ring=0.66, stones=7, stone=0.17, course=0, logs=3, log=0.82, pile=0, spit=False),
    2: dict(ring=0.78, stones=9, stone=0.19, course=0, logs=4, log=0.95, pile=2, spit=False),
    3: dict(ring=0.88, stones=10, stone=0.21, course=6, logs=5, log=1.08, pile=3, spit=False),
    4: dict(ring=1.0, stones=12, stone=0.23, course=12, logs=6, log=1.22, pile=5, spit=True),
}


def stone_ring(b, radius, count, size, z, offset=0.0, squash=0.75):
    for i in range(count):
        a = offset + i * math.tau / count
        wobble = 1.0 + b.rng.uniform(-0.12, 0.12)
        b.blob((radius * math.cos(a), radius * math.sin(a), z + size * 0.55 * squash),
               (size * wobble * 1.15, size * wobble, size * squash), STONE_SHADES[i % 3],
               subdivisions=1, jitter=0.2, flatten_bottom=-size * 0.45,
               color_of=lambda mid, s=STONE_SHADES[i % 3]: common.shade(s, 1.12) if mid.z > 0 else s)


def log_piece(b, length, radius, matrix):
    """A log along +Z from its foot, moved by `matrix`."""
    b.transformed(matrix, lambda bb: bb.cone((0, 0, 0), length, radius, 6, P["bark"], top_radius=radius * 0.9,
                                             jitter=0.08, cap_color=P["wood_cut"]))


def log_stack(b, count, length):
    """Logs leaning in over the coals, tips together: the silhouette of a lit fire."""
    lean = math.radians(28)
    foot = length * math.sin(lean) * 0.95
    for i in range(count):
        a = i * math.tau / count + 0.35
        m = Matrix.Translation((foot * math.cos(a), foot * math.sin(a), 0.02)) @ Matrix.Rotation(a + math.pi / 2, 4, 'Z') \
            @ Matrix.Rotation(-lean, 4, 'X')
        log_piece(b, length, 0.075 + 0.01 * count / 3, m)


def lying_log(b, centre, length, radius, heading):
    x, y, z = centre
    m = Matrix.Translation((x, y, z + radius)) @ Matrix.Rotation(heading, 4, 'Z') @ Matrix.Rotation(math.pi / 2, 4, 'Y') \
        @ Matrix.Translation((0, 0, -length / 2))
    log_piece(b, length, radius, m)


def wood_pile(b, count, beside):
    """Firewood stacked in rows beside the ring, lying across the camera's view (a log pointing
    at the camera would read as a post)."""
    row, z = 0, 0.0
    placed = 0
    while placed < count:
        in_row = min(3 - row, count - placed) if row < 3 else 1
        for k in range(in_row):
            y = (k - (in_row - 1) / 2) * 0.17
            lying_log(b, (beside, y, z), 0.62, 0.08, b.rng.uniform(-0.08, 0.08))
            placed += 1
        row += 1
        z += 0.14


def spit(b, radius):
    """Two forked stakes either side of the fire and a bar across: the top level's mark."""
    for side in (-1, 1):
        x = side * (radius + 0.05)
        b.cone((x, 0, 0), 1.05, 0.045, 5, P["bark_dark"], top_radius=0.035, jitter=0.05)
        for fork in (-1, 1):
            m = Matrix.Translation((x, 0, 1.0)) @ Matrix.Rotation(fork * math.radians(30), 4, 'X')
            b.transformed(m, lambda bb: bb.cone((0, 0, 0), 0.2, 0.03, 4, P["bark_dark"], top_radius=0.02))
    m = Matrix.Translation((-(radius + 0.2), 0, 1.1)) @ Matrix.Rotation(math.pi / 2, 4, 'Y')
    b.transformed(m, lambda bb: bb.cone((0, 0, 0), 2 * radius + 0.4, 0.03, 5, P["plank_dark"], top_radius=0.03))


def scaled(obj, factor=1.25):
    """Everything but the flame is authored at 4/5 of its size in the game."""
    for v in obj.data.vertices:
        v.co = Vector(v.co) * factor
    return obj


def coals(level, radius):
    c = common.Builder(900 + level)
    c.blob((0, 0, 0.04), (radius, radius, 0.06), P["ember"], subdivisions=1, jitter=0.2, flatten_bottom=0.0,
           color_of=lambda mid: H("#FFB347") if mid.z > 0.035 else (P["ember"] if mid.z > 0.01 else P["ash"]))
    scaled(c.build("Campfire_%d_Coals" % level, seen_from_above=True))


def cold_fire():
    b = common.Builder(850)
    stone_ring(b, 0.6, 6, 0.16, 0.0, offset=0.3)
    lying_log(b, (0.0, 0.02, 0.0), 0.7, 0.075, 0.5)
    lying_log(b, (0.02, -0.02, 0.12), 0.66, 0.07, -0.7)
    scaled(b.build("Campfire_0", seen_from_above=True))
    s = common.Builder(851)
    for i in range(6):
        a = 0.3 + i * math.tau / 6
        s.blob((0.6 * math.cos(a), 0.6 * math.sin(a), 0.2), (0.15, 0.13, 0.06), P["snow"], subdivisions=1, jitter=0.15)
    s.blob((0.0, 0.0, 0.28), (0.26, 0.2, 0.06), P["snow"], subdivisions=1, jitter=0.15)
    scaled(s.build("Campfire_0_Snow", seen_from_above=True))


def lit_fire(level, p):
    b = common.Builder(860 + level)
    stone_ring(b, p["ring"], p["stones"], p["stone"], 0.0, offset=0.2)
    if p["course"]:
        stone_ring(b, p["ring"] * 0.98, p["course"], p["stone"] * 0.8, p["stone"] * 0.8, offset=0.2 + math.pi / p["course"])
    log_stack(b, p["logs"], p["log"])
    if p["pile"]:
        wood_pile(b, p["pile"], p["ring"] + 0.62)
    if p["spit"]:
        spit(b, p["ring"])
    scaled(b.build("Campfire_%d" % level, seen_from_above=True))
    coals(level, p["ring"] * 0.5)


def tongue(b, base, height, radius, lean, turn, sides=5):
    """One tongue of flame: rings of points narrowing to a tip, bent by `lean` toward `turn`."""
    fractions = (0.0, 0.22, 0.45, 0.7, 0.9, 1.0)
    profile = (0.85, 1.0, 0.82, 0.52, 0.22, 0.02)
    rings = []
    offset = b.rng.uniform(0, math.tau)
    for f, r in zip(fractions, profile):
        bend = lean * f * f
        cx, cy = base[0] + bend * math.cos(turn), base[1] + bend * math.sin(turn)
        ring = []
        for i in range(sides):
            a = offset + i * math.tau / sides + f * 0.6
            rr = radius * r * (1.0 + b.rng.uniform(-0.15, 0.15))
            ring.append((cx + rr * math.cos(a), cy + rr * math.sin(a), base[2] + height * f))
        rings.append(ring)
    # One colour per band: the shader finds the bands again by height.
    b.ring_solid(rings, lambda ring, i: FLAME_BANDS[min(len(FLAME_BANDS) - 1, int(ring[0].co.z / height * 5))],
                 cap_top=False, cap_bottom_color=FLAME_BANDS[0])


def flame():
    b = common.Builder(870)
    tongue(b, (0, 0, 0), 1.0, 0.27, 0.06, 0.0)
    for i in range(5):
        a = i * math.tau / 5 + 0.5
        r = 0.17
        # The small tongues round the main one, four-sided: at their size no one counts the sides.
        tongue(b, (r * math.cos(a), r * math.sin(a), 0), 0.5 + 0.08 * (i % 3), 0.15, 0.12, a, sides=4)
    tongue(b, (0.03, -0.02, 0.0), 0.62, 0.13, 0.03, 1.0, sides=4)  # the pale core, drawn over the rest
    b.build("CampfireFlame", seen_from_above=True)


common.reset()
cold_fire()
for level, params in LEVELS.items():
    lit_fire(level, params)
flame()
common.export("Campfire")
