"""The character and the workers: one armature (hips, spine, head, arms, legs), rigid-skinned
body parts, the outfits of the four clothes levels as separate meshes ("Coat_N", "Boots_N",
"Bag_N", "Axe_N"; the game shows one of each), the workers' outfit pieces in white ("Kit_*",
coloured by the game), and the clips
the game's animator plays: Idle, Walk, Run, Strike (its first frame is the hit), Carry, Shiver,
Celebrate. Blender: Z up, facing -Y; the right side is +X."""
import math
import os
import sys

import bpy
from mathutils import Matrix, Quaternion, Vector

sys.path.insert(0, os.path.dirname(__file__))
import common  # noqa: E402
from common import PALETTE as P, hex_color as H  # noqa: E402

FPS = 30
BONES = {  # name: (head, tail, parent)
    "Hips": ((0, 0, 0.80), (0, 0, 0.95), None),
    "Spine": ((0, 0, 0.95), (0, 0, 1.45), "Hips"),
    "Head": ((0, 0, 1.45), (0, 0, 1.95), "Spine"),
    "Arm.L": ((-0.36, 0, 1.36), (-0.36, 0, 0.80), "Spine"),
    "Arm.R": ((0.36, 0, 1.36), (0.36, 0, 0.80), "Spine"),
    "Leg.L": ((-0.14, 0, 0.80), (-0.14, 0, 0.06), "Hips"),
    "Leg.R": ((0.14, 0, 0.80), (0.14, 0, 0.06), "Hips"),
}


def armature():
    data = bpy.data.armatures.new("Rig")
    rig = bpy.data.objects.new("Rig", data)
    bpy.context.scene.collection.objects.link(rig)
    bpy.context.view_layer.objects.active = rig
    bpy.ops.object.mode_set(mode='EDIT')
    for name, (head, tail, parent) in BONES.items():
        b = data.edit_bones.new(name)
        b.head, b.tail = head, tail
        b.roll = 0.0
        if parent:
            b.parent = data.edit_bones[parent]
    bpy.ops.object.mode_set(mode='OBJECT')
    return rig


def bind(obj, rig):
    obj.parent = rig
    mod = obj.modifiers.new("Rig", 'ARMATURE')
    mod.object = rig


def limb(b, x, top, bottom, radius, color, segments=6):
    b.cone((x, 0, bottom), top - bottom, radius * 0.9, segments, color, top_radius=radius, jitter=0.04)


def body(rig):
    b = common.Builder(101)
    skin, eye = P["skin"], P["dark"]
    b.group = "Head"
    b.blob((0, 0, 1.68), (0.23, 0.22, 0.24), skin, subdivisions=2, jitter=0.02)
    b.blob((-0.085, -0.2, 1.71), (0.03, 0.02, 0.035), eye, subdivisions=1, jitter=0.0)
    b.blob((0.085, -0.2, 1.71), (0.03, 0.02, 0.035), eye, subdivisions=1, jitter=0.0)
    b.blob((0, -0.23, 1.64), (0.035, 0.04, 0.035), H("#E39A84"), subdivisions=1, jitter=0.0)
    b.cone((0, 0.01, 1.76), 0.24, 0.25, 8, H("#C8323C"), top_radius=0.12, jitter=0.03, cap_color=H("#A82A32"))
    b.blob((0, 0.02, 2.02), (0.07, 0.07, 0.07), P["snow"], subdivisions=1, jitter=0.05)
    for side, bone in ((-1, "Leg.L"), (1, "Leg.R")):
        b.group = bone
        limb(b, side * 0.14, 0.86, 0.12, 0.11, H("#3B4A5C"))
    obj = b.build("Body", smooth=False)
    bind(obj, rig)


def coat(rig, level, main, sleeve, extra=None):
    b = common.Builder(200 + level)
    b.group = "Spine"
    b.cone((0, 0, 0.74), 0.72, 0.31, 8, main, top_radius=0.24, jitter=0.03, cap_color=common.shade(main, 0.8))
    if extra == "scarf":
        b.cone((0, 0, 1.38), 0.12, 0.26, 8, H("#E0B43C"), top_radius=0.24, jitter=0.04)
        b.box((0.12, -0.22, 1.26), (0.1, 0.05, 0.24), H("#E0B43C"))
    elif extra == "collar":
        b.cone((0, 0, 1.36), 0.14, 0.3, 8, H("#EDE6D8"), top_radius=0.26, jitter=0.06)
    elif extra == "hood":
        b.group = "Head"
        b.blob((0, 0.05, 1.72), (0.29, 0.29, 0.29), main, subdivisions=1, jitter=0.04)
        b.group = "Spine"
        b.cone((0, 0, 0.84), 0.08, 0.32, 8, H("#B08A5A"), top_radius=0.31)
    for side, bone in ((-1, "Arm.L"), (1, "Arm.R")):
        b.group = bone
        limb(b, side * 0.36, 1.40, 0.86, 0.095, sleeve)
        b.blob((side * 0.36, 0, 0.8), (0.09, 0.09, 0.09), H("#5A4636"), subdivisions=1, jitter=0.05)
    bind(b.build("Coat_%d" % level, smooth=False), rig)


