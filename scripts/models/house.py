"""The house's shell, one look per wall level (0 the frozen ruin, 1 logs, 2 logs on stone,
3 painted boards with trims). "Outer_<wall>_<level>": each outer wall with its stretch of the
cut-away roof (cut just above the walls, so the camera sees into every room) and what it carries
(the entrance with its open doors, a window seen from outside), its snow "..._Snow" and the
entrance's lamp "..._Light" (drawn unlit). The walls between rooms "Wall<len>_<level>", closed,
and "Doorway<len>_<level>". Per house level (1 to 4): the floor "Floor_<n>" and that level's decor
"Decor_<n>", its lamps "Decor_<n>_Light" and the snow on its chimney "Decor_<n>_Snow". Also the
stone "Foundation" and the dust left on a floor, "Dust". Pieces are merged so that the house
draws in few calls (but a wall stays a part of its own, so that it alone fades when it covers
the character), and lose the faces that the camera never sees: the house stands unturned in
every level and the camera never turns, so a piece loses what looks away from the camera at the
turn the layout gives it.

A wall runs along the game's x, centred on its origin, its outside toward the game's -z; the
layout turns a wall whose outside faces +z half round. The corner end (L or R) is the end whose
eave meets another outer wall at a corner, mitred at 45 degrees there."""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
sys.path.insert(0, os.path.join(os.path.dirname(__file__), ".."))
import bmesh  # noqa: E402
import common  # noqa: E402
from mathutils import Matrix  # noqa: E402
from common import PALETTE as P, at, box, hex_color as H, shade  # noqa: E402
from make_house import INNER_WALLS, OUTER_WALLS  # noqa: E402

HEIGHT = 1.3   # the walls stay low: the camera looks over them into the rooms
THICK = 0.25
GAP = 1.6      # a doorway between rooms
ENTRANCE = 2.0
LENGTHS = {"40": 4.0, "45": 4.5, "55": 5.5}
DOOR_LENGTHS = ("40", "55")
# The turn the layout gives each piece (see common.Builder.build): the walls between rooms by their
# length, an outer wall by its side; everything else stands as built.
INNER_YAW = {f"{round(length * 10)}": 90 if along_z else 0 for _, _, _, length, along_z in INNER_WALLS}
assert len(INNER_YAW) == len(DOOR_LENGTHS), "each length of inner wall has one turn"
WALL = [H("#6A625A"), H("#7A5A3C"), H("#9C7650"), H("#C9A77A")]
TRIM = [H("#4E4842"), H("#4A3A2A"), H("#E8E0D0"), H("#A8322C")]
ROOF = [H("#6E6052"), H("#6B4A34"), H("#8A3F2C"), H("#3E5F7A")]
FLOOR = [H("#6E4E34"), H("#7B5B3E"), H("#98704A"), H("#B58A5C")]
STONE = [P["rock"], P["rock_dark"], P["rock_light"]]
CUT = H("#33261C")  # where the roof is cut open


def log_x(b, x0, x1, y, z, radius, color):
    """A log lying along x from x0 to x1, its cut ends showing."""
    b.transformed(Matrix.Translation(at(x0, z, y)) @ Matrix.Rotation(math.radians(90), 4, 'Y'),
                  lambda c: c.cone((0, 0, 0), x1 - x0, radius, 6, color, top_radius=radius, cap_color=P["wood_cut"]))


def prism(b, left, right, color_of_side, cap_color):
    """A solid between two outlines of equal length (points as (x, d, y): d outward, toward the game's
    -z), whose outline runs counter-clockwise seen from +x."""
    b.new_part()
    vl = [b.bm.verts.new(at(x, -d, y)) for x, d, y in left]
    vr = [b.bm.verts.new(at(x, -d, y)) for x, d, y in right]
    n = len(vl)
    for i in range(n):
        j = (i + 1) % n
        b._face([vl[i], vl[j], vr[j], vr[i]], color_of_side(i))
    b._face(list(reversed(vl)), cap_color)
    b._face(vr, cap_color)


# ---- walls -------------------------------------------------------------------------------------

