#!/usr/bin/env python3
"""Writes the house: content/templates/House.json (the building with its rooms) and
content/templates/HouseScreens.json (its label parent, purchase panel and edge arrow).

The house is 11 x 8 units, its entrance on the south side (local -z), its feeding zone (the
"Door" object) beside the entrance. Three rooms:

    z = +4  +-----------+-----------+
            |  Room_2   |  Room_3   |     Room_2 opens at house level 2, Room_3 at level 3;
            |  (lvl 2)  |  (lvl 3)  |     doorways join every pair of rooms.
    z =  0  +----d------+-----d-----+
            |         Room_1        |     Room_1 opens at house level 1, through the door.
    z = -4  +----------D------------+

Every piece is laid where it belongs; the house's layout pass (run by `frostfire --prepare-level`)
then finds each piece's room by the room volumes, numbers the pieces and fills the record. The
game reads only the JSON; rerun this script by hand after changing the layout, then the levels'
(and `scripts/make_models.sh house` when the outer walls move: the house's shell is built from
OUTER_WALLS).
"""

import json
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
TEMPLATES = ROOT / "content" / "templates"

WALL_HEIGHT = 1.3
WALL_THICK = 0.25
DOOR_GAP = 1.6
GRADE_COLORS = ["#6E6A66", "#8C6A48", "#A8552F", "#D8B15A"]  # before purchase, Soft, Reward, Hard
MARKER = "#FFD24A"


def part(shape, name, pos, scale, color, rot=None, unlit=False):
    p = {"shape": shape, "name": name, "position": [round(v, 3) for v in pos],
         "scale": [round(v, 3) for v in scale], "color": color}
    if rot:
        p["rotation"] = rot
    if unlit:
        p["unlit"] = True
    return p


def mesh(node, color=None, unlit=False, file="Furniture", pos=None, yaw=0, snow=False):
    """A part drawing a node of a model file in content/models/ (built by scripts/make_models.sh);
    snow lying on it melts inside the campfires' warm circles."""
    p = {"shape": "Mesh", "name": node, "mesh": {"file": f"models/{file}.glb", "node": node}}
    if pos:
        p["position"] = [round(v, 3) for v in pos]
    if yaw:
        p["rotation"] = [0, yaw, 0]
    if color:
        p["color"] = color
    if unlit:
        p["unlit"] = True
    if snow:
        p["surface"] = "Snow"
    return p


def shell(node, **kw):
    """A part of the house's shell (content/models/House.glb)."""
    return mesh(node, file="House", **kw)


def model(parts, shadow=None, cast=True):
    m = {"type": "Model", "parts": parts}
    if shadow:
        m["shadowRadius"] = shadow
    if not cast:
        m["castShadow"] = False
    return m


def obj(name, pos=None, components=None, children=None, active=True, rot=None, oid=None):
    o = {"name": name}
    if oid:
        o["id"] = oid
    if not active:
        o["active"] = False
    if pos is not None:
        o["position"] = [round(v, 3) for v in pos]
    if rot:
        o["rotation"] = rot
    if components:
        o["components"] = components
    if children:
        o["children"] = children
    return o


def ref(path, component=None):
    r = {"ref": path}
    if component:
        r["component"] = component
    return r


# ---- walls -------------------------------------------------------------------------------------

# The outer walls: name, centre x and z, length, whether it runs along z, which end of its eave
# meets a corner (L or R, on the wall's local x as drawn), whether its outside faces its local +z
# (it is then drawn turned half round), and the local x of the window seen from outside (where the
# rooms' windows are, see ROOMS). The front stretches flank the 2-unit entrance, which the front
# left one carries. The model script scripts/models/house.py builds the outer walls from this table.
OUTER_WALLS = [
    ("FrontLeft", -3.25, -4.0, 4.5, False, "L", False, None),
    ("FrontRight", 3.25, -4.0, 4.5, False, "R", False, 3.0 - 3.25),
    ("LeftFront", -5.5, -2.0, 4.0, True, "R", False, None),
    ("LeftBack", -5.5, 2.0, 4.0, True, "L", False, None),
    ("RightFront", 5.5, -2.0, 4.0, True, "L", True, None),
    ("RightBack", 5.5, 2.0, 4.0, True, "R", True, None),
    ("BackLeft", -2.75, 4.0, 5.5, False, "R", True, -1.6 + 2.75),
    ("BackRight", 2.75, 4.0, 5.5, False, "L", True, 3.6 - 2.75),
]

