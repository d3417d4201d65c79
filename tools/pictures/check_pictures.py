#!/usr/bin/env python3
"""Checks that the sources draw their pictures one way and borrow none of the window style's.

  check_pictures.py <source root> <allowed list>

- The window style's standard icons (QStyle::standardIcon, standardPixmap, a StandardPixmap
  name SP_...) are used only in the files the allowed list names, each with the reason why the
  style's own picture is the right one there; a listed file that uses none is a fault too, so
  the list keeps to what the code does.
- SVG files are read only by the one drawing function (platform/gui/svg_picture.cpp, the
  library zov_gui_svg): no other source names Qt's SVG classes and no other CMakeLists.txt links
  Qt's SVG library.

Tests, fuzz targets and build folders are passed over. Prints one line per fault and exits 1
when there is any, 0 when there is none, 2 when the list cannot be read.
"""

import os
import re
import sys

SOURCE_SUFFIXES = {".h", ".hh", ".hpp", ".c", ".cc", ".cpp", ".cxx"}
SKIPPED_FOLDERS = {"tests", "fuzz", ".git"}
STYLE_ICON = re.compile(r"\bstandard(?:Icon|Pixmap)\s*\(|\bSP_[A-Z]\w*")
SVG_CLASS = re.compile(r"\bQSvg\w+|<QtSvg\b")
SVG_LINK = re.compile(r"\bQt6?::Svg\w*")
COMMENT = re.compile(r"//[^\n]*|/\*.*?\*/", re.S)
CMAKE_COMMENT = re.compile(r"#[^\n]*")
DRAWING_SOURCE = "platform/gui/svg_picture.cpp"
DRAWING_CMAKE = "platform/gui/CMakeLists.txt"


def read_allowed(path):
    """The allowed list: one file a line, then its reason; '#' starts a comment line."""
    allowed = {}
    with open(path, encoding="utf-8") as listed:
        for number, line in enumerate(listed, 1):
            line = line.strip()
            if not line or line.startswith("#"):
                continue
            parts = line.split(None, 1)
            if len(parts) < 2:
                raise ValueError(f"{path}:{number}: a file without its reason")
            allowed[parts[0]] = parts[1]
    return allowed


def files_of(root):
    for folder, folders, files in os.walk(root):
        folders[:] = sorted(f for f in folders if f not in SKIPPED_FOLDERS and not f.startswith("build"))
        for name in sorted(files):
            yield os.path.relpath(os.path.join(folder, name), root).replace(os.sep, "/")


def code_of(root, path, comment=COMMENT):
    with open(os.path.join(root, path), encoding="utf-8", errors="replace") as source:
        return comment.sub("", source.read())


def faults(root, allowed):
    found = []
    using_style_icons = set()
    for path in files_of(root):
        name = os.path.basename(path)
        if os.path.splitext(name)[1] in SOURCE_SUFFIXES:
            code = code_of(root, path)
            if STYLE_ICON.search(code):
                using_style_icons.add(path)
                if path not in allowed:
                    found.append(f"{path}: uses the window style's standard icons")
            if path != DRAWING_SOURCE and SVG_CLASS.search(code):
                found.append(f"{path}: reads SVG itself instead of through zov::draw_svg")
        elif name == "CMakeLists.txt" and path != DRAWING_CMAKE and SVG_LINK.search(code_of(root, path, CMAKE_COMMENT)):
            found.append(f"{path}: links Qt's SVG library instead of zov_gui_svg")
    for path in sorted(set(allowed) - using_style_icons):
        found.append(f"{path}: allowed the style's icons but uses none")
    return found


def main(arguments):
    if len(arguments) != 2:
        print("usage: check_pictures.py <source root> <allowed list>", file=sys.stderr)
        return 2
    root, listed = arguments
    try:
        allowed = read_allowed(listed)
    except (OSError, ValueError) as error:
        print(error, file=sys.stderr)
        return 2
    found = faults(root, allowed)
    for line in found:
        print(line)
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
