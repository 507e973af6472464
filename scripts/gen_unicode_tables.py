#!/usr/bin/env python3
"""Writes the compact Unicode character tables of the core from the Unicode
Character Database file UnicodeData.txt.

Usage: gen_unicode_tables.py UnicodeData.txt OUTPUT.inc

Every code point gets a record: its general category and the distances to
its simple upper-, lower- and title-case mappings (one code point each).
Records are shared, so the table is two stages: the high bits of a code
point pick a block, the block gives a record number for each low value.
Identical blocks are stored once, which keeps the data at a few tens of
kilobytes instead of an entry for each of the 1,114,112 code points."""
import sys

CATEGORIES = ["Lu", "Ll", "Lt", "Lm", "Lo", "Mn", "Mc", "Me", "Nd", "Nl", "No",
              "Pc", "Pd", "Ps", "Pe", "Pi", "Pf", "Po", "Sm", "Sc", "Sk", "So",
              "Zs", "Zl", "Zp", "Cc", "Cf", "Cs", "Co", "Cn"]
CODE_POINTS = 0x110000


def read_records(path):
    """Returns one (category, upper, lower, title) tuple per code point;
    the mappings are distances, 0 where a code point maps to itself."""
    unassigned = (CATEGORIES.index("Cn"), 0, 0, 0)
    table = [unassigned] * CODE_POINTS
    range_start = None
    with open(path, encoding="utf-8") as data:
        for number, line in enumerate(data, 1):
            line = line.rstrip("\r\n")
            if not line:
                continue
            fields = line.split(";")
            if len(fields) != 15:
                sys.exit(f"{path}:{number}: expected 15 fields, found {len(fields)}")
            cp = int(fields[0], 16)
            name, category = fields[1], fields[2]
            if category not in CATEGORIES:
                sys.exit(f"{path}:{number}: unknown general category {category!r}")

            def distance(field):
                return int(field, 16) - cp if field else 0

            upper = distance(fields[12])
            lower = distance(fields[13])
            # An empty title-case field means "the same as the upper case".
            title = distance(fields[14]) if fields[14] else upper
            record = (CATEGORIES.index(category), upper, lower, title)
            if name.endswith(", First>"):
                range_start = cp
                continue
            if name.endswith(", Last>"):
                if range_start is None:
                    sys.exit(f"{path}:{number}: range end without a start")
                for c in range(range_start, cp + 1):
                    table[c] = record
                range_start = None
                continue
            table[cp] = record
    return table


def build(table, shift):
    records = sorted(set(table))
    index_of = {r: i for i, r in enumerate(records)}
    size = 1 << shift
    blocks, block_index, stage1 = [], {}, []
    for start in range(0, CODE_POINTS, size):
        block = tuple(index_of[r] for r in table[start:start + size])
        if block not in block_index:
            block_index[block] = len(blocks)
            blocks.append(block)
        stage1.append(block_index[block])
    return records, blocks, stage1


def c_type(largest):
    return "std::uint8_t" if largest < 256 else "std::uint16_t" if largest < 65536 else "std::uint32_t"


def footprint(records, blocks, stage1):
    one = 1 if len(records) < 256 else 2
    return len(stage1) * (1 if len(blocks) < 256 else 2) + len(blocks) * len(blocks[0]) * one


def write_array(out, ctype, name, values, per_line=24):
    out.write(f"static constexpr {ctype} {name}[{len(values)}] = {{\n")
    for i in range(0, len(values), per_line):
        out.write("    " + ", ".join(str(v) for v in values[i:i + per_line]) + ",\n")
    out.write("};\n\n")


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    table = read_records(sys.argv[1])
    # The block size that gives the smallest two stages.
    best = min(((build(table, shift), shift) for shift in range(5, 10)),
               key=lambda item: footprint(*item[0]))
    (records, blocks, stage1), shift = best
    if len(records) > 65535:
        sys.exit("too many distinct records")
    with open(sys.argv[2], "w", encoding="utf-8", newline="\n") as out:
        out.write("// Generated from UnicodeData.txt by scripts/gen_unicode_tables.py; do not edit.\n")
        out.write(f"// {len(records)} records, {len(blocks)} blocks of {1 << shift} code points.\n\n")
        out.write(f"static constexpr unsigned kUnicodeBlockShift = {shift};\n\n")
        write_array(out, c_type(len(blocks) - 1), "kUnicodeStage1", stage1)
        write_array(out, c_type(len(records) - 1), "kUnicodeStage2", [v for b in blocks for v in b])
        out.write(f"static constexpr CUnicodeRecord kUnicodeRecords[{len(records)}] = {{\n")
        for category, upper, lower, title in records:
            out.write(f"    {{EGeneralCategory::{CATEGORIES[category]}, {upper}, {lower}, {title}}},\n")
        out.write("};\n")


if __name__ == "__main__":
    main()