# The walls between rooms, each with a doorway: name, centre x and z, length, whether it runs
# along z. Wall<length> of the model file is built for the turn it gets here.
INNER_WALLS = [
    ("Door_1_2", -2.75, 0.0, 5.5, False),
    ("Door_1_3", 2.75, 0.0, 5.5, False),
    ("Door_2_3", 0.0, 2.0, 4.0, True),
]


def wall(name, x, z, length, along_z, door, back=None):
    """A wall stretch centred at (x, z); its geometry runs along its local x. An outer wall (`back`
    given: whether its outside faces its local +z) is drawn with its stretch of the cut-away roof
    and what it carries, built by the model script from OUTER_WALLS."""
    path = f"House/Walls/{name}"
    key = f"{round(length * 10)}"
    closed, doorway = [], []
    for level in range(4):
        if back is None:
            parts = [shell(f"Wall{key}_{level}")]
        else:
            yaw = 180 if back else 0
            node = f"Outer_{name}_{level}"
            parts = [shell(node, yaw=yaw), shell(node + "_Snow", yaw=yaw, snow=True)]
            if name == "FrontLeft" and level >= 1:
                parts.append(shell(node + "_Light", unlit=True))  # the lamp by the door
        closed.append(obj(f"Closed_{level}", components=[model(parts, shadow=length / 2)], active=level == 0))
        if door:
            doorway.append(obj(f"Doorway_{level}", components=[model([shell(f"Doorway{key}_{level}")], shadow=length / 2)],
                               active=False))
    children = closed + doorway
    if door:
        side = (length - DOOR_GAP) / 2
        off = (length + DOOR_GAP) / 4
        children.append(obj("Posts", components=[
            {"type": "BoxCollider", "center": [-off, WALL_HEIGHT / 2, 0], "size": [side, WALL_HEIGHT, WALL_THICK]},
            {"type": "BoxCollider", "center": [off, WALL_HEIGHT / 2, 0], "size": [side, WALL_HEIGHT, WALL_THICK]}]))
        blocker = {"type": "BoxCollider", "center": [0, WALL_HEIGHT / 2, 0], "size": [DOOR_GAP, WALL_HEIGHT, WALL_THICK]}
    else:
        blocker = {"type": "BoxCollider", "center": [0, WALL_HEIGHT / 2, 0], "size": [length + WALL_THICK, WALL_HEIGHT, WALL_THICK]}
    children.append(obj("Blocker", components=[blocker]))
    component = {"type": "HouseWallComponent", "simpleCollider": ref(f"{path}/Blocker"),
                 "simpleModels": [ref(f"{path}/Closed_{i}") for i in range(4)]}
    if door:
        component["door"] = True
        component["doorsModels"] = [ref(f"{path}/Doorway_{i}") for i in range(4)]
    return obj(name, (x, 0, z), [component], children, rot=[0, 90, 0] if along_z else None)


def walls():
    half_x, half_z = 5.5, 4.0
    side = (half_x * 2 - 2.0) / 2  # the front wall on each side of the 2-unit entrance
    assert side == OUTER_WALLS[0][3], "the outer walls' table matches the footprint"
    return obj("Walls", children=[
        *[wall(name, x, z, length, along_z, False, back=back) for name, x, z, length, along_z, _, back, _ in OUTER_WALLS],
        # Between rooms: each lies in both rooms' volumes and becomes a doorway when both are open.
        *[wall(name, x, z, length, along_z, True) for name, x, z, length, along_z in INNER_WALLS],
    ])


# ---- room contents -----------------------------------------------------------------------------

def marker(path, w, d, y=1.3):
    return obj("Marker", components=[model([
        part("Box", "Outline", (0, 0.14, 0), (w, 0.02, d), MARKER + "66", unlit=True),
        part("Sphere", "Beacon", (0, y, 0), (0.3, 0.3, 0.3), MARKER, unlit=True),
        part("Cylinder", "Stem", (0, y - 0.4, 0), (0.06, 0.3, 0.06), MARKER, unlit=True)], cast=False)])


