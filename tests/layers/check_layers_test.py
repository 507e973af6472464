#!/usr/bin/env python3
"""The layer check finds an include against the layers in every form the
compiler accepts, and passes the forms that follow them. Each case is a tiny
tree: src/app/QuilletDlg.h (the top layer), src/core/Text.h (the bottom) and
one file holding the case's text."""
import os
import subprocess
import sys
import tempfile

SCRIPT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "scripts", "check-layers.py")

# (name, file, text, expected line of the fault or None when it must pass)
CASES = [
    ("quoted", "dialogs/Dlg.cpp", '#include "app/QuilletDlg.h"\n', 1),
    ("angle brackets", "dialogs/Dlg.cpp", "#include <app/QuilletDlg.h>\n", 1),
    ("comment before the name", "dialogs/Dlg.cpp", '// top\n#include /* why */ "app/QuilletDlg.h"\n', 2),
    ("continued line", "dialogs/Dlg.cpp", '#include \\\n    "app/QuilletDlg.h"\n', 1),
    ("spaced hash", "dialogs/Dlg.cpp", '  #  include "app/QuilletDlg.h"\n', 1),
    ("macro defined in the file", "dialogs/Dlg.cpp", '#define DLG "app/QuilletDlg.h"\n#include DLG\n', 2),
    ("macro from elsewhere", "dialogs/Dlg.cpp", "#include SOME_HEADER\n", 1),
    ("function-like macro", "dialogs/Dlg.cpp", "#include HEADER_OF(QuilletDlg)\n", 1),
    (".inl file", "lists/List.inl", '#include "app/QuilletDlg.h"\n', 1),
    ("tool reaching above the core", "cli/Tool.cpp", '#include "dialogs/Dlg.h"\n', 1),
    ("after a block comment over lines", "dialogs/Dlg.cpp", '/* a\n b */\n#include "app/QuilletDlg.h"\n', 3),
    ("downward", "dialogs/Dlg.cpp", '#include "core/Text.h"\n#include <core/Text.h>\n', None),
    ("commented out", "dialogs/Dlg.cpp", '// #include "app/QuilletDlg.h"\n/* #include <app/QuilletDlg.h> */\n', None),
    ("in a string", "dialogs/Dlg.cpp", 'const char* k = "/*";\n#include "core/Text.h"\n', None),
    ("system header", "dialogs/Dlg.cpp", "#include <vector>\n", None),
    ("gallery may include anything", "gallery/Shot.cpp", '#include "app/QuilletDlg.h"\n', None),
]


def run(name, path, text, line):
    with tempfile.TemporaryDirectory() as root:
        files = {"app/QuilletDlg.h": "#pragma once\n", "core/Text.h": "#pragma once\n",
                 "dialogs/Dlg.h": "#pragma once\n", path: text}
        for rel, body in files.items():
            full = os.path.join(root, "src", rel)
            os.makedirs(os.path.dirname(full), exist_ok=True)
            with open(full, "w", encoding="utf-8") as f:
                f.write(body)
        result = subprocess.run([sys.executable, SCRIPT, root], capture_output=True, text=True)
        if line is None:
            ok = result.returncode == 0
        else:
            ok = result.returncode == 1 and result.stdout.startswith(f"src/{path}:{line}: ")
        if not ok:
            print(f"FAIL {name}: status {result.returncode}\n{result.stdout}{result.stderr}")
        return ok


def main():
    failed = [c[0] for c in CASES if not run(*c)]
    print(f"{len(CASES) - len(failed)} of {len(CASES)} cases as expected")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
