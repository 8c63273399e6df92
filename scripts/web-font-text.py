#!/usr/bin/env python3
"""Prints every character the game can put on screen, for subsetting the web build's fonts.

That is the printable ASCII range (numbers, names typed in the content), U+FFFD and every
other character written in the content's text files or in the sources' string literals, either
as itself or as a C++ escape (UTF-8 bytes as \\xNN, \\uXXXX, \\UXXXXXXXX). A content file that
is not UTF-8 text (a model, a sound) shows no characters: read as text, its bytes would add
hundreds of stray ones (and their glyphs) to the fonts.
Usage: web-font-text.py ROOT  (the repository; reads ROOT/content and ROOT/src)
"""
import pathlib
import re
import sys

ESCAPES = re.compile(r"((?:\\x[0-9a-fA-F]{2})+)|\\u([0-9a-fA-F]{4})|\\U([0-9a-fA-F]{8})")


def escaped(text):
    for m in ESCAPES.finditer(text):
        if m.group(1):
            raw = bytes(int(h, 16) for h in re.findall(r"\\x([0-9a-fA-F]{2})", m.group(1)))
            yield from raw.decode("utf-8", errors="ignore")
        else:
            yield chr(int(m.group(2) or m.group(3), 16))


def main():
    root = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else ".")
    chars = {chr(c) for c in range(0x20, 0x7F)} | {"\uFFFD"}
    for folder, suffixes in (("content", None), ("src", {".cpp", ".h"})):
        for path in sorted((root / folder).rglob("*")):
            if not path.is_file() or (suffixes and path.suffix not in suffixes):
                continue
            try:
                text = path.read_bytes().decode("utf-8")
            except UnicodeDecodeError:
                if not suffixes:
                    continue
                text = path.read_bytes().decode("utf-8", errors="ignore")
            chars.update(c for c in text if ord(c) > 0x7E)
            if suffixes:
                chars.update(escaped(text))
    chars = {c for c in chars if c.isprintable()}
    sys.stdout.write("".join(sorted(chars)) + "\n")


if __name__ == "__main__":
    main()