def boots(rig, level, color, cuff=None):
    b = common.Builder(300 + level)
    for side, bone in ((-1, "Leg.L"), (1, "Leg.R")):
        b.group = bone
        b.box((side * 0.14, -0.04, 0.09), (0.22, 0.32, 0.18), color, jitter=0.01)
        if cuff:
            b.cone((side * 0.14, 0, 0.17), 0.09, 0.13, 7, cuff, top_radius=0.13)
    bind(b.build("Boots_%d" % level, smooth=False), rig)


def bag(rig, level, color, size, roll=False):
    b = common.Builder(400 + level)
    b.group = "Spine"
    w, h, d = size
    y = 0.22 + d / 2
    b.box((0, y, 1.1), (w, d, h), color, jitter=0.01, top_color=H("#4A3A2A"))
    if roll:
        b.cone((-0.3, y, 1.1 + h / 2 + 0.08), 0.6, 0.08, 7, H("#B89A6A"), top_radius=0.08)
    obj = b.build("Bag_%d" % level, smooth=False)
    if roll:  # the roll lies across the top
        for v in obj.data.vertices:
            pass
    bind(obj, rig)


def axe(rig, level, handle, blade, blade_h):
    b = common.Builder(500 + level)
    b.group = "Arm.R"
    # The handle runs forward from the mitten; the blade stands up at its end.
    b.box((0.36, -0.3, 0.8), (0.06, 0.62, 0.06), handle)
    b.box((0.36, -0.56, 0.86), (0.05, 0.17, blade_h), blade, top_color=common.shade(blade, 1.15))
    bind(b.build("Axe_%d" % level, smooth=False), rig)


def kit(rig):
    """The workers' outfit pieces in white ("Kit_<Piece>"): the game colours each worker's pieces
    afresh, so one mesh serves every colour."""
    white, shade = (1, 1, 1), (0.86, 0.86, 0.86)

    def piece(name, seed, make):
        b = common.Builder(seed)
        make(b)
        bind(b.build("Kit_" + name), rig)

    def pairs(b, bone_x, make):
        for side, bone in ((-1, bone_x + ".L"), (1, bone_x + ".R")):
            b.group = bone
            make(b, side)

    piece("Legs", 700, lambda b: pairs(b, "Leg", lambda b, s: limb(b, s * 0.14, 0.86, 0.12, 0.11, white)))
    piece("Boots", 701, lambda b: pairs(b, "Leg", lambda b, s: b.box((s * 0.14, -0.04, 0.09), (0.22, 0.32, 0.18), white,
                                                                    jitter=0.01, top_color=shade)))

    def torso(b):
        b.group = "Spine"
        b.cone((0, 0, 0.74), 0.72, 0.31, 8, white, top_radius=0.24, jitter=0.03, cap_color=shade)
        b.cone((0, 0, 0.84), 0.07, 0.32, 8, shade, top_radius=0.315)  # a seam at the hem
    piece("Torso", 702, torso)
    piece("Sleeves", 703, lambda b: pairs(b, "Arm", lambda b, s: limb(b, s * 0.36, 1.40, 0.86, 0.095, white)))
    piece("Mittens", 704, lambda b: pairs(b, "Arm", lambda b, s: b.blob((s * 0.36, 0, 0.8), (0.09, 0.09, 0.09), white,
                                                                       subdivisions=1, jitter=0.05)))

    def head(b):
        b.group = "Head"
        b.blob((0, 0, 1.68), (0.23, 0.22, 0.24), white, subdivisions=2, jitter=0.02)
    piece("Head", 705, head)

    def eyes(b):
        b.group = "Head"
        for s in (-1, 1):
            b.blob((s * 0.085, -0.2, 1.71), (0.03, 0.02, 0.035), white, subdivisions=1, jitter=0.0)
    piece("Eyes", 706, eyes)

    def hat(b):
        b.group = "Head"
        b.cone((0, 0.01, 1.76), 0.22, 0.25, 8, white, top_radius=0.13, jitter=0.03, cap_color=shade)
    piece("Hat", 707, hat)

    def bobble(b):
        b.group = "Head"
        b.blob((0, 0.02, 2.0), (0.07, 0.07, 0.07), white, subdivisions=1, jitter=0.05)
    piece("Bobble", 708, bobble)

    def handle(b):
        b.group = "Arm.R"
        b.box((0.36, -0.3, 0.8), (0.06, 0.62, 0.06), white)
    piece("Handle", 709, handle)

    def blade(b):
        b.group = "Arm.R"
        b.box((0.36, -0.56, 0.85), (0.05, 0.17, 0.22), white, top_color=(1.1, 1.1, 1.1))
    piece("Blade", 710, blade)


