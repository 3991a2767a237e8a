#!/usr/bin/python3
"""Fails when a library includes a header that belongs to no library below it, or a folder of a
library includes one of a folder above it (FLOORS), or a file of a folder includes one of a floor above
it in that folder (FILE_FLOORS).

Usage: check_layers.py MANIFEST SOURCE_ROOT
MANIFEST holds one line per library, "name|libraries below|files", lists separated by ";", the files
relative to SOURCE_ROOT (CMake writes it at configure time). Only quoted includes are looked at; an
include is taken as the file it names beside the including file, else below SOURCE_ROOT.
"""
import fnmatch
import os
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"')

# Folders of one library that stand on each other, lowest first: a file may include files of its own
# folder and of the folders below it, never of one above.
FLOORS = {
    "monitor/core": ["meter", "recording", "presentation", "settings", "forms"],
}

# Files of one folder that stand on each other: (floor, name patterns), the first pattern that matches
# a file's name gives its floor. In protocols/ the interface, the framing rows and the model of the line
# stand lowest, each family on them, and the list that names every protocol on top.
FILE_FLOORS = {
    "monitor/link/protocols": [
        (0, ["protocol.*", "framing.*", "framing_rows.h", "reply_collector.h", "line_model.*"]),
        (2, ["protocol_list.*"]),
        (1, ["*"]),
    ],
}


def floor_of(path):
    for house, floors in FLOORS.items():
        parts = os.path.relpath(path, house).split(os.sep)
        if not parts[0].startswith("..") and len(parts) > 1 and parts[0] in floors:
            return house, floors.index(parts[0])
    folder, name = os.path.split(path)
    for house, floors in FILE_FLOORS.items():
        if os.path.normpath(house) == folder:
            for floor, patterns in floors:
                if any(fnmatch.fnmatchcase(name, pattern) for pattern in patterns):
                    return house, floor
    return None, None


def read_manifest(path):
    libraries = {}
    with open(path, encoding="utf-8") as manifest:
        for line in manifest:
            line = line.rstrip("\n")
            if not line:
                continue
            name, below, files = line.split("|")
            libraries[name] = (set(filter(None, below.split(";"))), list(filter(None, files.split(";"))))
    return libraries


def resolve(root, including, name):
    for candidate in (os.path.join(os.path.dirname(including), name), name):
        normal = os.path.normpath(candidate)
        if not normal.startswith("..") and os.path.isfile(os.path.join(root, normal)):
            return normal
    return None


def main():
    if len(sys.argv) != 3:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    manifest, root = sys.argv[1], sys.argv[2]
    libraries = read_manifest(manifest)
    owner = {}
    for name, (_, files) in libraries.items():
        for file in files:
            owner[os.path.normpath(file)] = name
    problems = []
    for name, (below, files) in sorted(libraries.items()):
        for file in files:
            with open(os.path.join(root, file), encoding="utf-8", errors="replace") as source:
                for number, text in enumerate(source, 1):
                    match = INCLUDE.match(text)
                    if not match:
                        continue
                    target = resolve(root, file, match.group(1))
                    if target is None:
                        continue
                    target_owner = owner.get(target)
                    where = f"{file}:{number}"
                    if target_owner == name:
                        house, floor = floor_of(os.path.normpath(file))
                        target_house, target_floor = floor_of(target)
                        if house is not None and house == target_house and target_floor > floor:
                            problems.append(f"{where}: {file} includes {target}, a floor above it in {house}")
                        continue
                    if target_owner in below:
                        continue
                    if target_owner is None:
                        problems.append(f"{where}: {name} includes {target}, which no library lists")
                    else:
                        problems.append(f"{where}: {name} includes {target} of {target_owner}, "
                                        f"a library it does not link")
    for problem in problems:
        print(problem)
    print(f"{len(problems)} include(s) across the layers" if problems else "every include stays below its library")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
