#!/usr/bin/env python3
"""Writes the written cases of the richtext/, content/ and replay/ fuzz corpora (the record corpus
has make_record_corpus.py). Real inputs are copied from the shipped content and the recorded
replays; the others are the kinds of text a damaged file, another program or a hostile hand
leaves. Inputs a fuzzer found (crash-*) sit beside them and are not written here. Rerun by hand
after changing a case:
    python3 fuzz/corpus/make_corpus.py
"""
import os

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))


def shipped(path):
    with open(os.path.join(ROOT, path), "rb") as f:
        return f.read()


def rich_text():
    yield "real-resource-icons.txt", b"0<sprite=4><sprite=0>0"
    yield "real-bag-full.txt", b"<sprite=5> Bag is full"
    yield "real-every-day.txt", b"<sprite=0> 100 every day"
    yield "styles-nested.txt", b"<b>Wood <color=#FF8800>x<size=120%>3</size></color></b><br><i>done</i>\n<sprite name=\"coin\">"
    yield "colors-every-form.txt", b"<color=red>a</color><#0F0>b</color><color=#00F8>c</color><color='#11223344'>d</color><color=clear>e"
    yield "sizes-every-form.txt", b"<size=40>a</size><size=+4>b</size><size=-4>c</size><size=50%>d</size><size=\"30\">e"
    yield "sprite-forms.txt", b"<sprite index=3><sprite index='7'><SPRITE=2><sprite name='snow flake'><sprite=\"asset\" index=1>"
    yield "unclosed-tag.txt", b"Wood <color=red"
    yield "stray-brackets.txt", b"<<<b>>> < > <> </> <//b> a<b"
    yield "closing-without-opening.txt", b"</b></i></color></size>text</color>"
    yield "bad-colors.txt", b"<color=#GGGGGG>a<color=#12345>b<color=>c<#>d<color=#FFFFFFFFFF>e"
    yield "size-out-of-range.txt", b"<size=1e999>a</size><size=1e38%>b</size><size=+3e38>c</size><size=-1e39>d"
    yield "size-not-finite.txt", b"<size=inf>a</size><size=nan>b</size><size=+inf>c</size><size=-inf>d</size><size=infinity%>e"
    yield "size-zero-negative.txt", b"<size=0>a<size=-40>b<size=0%>c<size=-0>d"
    yield "sprite-bad-index.txt", b"<sprite=-1><sprite=2147483648><sprite=99999999999999999999><sprite index=><sprite name=''>"
    yield "deep-colors.txt", b"<color=red>" * 3000 + b"x" + b"</color>" * 3000
    yield "deep-bold.txt", b"<b>" * 5000 + b"x" + b"</b>" * 4000
    yield "many-tags.txt", b"a<x>" * 2000
    yield "invalid-utf8.txt", b"caf\xc3 \xff\xfe <color=red>\xe2\x82</color> \xf4\x90\x80\x80 \xed\xa0\x80"
    yield "nul-and-controls.txt", b"a\x00b<b>\x00</b>\r\n\r\r\n\t\x1b[31m<br/>"
    yield "long-tag.txt", b"<color=" + b"#" * 5000 + b">x"
    yield "empty.txt", b""


