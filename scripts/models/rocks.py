"""Rocks in three shapes (a boulder, a flat slab, a cluster), each in two halves so that a struck
rock can lose its top ("<Name>" the base, "<Name>Top" the upper stones), with snow caps
("_Snow"). Faceted: few, large, slightly irregular faces, lighter on top."""
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
import common  # noqa: E402
from common import PALETTE as P  # noqa: E402


def rock_color(mid):
    if mid.z > 0.3 * mid.length:
        return P["rock_light"]
    if mid.z < -0.2 * mid.length:
        return P["rock_dark"]
    return P["rock"]


# name: seed, base stones and top stones as (centre, radii)
ROCKS = {
    "RockBoulder": (41, [((0, 0, 0.35), (0.85, 0.75, 0.55))], [((0.1, 0.05, 0.95), (0.5, 0.45, 0.35))]),
    "RockSlab": (53, [((0, 0, 0.25), (1.0, 0.7, 0.35)), ((0.6, 0.35, 0.2), (0.45, 0.4, 0.3))],
                 [((-0.15, 0, 0.65), (0.6, 0.45, 0.25))]),
    "RockCluster": (67, [((-0.35, 0, 0.3), (0.55, 0.5, 0.45)), ((0.45, 0.2, 0.25), (0.45, 0.42, 0.35))],
                    [((0.05, -0.05, 0.75), (0.4, 0.38, 0.4))]),
}


def cap(builder, centre, radii):
    x, y, z = centre
    builder.blob((x, y, z + radii[2] * 0.72), (radii[0] * 0.72, radii[1] * 0.72, radii[2] * 0.32),
                 P["snow"], subdivisions=1, jitter=0.12, flatten_bottom=-radii[2] * 0.1,
                 color_of=lambda mid: P["snow"] if mid.z > 0 else P["snow_shade"])


common.reset()
for name, (seed, base, top) in ROCKS.items():
    for suffix, stones, s in (("", base, seed), ("Top", top, seed + 10)):
        body, snow = common.Builder(s), common.Builder(s + 1)
        for centre, radii in stones:
            body.blob(centre, radii, P["rock"], subdivisions=1, jitter=0.12, flatten_bottom=-radii[2] * 0.6,
                      color_of=rock_color)
            cap(snow, centre, radii)
        body.build(name + suffix, seen_from_above=True)
        snow.build(name + suffix + "_Snow", seen_from_above=True)
common.export("Rocks")
