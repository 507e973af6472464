#!/usr/bin/env python3
"""Fails when a source file includes a header from a higher layer.

Layers, lowest first: core < platform < common < controls < lists < dialogs
< commands < app. The command-line tool sees the core only; the gallery,
tools, tests, benchmarks and fuzz targets sit on top and may include
anything. An include is resolved the way the build resolves it: next to the
including file, then under src/, then in the folders the targets export
(src/platform and src/core)."""
import os
import re
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
SRC = os.path.join(ROOT, "src")
RANK = {name: i for i, name in enumerate(
    ["core", "platform", "common", "controls", "lists", "dialogs", "commands", "app"])}
# Folders whose files may include only the layers listed.
ONLY = {"cli": {"core", "cli"}, "tools": {"core", "tools"}}
SEARCH = [SRC, os.path.join(SRC, "platform"), os.path.join(SRC, "core")]
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"')


def layer_of(path):
    rel = os.path.relpath(path, SRC)
    return rel.split(os.sep, 1)[0] if not rel.startswith("..") else None


def resolve(including, name):
    for base in [os.path.dirname(including)] + SEARCH:
        candidate = os.path.normpath(os.path.join(base, name))
        if os.path.isfile(candidate):
            return candidate
    return None


def main():
    faults = []
    for folder, _, files in os.walk(SRC):
        for f in sorted(files):
            if not f.endswith((".h", ".cpp")):
                continue
            path = os.path.join(folder, f)
            own = layer_of(path)
            with open(path, encoding="utf-8") as src:
                for number, line in enumerate(src, 1):
                    m = INCLUDE.match(line)
                    if not m:
                        continue
                    target = resolve(path, m.group(1))
                    if target is None:
                        continue  # generated or system header
                    other = layer_of(target)
                    if other is None or other == own:
                        continue
                    if own in ONLY:
                        bad = other not in ONLY[own]
                    elif own in RANK and other in RANK:
                        bad = RANK[other] > RANK[own]
                    elif own in RANK:
                        bad = True  # a layer reaching into the tool or gallery folders
                    else:
                        bad = False
                    if bad:
                        faults.append(f"{os.path.relpath(path, ROOT)}:{number}: {own} includes "
                                      f"{os.path.relpath(target, ROOT)} ({other})")
    for fault in faults:
        print(fault)
    if faults:
        print(f"{len(faults)} include(s) against the layers", file=sys.stderr)
        return 1
    print("includes follow the layers")
    return 0


if __name__ == "__main__":
    sys.exit(main())
