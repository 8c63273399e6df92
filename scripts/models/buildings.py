"""The settlement's smaller buildings: the oven with its chimney, table and tray; the trader's
stall, frozen shut ("Stall_Cold") and open ("Stall_Warm") with its seller; the upgrade stand,
frozen and open; the storage pile with its crates. Snow lying on a piece (with the drifts blown
against it) is its own "_Snow" node, lamps and glowing embers "_Light" (drawn unlit). Each look is
one mesh, so that a building costs a draw or two.

Positions are the game's, as the templates place the pieces: the stall and the stand face the
game's +z, where the character stands to trade; the oven's mouth faces -z."""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
import common  # noqa: E402
from mathutils import Matrix  # noqa: E402
from common import PALETTE as P, at, box, hex_color as H, shade  # noqa: E402

BRICK = H("#B8704A")
FROZEN = H("#6F6A66")
FROZEN_DARK = H("#4E4A47")
GLOW = H("#FFC95A")


def tilted(b, pivot, degrees_about_x, make):
    """Runs make(b) about the origin, then tilts what it made about the game's x and moves it to pivot
    (the game's x, y, z; a positive angle lowers the game's +z side)."""
    x, y, z = pivot
    b.transformed(Matrix.Translation(at(x, z, y)) @ Matrix.Rotation(math.radians(degrees_about_x), 4, 'X'), make)


def log_x(b, x0, x1, y, z, radius, color=None):
    b.transformed(Matrix.Translation(at(x0, z, y)) @ Matrix.Rotation(math.radians(90), 4, 'Y'),
                  lambda c: c.cone((0, 0, 0), x1 - x0, radius, 7, color or P["bark"], top_radius=radius * 0.95, jitter=0.06,
                                   cap_color=P["wood_cut"]))


def log_z(b, x, y, z0, z1, radius):
    b.transformed(Matrix.Translation(at(x, z0, y)) @ Matrix.Rotation(math.radians(-90), 4, 'X'),
                  lambda c: c.cone((0, 0, 0), -(z1 - z0), radius, 7, P["bark"], top_radius=radius * 0.95, jitter=0.06,
                                   cap_color=P["wood_cut"]))


def crate(b, x, y, z, s, color, yaw=0.0):
    def make(c):
        c.box((0, 0, s / 2), (s, s, s), color, jitter=0.01, top_color=shade(color, 1.1))
        for dz in (0.12 * s, 0.88 * s):  # the slats round it
            c.box((0, 0, dz), (s + 0.03, s + 0.03, 0.08 * s), shade(color, 0.78))
        c.box((0, 0, s / 2), (s + 0.02, s * 0.14, s * 0.76), shade(color, 0.85))
    b.transformed(Matrix.Translation(at(x, z, y)) @ Matrix.Rotation(math.radians(yaw), 4, 'Z'), make)


def snow_top(s, x, y, z, w, d, thick=0.08):
    s.blob(at(x, z, y), (w / 2, d / 2, thick), P["snow"], subdivisions=1, jitter=0.12, flatten_bottom=-thick * 0.2)


# ---- the oven ----------------------------------------------------------------------------------

