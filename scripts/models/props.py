"""Small things of the settlement: bushes, wheat, fences, the campfire's parts and the dropped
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
    b.build("Bush")
    s = common.Builder(802)
    s.blob((-0.05, 0.02, 0.62), (0.5, 0.36, 0.13), P["snow"], subdivisions=1, jitter=0.15)
    s.blob((0.32, -0.08, 0.52), (0.24, 0.22, 0.08), P["snow"], subdivisions=1, jitter=0.15)
    s.build("Bush_Snow")
    r = common.Builder(803)
    for i, (x, y, z) in enumerate([(0.05, -0.3, 0.5), (-0.3, -0.25, 0.42), (0.35, -0.28, 0.36), (-0.1, -0.1, 0.7)]):
        r.blob((x, y, z), (0.06, 0.06, 0.06), P["berry"], subdivisions=1, jitter=0.05)
    r.build("BushBerries")


def wheat():
    stalks, ears, snow = common.Builder(811), common.Builder(812), common.Builder(813)
    spots = [(-0.12, -0.05, 0.72, -4), (0.1, 0.08, 0.7, 5), (0.02, -0.16, 0.78, 2), (-0.02, 0.14, 0.66, -6), (0.16, -0.08, 0.62, 8)]
    for x, y, h, tilt in spots:
        stalks.cone((x, y, 0), h, 0.025, 4, P["wheat_stalk"], top_radius=0.015, jitter=0.05)
        ears.blob((x + math.sin(math.radians(tilt)) * 0.1, y, h + 0.1), (0.05, 0.05, 0.13), P["wheat"], subdivisions=1, jitter=0.08)
    stalks.build("WheatStalks")
    ears.build("WheatEars")
    snow.blob((0, 0, 0.02), (0.3, 0.3, 0.06), P["snow"], subdivisions=1, jitter=0.2, flatten_bottom=0.0)
    snow.build("WheatStalks_Snow")


def fence():
    b = common.Builder(821)
    for x in (-0.95, 0.95):
        b.box((x, 0, 0.5), (0.14, 0.14, 1.0), P["plank_dark"], jitter=0.015, top_color=P["plank"])
        b.cone((x, 0, 1.0), 0.08, 0.1, 4, P["plank"])  # a pointed top
    for z in (0.35, 0.75):
        b.box((0, -0.05, z), (2.0, 0.06, 0.11), P["plank"], jitter=0.02, top_color=common.shade(P["plank"], 1.1))
    b.build("Fence")
    s = common.Builder(822)
    s.box((0, -0.05, 0.83), (1.94, 0.1, 0.05), P["snow"], jitter=0.01)
    for x in (-0.95, 0.95):
        s.blob((x, 0, 1.06), (0.08, 0.08, 0.04), P["snow"], subdivisions=1, jitter=0.1)
    common.drift(s, 0.1, -0.28, 2.4, 0.35)  # blown against its foot
    s.build("Fence_Snow")


def campfire():
    stones = common.Builder(831)
    for i in range(9):
        a = i * math.tau / 9 + 0.2
        r = 0.74
        shade = (P["rock"], P["rock_dark"], P["rock_light"])[i % 3]
        stones.blob((r * math.cos(a), r * math.sin(a), 0.1), (0.17, 0.14, 0.13), shade, subdivisions=1, jitter=0.18,
                    flatten_bottom=-0.08)
    stones.build("CampfireStones")
    logs = common.Builder(832)
    for i in range(4):
        a = i * math.tau / 4 + 0.4
        # Leaning in over the embers, tips together.
        m = Matrix.Translation((0.3 * math.cos(a), 0.3 * math.sin(a), 0.18)) @ Matrix.Rotation(a - math.pi / 2, 4, 'Z') \
            @ Matrix.Rotation(math.radians(-60), 4, 'X')
        logs.transformed(m, lambda b: b.cone((0, 0, -0.42), 0.84, 0.075, 6, P["bark"], top_radius=0.07, jitter=0.1,
                                             cap_color=P["wood_cut"]))
    logs.build("CampfireLogs")
    embers = common.Builder(833)
    embers.blob((0, 0, 0.06), (0.32, 0.32, 0.07), P["ember"], subdivisions=1, jitter=0.15, flatten_bottom=0.0,
                color_of=lambda mid: P["ember"] if mid.z > 0.02 else P["ash"])
    embers.build("CampfireEmbers")
    flame = common.Builder(834)
    flame.cone((0, 0, 0.1), 0.75, 0.22, 5, P["flame"], jitter=0.2, twist=0.4)
    flame.cone((0.06, 0.04, 0.1), 0.5, 0.14, 5, P["flame_core"], jitter=0.2)
    flame.build("CampfireFlame")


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
campfire()
items()
common.export("Props")
