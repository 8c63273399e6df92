"""Shared helpers of the model scripts: a clean scene, low-poly shapes built from parameters
(slightly irregular from a seeded random source, flat or soft shaded), colours per face corner
from the palette, what no view shows left out, and the deterministic .glb export.

Blender's coordinates: Z up, a model faces -Y. The exporter turns them into glTF's Y up, +Z
forward; the game reads glTF's numbers as they are, so +X in Blender is a character's right
side in the game.
"""
import math
import os
import random
import sys

import bmesh
import bpy
from mathutils import Vector

# The game's palette: soft, slightly desaturated winter colours.
PALETTE = {
    "snow": (0.95, 0.97, 1.0),
    "snow_shade": (0.84, 0.89, 0.96),
    "pine": (0.13, 0.33, 0.24),
    "pine_light": (0.18, 0.42, 0.29),
    "pine_dark": (0.10, 0.26, 0.20),
    "bark": (0.37, 0.25, 0.15),
    "bark_dark": (0.27, 0.18, 0.11),
    "wood_cut": (0.80, 0.64, 0.42),
    "rock": (0.42, 0.45, 0.50),
    "rock_dark": (0.31, 0.34, 0.40),
    "rock_light": (0.53, 0.56, 0.61),
    "wheat": (0.90, 0.74, 0.36),
    "wheat_stalk": (0.72, 0.60, 0.30),
    "bush": (0.22, 0.40, 0.26),
    "berry": (0.75, 0.16, 0.20),
    "bread": (0.80, 0.52, 0.25),
    "bread_top": (0.66, 0.38, 0.16),
    "gold": (0.95, 0.76, 0.25),
    "gold_dark": (0.78, 0.56, 0.14),
    "ember": (1.0, 0.45, 0.12),
    "flame": (1.0, 0.70, 0.20),
    "flame_core": (1.0, 0.92, 0.55),
    "ash": (0.22, 0.20, 0.20),
    "skin": (0.95, 0.78, 0.65),
    "dark": (0.16, 0.16, 0.17),
    "plank": (0.58, 0.42, 0.26),
    "plank_dark": (0.45, 0.32, 0.20),
}


# The game's camera never turns: it looks along the game's +z, pitched 48 degrees down, with a
# vertical field of 60 degrees on screens up to twice as wide as tall.
CAMERA_PITCH, CAMERA_HALF_FIELD, CAMERA_WIDEST = math.radians(48), math.radians(30), 2.0


def _camera_rays(yaw):
    """Directions from the camera across its whole view, in the game's axes of a model turned by
    `yaw` degrees about the up axis (as the layout turns it)."""
    tv = math.tan(CAMERA_HALF_FIELD)
    th = tv * CAMERA_WIDEST
    cp, sp = math.cos(CAMERA_PITCH), math.sin(CAMERA_PITCH)
    t = math.radians(yaw)
    rays = []
    for i in range(9):
        for j in range(9):
            a, b = th * (i / 4 - 1), tv * (j / 4 - 1)
            x, y, z = a, b * cp - sp, b * sp + cp
            rays.append(Vector((x * math.cos(t) - z * math.sin(t), y, x * math.sin(t) + z * math.cos(t))).normalized())
    return rays


def out_path(name):
    """The .glb path in content/models/ (the folder is given after "--" on Blender's command line)."""
    argv = sys.argv[sys.argv.index("--") + 1:] if "--" in sys.argv else []
    folder = argv[0] if argv else os.path.join(os.path.dirname(__file__), "..", "..", "content", "models")
    os.makedirs(folder, exist_ok=True)
    return os.path.join(folder, name + ".glb")


def reset():
    bpy.ops.wm.read_factory_settings(use_empty=True)