def bed(room, name, x, z, yaw=0):
    path = f"House/{room}/{name}"
    looks = [obj(f"Grade_{grade}", components=[model([mesh(f"Bed_{grade}")], shadow=1.0)], active=False)
             for grade in (1, 2, 3)]
    points = [obj("Point_1", (0, 0.6, 0.2)), obj("Point_2", (0.38, 0.6, 0.2))]
    return obj(name, (x, 0, z), [
        {"type": "BoxCollider", "isTrigger": True, "center": [0, 0.5, 0], "size": [1.3, 1.0, 2.2]},
        {"type": "BedComponent",
         "workersSpawnPoints": [ref(f"{path}/Point_1"), ref(f"{path}/Point_2")],
         "toucher": ref(f"{path}/Marker"),
         "models": [ref(f"{path}/Grade_{g}") for g in (1, 2, 3)],
         "icons": ["star", "star", "star"]},
    ], [marker(path, 1.3, 2.2)] + looks + points, rot=[0, yaw, 0] if yaw else None)


def furnishing_look(kind, grade):
    """The model file's piece of that kind and grade, with its lit glass or lamp."""
    node = {"recreation": "Recreation"}.get(kind, kind.capitalize()) + f"_{grade}"
    parts = [mesh(node)]
    if kind == "window":
        parts.append(mesh(node + "_Light", unlit=grade > 0))
    if kind == "bedside" and grade >= 1:
        parts.append(mesh(node + "_Light", unlit=True))
    return parts


NAMES = {"window": "WINDOW", "chair": "CHAIR", "table": "TABLE", "wardrobe": "WARDROBE", "bedside": "BEDSIDE",
         "recreation": "ARMCHAIR"}
SIZES = {"window": (1.3, 0.9), "chair": (0.9, 0.9), "table": (1.4, 1.1), "wardrobe": (1.4, 1.0),
         "bedside": (0.9, 0.9), "recreation": (1.7, 1.3)}


def furnishing(room, name, kind, number, x, z, yaw=0):
    path = f"House/{room}/Furniture/{name}"
    looks = []
    for grade in range(4):
        children = None
        if kind == "table" and grade == 3:
            children = [obj("Vase", (0.3, 0.76, 0.1), [{"type": "HouseDecorComponent"}, model([
                part("Cylinder", "Pot", (0, 0.12, 0), (0.14, 0.12, 0.14), "#3F6FB0"),
                part("Sphere", "Flowers", (0, 0.3, 0), (0.2, 0.16, 0.2), "#E86A8A")])])]
        looks.append(obj(f"Grade_{grade}", components=[model(furnishing_look(kind, grade), shadow=0.6)],
                         children=children, active=grade == 0))
    w, d = SIZES[kind]
    return obj(name, (x, 0, z), [
        {"type": "BoxCollider", "isTrigger": True, "center": [0, 0.5, 0], "size": [w, 1.0, d]},
        {"type": "HouseEnviromentComponent", "enviromentNumber": number, "Name": NAMES[kind], "enviromentType": kind,
         "toucher": ref(f"{path}/Marker"),
         "models": [ref(f"{path}/Grade_{g}") for g in range(4)],
         "icons": ["star", "star", "star"]},
    ], [marker(path, w, d, y=1.6 if kind == "wardrobe" else 1.2)] + looks, rot=[0, yaw, 0] if yaw else None)


def trash(name, x, z, size=1.0):
    path = f"House/{name}"
    lumps = [mesh("Trash")]
    return obj(name, (x, 0, z), [
        {"type": "BoxCollider", "isTrigger": True, "center": [0, 0.5, 0], "size": [size, 1.0, size]},
        {"type": "TrashComponent", "effect": ref(f"{path}/Dust", "ParticleEffect"),
         "destroyEffect": ref(f"{path}/Burst", "ParticleEffect")},
        model(lumps, shadow=0.6),
    ], [
        obj("Dust", (0, 0.5, 0), [{"type": "ParticleEffect", "playOnAwake": False, "duration": 0.15, "emissionRate": 60,
                                   "color": "#B8A890", "size": 0.25, "speed": 1.4, "lifetime": 0.5}]),
        obj("Burst", (0, 0.4, 0), [{"type": "ParticleEffect", "playOnAwake": False, "duration": 0.25, "emissionRate": 160,
                                    "color": "#9A8A70", "size": 0.4, "speed": 2.4, "lifetime": 0.8}]),
    ])


