#!/usr/bin/env python3
"""Packs PNG files tighter, in place: the image data deflated again at zlib's best level.

The icon drawer's PNG writer (stb) filters each row well but deflates weakly; the pixels, the
rows' filters and every other chunk stay exactly as they were. A file that would not get
smaller is left alone; a file that is not a well-formed PNG is an error naming it.
Usage: web-png-deflate.py FILE.png...
"""
import struct
import sys
import zlib

SIGNATURE = b"\x89PNG\r\n\x1a\n"


def chunks(data, path):
    if not data.startswith(SIGNATURE):
        raise ValueError(f"{path}: not a PNG file")
    at = len(SIGNATURE)
    while at < len(data):
        if at + 12 > len(data):
            raise ValueError(f"{path}: a chunk is cut short")
        length, kind = struct.unpack(">I4s", data[at:at + 8])
        body = data[at + 8:at + 8 + length]
        if len(body) != length:
            raise ValueError(f"{path}: a chunk is cut short")
        yield kind, body
        at += 12 + length


def chunk(kind, body):
    return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))


def repack(path):
    with open(path, "rb") as f:
        data = f.read()
    parts = list(chunks(data, path))
    image = b"".join(body for kind, body in parts if kind == b"IDAT")
    try:
        packed = zlib.compress(zlib.decompress(image), 9)
    except zlib.error as e:
        raise ValueError(f"{path}: its image data cannot be inflated ({e})")
    out, placed = [SIGNATURE], False
    for kind, body in parts:
        if kind != b"IDAT":
            out.append(chunk(kind, body))
        elif not placed:
            out.append(chunk(kind, packed))
            placed = True
    result = b"".join(out)
    if len(result) < len(data):
        with open(path, "wb") as f:
            f.write(result)


def main():
    try:
        for path in sys.argv[1:]:
            repack(path)
    except (OSError, ValueError) as e:
        sys.exit(f"web-png-deflate.py: {e}")


if __name__ == "__main__":
    main()