def oven():
    b, s, glow = common.Builder(9001), common.Builder(9002), common.Builder(9003)
    # A plinth of stones, two courses.
    for layer in range(2):
        y = 0.15 + layer * 0.3
        for i in range(4):
            for j in range(4):
                if 0 < i < 3 and 0 < j < 3:
                    continue
                c = (P["rock"], P["rock_dark"], P["rock_light"])[(i + j + layer) % 3]
                box(b, -0.825 + i * 0.55, y, -0.825 + j * 0.55, 0.56, 0.3, 0.56, c, jitter=0.015, top=shade(c, 1.1))
    box(b, 0, 0.3, 0, 1.7, 0.6, 1.7, P["rock_dark"])
    # The clay dome in courses of brick.
    courses = lambda mid: shade(BRICK, (1.0, 0.88, 0.95)[int((mid.z + 1.0) * 6) % 3])
    b.blob(at(0, 0, 0.6), (1.0, 1.0, 1.1), BRICK, subdivisions=2, jitter=0.03, flatten_bottom=0.0, color_of=courses)
    # The mouth: an arch of darker bricks round the opening.
    box(b, 0, 0.92, -0.88, 0.82, 0.62, 0.2, shade(BRICK, 0.7))
    box(b, 0, 0.9, -0.96, 0.62, 0.48, 0.06, H("#2A1A12"))
    box(b, 0, 0.66, -1.05, 0.9, 0.08, 0.26, P["rock_light"])
    glow.box(at(0, -0.985, 0.82), (0.5, 0.02, 0.26), H("#F08A30"))
    glow.blob(at(0, -0.9, 0.72), (0.22, 0.06, 0.05), P["ember"], subdivisions=1, jitter=0.2)
    # The chimney, square brick, with a cap.
    for i in range(4):
        box(b, 0.35, 1.35 + i * 0.24, 0.35, 0.34, 0.24, 0.34, shade(H("#8A5A3A"), (1.0, 0.86)[i % 2]))
    box(b, 0.35, 2.33, 0.35, 0.44, 0.07, 0.44, P["rock_dark"])
    # Firewood under the oven's side: felled logs, cut to length.
    for k, (y, z) in enumerate(((0.14, 0.95), (0.14, 1.25), (0.38, 1.1))):
        log_x(b, 0.55, 1.35, y, z, 0.13)
    s.blob(at(0, 0.08, 1.62), (0.62, 0.6, 0.12), P["snow"], subdivisions=1, jitter=0.15)
    snow_top(s, 0.35, 2.39, 0.35, 0.42, 0.42, 0.05)
    snow_top(s, 0.95, 0.52, 1.1, 0.8, 0.3, 0.05)
    common.drift(s, *at(1.3, -1.1, 0)[:2], 1.1, 0.25, turn=30)
    # The table beside it (where the template's "Table" stands) with a baker's peel laid on it,
    # its handle over the edge; the loaves are put on the peel.
    tx, tz = -1.75, -0.35
    box(b, tx, 0.52, tz, 0.9, 0.08, 0.9, H("#A07A4A"), top=H("#B08A58"))
    for lx in (-0.36, 0.36):
        for lz in (-0.36, 0.36):
            box(b, tx + lx, 0.24, tz + lz, 0.08, 0.48, 0.08, H("#6B4A2F"))
    box(b, tx, 0.2, tz, 0.7, 0.05, 0.05, H("#6B4A2F"))
    box(b, tx - 0.1, 0.575, tz - 0.1, 0.56, 0.03, 0.5, H("#C89A60"), top=H("#D8AA70"))
    box(b, tx + 0.3, 0.575, tz + 0.22, 0.07, 0.03, 0.5, H("#8C6A48"))
    b.build("Oven", seen_from_above=True)
    s.build("Oven_Snow", smooth=True, seen_from_above=True)
    glow.build("Oven_Light", seen_from_above=True)


# ---- the trader's stall and the seller --------------------------------------------------------

