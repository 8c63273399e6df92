"""Small things of the settlement: bushes, wheat, fences, the ground's decor and the dropped
items (wood, stone, wheat, bread, coin). Snow that lies on them is its own "_Snow" node."""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
import common  # noqa: E402
from mathutils import Matrix  # noqa: E402
from common import PALETTE as P, hex_color as H  # noqa: E402


def lying(obj, axis_x=True):
    """Turns an upright (Z) shape to lie along X."""
    for v in obj.data.vertices:
        x, y, z = v.co
        v.co = (z, y, x) if axis_x else (x, z, y)


def bush():
    b = common.Builder(801)
    leaf = lambda mid: P["bush"] if mid.z > -0.1 else common.shade(P["bush"], 0.8)
    b.blob((-0.28, 0, 0.32), (0.42, 0.38, 0.34), P["bush"], subdivisions=1, jitter=0.12, flatten_bottom=-0.3, color_of=leaf)
    b.blob((0.3, -0.08, 0.28), (0.36, 0.35, 0.3), P["bush"], subdivisions=1, jitter=0.12, flatten_bottom=-0.26, color_of=leaf)
    b.blob((0.02, 0.18, 0.4), (0.3, 0.28, 0.3), P["bush"], subdivisions=1, jitter=0.12, color_of=leaf)
    b.build("Bush", seen_from_above=True)
    s = common.Builder(802)
    s.blob((-0.05, 0.02, 0.62), (0.5, 0.36, 0.13), P["snow"], subdivisions=1, jitter=0.15)
    s.blob((0.32, -0.08, 0.52), (0.24, 0.22, 0.08), P["snow"], subdivisions=1, jitter=0.15)
    s.build("Bush_Snow", seen_from_above=True)
    r = common.Builder(803)
    for i, (x, y, z) in enumerate([(0.05, -0.3, 0.5), (-0.3, -0.25, 0.42), (0.35, -0.28, 0.36), (-0.1, -0.1, 0.7)]):
        r.blob((x, y, z), (0.06, 0.06, 0.06), P["berry"], subdivisions=1, jitter=0.05)
    r.build("BushBerries", seen_from_above=True)


def wheat():
    stalks, ears, snow = common.Builder(811), common.Builder(812), common.Builder(813)
    spots = [(-0.12, -0.05, 0.72, -4), (0.1, 0.08, 0.7, 5), (0.02, -0.16, 0.78, 2), (-0.02, 0.14, 0.66, -6), (0.16, -0.08, 0.62, 8)]
    for x, y, h, tilt in spots:
        stalks.cone((x, y, 0), h, 0.025, 4, P["wheat_stalk"], top_radius=0.015, jitter=0.05)
        ears.blob((x + math.sin(math.radians(tilt)) * 0.1, y, h + 0.1), (0.05, 0.05, 0.13), P["wheat"], subdivisions=1, jitter=0.08)
    stalks.build("WheatStalks", seen_from_above=True)
    ears.build("WheatEars", seen_from_above=True)
    snow.blob((0, 0, 0.02), (0.3, 0.3, 0.06), P["snow"], subdivisions=1, jitter=0.2, flatten_bottom=0.0)
    snow.build("WheatStalks_Snow", seen_from_above=True)


def fence():
    b = common.Builder(821)
    for x in (-0.95, 0.95):
        b.box((x, 0, 0.5), (0.14, 0.14, 1.0), P["plank_dark"], jitter=0.015, top_color=P["plank"])
        b.cone((x, 0, 1.0), 0.08, 0.1, 4, P["plank"])  # a pointed top
    for z in (0.35, 0.75):
        b.box((0, -0.05, z), (2.0, 0.06, 0.11), P["plank"], jitter=0.02, top_color=common.shade(P["plank"], 1.1))
    b.build("Fence", seen_from_above=True)
    s = common.Builder(822)
    s.box((0, -0.05, 0.83), (1.94, 0.1, 0.05), P["snow"], jitter=0.01)
    for x in (-0.95, 0.95):
        s.blob((x, 0, 1.06), (0.08, 0.08, 0.04), P["snow"], subdivisions=1, jitter=0.1)
    common.drift(s, 0.1, -0.28, 2.4, 0.35)  # blown against its foot
    s.build("Fence_Snow", seen_from_above=True)


