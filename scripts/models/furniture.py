"""The house's furnishings in their grades: "<Kind>_<grade>" for window, chair, table, wardrobe,
bedside and recreation (grade 0 the broken piece before purchase, then 1 plain, 2 painted with
cloth, 3 rich with trims), "Bed_<1..3>", the trash heap and the ice block. A grade is visibly
richer than the one before: more parts, warmer colours, trims. Windows' glass and the lamps are
their own nodes ("<Kind>_<grade>_Light"), drawn unlit."""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
import common  # noqa: E402
from common import PALETTE as P, at, hex_color as H  # noqa: E402

# Game metres; Blender: Z up, the piece's front faces -Y (the game's +Z is Blender's -Y).
WOOD = [H("#6E6A66"), H("#8C6A48"), H("#A8552F"), H("#D8B15A")]  # grey ruin, plain, painted, rich
TRIM = [H("#4E4A46"), H("#5E4330"), H("#6B2E1E"), H("#8A6A20")]
CLOTH = [H("#7C8A96"), H("#B8453A"), H("#3F6FB0")]
GOLD = P["gold"]


def box(b, x, y, z, w, h, d, color, jitter=0.006, top=None):
    common.box(b, x, y, z, w, h, d, color, jitter=jitter, top=top)


def chair(b, g):
    c, t = WOOD[g], TRIM[g]
    box(b, 0, 0.45, 0, 0.5, 0.08, 0.5, c)
    for sx in (-0.2, 0.2):
        for sz in (-0.2, 0.2):
            box(b, sx, 0.21, sz, 0.06, 0.42, 0.06, t if g else H("#57524E"))
    if g == 0:
        box(b, 0.05, 0.7, 0.22, 0.45, 0.35, 0.05, c)  # a broken back
        return
    for sx in (-0.2, 0.2):
        box(b, sx, 0.75, 0.22, 0.06, 0.55, 0.06, c)
    box(b, 0, 0.95, 0.22, 0.5, 0.12, 0.05, t)
    box(b, 0, 0.72, 0.22, 0.44, 0.06, 0.04, c)
    if g >= 2:
        box(b, 0, 0.5, 0, 0.44, 0.05, 0.44, CLOTH[g - 1])  # a cushion
    if g == 3:
        b.blob(at(-0.22, 0.22, 1.03), (0.035, 0.035, 0.035), GOLD, subdivisions=1, jitter=0)
        b.blob(at(0.22, 0.22, 1.03), (0.035, 0.035, 0.035), GOLD, subdivisions=1, jitter=0)


def table(b, g):
    c, t = WOOD[g], TRIM[g]
    box(b, 0, 0.72, 0, 1.2, 0.08, 0.8, c, top=common.shade(c, 1.08))
    legs = [(-0.5, -0.3), (0.5, -0.3), (-0.5, 0.3), (0.5, 0.3)]
    if g == 0:
        legs = legs[:3]
    for lx, lz in legs:
        box(b, lx, 0.34, lz, 0.08, 0.68, 0.08, t)
    if g >= 1:
        box(b, 0, 0.62, 0, 1.0, 0.06, 0.04, t)
    if g >= 2:
        box(b, 0, 0.77, 0, 0.9, 0.02, 0.9, H("#F0E6D2"))
    if g == 3:
        box(b, 0, 0.78, 0, 0.3, 0.015, 0.92, CLOTH[1])


def wardrobe(b, g):
    c, t = WOOD[g], TRIM[g]
    box(b, 0, 0.8, 0, 1.2, 1.6, 0.55, c)
    box(b, 0, 0.8, -0.28, 0.03, 1.4, 0.02, H("#2E241A"))
    if g >= 1:
        box(b, 0, 1.63, 0, 1.28, 0.08, 0.6, t)
        box(b, 0, 0.04, 0, 1.24, 0.08, 0.58, t)
        for kx in (-0.1, 0.1):
            b.blob(at(kx, -0.3, 0.85), (0.035, 0.03, 0.035), GOLD if g >= 2 else H("#444444"), subdivisions=1, jitter=0)
    if g >= 2:
        for px in (-0.3, 0.3):
            box(b, px, 0.85, -0.285, 0.42, 1.2, 0.02, common.shade(c, 1.12))
    if g == 3:
        b.cone(at(0, 0, 1.67), 0.18, 0.3, 3, GOLD, jitter=0)


def bedside(b, g):
    c, t = WOOD[g], TRIM[g]
    box(b, 0, 0.28, 0, 0.5, 0.55, 0.45, c)
    if g >= 1:
        box(b, 0, 0.4, -0.23, 0.4, 0.16, 0.02, common.shade(c, 1.1))
        b.blob(at(0, -0.25, 0.4), (0.03, 0.02, 0.03), GOLD if g >= 2 else t, subdivisions=1, jitter=0)
        b.cone(at(0, 0, 0.56), 0.1, 0.05, 6, t)  # the lamp's foot


def bedside_light(b, g):
    if g >= 1:
        b.cone(at(0, 0, 0.64), 0.22, 0.14 if g < 3 else 0.17, 6, H("#FFD98A"), top_radius=0.08)