# ---- clips ----------------------------------------------------------------------------------

def forward(degrees):
    """A turn about the armature's X axis that swings a hanging limb forward (-Y)."""
    return Quaternion((1, 0, 0), math.radians(-degrees))


def lean(degrees):
    """A turn about the armature's X axis that bends an upright bone (spine, head) forward (-Y)."""
    return Quaternion((1, 0, 0), math.radians(degrees))


def about(axis, degrees):
    return Quaternion(axis, math.radians(degrees))


def clip(rig, name, length, keys):
    """keys: {bone: [(time, armature-space rotation, optional hip lift)]}; one NLA strip each."""
    action = bpy.data.actions.new(name)
    rig.animation_data_create()
    rig.animation_data.action = action
    for bone_name in BONES:
        pb = rig.pose.bones[bone_name]
        rest = rig.data.bones[bone_name].matrix_local.to_quaternion()
        entries = keys.get(bone_name, None)
        if entries is None:
            continue
        for entry in entries:
            t, rotation = entry[0], entry[1]
            pb.rotation_mode = 'QUATERNION'
            pb.rotation_quaternion = rest.inverted() @ rotation @ rest
            frame = round(t * FPS)
            pb.keyframe_insert("rotation_quaternion", frame=frame)
            if len(entry) > 2:
                pb.location = rest.inverted() @ Vector((0, 0, entry[2]))
                pb.keyframe_insert("location", frame=frame)
    for fc in action.fcurves:
        for kp in fc.keyframe_points:
            kp.interpolation = 'LINEAR'
    track = rig.animation_data.nla_tracks.new()
    track.name = name
    track.strips.new(name, 0, action)
    rig.animation_data.action = None
    for pb in rig.pose.bones:
        pb.rotation_quaternion = (1, 0, 0, 0)
        pb.location = (0, 0, 0)