def span(b, x0, x1, level):
    """The wall of one look between x0 and x1."""
    w = x1 - x0
    mid = (x0 + x1) / 2
    if level == 0:
        # Weathered upright boards, uneven and gapped, one fallen short.
        x = x0
        k = 0
        while x < x1 - 0.02:
            bw = min(b.rng.uniform(0.5, 0.7), x1 - x)
            h = HEIGHT - b.rng.uniform(0.0, 0.14) - (0.4 if k % 7 == 4 else 0.0)
            box(b, x + bw / 2, h / 2, 0, bw - 0.03, h, THICK * 0.6, shade(WALL[0], (0.9, 1.0, 0.82)[k % 3]),
                top=shade(WALL[0], 1.15))
            x += bw
            k += 1
        for y in (0.3, 1.0):
            box(b, mid, y, 0.06, w, 0.1, 0.06, TRIM[0])
        return
    base = 0.0
    if level >= 2:
        # A course of stones under the timber.
        x = x0
        k = 0
        while x < x1 - 0.02:
            sw = min(b.rng.uniform(0.9, 1.3), x1 - x)
            box(b, x + sw / 2, 0.17, 0, sw - 0.02, 0.34, THICK + 0.06, STONE[k % 3], jitter=0.012,
                top=shade(STONE[k % 3], 1.1))
            x += sw
            k += 1
        base = 0.34
    if level <= 2:
        rows = 5 if level == 1 else 4
        r = (HEIGHT - base) / rows / 2
        for i in range(rows):
            log_x(b, x0, x1, base + r + i * 2 * r, 0, r * 1.08, shade(WALL[level], (1.0, 0.88)[i % 2]))
        if level == 2:
            box(b, mid, HEIGHT + 0.03, 0, w, 0.08, THICK + 0.04, TRIM[2])
        return
    # Painted boards over the stones, a trim board on top and along the foot.
    box(b, mid, (base + HEIGHT) / 2, 0, w, HEIGHT - base, THICK - 0.04, shade(WALL[3], 0.8))
    boards = 4
    tall = (HEIGHT - base) / boards
    for i in range(boards):
        # Clapboards: each board a little proud of the one above, so the rows show.
        box(b, mid, base + (i + 0.5) * tall, 0, w, tall - 0.015, THICK + 0.01 - 0.012 * i, shade(WALL[3], (1.0, 0.93)[i % 2]))
    box(b, mid, HEIGHT + 0.03, 0, w + 0.02, 0.08, THICK + 0.08, TRIM[3])
    box(b, mid, base + 0.05, 0, w, 0.08, THICK + 0.04, TRIM[2])


def post(b, x, level, height=HEIGHT + 0.18):
    color = (TRIM[0], P["bark"], shade(WALL[2], 0.75), TRIM[3])[level]
    box(b, x, height / 2, 0, 0.28, height, THICK + 0.1, color)
    box(b, x, height + 0.04, 0, 0.36, 0.08, THICK + 0.18, shade(color, 1.15))


def walls():
    """The walls between rooms, closed and with their doorway."""
    for key in DOOR_LENGTHS:
        length = LENGTHS[key]
        x0, x1 = -(length + THICK) / 2, (length + THICK) / 2
        for level in range(4):
            b = common.Builder(2000 + int(key) * 10 + level)
            span(b, x0, x1, level)
            b.build(f"Wall{key}_{level}", camera_yaw=INNER_YAW[key])
            b = common.Builder(2500 + int(key) * 10 + level)
            span(b, x0, -GAP / 2, level)
            span(b, GAP / 2, x1, level)
            post(b, -GAP / 2 - 0.1, level)
            post(b, GAP / 2 + 0.1, level)
            box(b, 0, 0.125, 0, GAP, 0.03, THICK + 0.1, H("#3E3024"))
            b.build(f"Doorway{key}_{level}", camera_yaw=INNER_YAW[key])


# ---- the cut-away roof -------------------------------------------------------------------------

# How far the eave reaches inside the wall's line and out beyond it, and its top there: cut just
# above the wall, so that it hides no more of a room than the wall in front of it does.
IN, OUT = -THICK / 2 - 0.01, 0.68
TOP_IN, TOP_OUT = 1.5, 1.14
SLAB = 0.1


def roof_top(d):
    return TOP_IN + (TOP_OUT - TOP_IN) * (d - IN) / (OUT - IN)


