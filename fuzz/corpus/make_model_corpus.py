#!/usr/bin/env python3
"""Writes the seed corpus of the model reader (fuzz/corpus/model/): small glTF files, whole and
broken, in the JSON and the binary form. Rerun by hand when the reader learns something new."""
import base64
import json
import struct
from pathlib import Path

OUT = Path(__file__).resolve().parent / "model"

positions = struct.pack("<9f", 0, 0, 0, 1, 0, 0, 0, 1, 0)
colors = struct.pack("<12B", 255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255)
indices = struct.pack("<3H", 0, 1, 2) + b"\0\0"
joints = struct.pack("<12B", *([0, 0, 0, 0] * 3))
weights = struct.pack("<12f", *([1, 0, 0, 0] * 3))
inverse = struct.pack("<16f", 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1)
times = struct.pack("<2f", 0, 1)
turns = struct.pack("<8f", 0, 0, 0, 1, 0, 0.7071, 0, 0.7071)
blob = positions + colors + indices + joints + weights + inverse + times + turns


def views():
    out, offset = [], 0
    for part in (positions, colors, indices, joints, weights, inverse, times, turns):
        out.append({"buffer": 0, "byteOffset": offset, "byteLength": len(part)})
        offset += len(part)
    return out


def document(uri=True):
    doc = {
        "asset": {"version": "2.0"},
        "scene": 0,
        "scenes": [{"nodes": [0, 1]}],
        "nodes": [{"name": "Tri", "mesh": 0, "skin": 0}, {"name": "Bone", "translation": [0, 1, 0]}],
        "meshes": [{"name": "Tri", "primitives": [{"attributes": {"POSITION": 0, "COLOR_0": 1, "JOINTS_0": 3, "WEIGHTS_0": 4},
                                                   "indices": 2, "material": 0}]}],
        "materials": [{"pbrMetallicRoughness": {"baseColorFactor": [1, 0.5, 0.5, 1]}}],
        "skins": [{"joints": [1], "inverseBindMatrices": 5}],
        "animations": [{"name": "Turn", "channels": [{"sampler": 0, "target": {"node": 1, "path": "rotation"}}],
                        "samplers": [{"input": 6, "output": 7}]}],
        "buffers": [{"byteLength": len(blob)}],
        "bufferViews": views(),
        "accessors": [
            {"bufferView": 0, "componentType": 5126, "count": 3, "type": "VEC3", "min": [0, 0, 0], "max": [1, 1, 0]},
            {"bufferView": 1, "componentType": 5121, "normalized": True, "count": 3, "type": "VEC4"},
            {"bufferView": 2, "componentType": 5123, "count": 3, "type": "SCALAR"},
            {"bufferView": 3, "componentType": 5121, "count": 3, "type": "VEC4"},
            {"bufferView": 4, "componentType": 5126, "count": 3, "type": "VEC4"},
            {"bufferView": 5, "componentType": 5126, "count": 1, "type": "MAT4"},
            {"bufferView": 6, "componentType": 5126, "count": 2, "type": "SCALAR", "min": [0], "max": [1]},
            {"bufferView": 7, "componentType": 5126, "count": 2, "type": "VEC4"},
        ],
    }
    if uri:
        doc["buffers"][0]["uri"] = "data:application/octet-stream;base64," + base64.b64encode(blob).decode()
    return doc


def glb(doc):
    text = json.dumps(doc).encode()
    text += b" " * (-len(text) % 4)
    data = blob + b"\0" * (-len(blob) % 4)
    body = struct.pack("<II", len(text), 0x4E4F534A) + text + struct.pack("<II", len(data), 0x004E4942) + data
    return b"glTF" + struct.pack("<II", 2, 12 + len(body)) + body


def write(name, data):
    (OUT / name).write_bytes(data if isinstance(data, bytes) else json.dumps(data).encode())


OUT.mkdir(exist_ok=True)
write("skinned-triangle.gltf", document())
write("skinned-triangle.glb", glb(document(False)))
write("truncated.glb", glb(document(False))[:200])
bad = document()
bad["meshes"][0]["primitives"][0]["indices"] = 0  # positions as indices: not whole numbers
write("float-indices.gltf", bad)
past = document()
past["accessors"][2]["byteOffset"] = 0
past["bufferViews"][2] = {"buffer": 0, "byteOffset": 0, "byteLength": 6}  # reads 0x0000, 0x0000, 0x0000...
past["accessors"][3]["count"] = 3
write("joints-as-colours.gltf", past)
loop = document()
loop["nodes"][1]["children"] = [0]
loop["nodes"][0]["children"] = [1]
write("node-loop.gltf", loop)
outside = document()
outside["buffers"][0]["uri"] = "../../secret.bin"
write("outside-buffer.gltf", outside)
joint = document()
joint["skins"][0]["joints"] = [7]
write("joint-out-of-range.gltf", joint)
write("empty.glb", b"")
