#!/usr/bin/env python3
"""Dependencies point inward: fails on an #include that climbs back up.

- src/core, src/rtf, src/files and src/text include neither Qt nor ui/;
- inside src/ui, app/, look/ and fields/ know no window: nothing from main_window/, summaries/
  or debt_statement/;
- main_window/ knows the summaries window only through ui/summaries/summary_log.h.

Usage: scripts/check-includes.py [source root, default the project's src/]
"""
import pathlib
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s*[<"]([^>"]+)[>"]')
QT = re.compile(r"^Qt|^Q[A-Z]")
WINDOWS = ("ui/main_window/", "ui/summaries/", "ui/debt_statement/")

# (folder under src, what it must not include, why)
RULES = [
    *[(plain, lambda inc: bool(QT.match(inc)) or inc.startswith("ui/"), "Qt or ui/ in plain C++")
      for plain in ("core", "rtf", "files", "text")],
    *[(f"ui/{low}", lambda inc: inc.startswith(WINDOWS), "a window from below the windows")
      for low in ("app", "look", "fields")],
    ("ui/main_window",
     lambda inc: inc.startswith("ui/summaries/") and inc != "ui/summaries/summary_log.h",
     "the summaries window past ui/summaries/summary_log.h"),
]


def main() -> int:
    root = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else
                        pathlib.Path(__file__).resolve().parent.parent / "src")
    found = 0
    for folder, forbidden, why in RULES:
        for path in sorted((root / folder).rglob("*")):
            if path.suffix not in (".h", ".cpp") or not path.is_file():
                continue
            for number, line in enumerate(path.read_text(encoding="utf-8").splitlines(), 1):
                match = INCLUDE.match(line)
                if match and forbidden(match.group(1)):
                    print(f"{path.relative_to(root.parent)}:{number}: includes {why}: "
                          f"{match.group(1)}")
                    found += 1
    if found:
        print(f"check-includes: {found} include(s) climbing back up", file=sys.stderr)
        return 1
    print("check-includes: dependencies point inward")
    return 0


if __name__ == "__main__":
    sys.exit(main())