def ends(length, corner, d, open_end):
    """The x of the eave's two ends at depth d: a corner end on the 45-degree line through the
    corner of the walls' centre lines, any other end straight."""
    half = length / 2
    left = -(half + d) if corner == "L" else -open_end
    right = (half + d) if corner == "R" else open_end
    return left, right


def outline_prism(b, length, corner, open_end, outline, color_of_side, cap_color, steps=1, lift=None):
    """An eave piece of the given outline (a list of (d, y)) along the wall, mitred at its corner end;
    with steps > 1 it is cut into sections whose points may be lifted (lumpy snow)."""
    rings = []
    for k in range(steps + 1):
        t = k / steps
        ring = []
        for i, (d, y) in enumerate(outline):
            l, r = ends(length, corner, d, open_end)
            ring.append((l + (r - l) * t, d, y + (lift(k, i) if lift else 0.0)))
        rings.append(ring)
    for a, c in zip(rings, rings[1:]):
        prism(b, a, c, color_of_side, cap_color)


def eave(b, s, length, corner, open_end, level):
    """The stretch of roof over a wall into b, its snow and icicles into s."""
    roof = ROOF[level]
    bands = 3
    for k in range(bands):
        d0 = IN + (OUT - IN) * k / bands
        d1 = IN + (OUT - IN) * (k + 1) / bands
        # Each band of shingles a little proud of the one above it.
        drop = 0.035 if k > 0 else 0.0
        outline = [(d0, roof_top(d0) + 0.01), (d0, roof_top(d0) - SLAB - drop), (d1, roof_top(d1) - SLAB - 0.02),
                   (d1, roof_top(d1) - 0.02 + (0.03 if k < bands - 1 else 0.0))]
        color = shade(roof, (1.0, 0.86, 0.94)[k])
        if level == 0 and k == 1:
            color = shade(roof, 0.7)
        outline_prism(b, length, corner, open_end, outline, lambda i, c=color, k=k: CUT if (i == 0 and k == 0) else c,
                      shade(color, 0.8))
    # The beam under the eave fills the gap above the wall; its inner face shows the cut.
    under = [(IN, HEIGHT), (THICK / 2, HEIGHT), (THICK / 2, roof_top(THICK / 2) - SLAB), (IN, roof_top(IN) - SLAB)]
    beam = (TRIM[0], P["bark_dark"], TRIM[2], TRIM[3])[level]
    outline_prism(b, length, corner, open_end, under, lambda i: CUT if i == 3 else beam, beam)
    steps = max(2, round(length / 0.75))
    lumps = [[s.rng.uniform(0.0, 0.05) for _ in range(4)] for _ in range(steps + 1)]
    snow = [(IN + 0.02, roof_top(IN + 0.02) - 0.01), (OUT + 0.06, roof_top(OUT + 0.06) - 0.05),
            (OUT + 0.04, roof_top(OUT + 0.04) + 0.05), (IN + 0.02, roof_top(IN + 0.02) + 0.09)]
    outline_prism(s, length, corner, open_end, snow, lambda i: P["snow_shade"] if i == 0 else P["snow"], P["snow_shade"],
                  steps=steps, lift=lambda k, i: lumps[k][i] if i >= 2 else 0.0)
    # Icicles along the edge (more on the cold ruin).
    l, r = ends(length, corner, OUT, open_end)
    count = int((r - l) / (0.7 if level == 0 else 1.0))
    for i in range(count):
        x = l + (i + 0.5) * (r - l) / count + s.rng.uniform(-0.08, 0.08)
        h = s.rng.uniform(0.12, 0.3)
        s.cone(at(x, -(OUT + 0.02), roof_top(OUT) - SLAB + 0.02), -h, 0.035, 4, H("#D8EEFA"))