def dirt(name, x, z, yaw=0):
    return obj(name, (x, 0, z), [{"type": "HouseDirtComponent"}, model([shell("Dust", color="#FFFFFFB0", yaw=yaw)], cast=False)])


def ice(name, x, z, s=1.1, solid=False):
    """An ice block; only the one in the entrance blocks the way (the closed doorways hold the
    other rooms shut), so the blocks make no contacts with the heaps around them."""
    components = [{"type": "HouseIceComponent"}]
    if solid:
        components.append({"type": "BoxCollider", "center": [0, s / 2, 0], "size": [s, s, s]})
    return obj(name, (x, 0, z), components + [
        model([dict(mesh("Ice", "#FFFFFFD8"), scale=[round(s / 1.1, 3)] * 3)], shadow=s * 0.6),
    ])


# What each room holds, in local house coordinates. The heaps stand on the way in, so the room
# is cleaned before its furnishings can be reached.
ROOMS = [
    {
        "name": "Room_1", "config": "Room_1", "volume": ((-5.6, -4.1), (5.6, 0.1)),
        "beds": [(-4.55, -1.25), (4.55, -1.25)],
        "furniture": [("Window", "window", 1, 3.0, -3.82, 0), ("Table", "table", 1, 1.2, -1.5, 0),
                      ("Chair_1", "chair", 2, 0.3, -1.5, 90), ("Chair_2", "chair", 2, 2.1, -1.5, 270),
                      ("Bedside_1", "bedside", 2, -3.6, -0.45, 0), ("Bedside_2", "bedside", 2, 3.6, -0.45, 0),
                      ("Wardrobe", "wardrobe", 3, -1.0, -0.45, 180), ("Armchair", "recreation", 3, -2.6, -2.8, 0)],
        "trash": [(-2.4, -1.6), (0.0, -2.5), (2.6, -2.6)],
        "dirt": [(-1.2, -2.2), (1.8, -0.8), (-4.2, -3.2), (4.4, -3.1)],
        "ice": [(0.0, -3.3), (-3.4, -2.0), (2.4, -1.1), (4.4, -3.0), (-1.5, -0.9)],
    },
    {
        "name": "Room_2", "config": "Room_2", "volume": ((-5.6, -0.1), (0.1, 4.1)),
        "beds": [(-4.55, 2.7), (-3.05, 2.7)],
        "furniture": [("Window", "window", 1, -1.6, 3.82, 180), ("Table", "table", 1, -2.1, 1.1, 0),
                      ("Chair", "chair", 2, -1.2, 1.1, 270), ("Bedside", "bedside", 2, -2.1, 3.55, 0),
                      ("Wardrobe", "wardrobe", 3, -0.55, 3.0, 270), ("Armchair", "recreation", 3, -4.5, 0.9, 0)],
        "trash": [(-3.8, 1.0), (-1.0, 2.0), (-3.8, 2.9)],
        "dirt": [(-2.6, 2.2), (-4.6, 1.8), (-0.9, 0.8)],
        "ice": [(-2.75, 0.8), (-4.2, 2.2), (-1.2, 3.0), (-0.8, 1.9)],
    },
    {
        "name": "Room_3", "config": "Room_3", "volume": ((-0.1, -0.1), (5.6, 4.1)),
        "beds": [(1.35, 2.7), (2.85, 2.7), (4.55, 2.7)],
        "furniture": [("Window", "window", 1, 3.6, 3.82, 180), ("Table", "table", 1, 3.6, 1.0, 0),
                      ("Chair", "chair", 2, 2.7, 1.0, 90), ("Bedside", "bedside", 2, 2.1, 3.55, 0),
                      ("Wardrobe", "wardrobe", 3, 5.0, 1.0, 90), ("Armchair", "recreation", 3, 1.4, 0.9, 0)],
        "trash": [(1.2, 1.9), (3.8, 2.0), (4.8, 0.6)],
        "dirt": [(2.2, 1.6), (4.4, 2.4), (1.0, 0.6)],
        "ice": [(2.75, 0.8), (1.2, 2.2), (3.6, 2.8), (4.6, 1.6)],
    },
]