def stall_frame(b, warm):
    wood = H("#8C6640") if warm else FROZEN
    post = H("#6B4A2F") if warm else FROZEN_DARK
    box(b, 0, 0.5, 0, 2.4, 1.0, 0.9, shade(wood, 0.9))
    for i in range(6):  # front planks
        box(b, -1.0 + i * 0.4, 0.5, 0.455, 0.36, 0.92, 0.02, shade(wood, (1.0, 0.9)[i % 2]))
    box(b, 0, 1.03, 0.02, 2.6, 0.08, 1.0, post if warm else FROZEN_DARK)
    for x in (-1.2, 1.2):
        box(b, x, 1.3, -0.4, 0.14, 2.6, 0.14, post)
        box(b, x, 1.55, 0.38, 0.1, 1.1, 0.1, post)  # the awning's front props
    # The awning, sloping down toward the customer.
    stripes = 7
    colors = [H("#C8323C"), H("#F4E6C8")] if warm else [H("#7A8794"), H("#6C7886")]

    def awning(c):
        for i in range(stripes):
            w = 2.8 / stripes
            c.box((-1.4 + (i + 0.5) * w, 0, 0), (w + 0.002, 1.6, 0.1), colors[i % 2])
        if warm:
            for i in range(stripes * 2):  # a scalloped edge
                c.cone((-1.4 + (i + 0.5) * 1.4 / stripes, -0.82, -0.05), -0.16, 0.1, 3, colors[(i // 2) % 2])
    tilted(b, (0, 2.62, -0.05), 12, awning)


def stall_cold():
    b, s = common.Builder(9101), common.Builder(9102)
    stall_frame(b, False)
    for i in range(5):  # the shutter, boards nailed across the opening
        box(b, 0, 1.15 + i * 0.2, 0.1, 2.3, 0.18, 0.06, shade(H("#5B6B7A"), (1.0, 0.88)[i % 2]))
    box(b, -0.6, 1.55, 0.15, 0.08, 0.95, 0.04, H("#46525E"))
    box(b, 0.6, 1.55, 0.15, 0.08, 0.95, 0.04, H("#46525E"))
    crate(b, 1.7, 0, -0.3, 0.7, H("#6F6457"))
    tilted(s, (0, 2.72, -0.05), 12, lambda c: c.blob((0, 0, 0), (1.45, 0.82, 0.08), P["snow"], subdivisions=2, jitter=0.1))
    snow_top(s, 0, 1.1, 0.0, 2.5, 1.0, 0.07)
    snow_top(s, 1.7, 0.72, -0.3, 0.72, 0.72, 0.07)
    s.blob(at(-1.4, 0.5, 0.05), (0.5, 0.4, 0.28), P["snow"], subdivisions=1, jitter=0.15, flatten_bottom=-0.03)
    s.blob(at(1.5, 0.2, 0.05), (0.45, 0.45, 0.3), P["snow"], subdivisions=1, jitter=0.15, flatten_bottom=-0.03)
    common.drift(s, *at(-0.4, -1.2, 0)[:2], 2.4, 0.35, turn=8)
    b.build("Stall_Cold", seen_from_above=True)
    s.build("Stall_Cold_Snow", smooth=True, seen_from_above=True)


def stall_warm():
    b, light = common.Builder(9111), common.Builder(9112)
    stall_frame(b, True)
    # Wares on the counter: a coin heap, a sack of grain, a scale; logs on the crate beside.
    for i, (x, z) in enumerate(((0.55, 0.1), (0.72, 0.02), (0.62, -0.1), (0.66, 0.04))):
        b.cone(at(x, z, 1.07 + (0.03 if i == 3 else 0.0)), 0.03, 0.09, 8, P["gold_dark"], top_radius=0.09, cap_color=P["gold"])
    b.blob(at(-0.6, 0.05, 1.27), (0.2, 0.18, 0.22), H("#C8B080"), subdivisions=1, jitter=0.1, flatten_bottom=-0.2)
    b.cone(at(-0.6, 0.05, 1.46), 0.06, 0.07, 6, H("#8C6A48"))
    box(b, -0.1, 1.25, 0.0, 0.04, 0.36, 0.04, P["dark"])
    box(b, -0.1, 1.43, 0.0, 0.46, 0.03, 0.03, P["dark"])
    for x in (-0.3, 0.1):
        b.cone(at(x, 0.0, 1.3), 0.03, 0.09, 6, P["gold_dark"], top_radius=0.11)
    crate(b, 1.7, 0, -0.3, 0.7, H("#A07A4A"))
    log_x(b, 1.38, 2.02, 0.83, -0.45, 0.1)
    log_x(b, 1.4, 2.0, 0.83, -0.18, 0.1)
    log_x(b, 1.42, 1.98, 1.0, -0.31, 0.1)
    box(b, -1.1, 2.38, 0.15, 0.03, 0.2, 0.03, P["dark"])
    box(b, -1.1, 1.98, 0.15, 0.2, 0.04, 0.2, P["dark"])
    light.blob(at(-1.1, 0.15, 2.15), (0.1, 0.1, 0.15), GLOW, subdivisions=1, jitter=0)
    seller(b)
    b.build("Stall_Warm", seen_from_above=True)
    light.build("Stall_Warm_Light", seen_from_above=True)


def seller(b):
    """The stall's keeper behind the counter, facing the customer: a stout figure in a blue coat
    and apron, a fur hat and a grey beard, hands on the counter."""
    coat, apron = H("#3D5A80"), H("#E8DCC4")
    z = -0.6
    b.cone(at(0, z, 0.55), 1.15, 0.36, 8, coat, top_radius=0.26, cap_color=coat)
    box(b, 0, 1.2, z + 0.27, 0.42, 0.7, 0.04, apron)
    b.blob(at(0, z, 1.72), (0.3, 0.26, 0.1), shade(coat, 0.85), subdivisions=1, jitter=0.05)  # shoulders
    for side in (-1, 1):
        # Arms reaching forward to the counter.
        b.transformed(Matrix.Translation(at(side * 0.33, z + 0.02, 1.62)) @ Matrix.Rotation(math.radians(-55), 4, 'X'),
                      lambda c: c.cone((0, 0, -0.55), 0.55, 0.09, 6, coat, top_radius=0.1))
        b.blob(at(side * 0.33, z + 0.42, 1.12), (0.08, 0.08, 0.07), P["skin"], subdivisions=1, jitter=0)
    b.blob(at(0, z, 1.98), (0.21, 0.2, 0.22), P["skin"], subdivisions=2, jitter=0.02)
    b.blob(at(0, z + 0.12, 1.86), (0.17, 0.1, 0.13), H("#C8C4BC"), subdivisions=1, jitter=0.1)  # the beard
    b.blob(at(0, z + 0.2, 1.98), (0.04, 0.04, 0.04), H("#E0A088"), subdivisions=1, jitter=0)  # the nose
    for side in (-1, 1):
        b.blob(at(side * 0.08, z + 0.19, 2.04), (0.025, 0.015, 0.03), P["dark"], subdivisions=1, jitter=0)
    b.cone(at(0, z, 2.1), 0.2, 0.25, 8, H("#6E2C24"), top_radius=0.2)
    b.cone(at(0, z, 2.08), 0.08, 0.27, 8, H("#D8CCB8"), top_radius=0.27)  # the fur rim


# ---- the upgrade stand -------------------------------------------------------------------------

def stand_frame(b, warm):
    wood = H("#7A5636") if warm else H("#5E554D")
    rack = H("#6B4A2F") if warm else FROZEN_DARK
    box(b, 0, 0.86, 0, 2.0, 0.1, 0.9, shade(wood, 1.1))
    for x in (-0.9, 0.9):
        for z in (-0.36, 0.36):
            box(b, x, 0.41, z, 0.12, 0.82, 0.12, shade(wood, 0.8))
    box(b, 0, 0.25, 0, 1.8, 0.06, 0.7, shade(wood, 0.85))  # the shelf under it
    for x in (-0.95, 0.95):
        box(b, x, 1.2, -0.45, 0.12, 2.4, 0.12, rack)
    for i in range(4):
        box(b, 0, 1.0 + i * 0.3, -0.47, 1.8, 0.24, 0.05, shade(rack, (1.0, 0.9)[i % 2]))
    box(b, 0, 2.35, -0.42, 1.2, 0.45, 0.08, H("#E0B43C") if warm else H("#7F7460"))
    box(b, 0, 2.35, -0.37, 0.9, 0.1, 0.02, P["dark"] if warm else H("#6A6050"))


def stand_cold():
    b, s = common.Builder(9201), common.Builder(9202)
    stand_frame(b, False)
    # A tarp thrown over the bench, frozen stiff.
    b.blob(at(0, 0.05, 1.0), (1.08, 0.52, 0.16), H("#5B6B7A"), subdivisions=2, jitter=0.08, flatten_bottom=-0.1)
    snow_top(s, 0, 1.13, 0.05, 2.0, 0.95, 0.08)
    snow_top(s, 0, 2.6, -0.42, 1.25, 0.2, 0.05)
    s.blob(at(1.2, 0.45, 0.05), (0.45, 0.4, 0.26), P["snow"], subdivisions=1, jitter=0.15, flatten_bottom=-0.03)
    common.drift(s, *at(-1.3, -0.8, 0)[:2], 1.1, 0.25, turn=-20)
    b.build("Stand_Cold", seen_from_above=True)
    s.build("Stand_Cold_Snow", smooth=True, seen_from_above=True)


def stand_warm():
    b, light = common.Builder(9211), common.Builder(9212)
    stand_frame(b, True)
    # An anvil on the bench, tools on the rack, boots and a coat for sale.
    box(b, -0.4, 0.96, 0.05, 0.26, 0.12, 0.22, H("#2E3238"))
    box(b, -0.4, 1.1, 0.05, 0.6, 0.16, 0.26, H("#3A3F46"), top=H("#4E545C"))
    b.cone(at(-0.06, 0.05, 1.02), 0.16, 0.13, 4, H("#3A3F46"))
    box(b, 0.5, 1.5, -0.41, 0.7, 0.2, 0.03, H("#B0B6BE"))
    box(b, 0.9, 1.5, -0.41, 0.2, 0.12, 0.05, H("#8C6640"))
    box(b, -0.5, 1.5, -0.41, 0.08, 0.6, 0.05, H("#8C6640"))
    box(b, -0.5, 1.78, -0.41, 0.26, 0.12, 0.08, H("#4E545C"))
    box(b, 0.0, 1.4, -0.4, 0.44, 0.62, 0.05, H("#C0392B"))
    box(b, 0.0, 1.68, -0.4, 0.5, 0.08, 0.06, H("#E8DCC4"))
    for x in (0.45, 0.68):
        box(b, x, 1.0, 0.12, 0.18, 0.2, 0.32, H("#5A3A24"))
        box(b, x, 1.06, -0.02, 0.18, 0.3, 0.12, H("#5A3A24"))
    box(b, 0.95, 2.42, -0.3, 0.03, 0.24, 0.03, P["dark"])
    box(b, 0.95, 2.02, -0.3, 0.2, 0.04, 0.2, P["dark"])
    light.blob(at(0.95, -0.3, 2.2), (0.1, 0.1, 0.15), GLOW, subdivisions=1, jitter=0)
    b.build("Stand_Warm", seen_from_above=True)
    light.build("Stand_Warm_Light", seen_from_above=True)


# ---- the storage pile --------------------------------------------------------------------------

def storage():
    b, s = common.Builder(9301), common.Builder(9302)
    for i in range(7):  # the pallet's boards on three runners
        box(b, -1.05 + (i + 0.5) * 0.3, 0.17, 0, 0.27, 0.05, 1.3, shade(H("#A07A4A"), (1.0, 0.9, 1.06)[i % 3]))
    for z in (-0.55, 0.0, 0.55):
        box(b, 0, 0.07, z, 2.1, 0.14, 0.14, H("#6B4A2F"))
    # Crates stacked at its back and right; the front left stays free for what is stored.
    crate(b, 0.62, 0.2, 0.3, 0.6, H("#A07A4A"), yaw=4)
    crate(b, 0.62, 0.8, 0.3, 0.5, H("#8C6640"), yaw=-8)
    crate(b, 0.0, 0.2, 0.38, 0.5, H("#B08A58"), yaw=10)
    b.cone(at(0.72, -0.35, 0.2), 0.62, 0.22, 8, P["plank"], top_radius=0.22, cap_color=P["plank_dark"])
    for y in (0.32, 0.7):
        b.cone(at(0.72, -0.35, y), 0.05, 0.23, 8, P["dark"], top_radius=0.23)
    box(b, -1.2, 0.9, 0.75, 0.12, 1.8, 0.12, H("#6B4A2F"))
    box(b, -1.2, 1.7, 0.75, 0.8, 0.4, 0.06, H("#E0B43C"))
    for x in (-1.45, -1.2, -0.95):  # a crate drawn on the sign
        box(b, x, 1.7, 0.71, 0.16, 0.2, 0.02, H("#8C5A2A"))
    snow_top(s, 0.62, 1.32, 0.3, 0.52, 0.52, 0.05)
    snow_top(s, 0.0, 0.72, 0.38, 0.5, 0.5, 0.05)
    snow_top(s, 0.72, 0.84, -0.35, 0.42, 0.42, 0.04)
    snow_top(s, -1.2, 1.92, 0.75, 0.82, 0.1, 0.03)
    s.blob(at(1.3, 0.6, 0.05), (0.4, 0.55, 0.22), P["snow"], subdivisions=1, jitter=0.15, flatten_bottom=-0.03)
    b.build("StoragePile", seen_from_above=True)
    s.build("StoragePile_Snow", smooth=True, seen_from_above=True)


common.reset()
oven()
stall_cold()
stall_warm()
stand_cold()
stand_warm()
storage()
common.export("Buildings")