def outer_walls(level):
    """Each outer wall of a wall level with its eave (and the entrance or the window seen from
    outside that it carries) as one mesh, its snow as another, the entrance's lamp as a third. One
    mesh a wall, not one for the house: a wall covering the character fades on its own. Where
    they stand comes from the house's layout script."""
    for k, (name, x, z, length, along_z, corner, back, window) in enumerate(OUTER_WALLS):
        yaw = (90 if along_z else 0) + (180 if back else 0)
        seed = 3000 + level * 30 + k * 3
        b, s, light = common.Builder(seed), common.Builder(seed + 1), common.Builder(seed + 2)
        # The front stretches end at the entrance: their open end reaches the wall's end there.
        open_end = length / 2 + (THICK / 2 if name.startswith("Front") else 0.0)
        span(b, -(length + THICK) / 2, (length + THICK) / 2, level)
        eave(b, s, length, corner, open_end, level)
        # A back wall's outside never faces the camera, and its eave and the wall itself hide
        # anything on it: its window shows only inside, as the room's own piece.
        if window is not None and not back:
            # The window's x is along the wall as the layout has it, before any half turn.
            b.transformed(Matrix.Translation((-window if back else window, 0, 0)), lambda c: window_frame(c, level))
        if name == "FrontLeft":
            # The entrance, in the middle of the front, at this wall's open end.
            door = Matrix.Translation((-x, 0, 0))
            b.transformed(door, lambda c: entrance(c, level))
            s.transformed(door, lambda c: entrance_snow(c, level))
            light.transformed(door, lambda c: entrance_light(c, level))
        bmesh.ops.recalc_face_normals(b.bm, faces=b.bm.faces)
        b.build(f"Outer_{name}_{level}", camera_yaw=yaw)
        bmesh.ops.recalc_face_normals(s.bm, faces=s.bm.faces)
        s.build(f"Outer_{name}_{level}_Snow", smooth=True, camera_yaw=yaw)
        if light.bm.faces:
            light.build(f"Outer_{name}_{level}_Light", camera_yaw=yaw)
        else:
            light.bm.free()


# ---- the entrance and the window seen from outside ---------------------------------------------

def door_leaf(b, hinge_x, direction, level, seed_shift):
    """A door leaf standing open outward from its hinge (direction -1 for the left leaf)."""
    width, tall = 0.86, 1.9
    colors = [H("#5A5450"), H("#6B4A2F"), H("#2F5A3C"), H("#7A2A24")]
    c = colors[level]
    angle = math.radians(105) * -direction

    def leaf(lb):
        # Built closed, hinge at x = 0, spanning toward +x; then swung. Two planks a leaf: at
        # the camera's distance more would be seams no one sees.
        for i in range(2):
            lb.box((0.215 + i * 0.43, 0, tall / 2 + 0.06), (0.415, 0.06, tall - (0.25 if level == 0 and i == 1 else 0.0)),
                   shade(c, (1.0, 0.9)[i % 2]))
        for y in (0.4, 1.55):
            lb.box((width / 2, 0.05, y), (width - 0.04, 0.04, 0.12), TRIM[1] if level < 3 else P["gold_dark"])
        if level >= 1:
            lb.blob((width - 0.12, 0.09, 1.0), (0.04, 0.04, 0.04), P["gold"] if level >= 2 else P["dark"], subdivisions=1, jitter=0)

    m = Matrix.Translation(at(hinge_x, -THICK / 2 - 0.04, 0)) @ Matrix.Rotation(angle, 4, 'Z')
    if direction > 0:
        m = m @ Matrix.Scale(-1, 4, (1, 0, 0))
    b.transformed(m, leaf)


def entrance(b, level):
    frame = (TRIM[0], P["bark"], TRIM[2], TRIM[3])[level]
    half = ENTRANCE / 2
    for sx in (-1, 1):
        box(b, sx * (half - 0.05), 1.05, 0, 0.24, 2.1, THICK + 0.14, frame, top=shade(frame, 1.1))
    box(b, 0, 2.14, 0, ENTRANCE + 0.5, 0.2, THICK + 0.2, shade(frame, 0.9), top=shade(frame, 1.1))
    if level >= 2:
        # A name board over the lintel.
        box(b, 0, 2.36, -0.05, 1.1, 0.24, 0.06, shade(ROOF[level], 1.1))
        box(b, 0, 2.36, -0.09, 0.9, 0.06, 0.02, P["gold"] if level == 3 else TRIM[1])
    box(b, 0, 0.125, 0, ENTRANCE - 0.2, 0.03, THICK + 0.2, H("#3E3024"))
    door_leaf(b, -(half - 0.17), -1, level, 0)
    door_leaf(b, half - 0.17, 1, level, 1)
    if level >= 1:
        # A lantern on the post by the door.
        box(b, -(half + 0.22), 1.55, -0.16, 0.14, 0.05, 0.2, P["dark"])
    if level == 3:
        b.blob(at(0, -0.2, 1.78), (0.26, 0.06, 0.26), H("#2E5E3A"), subdivisions=1, jitter=0.15)  # a wreath
        for x in (-0.08, 0.08):
            b.blob(at(x, -0.25, 1.6), (0.05, 0.03, 0.05), P["berry"], subdivisions=1, jitter=0)


