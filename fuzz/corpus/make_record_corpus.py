#!/usr/bin/env python3
"""Writes the stored-record corpus (record/) that RecordDecoderTest and the fuzz corpus test feed
to the record decoder, and that the "record" fuzzer starts from.

Each file holds one stored "saveKey" text. accept-* must load as a player record, reject-*
must be refused with a reason. accept-real-* were stored by the game itself (a first run, and
the walk-to-tree replay); the others are written here, by hand, as another version of the
game, a damaged disk or another program would leave them. Rerun by hand after changing a case:
    python3 fuzz/corpus/make_record_corpus.py
"""
import base64
import os
import struct

HERE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "record")


def head(major, n):
    if n < 24:
        return bytes([major << 5 | n])
    for info, size in ((24, 1), (25, 2), (26, 4), (27, 8)):
        if n < 1 << (8 * size):
            return bytes([major << 5 | info]) + n.to_bytes(size, "big")
    raise ValueError(n)


def cbor(v):
    """CBOR as the game writes it: shortest heads, floats as 4 bytes when exact."""
    if v is None:
        return b"\xf6"
    if v is True:
        return b"\xf5"
    if v is False:
        return b"\xf4"
    if isinstance(v, int):
        return head(0, v) if v >= 0 else head(1, -1 - v)
    if isinstance(v, float):
        fits = abs(v) <= 3.4028234663852886e38
        single = struct.unpack(">f", struct.pack(">f", v))[0] if fits else None
        return b"\xfa" + struct.pack(">f", v) if single == v else b"\xfb" + struct.pack(">d", v)
    if isinstance(v, str):
        data = v.encode()
        return head(3, len(data)) + data
    if isinstance(v, bytes):  # raw CBOR, spliced in as it is
        return v
    if isinstance(v, list):
        return head(4, len(v)) + b"".join(cbor(x) for x in v)
    if isinstance(v, dict):
        return head(5, len(v)) + b"".join(cbor(k) + cbor(x) for k, x in v.items())
    raise TypeError(v)


def room(number):
    return {"number": number, "beds": ["Soft", "Hard"], "windows": ["Soft"], "chairs": [], "tables": ["None"],
            "wardrobes": [], "pedestals": ["Soft"], "recreations": ["Reward"], "trash": [0.0, 2.5],
            "upgradesCount": 3}


def mid_game():
    return {
        "SessionCounter": 9, "Ads": True, "Level": 1,
        "house": {"level": 2, "rooms": [room(1), room(2)], "wood": 12.0, "stone": 3.0, "money": 0.0},
        "reses": {"money": 420.5, "wood": 17.0, "stone": 6.0, "wheat": 2.0, "bread": 1.0},
        "tutorialStep": "cleanRoom", "harvestLevel": 2, "speedLevel": 1, "hotLevel": 3, "capacityLevel": 1,
        "campFires": [{"number": n, "level": 2, "wood": 1, "stone": 0, "money": 0} for n in (1, 2, 3)],
        "workers": [{"food": 0.75, "room": 1, "bed": b, "bedPlaceNumber": b} for b in (0, 1)],
        "storage": ["wood", "wood", "stone"], "ovenBread": 2, "FirstLaunch": True, "VibroOn": True,
        "SoundOn": False, "MusicOn": True, "runDist": 5321.25,
    }


def stored(data):
    return base64.b64encode(data).decode()


def real(name):
    with open(os.path.join(HERE, name)) as f:
        return base64.b64decode(f.read())


def cases():
    walk = real("accept-real-walk-to-tree.txt")
    later = mid_game()
    later["pets"] = [{"name": "Rex", "hunger": 0.5}]
    later["house"]["garden"] = {"beds": 4}
    later["house"]["rooms"][1]["paint"] = "blue"
    older = {"Level": 0, "reses": {"wood": 3.0}, "tutorialStep": "sellForHot", "FirstLaunch": True}
    deep = 20000
    yield "accept-mid-game.txt", stored(cbor(mid_game()))
    yield "accept-later-version.txt", stored(cbor(later))
    yield "accept-older-version.txt", stored(cbor(older))
    yield "accept-indefinite-lengths.txt", stored(b"\xbf" + cbor("storage") + b"\x9f" + cbor("wood") + b"\xff" +
                                                    cbor("tutorialStep") + b"\x7f" + cbor("clean") + cbor("Room") +
                                                    b"\xff\xff")
    yield "reject-not-base64.txt", "this is not a save!"
    yield "reject-empty.txt", ""
    yield "reject-truncated.txt", stored(walk[: len(walk) // 2])
    yield "reject-trailing-bytes.txt", stored(walk + b"\x00")
    yield "reject-invalid-utf8.txt", stored(cbor({"tutorialStep": b"\x62\xff\xfe"}))
    yield "reject-invalid-utf8-key.txt", stored(cbor({b"\x63\xc0\xafx": 1}))
    yield "reject-huge-text-length.txt", stored(cbor({"tutorialStep": b"\x7a\xff\xff\xff\xff" + b"clean"}))
    yield "reject-huge-array-length.txt", stored(cbor({"storage": b"\x9b\x7f\xff\xff\xff\xff\xff\xff\xff"}))
    yield "reject-huge-map-length.txt", stored(b"\xbb\x00\x00\x00\x01\x00\x00\x00\x00" + cbor("Level") + cbor(1))
    yield "reject-deep-arrays.txt", stored(b"\x81" * deep + b"\x00")
    yield "reject-deep-in-a-field.txt", stored(cbor({"storage": b"\x81" * deep + b"\x00"}))
    yield "reject-deep-indefinite.txt", stored(b"\x9f" * deep + b"\xff" * deep)
    yield "reject-top-level-array.txt", stored(cbor([1, 2, 3]))
    yield "reject-top-level-number.txt", stored(cbor(42))
    yield "reject-wrong-shape.txt", stored(cbor({"reses": "lots"}))
    yield "reject-negative-below-int64.txt", stored(cbor({"Level": b"\x3b\xff\xff\xff\xff\xff\xff\xff\xff"}))
    yield "reject-byte-string.txt", stored(cbor({"Level": b"\x43abc"}))
    yield "reject-tag.txt", stored(cbor({"Level": b"\xc1\x1a\x00\x00\x00\x01"}))
    yield "reject-undefined.txt", stored(cbor({"Level": b"\xf7"}))
    yield "reject-nan.txt", stored(cbor({"runDist": b"\xf9\x7e\x00"}))
    yield "reject-integer-key.txt", stored(cbor({"Level": 1}).replace(b"\x65Level", b"\x01", 1))
    yield "reject-stray-break.txt", stored(b"\xff")
    yield "reject-reserved-head.txt", stored(cbor({"Level": b"\x1c"}))
    # Values the game cannot hold, read as the nearest it holds or left out, and noted.
    yield "accept-unknown-enum-name.txt", stored(cbor({"tutorialStep": "dance", "storage": ["wood", "gold", "stone"]}))
    yield "accept-number-out-of-range.txt", stored(cbor({"Level": 1 << 40, "reses": {"wood": 1e300}}))
    yield "accept-control-characters-in-a-key.txt", stored(cbor({"reses": {"mn\n\t\x1b": 1.0, "wood": 2.0}}))


def main():
    for name, text in cases():
        with open(os.path.join(HERE, name), "w") as f:
            f.write(text)


if __name__ == "__main__":
    main()