def ground_decor():
    """Small things scattered on the ground between the settlement's places, each a few dozen
    vertices (the level shares one mesh among all of a kind): a low snow mound (it melts with the
    ground inside the warm circles), stones poking out of the snow with a dusting on top, dry
    twigs, a tuft of dry grass (the last two read on snow and on grass alike). Seen only from
    above, at any heading."""
    mound = common.Builder(851)
    mound.blob((0, 0, -0.03), (0.85, 0.5, 0.13), P["snow"], subdivisions=2, jitter=0.08, flatten_bottom=0.0)
    mound.build("DecorMound_Snow", smooth=True, seen_from_above=True)

    stones, dusting = common.Builder(852), common.Builder(853)
    for x, y, r, h, shade in ((-0.12, 0.02, 0.2, 0.12, P["rock"]), (0.17, -0.08, 0.13, 0.09, P["rock_dark"]),
                              (0.06, 0.17, 0.09, 0.06, P["rock_light"])):
        stones.cone((x, y, -0.02), h, r, 5, shade, top_radius=r * 0.6, jitter=0.15, cap_color=common.shade(shade, 1.15))
        dusting.cone((x, y, h - 0.025), 0.03, r * 0.5, 5, P["snow"], top_radius=r * 0.3, jitter=0.1)
    stones.build("DecorStones", seen_from_above=True)
    dusting.build("DecorStones_Snow", smooth=True, seen_from_above=True)

    twigs = common.Builder(854)
    for length, turn, x, y in ((0.7, 20, 0.0, 0.0), (0.5, -35, 0.08, 0.1), (0.3, 75, -0.18, -0.05)):
        m = Matrix.Translation((x, y, 0.02)) @ Matrix.Rotation(math.radians(turn), 4, 'Z')
        twigs.transformed(m, lambda b, length=length: b.box((0, 0, 0), (length, 0.035, 0.035), P["bark_dark"],
                                                            top_color=P["bark"]))
    twigs.build("DecorTwigs", seen_from_above=True)

    grass = common.Builder(855)
    for i in range(6):
        a = i * math.tau / 6 + grass.rng.uniform(-0.3, 0.3)
        r = grass.rng.uniform(0.02, 0.12)
        lean = grass.rng.uniform(0.05, 0.14)
        base = (r * math.cos(a), r * math.sin(a), 0)
        tip = (base[0] + lean * math.cos(a), base[1] + lean * math.sin(a), grass.rng.uniform(0.22, 0.36))
        grass.new_part()
        ring = [grass.bm.verts.new((base[0] + 0.025 * math.cos(a + k * math.tau / 3), base[1] + 0.025 * math.sin(a + k * math.tau / 3), 0))
                for k in range(3)]
        top = grass.bm.verts.new(tip)
        color = (H("#C9B27A"), H("#A8925E"))[i % 2]
        for k in range(3):
            grass._face([ring[k], ring[(k + 1) % 3], top], color)
    grass.build("DecorGrass", seen_from_above=True)


def items():
    wood = common.Builder(841)
    wood.cone((0, 0, -0.31), 0.62, 0.12, 7, P["bark"], top_radius=0.115, jitter=0.06, cap_color=P["wood_cut"])
    obj = wood.build("ItemWood")
    lying(obj)
    for v in obj.data.vertices:
        v.co.z += 0.12
    stone = common.Builder(842)
    stone.blob((0, 0, 0.13), (0.2, 0.17, 0.14), P["rock"], subdivisions=1, jitter=0.15, flatten_bottom=-0.1,
               color_of=lambda mid: P["rock_light"] if mid.z > 0.05 else P["rock"])
    stone.build("ItemStone")
    sheaf = common.Builder(843)
    sheaf.cone((0, 0, 0), 0.44, 0.1, 7, P["wheat_stalk"], top_radius=0.12, jitter=0.06)
    sheaf.cone((0, 0, 0.18), 0.06, 0.112, 7, P["plank_dark"], top_radius=0.112)
    sheaf.cone((0, 0, 0.44), 0.2, 0.15, 7, P["wheat"], jitter=0.2)
    sheaf.build("ItemWheat")
    bread = common.Builder(844)
    bread.blob((0, 0, 0.11), (0.14, 0.23, 0.11), P["bread"], subdivisions=2, jitter=0.04, flatten_bottom=-0.09,
               color_of=lambda mid: P["bread_top"] if mid.z > 0.06 else P["bread"])
    for y in (-0.1, 0.0, 0.1):
        bread.box((0, y, 0.215), (0.16, 0.025, 0.02), H("#E8B878"))
    bread.build("ItemBread")
    coin = common.Builder(845)
    coin.cone((0, 0, 0.165), 0.07, 0.18, 12, P["gold_dark"], top_radius=0.18, cap_color=P["gold"])
    coin.cone((0, 0, 0.235), 0.012, 0.12, 12, P["gold_dark"], top_radius=0.12)
    coin.build("ItemCoin")


common.reset()
bush()
wheat()
fence()
ground_decor()
items()
common.export("Props")