def entrance_snow(s, level):
    s.box(at(0, 0, 2.27), (ENTRANCE + 0.46, THICK + 0.16, 0.07), P["snow"], jitter=0.01, top_color=P["snow"])
    for i in range(5 if level == 0 else 3):
        s.cone(at(-0.9 + i * (1.8 / max(1, (4 if level == 0 else 2))), -(THICK / 2 + 0.08), 2.06), -s.rng.uniform(0.1, 0.22),
               0.03, 4, H("#D8EEFA"))


def entrance_light(g, level):
    if level >= 1:
        g.blob(at(-(ENTRANCE / 2 + 0.22), -0.16, 1.43), (0.07, 0.07, 0.1), H("#FFC860"), subdivisions=1, jitter=0)


def window_frame(b, level):
    """The outside of a window in a wall: frame and glass, shutters from level 1, a flower box
    from level 2; boarded up on the ruin."""
    out = -(THICK / 2 + 0.03)
    frame = (TRIM[0], P["bark"], TRIM[2], TRIM[3])[level]
    box(b, 0, 0.78, out, 1.1, 0.74, 0.05, H("#1E2A36") if level else H("#2A2622"))
    for y in (0.39, 1.17):
        box(b, 0, y, out - 0.02, 1.2, 0.08, 0.07, frame)
    for x in (-0.56, 0.56):
        box(b, x, 0.78, out - 0.02, 0.08, 0.86, 0.07, frame)
    if level == 0:
        for i, tilt in enumerate((12, -8)):
            b.transformed(Matrix.Translation(at(0, out - 0.06, 0.62 + i * 0.3)) @ Matrix.Rotation(math.radians(tilt), 4, 'Y'),
                          lambda c: c.box((0, 0, 0), (1.3, 0.04, 0.14), H("#6E6A66")))
    else:
        box(b, 0, 0.78, out - 0.02, 0.05, 0.74, 0.05, frame)
        box(b, 0, 0.78, out - 0.02, 1.1, 0.05, 0.05, frame)
        color = (None, H("#5E4330"), H("#3F6FB0"), H("#2F5C3A"))[level]
        for x in (-0.82, 0.82):
            box(b, x, 0.78, out - 0.03, 0.34, 0.8, 0.04, color)
    if level >= 2:
        box(b, 0, 0.33, out - 0.12, 1.1, 0.14, 0.2, P["plank_dark"])
        for i in range(5):
            b.blob(at(-0.44 + i * 0.22, out - 0.12, 0.43), (0.08, 0.06, 0.06),
                   (P["berry"], H("#F2D24A"), H("#E86A8A"))[i % 3], subdivisions=1, jitter=0.2)


# ---- floors and decor per house level ----------------------------------------------------------

def top_quad(b, x0, z0, x1, z1, y, color):
    """A flat rectangle facing up (boards seen only from above need no sides)."""
    v = [b.bm.verts.new(at(x, z, y)) for x, z in ((x0, z0), (x1, z0), (x1, z1), (x0, z1))]
    b._face(v, color)


def floor(n):
    b = common.Builder(5000 + n)
    c = FLOOR[n - 1]
    # The boards over a dark underlay, whose gaps between them read as seams.
    box(b, 0, 0.09, 0, 10.9, 0.04, 7.9, shade(c, 0.55))
    rows = 22
    width = 7.9 / rows
    for i in range(rows):
        z = -3.95 + i * width
        x = -5.45
        while x < 5.45 - 0.05:
            length = min(b.rng.uniform(1.4, 3.2), 5.45 - x)
            top_quad(b, x + 0.01, z + 0.012, x + length - 0.01, z + width - 0.012, 0.112,
                     shade(c, b.rng.uniform(0.86, 1.08) * (0.8 if n == 1 and b.rng.random() < 0.15 else 1.0)))
            x += length
    if n >= 3:
        rug = (H("#8E3A3A"), H("#2F5C8E"))[n - 3]
        box(b, 0, 0.115, -2.0, 8.0, 0.012, 1.0, rug)
        box(b, 0, 0.118, -2.0, 7.6, 0.012, 0.6, shade(rug, 1.35))
    b.build(f"Floor_{n}", camera_yaw=0)
    # The decor apart from the flat floor: a part whose bounds cover the character fades.
    d, light, snow = common.Builder(6000 + n), common.Builder(6100 + n), common.Builder(6200 + n)
    decor(d, light, snow, n)
    d.build(f"Decor_{n}", camera_yaw=0)
    if light.bm.faces:
        light.build(f"Decor_{n}_Light", camera_yaw=0)
    else:
        light.bm.free()
    snow.build(f"Decor_{n}_Snow", camera_yaw=0)