def room(index, plan):
    name = plan["name"]
    (x0, z0), (x1, z1) = plan["volume"]
    path = f"House/{name}"
    children = [
        obj("Furniture", children=[furnishing(name, *f) for f in plan["furniture"]]),
        obj("Ice", children=[ice(f"Ice_{i + 1}", x, z, solid=(index == 0 and i == 0))
                             for i, (x, z) in enumerate(plan["ice"])]),
    ]
    children += [bed(name, f"Bed_{i + 1}", x, z) for i, (x, z) in enumerate(plan["beds"])]
    children += [trash(f"{name}/Trash_{i + 1}", x, z) for i, (x, z) in enumerate(plan["trash"])]
    children += [dirt(f"Dirt_{i + 1}", x, z, yaw=(i * 70) % 360) for i, (x, z) in enumerate(plan["dirt"])]
    # Names of heaps were built with the room's path for their references; strip it back.
    for c in children:
        c["name"] = c["name"].split("/")[-1]
    return obj(name, components=[
        # The room's volume: the layout pass finds its pieces inside and switches it off.
        {"type": "BoxCollider", "isTrigger": True, "center": [(x0 + x1) / 2, 1.0, (z0 + z1) / 2],
         "size": [round(x1 - x0, 3), 2.0, round(z1 - z0, 3)]},
        {"type": "HouseRoomComponent", "number": index, "config": {"asset": f"config/{plan['config']}.json"},
         "enviromentsFolder": ref(f"{path}/Furniture"), "iceFolder": ref(f"{path}/Ice")},
    ], children=children)


def floors():
    """A floor per house level, with that level's decor (the chimney, lanterns, bunting)."""
    out = []
    for level in range(1, 5):
        parts = [shell(f"Floor_{level}"), shell(f"Decor_{level}"), shell(f"Decor_{level}_Snow", snow=True)]
        if level >= 2:
            parts.append(shell(f"Decor_{level}_Light", unlit=True))
        out.append(obj(f"Floor_{level}", components=[model(parts, cast=False)], active=False))
    return obj("Floors", children=out)


def house():
    return {
        "name": "House",
        "components": [
            # The house's own volume: a warm zone, and inside it the character leaves no prints.
            # NOTE: a slab at chest height, above every piece inside (walls, ice, heaps, items),
            # so that it meets the characters only and costs no contacts with the furniture.
            {"type": "BoxCollider", "isTrigger": True, "center": [0, 1.6, 0], "size": [11.0, 0.3, 8.0]},
            {"type": "HouseComponent", "campfireLevel": 2, "config": {"asset": "config/HouseConfig.json"},
             "toucher": ref("House/Door", "TriggerListenerComponent"),
             "floors": [ref(f"House/Floors/Floor_{i}") for i in range(1, 5)]},
            model([shell("Foundation")], cast=False),
        ],
        "children": [
            # Where hired workers appear, on the yard in front of the feeding zone.
            obj("WorkersSpawn", (-3.6, 0, -7.0), [
                {"type": "WorkersSpawnPointComponent", "marker": ref("House/WorkersSpawn/Marker")}],
                children=[obj("Marker", components=[model([
                    part("Cylinder", "Ring", (0, 0.02, 0), (0.9, 0.04, 0.9), "#E0B43C")], cast=False)])]),
            # The feeding zone stands beside the entrance, so walking in and out pays nothing.
            obj("Door", (-3.6, 0, -5.3), [
                {"type": "BoxCollider", "isTrigger": True, "center": [0, 1.0, 0], "size": [2.6, 2.0, 1.6]},
                {"type": "TriggerListenerComponent"},
                model([part("Box", "Post", (-1.2, 0.8, 0.3), (0.12, 1.6, 0.12), "#6B4A2F"),
                       part("Box", "Sign", (-1.2, 1.55, 0.3), (0.9, 0.45, 0.08), "#E0B43C"),
                       part("Box", "Mat", (0, 0.03, 0.2), (1.6, 0.03, 0.9), "#8C5A3A")], shadow=0.5),
            ]),
            floors(),
            walls(),
        ] + [room(i, plan) for i, plan in enumerate(ROOMS)] + way(),
    }


