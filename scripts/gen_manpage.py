#!/usr/bin/env python3
"""Writes the manual page of a program (quillet-cli, quillet) from its own
--help text, so that the page and the help never disagree: every command in
the table that prints --help appears in the page by itself.

Usage: gen_manpage.py PROGRAM OUTPUT.1 DATE [SUMMARY]

SUMMARY is the page's one-line description in NAME (by default that of
quillet-cli).

The help text is read as blocks separated by blank lines:
- the first line, "Usage: ...", becomes the synopsis;
- a block whose only first line ends with ":" ("Commands:") starts a section
  of that name; a parenthesis after the name becomes the section's first
  sentence;
- a block that starts with a short capitalised label and a colon ("Exit
  status: ...") starts a section holding the rest of the block;
- indented lines "  TERM  description" (two blanks or more between) become
  tagged paragraphs; a line indented deeper continues the description, and a
  lone indented term whose next line is indented deeper takes that line as
  its description;
- any other text is an ordinary paragraph of the current section.
"""
import re
import subprocess
import sys

ITEM = re.compile(r"^  (\S(?:.*?\S)?)(?: {2,})(\S.*)$")
LONE_TERM = re.compile(r"^  (\S.*\S|\S)$")
LABEL = re.compile(r"^([A-Z][a-z]+(?: [a-z]+)?): (.+)$")
HEADING = re.compile(r"^([A-Z][A-Za-z ]*?)(?: \((.+)\))?:$")


def escape(text):
    """Roff text: backslashes doubled, a leading control character defused."""
    text = text.replace("\\", "\\e")
    if text.startswith((".", "'")):
        text = "\\&" + text
    return text


def term(text):
    """Options, commands and their arguments: minus signs that can be typed."""
    return "\\fB" + escape(text).replace("-", "\\-") + "\\fR"


def indent_of(line):
    return len(line) - len(line.lstrip(" "))


def blocks_of(lines):
    block = []
    for line in lines:
        if line.strip():
            block.append(line.rstrip())
        elif block:
            yield block
            block = []
    if block:
        yield block


def render_indented(block, out):
    """Tagged paragraphs and plain paragraphs of an indented block."""
    i = 0
    paragraph = []

    def flush():
        if paragraph:
            out.append(".PP")
            out.append(escape(" ".join(paragraph)))
            paragraph.clear()

    while i < len(block):
        line = block[i]
        following = block[i + 1] if i + 1 < len(block) else None
        item = ITEM.match(line)
        lone = LONE_TERM.match(line)
        if item:
            flush()
            words = [item.group(2)]
            i += 1
            while i < len(block) and indent_of(block[i]) > 2:
                words.append(block[i].strip())
                i += 1
            out += [".TP", term(item.group(1)), escape(" ".join(words))]
        elif lone and following is not None and indent_of(following) > 2:
            flush()
            words = []
            i += 1
            while i < len(block) and indent_of(block[i]) > 2:
                words.append(block[i].strip())
                i += 1
            out += [".TP", term(lone.group(1)), escape(" ".join(words))]
        else:
            paragraph.append(line.strip())
            i += 1
    flush()


def section(out, name):
    out.append(".SH " + escape(name.upper()))


TOOL_SUMMARY = "run the keyword list operations of Quillet on one list"


def manpage(help_text, version_line, date, summary=TOOL_SUMMARY):
    lines = help_text.splitlines()
    if not lines or not lines[0].startswith("Usage: "):
        raise SystemExit("gen_manpage: the help text does not start with 'Usage: '")
    usage = lines[0][len("Usage: "):].split(" ", 1)
    program = usage[0]
    version = version_line.strip()

    out = [
        '.TH "{}" "1" "{}" "{}" "User Commands"'.format(program.upper(), date, escape(version)),
        ".SH NAME",
        escape(program).replace("-", "\\-") + " \\- " + escape(summary),
        ".SH SYNOPSIS",
        term(program) + (" " + escape(usage[1]) if len(usage) > 1 else ""),
        ".SH DESCRIPTION",
    ]
    for block in blocks_of(lines[1:]):
        first = block[0]
        heading = HEADING.match(first)
        label = LABEL.match(first)
        if indent_of(first) == 0 and heading:
            section(out, heading.group(1))
            if heading.group(2):
                note = heading.group(2)
                out += [".PP", escape(note[0].upper() + note[1:] + ".")]
            if len(block) > 1:
                render_indented(block[1:], out)
        elif indent_of(first) == 0 and label:
            section(out, label.group(1))
            out += [".PP", escape(" ".join([label.group(2)] + [line.strip() for line in block[1:]]))]
        elif indent_of(first) == 0:
            out += [".PP", escape(" ".join(line.strip() for line in block))]
        else:
            render_indented(block, out)
    return "\n".join(out) + "\n"


def main():
    if len(sys.argv) not in (4, 5):
        raise SystemExit(__doc__.split("\n\n")[1])
    program, output, date = sys.argv[1:4]
    summary = sys.argv[4] if len(sys.argv) == 5 else TOOL_SUMMARY
    help_text = subprocess.run([program, "--help"], check=True, capture_output=True, text=True, timeout=60).stdout
    version = subprocess.run([program, "--version"], check=True, capture_output=True, text=True, timeout=60).stdout
    page = manpage(help_text, version, date, summary)
    with open(output, "w", encoding="utf-8") as f:
        f.write(page)


if __name__ == "__main__":
    main()