def lantern(b, light, x, z, y):
    box(b, x, y, z, 0.16, 0.05, 0.16, P["dark"])
    box(b, x, y + 0.26, z, 0.18, 0.05, 0.18, P["dark"])
    b.cone(at(x, z, y + 0.28), 0.1, 0.11, 4, P["dark"])
    light.blob(at(x, z, y + 0.13), (0.06, 0.06, 0.1), H("#FFC860"), subdivisions=1, jitter=0)


def bunting(b, pennants, x0, z0, x1, z1, y, colors):
    """Pennants on a sagging line along x: flat triangles hanging point down, facing the camera
    (kept in `pennants`: a lone face has no outside to turn its normal to)."""
    n = max(2, int(math.hypot(x1 - x0, z1 - z0) / 0.35))
    for i in range(n):
        t = (i + 0.5) / n
        x, z = x0 + (x1 - x0) * t, z0 + (z1 - z0) * t
        top = y - 0.08 * math.sin(math.pi * t)
        b.new_part()
        corners = [at(x + 0.09, z, top), at(x, z - 0.04, top - 0.17), at(x - 0.09, z, top)]
        pennants.append(b._face([b.bm.verts.new(c) for c in corners], colors[i % len(colors)]))


def decor(b, light, snow, n):
    """What the house shows at level n: a chimney from the first level, lanterns on the walls'
    joints from the second, bunting along the back walls from the third, flowers and banners at
    the top level. Nothing stands where the rooms' pieces are."""
    before = set(b.bm.faces)
    pennants = []
    # The chimney rises from the back wall of the first room's left side.
    cx, cz = -4.2, 4.15
    rough = n == 1
    for i in range(7):
        color = STONE[(i + n) % 3] if rough else shade(H("#9A5A44"), (1.0, 0.88)[i % 2])
        box(b, cx, 0.2 + i * 0.34, cz, 0.75, 0.34, 0.6, color, jitter=0.02 if rough else 0.004)
    box(b, cx, 2.6, cz, 0.85, 0.1, 0.7, P["rock_dark"])
    snow.box(at(cx, cz, 2.69), (0.8, 0.65, 0.08), P["snow"], jitter=0.01)
    if n == 1:
        # A barrel and a broom for the first, bare level.
        b.cone(at(-5.05, -3.55, 0.1), 0.6, 0.24, 8, P["plank"], top_radius=0.24, cap_color=P["plank_dark"])
        for y in (0.22, 0.58):
            b.cone(at(-5.05, -3.55, y), 0.05, 0.25, 8, P["dark"], top_radius=0.25)
    if n >= 2:
        for x, z in ((-5.5, 0.0), (0.0, 0.0), (5.5, 0.0), (0.0, 4.0)):
            lantern(b, light, x, z, HEIGHT + 0.1)
        b.blob(at(-5.05, -3.5, 0.3), (0.22, 0.22, 0.2), H("#8A4A2A"), subdivisions=1, jitter=0.05, flatten_bottom=-0.2)
        b.blob(at(-5.05, -3.5, 0.62), (0.3, 0.3, 0.28), P["pine_light"], subdivisions=1, jitter=0.2)
    if n >= 3:
        colors = [H("#C8323C"), H("#F2D24A"), H("#3F6FB0")] if n == 3 else [H("#D8B15A"), H("#A8322C"), H("#F4F0E6")]
        bunting(b, pennants, -5.4, 3.9, -0.1, 3.9, HEIGHT + 0.38, colors)
        bunting(b, pennants, 0.1, 3.9, 5.4, 3.9, HEIGHT + 0.38, colors)
        bunting(b, pennants, -5.4, 0.0, 5.4, 0.0, HEIGHT + 0.38, colors)
        # A picture on the free stretch of the first room's back wall.
        box(b, 0.8, 0.85, -0.16, 0.8, 0.56, 0.04, TRIM[2] if n == 3 else P["gold"])
        box(b, 0.8, 0.85, -0.185, 0.66, 0.42, 0.02, H("#6E9AC8"))
        box(b, 0.8, 0.74, -0.2, 0.66, 0.18, 0.02, H("#4E7A4A"))
    if n == 4:
        for x in (-2.2, 2.2):
            box(b, x, 1.0, 3.84, 0.5, 0.8, 0.03, H("#A8322C"))
            b.cone(at(x, 3.82, 0.5), 0.1, 0.25, 3, H("#A8322C"))
            box(b, x, 1.42, 3.84, 0.6, 0.05, 0.05, P["gold"])
        b.blob(at(5.05, -3.5, 0.3), (0.22, 0.22, 0.2), H("#3F6FB0"), subdivisions=1, jitter=0.05, flatten_bottom=-0.2)
        b.blob(at(5.05, -3.5, 0.6), (0.26, 0.26, 0.22), H("#E86A8A"), subdivisions=1, jitter=0.2)
    bmesh.ops.recalc_face_normals(b.bm, faces=[f for f in b.bm.faces if f not in before and f not in pennants])