def way():
    """The way in, as named points for whoever walks it as a player does (the autoplay bot):
    the step in front of the entrance, the doorway's line, the hall just inside, the two front
    corners to walk round from beside or behind the house, and the corner of its footprint (the
    rooms' volumes together; the house is symmetric about both axes). Plain points, no parts."""
    half_x, half_z = ROOMS[0]["volume"][1][0], ROOMS[2]["volume"][1][1]
    return [
        obj("DoorStep", (0, 0, -5.4)),
        obj("Doorway", (0, 0, -3.9)),
        obj("Hall", (0, 0, -3.0)),
        obj("CornerLeft", (-7.0, 0, -6.5)),
        obj("CornerRight", (7.0, 0, -6.5)),
        obj("FootprintCorner", (half_x, 0, half_z)),
    ]


# ---- the house's screens on the canvas ---------------------------------------------------------

def rect(**kw):
    r = {"type": "RectTransform"}
    r.update(kw)
    return r


def grade_button(name, oid, x, color, icon_id, cost_id, caption, tint):
    return {
        "name": name, "id": oid,
        "components": [rect(anchorMin=[0.5, 0], anchorMax=[0.5, 0], pivot=[0.5, 0], anchoredPosition=[x, 40],
                            sizeDelta=[290, 330]),
                       {"type": "Image", "sprite": "rounded", "color": color}, {"type": "Button"}],
        "children": [
            {"name": "Icon", "id": icon_id, "components": [
                rect(anchorMin=[0.5, 1], anchorMax=[0.5, 1], pivot=[0.5, 1], anchoredPosition=[0, -20], sizeDelta=[130, 130]),
                {"type": "Image", "sprite": "star", "color": tint, "raycastTarget": False}]},
            {"name": "Grade", "components": [
                rect(anchorMin=[0.5, 1], anchorMax=[0.5, 1], pivot=[0.5, 1], anchoredPosition=[0, -155], sizeDelta=[270, 60]),
                {"type": "Text", "text": caption, "fontSize": 40, "alignment": "MiddleCenter"}]},
            {"name": "Cost", "id": cost_id, "components": [
                rect(anchorMin=[0.5, 0], anchorMax=[0.5, 0], pivot=[0.5, 0], anchoredPosition=[0, 20], sizeDelta=[270, 80]),
                {"type": "RichTextLabel", "text": "", "fontSize": 52, "alignment": "MiddleCenter"}]},
        ],
    }


