"""Pines in three shapes (tall and slim, broad, crooked and short), each as "<Name>" and
"<Name>Crown" (trunk and needles) with their "_Snow" (the snow on the tiers, drawn with the
thawing snow surface; a bare pine leaves them out), plus the
stump and the felled log. Heights in metres, as in the game: about 4 m, a character is 2 m."""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
import common  # noqa: E402
from common import PALETTE as P  # noqa: E402

# name: (seed, trunk height, trunk radius, tiers as (base height, height, radius), segments, lean)
PINES = {
    "PineTall": (11, 1.0, 0.16, [(0.8, 1.5, 1.05), (1.7, 1.3, 0.82), (2.6, 1.25, 0.6), (3.4, 0.9, 0.36)], 7, 0.0),
    "PineBroad": (23, 0.8, 0.2, [(0.6, 1.4, 1.25), (1.5, 1.3, 0.98), (2.4, 1.2, 0.68)], 8, 0.0),
    "PineCrooked": (37, 0.9, 0.15, [(0.7, 1.2, 0.95), (1.5, 1.1, 0.7), (2.3, 1.0, 0.45)], 6, 0.12),
}


def pine(name, seed, trunk_h, trunk_r, tiers, segments, lean):
    """Two halves, so that a struck tree can lose its crown: "<Name>" (trunk and lowest tier) and
    "<Name>Crown" (the tiers above), each with its "_Snow"."""
    lower, upper = common.Builder(seed), common.Builder(seed + 2)
    lower.cone((0, 0, -0.1), trunk_h + 0.3, trunk_r, 6, P["bark"], top_radius=trunk_r * 0.75, jitter=0.08,
               cap_color=P["bark_dark"])
    snow_lower, snow_upper = common.Builder(seed + 1), common.Builder(seed + 3)
    for k, (base, h, r) in enumerate(tiers):
        body, snow = (lower, snow_lower) if k == 0 else (upper, snow_upper)
        dx = lean * k * 0.5
        shade = (P["pine_dark"], P["pine"], P["pine_light"], P["pine_light"])[min(k, 3)]
        body.cone((dx, 0, base), h, r, segments, shade, jitter=0.1, cap_color=P["pine_dark"])
        # The cap: a thinner cone over the tier's upper part, a little proud of the needles.
        cap_base = base + h * 0.42
        cap_r = r * (1.0 - 0.42) * 1.12
        snow.cone((dx, 0, cap_base), h * 0.6 + 0.03, cap_r, segments, P["snow"], jitter=0.08, cap_color=P["snow_shade"])
    # A hit rocks a tree by a few degrees only: what looks down stays out of view.
    lower.build(name, seen_from_above=True)
    upper.build(name + "Crown", seen_from_above=True)
    snow_lower.build(name + "_Snow", seen_from_above=True)
    snow_upper.build(name + "Crown_Snow", seen_from_above=True)


def stump():
    b = common.Builder(5)
    b.cone((0, 0, -0.05), 0.45, 0.3, 7, P["bark"], top_radius=0.27, jitter=0.1, cap_color=P["bark_dark"])
    b.cone((0, 0, 0.4), 0.02, 0.24, 7, P["wood_cut"], top_radius=0.24, jitter=0.02)  # the cut face
    b.build("Stump", seen_from_above=True)
    s = common.Builder(6)
    s.cone((0, 0, 0.42), 0.07, 0.22, 7, P["snow"], top_radius=0.12, jitter=0.15)
    common.drift(s, -0.2, -0.6, 1.1, 0.25, turn=-15)
    s.build("Stump_Snow", seen_from_above=True)


def log():
    b = common.Builder(7)
    b.cone((0, 0, -0.7), 1.4, 0.2, 7, P["bark"], top_radius=0.19, jitter=0.08, cap_color=P["wood_cut"])
    obj = b.build("Log")  # turned to lie after it is built: it keeps every face
    # Lying along X, resting on the ground.
    for v in obj.data.vertices:
        x, y, z = v.co
        v.co = (z, y, x + 0.19)


common.reset()
for name, params in PINES.items():
    pine(name, *params)
stump()
log()
common.export("Trees")