def clips(rig):
    I = Quaternion()
    # Idle: breathing, arms hanging slightly out.
    clip(rig, "Idle", 2.0, {
        "Hips": [(0, I, 0.0), (1.0, I, -0.01), (2.0, I, 0.0)],
        "Spine": [(0, lean(1)), (1.0, lean(3)), (2.0, lean(1))],
        "Head": [(0, I), (1.0, lean(-2)), (2.0, I)],
        "Arm.L": [(0, about((0, 1, 0), -4)), (1.0, about((0, 1, 0), -6)), (2.0, about((0, 1, 0), -4))],
        "Arm.R": [(0, about((0, 1, 0), 4)), (1.0, about((0, 1, 0), 6)), (2.0, about((0, 1, 0), 4))],
        "Leg.L": [(0, I), (2.0, I)],
        "Leg.R": [(0, I), (2.0, I)],
    })

    def gait(name, length, leg, arm, bend, bob):
        q = length / 4
        return clip(rig, name, length, {
            "Hips": [(0, I, 0), (q, I, bob), (2 * q, I, 0), (3 * q, I, bob), (length, I, 0)],
            "Spine": [(0, lean(bend)), (length, lean(bend))],
            "Head": [(0, lean(-bend * 0.6)), (length, lean(-bend * 0.6))],
            "Leg.L": [(0, forward(leg)), (2 * q, forward(-leg)), (length, forward(leg))],
            "Leg.R": [(0, forward(-leg)), (2 * q, forward(leg)), (length, forward(-leg))],
            "Arm.L": [(0, forward(-arm)), (2 * q, forward(arm)), (length, forward(-arm))],
            "Arm.R": [(0, forward(arm)), (2 * q, forward(-arm)), (length, forward(arm))],
        })

    gait("Walk", 0.9, 30, 22, 3, 0.04)
    gait("Run", 0.6, 50, 48, 12, 0.08)
    # Strike: the blow first (the blade at the bottom of its swing, out in front in the target),
    # the rebound, then up over the shoulder where it waits for the next blow (the harvester
    # strikes once a second).
    clip(rig, "Strike", 1.0, {
        "Spine": [(0, lean(18)), (0.15, lean(14)), (0.55, lean(-8)), (1.0, lean(-8))],
        "Arm.R": [(0, forward(45)), (0.15, forward(60)), (0.55, forward(165)), (1.0, forward(170))],
        "Arm.L": [(0, forward(35)), (0.15, forward(45)), (0.55, forward(120)), (1.0, forward(125))],
    })
    # Carry: stooped under a full bag, hands up at the straps.
    clip(rig, "Carry", 1.0, {
        "Spine": [(0, lean(14)), (0.5, lean(16)), (1.0, lean(14))],
        "Arm.L": [(0, forward(35) @ about((0, 1, 0), -10)), (1.0, forward(35) @ about((0, 1, 0), -10))],
        "Arm.R": [(0, forward(35) @ about((0, 1, 0), 10)), (1.0, forward(35) @ about((0, 1, 0), 10))],
    })
    # Shiver: arms hugging the chest, a fast tremble.
    hug_l, hug_r = forward(40) @ about((0, 0, 1), -35), forward(40) @ about((0, 0, 1), 35)
    clip(rig, "Shiver", 0.4, {
        "Spine": [(0, about((0, 1, 0), 4) @ lean(10)), (0.1, about((0, 1, 0), -4) @ lean(10)),
                  (0.2, about((0, 1, 0), 4) @ lean(10)), (0.3, about((0, 1, 0), -4) @ lean(10)),
                  (0.4, about((0, 1, 0), 4) @ lean(10))],
        "Head": [(0, lean(12)), (0.2, lean(10)), (0.4, lean(12))],
        "Arm.L": [(0, hug_l), (0.4, hug_l)],
        "Arm.R": [(0, hug_r), (0.4, hug_r)],
    })
    up_l, up_r = forward(165) @ about((0, 1, 0), -20), forward(165) @ about((0, 1, 0), 20)
    clip(rig, "Celebrate", 1.2, {
        "Hips": [(0, I, 0), (0.3, I, 0.25), (0.55, I, 0), (0.85, I, 0.2), (1.2, I, 0)],
        "Arm.L": [(0, I), (0.25, up_l), (0.95, up_l), (1.2, I)],
        "Arm.R": [(0, I), (0.25, up_r), (0.95, up_r), (1.2, I)],
        "Leg.L": [(0, I), (0.3, forward(-15)), (0.55, I), (0.85, forward(-12)), (1.2, I)],
        "Leg.R": [(0, I), (0.3, forward(15)), (0.55, I), (0.85, forward(12)), (1.2, I)],
    })


common.reset()
bpy.context.scene.render.fps = FPS
rig = armature()
body(rig)
for level, (main, sleeve, extra) in enumerate([("#7C8794", "#66707C", None), ("#3C6FB0", "#2F5C94", "scarf"),
                                                ("#C0392B", "#A23024", "collar"), ("#E9E4DA", "#D6CFC2", "hood")]):
    coat(rig, level, H(main), H(sleeve), extra)
for level, (color, cuff) in enumerate([("#4A3A2A", None), ("#2E2E2E", "#E8E2D6"), ("#7A2E2E", "#E8E2D6"),
                                       ("#2E5A7A", "#E8E2D6")]):
    boots(rig, level, H(color), cuff and H(cuff))
for level, (color, size, roll) in enumerate([("#8A6A48", (0.36, 0.18, 0.4), False), ("#6E7F3A", (0.44, 0.22, 0.5), False),
                                             ("#3D5A80", (0.5, 0.28, 0.6), True), ("#7A3B69", (0.56, 0.32, 0.72), True)]):
    bag(rig, level, H(color), size, roll)
for level, (handle, blade, h) in enumerate([("#7A5636", "#8A8F96", 0.24), ("#6B4A2F", "#B0B6BE", 0.27),
                                            ("#4A3A2A", "#5E7C9A", 0.3), ("#3A2A1E", "#E0B43C", 0.33)]):
    axe(rig, level, H(handle), H(blade), h)
kit(rig)
clips(rig)
common.export("Character")