def screens():
    return {
        "name": "HouseScreens",
        "components": [rect(anchorMin=[0, 0], anchorMax=[1, 1], sizeDelta=[0, 0])],
        "children": [
            {"name": "HouseLabels", "id": "houseLabels",
             "components": [{"type": "UiGroup", "group": "house-labels", "layer": "WorldLabel", "container": True},
                            rect(anchorMin=[0, 0], anchorMax=[1, 1], sizeDelta=[0, 0])]},
            {
                "name": "EnviromentUpgradeScreen",
                "components": [
                    {"type": "FitInSafeArea"},
                    {"type": "UiGroup", "group": "furnishing-panel", "layer": "Panel"},
                    rect(anchorMin=[0.5, 0], anchorMax=[0.5, 0], pivot=[0.5, 0], anchoredPosition=[0, 260],
                         sizeDelta=[1000, 560]),
                    {"type": "EnviromentUpgradeScreen",
                     "txt": ref("envTitle", "Text"),
                     "costText": ref("envCostSoft", "RichTextLabel"), "cost2Text": ref("envCostReward", "RichTextLabel"),
                     "cost3Text": ref("envCostHard", "RichTextLabel"),
                     "buttonSoft": ref("envSoft", "Button"), "buttonReward": ref("envReward", "Button"),
                     "buttonHard": ref("envHard", "Button"),
                     "icon1": ref("envIconSoft", "Image"), "icon2": ref("envIconReward", "Image"),
                     "icon3": ref("envIconHard", "Image"), "Exit": ref("envExit", "Button")},
                    {"type": "ScreenShade"},
                    {"type": "Image", "sprite": "rounded", "color": "#1E2A38EE"},
                ],
                "children": [
                    {"name": "Title", "id": "envTitle", "components": [
                        rect(anchorMin=[0.5, 1], anchorMax=[0.5, 1], pivot=[0.5, 1], anchoredPosition=[0, -30],
                             sizeDelta=[700, 110]),
                        {"type": "Text", "text": "BED", "fontSize": 72, "alignment": "MiddleCenter", "color": "#F5D78A"}]},
                    {"name": "Exit", "id": "envExit", "components": [
                        rect(anchorMin=[1, 1], anchorMax=[1, 1], pivot=[1, 1], anchoredPosition=[-24, -24], sizeDelta=[110, 110]),
                        {"type": "Image", "sprite": "circle", "color": "#C8323C"}, {"type": "Button"}],
                     "children": [{"name": "Cross", "components": [
                         rect(sizeDelta=[60, 60]), {"type": "Image", "sprite": "cross", "color": "#FFFFFF", "raycastTarget": False}]}]},
                    grade_button("Soft", "envSoft", -320, "#3A5A3A", "envIconSoft", "envCostSoft", "Simple", "#CD8A4A"),
                    grade_button("Reward", "envReward", 0, "#3A4A6A", "envIconReward", "envCostReward", "Fine", "#D0D6DE"),
                    grade_button("Hard", "envHard", 320, "#6A4A2A", "envIconHard", "envCostHard", "Grand", "#FFD24A"),
                ],
            },
            {
                "name": "HouseArrow", "id": "houseArrow",
                "components": [{"type": "UiGroup", "group": "house-pointer", "layer": "WorldLabel"},
                               rect(sizeDelta=[120, 120]),
                               {"type": "SideArrowScreen", "arrow": ref("houseArrowPivot"),
                                "image": ref("houseArrowPicture", "Image")}],
                "children": [
                    {"name": "Pivot", "id": "houseArrowPivot", "components": [rect(sizeDelta=[120, 120])], "children": [
                        {"name": "Picture", "id": "houseArrowPicture", "components": [
                            rect(sizeDelta=[110, 110]),
                            {"type": "Image", "sprite": "arrow", "color": "#7FD0FF", "raycastTarget": False}]}]},
                    {"name": "Icon", "components": [rect(sizeDelta=[60, 60]),
                                                     {"type": "Image", "sprite": "house", "raycastTarget": False}]},
                ],
            },
        ],
    }


def label():
    """The label over the feeding zone: the lines of what is missing, and under them (outside
    the lines' rectangle, which the game sizes) a bar of what is paid."""
    return {
        "name": "HouseScreen",
        "components": [
            rect(sizeDelta=[200, 50]),
            {"type": "Image", "sprite": "rounded", "color": "#2A3A1EB0", "raycastTarget": False},
            {"type": "HouseScreen", "rect": ref("HouseScreen", "RectTransform"),
             "cost": ref("HouseScreen/Cost", "RichTextLabel"), "bar": ref("HouseScreen/Bar"),
             "barFill": ref("HouseScreen/Bar/Fill", "Image")},
        ],
        "children": [
            {"name": "Cost", "components": [
                rect(anchorMin=[0, 0], anchorMax=[1, 1], sizeDelta=[-16, 0]),
                {"type": "RichTextLabel", "text": "", "fontSize": 40, "alignment": "MiddleCenter"}]},
            {"name": "Bar", "components": [
                rect(anchorMin=[0, 0], anchorMax=[1, 0], pivot=[0.5, 1], anchoredPosition=[0, -6], sizeDelta=[0, 18]),
                {"type": "Image", "sprite": "rounded", "color": "#1E2A38D0", "raycastTarget": False}],
             "children": [{"name": "Fill", "components": [
                 rect(anchorMin=[0, 0], anchorMax=[1, 1], sizeDelta=[-6, -6]),
                 {"type": "Image", "color": "#FFB347", "fillMethod": "Horizontal", "fillAmount": 0,
                  "raycastTarget": False}]}]},
        ],
    }


def main():
    for name, data in (("House", house()), ("HouseScreens", screens()), ("HouseScreen", label())):
        path = TEMPLATES / f"{name}.json"
        path.write_text(json.dumps(data, indent=1) + "\n")
        print(f"wrote {path.relative_to(ROOT)}")


if __name__ == "__main__":
    main()
