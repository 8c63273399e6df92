#!/usr/bin/env python3
"""Fails when a file of src/ includes a folder that stands above its own in ARCHITECTURE.md.

Each error names the file, the line and the rule it breaks. Only quoted includes that start with
a folder of src/ are read ("economy/TraderSystem.h"); system and library headers are not.
"""
import os
import re
import sys

# The order, lowest first. A folder may include its own files and those of any folder before it:
# of an earlier group, or earlier in its own group.
ORDER = [
    ["engine"],
    ["data"],
    ["framework"],
    ["util", "ui"],
    ["player", "world"],
    ["buildings"],
    ["economy"],
    ["tutorial", "meta", "settings", "devtools", "analytics"],
    ["app"],
]
RANK = {folder: (group, place) for group, folders in enumerate(ORDER) for place, folder in enumerate(folders)}
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"/]+)/[^"]*"')
SOURCE_ENDINGS = (".h", ".hpp", ".cpp", ".inl")


def order_text():
    return " -> ".join(", ".join(group) for group in ORDER)


def check(src):
    errors = []
    folders = sorted(d for d in os.listdir(src) if os.path.isdir(os.path.join(src, d)))
    for folder in folders:
        if folder not in RANK:
            errors.append(f"{os.path.relpath(os.path.join(src, folder))}: the folder has no place in the order ({order_text()}); "
                          "add it to ARCHITECTURE.md and scripts/check_includes.py")
    for folder in folders:
        if folder not in RANK:
            continue
        for root, _, files in os.walk(os.path.join(src, folder)):
            for name in sorted(files):
                if not name.endswith(SOURCE_ENDINGS):
                    continue
                path = os.path.join(root, name)
                with open(path, encoding="utf-8", errors="replace") as f:
                    for number, line in enumerate(f, 1):
                        m = INCLUDE.match(line)
                        if not m or m.group(1) == folder or m.group(1) not in folders:
                            continue
                        target = m.group(1)
                        if target not in RANK:
                            continue  # reported above
                        if RANK[target] > RANK[folder]:
                            errors.append(f"{os.path.relpath(path)}:{number}: {folder}/ includes {target}/, which stands above it "
                                          f"({order_text()}); talk to it through a signal, an interface "
                                          f"{folder}/ declares, or GameData")
    return errors


def main():
    src = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "src")
    src = os.path.normpath(src)
    errors = check(src)
    for e in errors:
        print(e, file=sys.stderr)
    if errors:
        print(f"{len(errors)} include(s) run against the order of ARCHITECTURE.md", file=sys.stderr)
        return 1
    print("includes follow the order: " + order_text())
    return 0


if __name__ == "__main__":
    sys.exit(main())