def window(b, g):
    c = WOOD[g]
    box(b, 0, 0.85, 0, 1.2, 0.1, 0.14, c)
    box(b, 0, 1.27, 0, 1.2, 0.1, 0.14, c)
    box(b, 0, 0.43, 0, 1.2, 0.1, 0.14, c)
    for x in (-0.56, 0.56):
        box(b, x, 0.85, 0, 0.1, 0.94, 0.14, c)
    if g == 0:
        box(b, 0, 0.95, -0.08, 1.25, 0.14, 0.04, H("#4E3E30"))
        box(b, 0.05, 0.68, -0.08, 1.2, 0.13, 0.04, H("#4E3E30"))
    else:
        box(b, 0, 0.85, -0.02, 0.06, 0.8, 0.05, c)
        box(b, 0, 0.36, -0.12, 1.3, 0.06, 0.22, TRIM[g])  # the sill
    if g >= 2:
        box(b, -0.52, 0.85, -0.1, 0.24, 0.98, 0.04, CLOTH[g - 1])
        box(b, 0.52, 0.85, -0.1, 0.24, 0.98, 0.04, CLOTH[g - 1])
    if g == 3:
        box(b, 0, 1.36, -0.1, 1.4, 0.1, 0.06, GOLD)


def window_light(b, g):
    box(b, 0, 0.85, 0.0, 1.02, 0.74, 0.04, H("#9DB4CC") if g == 0 else H("#CFE8F8"))


def recreation(b, g):
    c, t = WOOD[g], TRIM[g]
    rug = [H("#5E5A56"), H("#8A7A5A"), H("#8E3A3A"), H("#2F5C8E")][g]
    box(b, 0, 0.115, 0, 1.6, 0.02, 1.1, rug)
    if g >= 2:
        box(b, 0, 0.12, 0, 1.4, 0.022, 0.9, common.shade(rug, 1.3))
    box(b, 0.2, 0.32, 0.1, 0.8, 0.3, 0.7, c)
    box(b, 0.2, 0.72, 0.42, 0.8, 0.55, 0.14, c)
    for ax in (-0.18, 0.58):
        box(b, ax, 0.5, 0.1, 0.12, 0.28 if g else 0.18, 0.7, t)
    if g >= 1:
        box(b, 0.2, 0.5, 0.05, 0.64, 0.08, 0.56, CLOTH[min(g, 3) - 1])
    if g == 3:
        b.blob(at(0.2, 0.3, 0.82), (0.14, 0.06, 0.1), GOLD, subdivisions=1, jitter=0.1)  # a cushion


def bed(b, g):
    w = 1.6 if g == 3 else 1.1
    frame = WOOD[g]
    box(b, 0, 0.22, 0, w, 0.24, 2.0, frame)
    for lx in (-w / 2 + 0.05, w / 2 - 0.05):
        for lz in (-0.95, 0.95):
            box(b, lx, 0.08, lz, 0.1, 0.16, 0.1, TRIM[g])
    box(b, 0, 0.6, 0.95, w, 0.8 if g >= 2 else 0.62, 0.1, frame)
    if g >= 2:
        box(b, 0, 1.02, 0.95, w + 0.08, 0.08, 0.14, TRIM[g])
    box(b, 0, 0.42, -0.05, w - 0.1, 0.16, 1.85, H("#E6E2DA"))
    box(b, 0, 0.52, -0.35, w - 0.04, 0.07, 1.2, CLOTH[g - 1])
    for px in ([0.0] if g < 3 else [-0.38, 0.38]):
        b.blob(at(px, 0.65, 0.57), (0.3 if g < 3 else 0.26, 0.16, 0.07), H("#F4F4F0"), subdivisions=1, jitter=0.1)
    if g == 3:
        for lx in (-w / 2, w / 2):
            b.blob(at(lx, 0.95, 1.05), (0.05, 0.05, 0.05), GOLD, subdivisions=1, jitter=0)


def trash(b):
    b.blob(at(-0.2, 0.1, 0.22), (0.36, 0.3, 0.26), H("#7A6A58"), subdivisions=1, jitter=0.2, flatten_bottom=-0.2)
    b.blob(at(0.25, -0.1, 0.18), (0.3, 0.28, 0.2), H("#5E5246"), subdivisions=1, jitter=0.2, flatten_bottom=-0.16)
    b.blob(at(-0.25, -0.15, 0.46), (0.16, 0.15, 0.09), H("#8C8A7E"), subdivisions=1, jitter=0.2)
    from mathutils import Matrix
    b.transformed(Matrix.Translation(at(0, 0, 0.36)) @ Matrix.Rotation(math.radians(35), 4, 'Z') @ Matrix.Rotation(math.radians(18), 4, 'X'),
                  lambda c: c.box((0, 0, 0), (0.9, 0.16, 0.08), H("#8C6A48")))
    b.transformed(Matrix.Translation(at(0.1, 0.15, 0.5)) @ Matrix.Rotation(math.radians(20), 4, 'Z'),
                  lambda c: c.box((0, 0, 0), (0.32, 0.3, 0.3), H("#6B5B4B"), top_color=H("#7B6B5B")))


def ice(b):
    b.box((0, 0, 0.55), (1.1, 1.1, 1.1), H("#BFE6F5"), jitter=0.04, top_color=H("#E4F6FF"))


common.reset()
for kind, make in (("Chair", chair), ("Table", table), ("Wardrobe", wardrobe), ("Bedside", bedside),
                   ("Window", window), ("Recreation", recreation)):
    for g in range(4):
        b = common.Builder(1000 + 10 * len(kind) + g)
        make(b, g)
        b.build(f"{kind}_{g}", seen_from_above=True)
for g in range(4):
    b = common.Builder(1100 + g)
    window_light(b, g)
    b.build(f"Window_{g}_Light", seen_from_above=True)
    if g >= 1:
        b = common.Builder(1110 + g)
        bedside_light(b, g)
        b.build(f"Bedside_{g}_Light", seen_from_above=True)
for g in (1, 2, 3):
    b = common.Builder(1120 + g)
    bed(b, g)
    b.build(f"Bed_{g}", seen_from_above=True)
b = common.Builder(1130)
trash(b)
b.build("Trash", seen_from_above=True)
b = common.Builder(1131)
ice(b)
b.build("Ice", seen_from_above=True)
common.export("Furniture")
