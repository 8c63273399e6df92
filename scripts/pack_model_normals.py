#!/usr/bin/env python3
"""Stores the normals of .glb models as normalised signed bytes (KHR_mesh_quantization) instead of
32-bit floats: a third of the bytes of a flat-shaded model, whose every face has normals of its own,
and what a phone downloads shrinks with them. The engine's loader reads normalised integers; the
shaders normalise the normal anyway. Rewrites each file in place; a file already packed is left
as it is, so running it twice gives the same bytes.
  scripts/pack_model_normals.py content/models/*.glb"""
import json
import struct
import sys

GLB_MAGIC, JSON_CHUNK, BIN_CHUNK = 0x46546C67, 0x4E4F534A, 0x004E4942
FLOAT, BYTE = 5126, 5120
EXTENSION = "KHR_mesh_quantization"


def pad4(data, fill=b"\0"):
    return data + fill * (-len(data) % 4)


def read_glb(path):
    raw = open(path, "rb").read()
    magic, version, length = struct.unpack_from("<III", raw, 0)
    if magic != GLB_MAGIC or version != 2 or length != len(raw):
        raise SystemExit(f"{path}: not a glTF 2.0 binary file")
    json_length, kind = struct.unpack_from("<II", raw, 12)
    if kind != JSON_CHUNK:
        raise SystemExit(f"{path}: the first chunk is not JSON")
    gltf = json.loads(raw[20:20 + json_length])
    at = 20 + json_length
    binary = b""
    if at < len(raw):
        bin_length, kind = struct.unpack_from("<II", raw, at)
        if kind != BIN_CHUNK:
            raise SystemExit(f"{path}: the second chunk is not binary")
        binary = raw[at + 8:at + 8 + bin_length]
    return gltf, binary


def write_glb(path, gltf, binary):
    text = pad4(json.dumps(gltf, separators=(",", ":"), sort_keys=True).encode(), b" ")
    binary = pad4(binary)
    total = 12 + 8 + len(text) + 8 + len(binary)
    with open(path, "wb") as f:
        f.write(struct.pack("<III", GLB_MAGIC, 2, total))
        f.write(struct.pack("<II", len(text), JSON_CHUNK) + text)
        f.write(struct.pack("<II", len(binary), BIN_CHUNK) + binary)


def normal_accessors(gltf):
    return sorted({p["attributes"]["NORMAL"] for m in gltf.get("meshes", []) for p in m["primitives"]
                   if "NORMAL" in p["attributes"]})


def pack(path):
    gltf, binary = read_glb(path)
    if len(gltf.get("buffers", [])) != 1:
        raise SystemExit(f"{path}: expected one binary buffer")
    targets = [i for i in normal_accessors(gltf) if gltf["accessors"][i]["componentType"] == FLOAT]
    if not targets:
        return False
    views = gltf["bufferViews"]
    users = {}
    for i, a in enumerate(gltf["accessors"]):
        users.setdefault(a.get("bufferView"), []).append(i)
    packed = {}  # buffer view -> its new bytes
    for i in targets:
        a = gltf["accessors"][i]
        view = views[a["bufferView"]]
        if len(users[a["bufferView"]]) != 1 or view.get("byteStride", 12) != 12 or a.get("byteOffset", 0):
            raise SystemExit(f"{path}: normal accessor {i} shares or strides its buffer view; not packed")
        start = view.get("byteOffset", 0)
        floats = struct.unpack_from(f"<{3 * a['count']}f", binary, start)
        out = bytearray()
        for k in range(a["count"]):
            x, y, z = floats[3 * k:3 * k + 3]
            out += struct.pack("<bbbb", *(max(-127, min(127, round(c * 127))) for c in (x, y, z)), 0)
        packed[a["bufferView"]] = bytes(out)
        a["componentType"] = BYTE
        a["normalized"] = True
        a.pop("min", None)
        a.pop("max", None)
    # The buffer laid out again, view by view, each on a four-byte boundary.
    new_binary = bytearray()
    for v, view in enumerate(views):
        data = packed.get(v)
        if data is None:
            start = view.get("byteOffset", 0)
            data = binary[start:start + view["byteLength"]]
        else:
            view["byteStride"] = 4
        new_binary += b"\0" * (-len(new_binary) % 4)
        view["byteOffset"] = len(new_binary)
        view["byteLength"] = len(data)
        new_binary += data
    gltf["buffers"][0]["byteLength"] = len(new_binary)
    for key in ("extensionsUsed", "extensionsRequired"):
        names = set(gltf.get(key, []))
        names.add(EXTENSION)
        gltf[key] = sorted(names)
    write_glb(path, gltf, bytes(new_binary))
    return True


def main(paths):
    for path in paths:
        if pack(path):
            print(f"packed the normals of {path}")


if __name__ == "__main__":
    main(sys.argv[1:])