class Builder:
    """Collects faces of one mesh, each with a colour, then makes a Blender object of them."""

    def __init__(self, seed):
        self.bm = bmesh.new()
        # Colours and vertex groups as face attributes (indices into these lists), so that they
        # carry over to the faces that merging and splitting make.
        self.palette = []
        self.group_names = [None]
        self.color_layer = self.bm.faces.layers.int.new("color")
        self.group_layer = self.bm.faces.layers.int.new("group")
        # Which solid (box, cone, blob...) a face belongs to: a closed solid hides what lies inside it.
        self.part_layer = self.bm.faces.layers.int.new("part")
        self.smooth_layer = self.bm.faces.layers.int.new("smooth")
        self.part = 0
        self.group = None  # the vertex group (the bone that moves it) of the faces made from now on
        self.rng = random.Random(seed)

    def color_of_face(self, f):
        return self.palette[f[self.color_layer]] if self.palette else (1, 1, 1)

    def transformed(self, matrix, make):
        """Runs make(self), then moves what it made by `matrix` (a mathutils Matrix)."""
        before = set(self.bm.verts)
        make(self)
        for v in self.bm.verts:
            if v not in before:
                v.co = matrix @ v.co

    def jitter(self, amount):
        return Vector((self.rng.uniform(-amount, amount), self.rng.uniform(-amount, amount),
                       self.rng.uniform(-amount, amount)))

    def _face(self, verts, color):
        f = self.bm.faces.new(verts)
        color = tuple(color)
        if color not in self.palette:
            self.palette.append(color)
        f[self.color_layer] = self.palette.index(color)
        if self.group not in self.group_names:
            self.group_names.append(self.group)
        f[self.group_layer] = self.group_names.index(self.group)
        f[self.part_layer] = self.part
        return f

    def new_part(self):
        """The faces made from now on are one more solid."""
        self.part += 1

    def ring_solid(self, rings, color, cap_bottom=True, cap_top=True, cap_top_color=None, cap_bottom_color=None):
        """A closed solid from stacked rings of points (each a list of (x, y, z) of equal length)."""
        self.new_part()
        vrings = [[self.bm.verts.new(p) for p in ring] for ring in rings]
        n = len(rings[0])
        for a, b in zip(vrings, vrings[1:]):
            for i in range(n):
                j = (i + 1) % n
                c = color(a, i) if callable(color) else color
                self._face([a[i], a[j], b[j], b[i]], c)
        if cap_bottom:
            self._face(list(reversed(vrings[0])), cap_bottom_color or (color if not callable(color) else color(vrings[0], 0)))
        if cap_top:
            self._face(vrings[-1], cap_top_color or (color if not callable(color) else color(vrings[-1], 0)))
        return vrings

    def cone(self, base, height, radius, segments, color, top_radius=0.0, jitter=0.0, twist=0.0, cap_color=None):
        """A (truncated) cone standing on `base`, radius outward; a pointed tip when top_radius is 0."""
        self.new_part()
        bx, by, bz = base
        offset = self.rng.uniform(0, math.tau)
        bottom, top = [], []
        for i in range(segments):
            a = offset + i * math.tau / segments
            r = radius * (1.0 + self.rng.uniform(-jitter, jitter))
            bottom.append((bx + r * math.cos(a), by + r * math.sin(a), bz + self.rng.uniform(-jitter, jitter) * radius * 0.3))
            if top_radius > 0:
                rt = top_radius * (1.0 + self.rng.uniform(-jitter, jitter))
                top.append((bx + rt * math.cos(a + twist), by + rt * math.sin(a + twist), bz + height))
        vb = [self.bm.verts.new(p) for p in bottom]
        self._face(list(reversed(vb)), cap_color or color)
        if top_radius > 0:
            vt = [self.bm.verts.new(p) for p in top]
            for i in range(segments):
                j = (i + 1) % segments
                self._face([vb[i], vb[j], vt[j], vt[i]], color)
            self._face(vt, color)
        else:
            tip = self.bm.verts.new((bx + self.rng.uniform(-jitter, jitter) * radius * 0.3,
                                     by + self.rng.uniform(-jitter, jitter) * radius * 0.3, bz + height))
            for i in range(segments):
                j = (i + 1) % segments
                self._face([vb[i], vb[j], tip], color)

    def cylinder(self, base, height, radius, segments, color, jitter=0.0, cap_color=None, axis="Z"):
        self.cone(base, height, radius, segments, color, top_radius=radius, jitter=jitter, cap_color=cap_color)
        if axis != "Z":
            raise ValueError("only upright cylinders here: rotate the object instead")

    def box(self, centre, size, color, jitter=0.0, top_color=None):
        self.new_part()
        cx, cy, cz = centre
        sx, sy, sz = (s / 2 for s in size)
        pts = [(cx + dx * sx, cy + dy * sy, cz + dz * sz) for dz in (-1, 1) for dy in (-1, 1) for dx in (-1, 1)]
        v = [self.bm.verts.new(Vector(p) + self.jitter(jitter)) for p in pts]
        t = top_color or color
        for idx, c in (((0, 2, 3, 1), color), ((4, 5, 7, 6), t), ((0, 1, 5, 4), color), ((2, 6, 7, 3), color),
                       ((0, 4, 6, 2), color), ((1, 3, 7, 5), color)):
            self._face([v[i] for i in idx], c)

    def blob(self, centre, radii, color, subdivisions=1, jitter=0.1, flatten_bottom=None, color_of=None):
        """An irregular icosphere (rocks, bushes, snow heaps). One of a single colour that is
        smaller than a fist (a knob, a berry, a lamp's glow) or subdivided to be round (a head)
        is shaded smooth: its faces share their corners, a fifth of the vertices of flat faces."""
        self.new_part()
        bead = color_of is None and (max(radii) <= 0.1 or subdivisions >= 2)
        tmp = bmesh.new()
        bmesh.ops.create_icosphere(tmp, subdivisions=subdivisions, radius=1.0)
        mapping = {}
        for v in tmp.verts:
            p = Vector((v.co.x * radii[0], v.co.y * radii[1], v.co.z * radii[2]))
            p += Vector((self.rng.uniform(-jitter, jitter) * radii[0], self.rng.uniform(-jitter, jitter) * radii[1],
                         self.rng.uniform(-jitter, jitter) * radii[2]))
            if flatten_bottom is not None and p.z < flatten_bottom:
                p.z = flatten_bottom
            mapping[v] = self.bm.verts.new(Vector(centre) + p)
        for f in tmp.faces:
            verts = [mapping[v] for v in f.verts]
            mid = sum((v.co for v in verts), Vector()) / len(verts) - Vector(centre)
            f = self._face(verts, color_of(mid) if color_of else color)
            f[self.smooth_layer] = 1 if bead else 0
        tmp.free()

    def _drop_faces_inside_solids(self):
        """Faces that lie inside another closed solid of the mesh (moved by the same bone), or on its
        surface looking into it: a board's end in the post it meets, the core behind the
        clapboards, a log's end in the next wall. A face half covered stays."""
        eps, probe = 1e-4, 2e-3
        self.bm.normal_update()
        parts = {}
        for f in self.bm.faces:
            parts.setdefault(f[self.part_layer], []).append(f)
        solids = []
        for key, faces in parts.items():
            own = set(faces)
            if any(sum(1 for g in e.link_faces if g in own) != 2 for f in faces for e in f.edges):
                continue  # open: hides nothing
            planes = [(f.normal.copy(), f.normal.dot(f.verts[0].co)) for f in faces if f.normal.length > 0.5]
            points = [v.co for f in faces for v in f.verts]
            low = Vector((min(p.x for p in points), min(p.y for p in points), min(p.z for p in points)))
            high = Vector((max(p.x for p in points), max(p.y for p in points), max(p.z for p in points)))
            solids.append((key, faces[0][self.group_layer], planes, low, high))

        def inside(point, planes, margin):
            return all(n.dot(point) - d <= margin for n, d in planes)

        hidden = []
        for f in self.bm.faces:
            if f.normal.length < 0.5:
                continue
            corners = [v.co for v in f.verts]
            centre = f.calc_center_median() + f.normal * probe
            for key, group, planes, low, high in solids:
                if key == f[self.part_layer] or group != f[self.group_layer]:
                    continue
                if any(c[i] < low[i] - eps or c[i] > high[i] + eps for c in corners for i in range(3)):
                    continue
                if inside(centre, planes, -eps) and all(inside(c, planes, eps) for c in corners):
                    hidden.append(f)
                    break
        if hidden:
            bmesh.ops.delete(self.bm, geom=hidden, context='FACES_ONLY')
            bmesh.ops.delete(self.bm, geom=[v for v in self.bm.verts if not v.link_faces], context='VERTS')

    def _drop_inner_faces(self):
        """Faces on the same corners as another one: two parts built against each other (the caps
        between the sections of a long piece, a box's side on its neighbour's) hide both, and a
        copy of a face adds nothing."""
        self.bm.verts.index_update()
        self.bm.normal_update()
        by_corners = {}
        for f in self.bm.faces:
            by_corners.setdefault(frozenset(v.index for v in f.verts), []).append(f)
        hidden = []
        for faces in by_corners.values():
            if len(faces) < 2:
                continue
            facing = faces[0].normal
            if all(f.normal.dot(facing) > 0.99 for f in faces):
                hidden.extend(faces[1:])  # copies: keep one
            else:
                hidden.extend(faces)      # back to back: neither shows
        if hidden:
            bmesh.ops.delete(self.bm, geom=hidden, context='FACES_ONLY')
            bmesh.ops.delete(self.bm, geom=[v for v in self.bm.verts if not v.link_faces], context='VERTS')

    def _merge_flat_faces(self):
        """Neighbouring faces in one plane, of one colour and moved by one bone, become one face,
        and a corner on a straight edge goes: flat shading looks the same with fewer vertices."""
        keys = {}
        for f in self.bm.faces:
            f.material_index = keys.setdefault((f[self.color_layer], f[self.group_layer]), len(keys))
        bmesh.ops.dissolve_limit(self.bm, angle_limit=math.radians(0.5), use_dissolve_boundaries=False,
                                 verts=list(self.bm.verts), edges=list(self.bm.edges), delimit={'MATERIAL'})
        for f in self.bm.faces:
            f.material_index = 0

    def build(self, name, smooth=False, seen_from_above=False, camera_yaw=None):
        """The Blender object of the collected faces, its colours in the "Col" attribute. A piece
        `seen_from_above` (the game's camera always looks down on it) loses the faces that look
        down, which no view shows. A piece the layout always turns by `camera_yaw` degrees (never
        by chance) loses every face that looks away from the whole of the camera's view."""
        bmesh.ops.remove_doubles(self.bm, verts=self.bm.verts, dist=1e-5)
        self._drop_faces_inside_solids()
        if seen_from_above or camera_yaw is not None:
            self.bm.normal_update()
            hidden = [f for f in self.bm.faces if f.normal.z < -0.5]
            if camera_yaw is not None:
                rays = _camera_rays(camera_yaw)
                # Blender's (x, y, z) is the game's (x, -z, y).
                hidden = [f for f in self.bm.faces
                          if min(Vector((f.normal.x, f.normal.z, -f.normal.y)).dot(r) for r in rays) > 0.03]
            bmesh.ops.delete(self.bm, geom=hidden, context='FACES_ONLY')
            bmesh.ops.delete(self.bm, geom=[v for v in self.bm.verts if not v.link_faces], context='VERTS')
        self._drop_inner_faces()
        self._merge_flat_faces()
        # Colours per vertex: Blender 3.4's exporter writes face-corner colours by vertex number,
        # so faces of different colours get vertices of their own along the edges they share.
        seams = [e for e in self.bm.edges if len({f[self.color_layer] for f in e.link_faces}) > 1]
        if seams:
            bmesh.ops.split_edges(self.bm, edges=seams)
        mesh = bpy.data.meshes.new(name)
        smooth_faces = [bool(f[self.smooth_layer]) for f in self.bm.faces]
        vertex_colors = [self.color_of_face(v.link_faces[0]) if v.link_faces else (1, 1, 1) for v in self.bm.verts]
        vertex_groups = {}
        self.bm.verts.index_update()
        for f in self.bm.faces:
            g = self.group_names[f[self.group_layer]]
            if g:
                for v in f.verts:
                    vertex_groups.setdefault(g, set()).add(v.index)
        self.bm.to_mesh(mesh)
        self.bm.free()
        attr = mesh.color_attributes.new("Col", 'BYTE_COLOR', 'POINT')
        for i, rgb in enumerate(vertex_colors):
            attr.data[i].color = (rgb[0], rgb[1], rgb[2], 1.0)
        for poly, bead in zip(mesh.polygons, smooth_faces):
            poly.use_smooth = smooth or bead
        obj = bpy.data.objects.new(name, mesh)
        bpy.context.scene.collection.objects.link(obj)
        for g in sorted(vertex_groups):
            vg = obj.vertex_groups.new(name=g)
            vg.add(sorted(vertex_groups[g]), 1.0, 'REPLACE')
        return obj