def foundation():
    b = common.Builder(7000)
    box(b, 0, 0.035, 0, 11.3, 0.07, 8.3, H("#6E747C"))
    for (x0, z0, x1, z1) in ((-5.75, -4.25, 5.75, -4.25), (-5.75, 4.25, 5.75, 4.25),
                             (-5.75, -4.25, -5.75, 4.25), (5.75, -4.25, 5.75, 4.25)):
        length = math.hypot(x1 - x0, z1 - z0)
        along_x = abs(x1 - x0) > 0.1
        t = 0.0
        k = 0
        while t < length - 0.05:
            # Long stones: the walls cover all but their outer edge.
            sl = min(b.rng.uniform(1.8, 2.6), length - t)
            c = (t + sl / 2) / length
            x, z = x0 + (x1 - x0) * c, z0 + (z1 - z0) * c
            w, d = (sl - 0.03, 0.36) if along_x else (0.36, sl - 0.03)
            box(b, x, 0.07, z, w, 0.16, d, STONE[k % 3], jitter=0.015, top=shade(STONE[k % 3], 1.12))
            t += sl
            k += 1
    # The step: two flat stones before the entrance.
    for i, z in enumerate((-4.55, -4.95)):
        box(b, 0, 0.06 - i * 0.02, z, 2.3 - i * 0.3, 0.12 - i * 0.04, 0.42, STONE[(i + 1) % 3], jitter=0.01,
            top=shade(STONE[(i + 1) % 3], 1.15))
    b.build("Foundation", camera_yaw=0)


def dust():
    """Dust and grime on a floor: a thin, ragged patch with specks and a few dust balls."""
    b = common.Builder(7100)
    rng = b.rng
    centre = b.bm.verts.new((0, 0, 0.122))
    ring = []
    for i in range(11):
        a = i * math.tau / 11
        r = 0.85 * rng.uniform(0.7, 1.1)
        ring.append(b.bm.verts.new((r * math.cos(a), 0.8 * r * math.sin(a), 0.122)))
    for i in range(11):
        b._face([centre, ring[i], ring[(i + 1) % 11]], H("#3A2E24"))
    for i in range(6):
        a, r = rng.uniform(0, math.tau), rng.uniform(0.2, 0.75)
        b.cone(at(r * math.cos(a), 0.8 * r * math.sin(a), 0.124), 0.004, rng.uniform(0.05, 0.12), 4, H("#2A2018"))
    for i in range(2):
        a, r = rng.uniform(0, math.tau), rng.uniform(0.3, 0.7)
        b.cone(at(r * math.cos(a), 0.8 * r * math.sin(a), 0.122), 0.07, 0.06, 4, H("#8A8278"))
    b.build("Dust", seen_from_above=True)  # each patch lies at a heading of its own


common.reset()
walls()
for level in range(4):
    outer_walls(level)
for n in (1, 2, 3, 4):
    floor(n)
foundation()
dust()
common.export("House")