def content():
    for path in ("templates/Tree.json", "templates/Stump.json", "templates/Dropped_wood.json",
                 "templates/FloatingText.json", "templates/TutorialArrow.json", "config/GameConfig.json",
                 "config/CampFire_1.json", "config/Room_1.json", "config/TraderConfig.json"):
        yield "real-" + os.path.basename(path), shipped("content/" + path)
    yield "instance-of-shipped.json", (b'{"name": "Grove", "children": [{"template": "templates/Tree.json", "name": "T1",'
                                       b' "position": [1, 0, 2], "override": [{"type": "ResourceComponent",'
                                       b' "resourceType": "stone"}, {"object": "Trunk", "active": false}]}]}')
    yield "scene-file.json", b'{"objects": [{"name": "A"}, {"name": "B", "children": [{"name": "C"}]}]}'
    yield "empty.json", b""
    yield "null.json", b"null"
    yield "array.json", b"[1, 2, 3]"
    yield "truncated.json", shipped("content/templates/Tree.json")[:700]
    yield "bom.json", b"\xef\xbb\xbf{\"name\": \"A\"}"
    yield "no-name.json", b'{"components": []}'
    yield "unknown-key.json", b'{"name": "A", "colour": "red"}'
    yield "unknown-component.json", b'{"name": "A", "components": [{"type": "Dragon"}]}'
    yield "unknown-asset-type.json", b'{"type": "Dragon", "wings": 2}'
    yield "component-as-asset.json", b'{"type": "Model"}'
    yield "wrong-shapes.json", (b'{"name": "A", "position": [1, 2], "scale": "big", "active": 1,'
                                b' "components": [{"type": "Model", "parts": {"shape": "Cube"}}]}')
    yield "integer-out-of-range.json", b'{"type": "GameConfig", "achievements": [{"type": "Money", "valueRoundToDigits": 1e30}]}'
    yield "integer-not-whole.json", b'{"type": "GameConfig", "achievements": [{"type": "Money", "valueRoundToDigits": 1.5}]}'
    yield "integer-huge-literal.json", (b'{"type": "GameConfig", "achievements": [{"type": "Money",'
                                        b' "valueRoundToDigits": 123456789012345678901234567890}]}')
    yield "not-finite-strings.json", b'{"name": "A", "position": ["nan", "inf", "-inf"], "scale": [1e308, -1e308, 0]}'
    yield "self-include.json", b'{"name": "A", "children": [{"template": "fuzz/Input.json"}]}'
    yield "missing-template.json", b'{"name": "A", "children": [{"template": "templates/Nowhere.json"}]}'
    yield "outside-path.json", b'{"name": "A", "children": [{"template": "../../etc/passwd"}, {"template": "/etc/passwd"}]}'
    yield "missing-ref.json", (b'{"name": "A", "components": [{"type": "ResourceComponent", "resourceType": "wood",'
                               b' "collider": {"ref": "nowhere"}}]}')
    yield "duplicate-ids.json", b'{"name": "A", "id": "x", "children": [{"name": "B", "id": "x"}]}'
    yield "ambiguous-path.json", (b'{"name": "A", "children": [{"name": "B"}, {"name": "B"}], "components":'
                                  b' [{"type": "ResourceComponent", "resourceType": "wood", "collider": {"ref": "A/B"}}]}')
    depth = 60
    yield "nested-60.json", b'{"name": "n", "children": [' * depth + b'{"name": "leaf"}' + b"]}" * depth
    # Found by the fuzzer: past the nesting limit, past a double's range, quoted bytes in messages.
    depth = 5000
    yield "nested-past-limit.json", b'{"name":"n","children":[' * depth + b'{"name":"leaf"}' + b"]}" * depth
    yield "number-past-double.json", b'{"name": "A", "position": [1e999, 0, 0]}'
    yield "invalid-utf8-in-name.json", b'{"name": "caf\xc3("}'
    yield "key-with-line-break.json", b'{"name": "A", "b\\nc": 1}'
    yield "key-with-nul-escape.json", b'{"name": "A", "b\\u0000c": 1}'


def replay():
    yield "real-walk-to-tree.replay", shipped("tests/e2e/replays/walk-to-tree.replay")
    first = shipped("tests/e2e/replays/first-fire-trade-upgrade.replay").split(b"\n")
    yield "real-first-fire-start.replay", b"\n".join(first[:60]) + b"\n"
    yield "keys.replay", b"1 key Space down\n2 key Space up\n3 key Escape down\n3 key Escape up\n"
    yield "crlf-tabs-comments.replay", b"# header\r\n\r\n5\tdown\t10.5\t20\r\n6 move 11 21 # trailing\r\n7 up 12.25 22\r\n"
    yield "no-final-newline.replay", b"1 down 1 1\n2 up 1 1"
    yield "comments-only.replay", b"# nothing\n   \n\t# still nothing\n"
    yield "empty.replay", b""
    yield "frame-zero.replay", b"0 down 1 1\n"
    yield "frames-backwards.replay", b"5 down 1 1\n4 up 1 1\n"
    yield "frame-largest.replay", b"18446744073709551615 down 1 1\n"
    yield "frame-beyond-range.replay", b"18446744073709551616 down 1 1\n"
    yield "frame-negative.replay", b"-1 down 1 1\n"
    yield "frame-hex.replay", b"0x10 down 1 1\n"
    yield "position-out-of-range.replay", b"1 down 1e999 1\n"
    yield "position-not-finite.replay", b"1 down inf 1\n2 move nan nan\n"
    yield "position-large.replay", b"1 down 3e30 -3e30\n"
    yield "unknown-event.replay", b"1 wiggle 1 1\n"
    yield "unknown-key.replay", b"1 key Banana down\n"
    yield "key-not-down-or-up.replay", b"1 key Space sideways\n"
    yield "word-count.replay", b"1 down 1\n"
    yield "five-words.replay", b"1 down 1 1 1\n"
    yield "nul-byte.replay", b"1 down 1\x00 1\n"
    # Found by the fuzzer: quoted words that are not UTF-8 or drive a terminal; a position the
    # recorder once wrote back as infinity.
    yield "invalid-utf8-word.replay", b"1 d\xffwn 1 1\n"
    yield "terminal-escape.replay", b"1 \x1b[31m 1 1\n"
    yield "position-beyond-recorder.replay", b"3 down 3e37 1\n"
    yield "long-line.replay", b"1 move " + b"9" * 5000 + b" 1\n"


def main():
    for folder, cases in (("richtext", rich_text()), ("content", content()), ("replay", replay())):
        os.makedirs(os.path.join(HERE, folder), exist_ok=True)
        for name, data in cases:
            with open(os.path.join(HERE, folder, name), "wb") as f:
                f.write(data)


if __name__ == "__main__":
    main()