def drift(b, x, y, length, tall, turn=0.0):
    """A low, long heap of blown snow on the ground at Blender (x, y), its length along X turned by
    `turn` degrees about Z; for the "_Snow" meshes, which melt inside the warm circles."""
    from mathutils import Matrix

    def heap(c):
        c.blob((0, 0, 0), (length / 2, length * 0.22, tall), PALETTE["snow"], subdivisions=2, jitter=0.1, flatten_bottom=0.0,
               color_of=lambda mid: PALETTE["snow_shade"] if mid.y > 0.1 else PALETTE["snow"])
        c.blob((length * 0.25, 0.1, 0), (length * 0.22, length * 0.18, tall * 0.75), PALETTE["snow"], subdivisions=1,
               jitter=0.15, flatten_bottom=0.0)
    b.transformed(Matrix.Translation((x, y, 0)) @ Matrix.Rotation(math.radians(turn), 4, 'Z'), heap)


def at(x, z_game, y):
    """Blender coordinates of a game position (x, height y, depth z): the game's +z is Blender's -Y."""
    return (x, -z_game, y)


def box(b, x, y, z, w, h, d, color, jitter=0.0, top=None):
    """A box in game coordinates: centre (x, y, z), width, height and depth."""
    b.box(at(x, z, y), (w, d, h), color, jitter=jitter, top_color=top)


def hex_color(text):
    text = text.lstrip("#")
    return tuple(int(text[i:i + 2], 16) / 255.0 for i in (0, 2, 4))


def shade(rgb, factor):
    return tuple(max(0.0, min(1.0, c * factor)) for c in rgb)


def export(name):
    """Writes every object of the scene to content/models/<name>.glb."""
    bpy.ops.export_scene.gltf(filepath=out_path(name), export_format='GLB', export_colors=True,
                              export_animations=True, export_skins=True, export_materials='NONE',
                              export_yup=True, export_apply=False, export_extras=False,
                              export_current_frame=False, export_force_sampling=True, export_optimize_animation_size=False)
