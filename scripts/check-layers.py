#!/usr/bin/env python3
"""Fails when a source file includes a header from a higher layer.

Layers, lowest first: core < platform < common < controls < lists < dialogs
< commands < app. The command-line tool sees the core only; the gallery,
tools, tests, benchmarks and fuzz targets sit on top and may include
anything. An include is resolved the way the build resolves it: next to the
including file (quoted form only), then under src/, then in the folders the
targets export (src/platform and src/core). Quoted and angle-bracket forms,
comments inside the directive, lines continued with a backslash and names
given by a macro defined in the same file are all followed; an include
through a macro whose value cannot be seen in the file is reported, since
the check could not tell where it leads.

The build refuses most such includes by itself (each layer of the window
compiles against an include root holding only itself and the layers below
it); this check stays for what the build cannot see: a path that climbs out
of its folder ("../app/X.h"), which the compiler resolves next to the file,
and files no target compiles.

Usage: check-layers.py [ROOT] (the checkout by default; tests point it at a
small tree)."""
import os
import re
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
RANK = {name: i for i, name in enumerate(
    ["core", "platform", "common", "controls", "lists", "dialogs", "commands", "app"])}
# Folders whose files may include only the layers listed.
ONLY = {"cli": {"core", "cli"}, "tools": {"core", "tools"}}
SOURCE_ENDINGS = (".h", ".hpp", ".hh", ".hxx", ".inl", ".ipp", ".tcc", ".cpp", ".cc", ".cxx")
DIRECTIVE = re.compile(r"^\s*#\s*(include|include_next|import|define)\b\s*(.*)$")
NAME = re.compile(r'^"([^"]+)"|^<([^>]+)>')
MACRO = re.compile(r"^([A-Za-z_]\w*)\s*$")
DEFINE = re.compile(r'^([A-Za-z_]\w*)\s+("[^"]+"|<[^>]+>)\s*$')
# Comments, and the literals a comment marker may stand in (kept as they are).
TOKEN = re.compile(r'"(?:\\.|[^"\\\n])*"|\'(?:\\.|[^\'\\\n])*\'|/\*.*?\*/|//[^\n]*', re.S)

def layer_of(path, src):
    rel = os.path.relpath(path, src)
    return rel.split(os.sep, 1)[0] if not rel.startswith("..") else None


def resolve(including, name, quoted, src):
    search = [src, os.path.join(src, "platform"), os.path.join(src, "core")]
    for base in ([os.path.dirname(including)] if quoted else []) + search:
        candidate = os.path.normpath(os.path.join(base, name))
        if os.path.isfile(candidate):
            return candidate
    return None


def logical_lines(text):
    """The file's lines with backslash continuations joined and comments
    blanked (a comment may hide a directive or sit inside one), each with
    the number of the line it starts on."""
    text = TOKEN.sub(lambda m: m.group(0) if m.group(0)[0] in "\"'" else "\n" * m.group(0).count("\n") + " ", text)
    number, pending, start = 0, "", 0
    for line in text.split("\n"):
        number += 1
        if not pending:
            start = number
        if line.endswith("\\"):
            pending += line[:-1]
            continue
        yield start, pending + line
        pending = ""
    if pending:
        yield start, pending


def includes(text):
    """(line, name, quoted) for every include; name None where the name
    comes from a macro whose value the file does not show."""
    defines = {}
    for number, line in logical_lines(text):
        m = DIRECTIVE.match(line)
        if not m:
            continue
        kind, rest = m.group(1), m.group(2).strip()
        if kind == "define":
            d = DEFINE.match(rest)
            if d:
                defines[d.group(1)] = d.group(2)
            continue
        macro = MACRO.match(rest)
        if macro:
            rest = defines.get(macro.group(1), "")
        n = NAME.match(rest)
        if n:
            yield number, n.group(1) or n.group(2), n.group(1) is not None
        else:
            yield number, None, False


def main():
    root = os.path.abspath(sys.argv[1]) if len(sys.argv) > 1 else ROOT
    src = os.path.join(root, "src")
    faults = []
    for folder, _, files in os.walk(src):
        for f in sorted(files):
            if not f.endswith(SOURCE_ENDINGS):
                continue
            path = os.path.join(folder, f)
            own = layer_of(path, src)
            with open(path, encoding="utf-8") as source:
                text = source.read()
            for number, name, quoted in includes(text):
                where = f"{os.path.relpath(path, root)}:{number}"
                if name is None:
                    if own in RANK or own in ONLY:
                        faults.append(f"{where}: {own} includes through a macro the check cannot follow")
                    continue
                target = resolve(path, name, quoted, src)
                if target is None:
                    continue  # generated or system header
                other = layer_of(target, src)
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
                    faults.append(f"{where}: {own} includes {os.path.relpath(target, root)} ({other})")
    for fault in faults:
        print(fault)
    if faults:
        print(f"{len(faults)} include(s) against the layers", file=sys.stderr)
        return 1
    print("includes follow the layers")
    return 0


if __name__ == "__main__":
    sys.exit(main())
