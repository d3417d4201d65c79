#!/usr/bin/env python3
"""Checks the source tree against its layer table (cmake/layers.txt).

  check_layers.py includes <source root> <table>
      Every #include of every source and header under the root.
  check_layers.py links <source root> <table> <target graph>
      The link graph CMake wrote at configure time (cmake/layers.cmake).

Prints one line per fault and exits 1 when there is any, 0 when the tree keeps the rules,
2 when the table or the graph cannot be read. The rules are written in the table's header.
"""

import os
import re
import sys
from collections import deque
from dataclasses import dataclass

SOURCE_SUFFIXES = {".h", ".hh", ".hpp", ".c", ".cc", ".cpp", ".cxx", ".inl", ".ipp"}
# Folders of these names hold a subsystem's tests, fixtures and fuzz targets; they and
# everything below them count at the subsystem's place.
TEST_FOLDERS = {"tests", "fuzz"}
FLAGS = {"headless"}
LOWEST_LAYER, HIGHEST_LAYER = 1, 5

INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')
# Qt's headers by class name (<QString>, <QtCore/QString>) and by file name (<qstring.h>).
QT_HEADER = re.compile(r"^(Q[A-Z]\w*|Qt\w+)(/|$)|^(Qt\w+/)?q\w+\.h$")
QT_TARGET = re.compile(r"^Qt[56]?::")
# Qt's types and names as code names them (QPainter, QIODevice, Qt::AlignLeft, qint64; not an
# all-capitals name such as QUARTER), outside comments and literals: a headless file names
# none, not even in a forward declaration.
QT_NAME = re.compile(r"\b(Q[A-Z][A-Za-z0-9]*[a-z][A-Za-z0-9]*|Qt::\w+|q(?:u?int(?:8|16|32|64|ptr)?|real|sizetype))\b")
COMMENT_OR_LITERAL = re.compile(r'//.*|/\*.*?\*/|"(?:[^"\\]|\\.)*"|\'(?:[^\'\\]|\\.)*\'')


class TableError(Exception):
    pass


@dataclass(frozen=True)
class Place:
    path: str  # a folder, or a file without its extension
    layer: int
    headless: bool


@dataclass(frozen=True)
class Location:
    place: Place
    node: str  # the folder in the include graph: a subsystem folder, or its test folder


@dataclass(frozen=True)
class Apart:
    """Two sides, each a few folders (with everything below them), that include nothing of
    each other: they meet through interfaces/ only. Their tests and fuzz targets may drive both."""
    sides: tuple  # (tuple of folders, tuple of folders)
    where: str
    modules: tuple = ()  # shared libraries of either side that the other side may link

    def side_of(self, relative):
        for index, folders in enumerate(self.sides):
            if any(relative.startswith(folder + "/") for folder in folders):
                return index
        return None


def read_table(path):
    """The places of the table's folders and its boundaries ("apart" lines, each with the
    "module" lines that follow it)."""
    places, boundaries = {}, []
    with open(path, encoding="utf-8") as table:
        for number, raw in enumerate(table, 1):
            fields = raw.split("#", 1)[0].split()
            if not fields:
                continue
            if fields[0] == "apart":
                if len(fields) != 3:
                    raise TableError(f"{path}:{number}: expected 'apart <folder>[,<folder>...] <folder>[,<folder>...]'")
                sides = tuple(tuple(folder.strip("/") for folder in side.split(",")) for side in fields[1:])
                boundaries.append(Apart(sides, f"{path}:{number}"))
                continue
            if fields[0] == "module":
                if len(fields) != 2 or not boundaries:
                    raise TableError(f"{path}:{number}: expected 'module <target>' after an 'apart' line")
                last = boundaries.pop()
                boundaries.append(Apart(last.sides, last.where, last.modules + (fields[1],)))
                continue
            where = f"{path}:{number}"
            if len(fields) < 2 or not fields[1].isdigit():
                raise TableError(f"{where}: expected '<folder> <layer> [headless]'")
            folder, layer, flags = fields[0].strip("/"), int(fields[1]), set(fields[2:])
            if not LOWEST_LAYER <= layer <= HIGHEST_LAYER:
                raise TableError(f"{where}: layer {layer} is not {LOWEST_LAYER} to {HIGHEST_LAYER}")
            if flags - FLAGS:
                raise TableError(f"{where}: unknown word {' '.join(sorted(flags - FLAGS))}")
            if folder in places:
                raise TableError(f"{where}: {folder} has a line already")
            places[folder] = Place(folder, layer, "headless" in flags)
    return places, boundaries


class Unlisted(Exception):
    def __init__(self, folder):
        super().__init__(folder)
        self.folder = folder


def locate(places, relative):
    """The place and graph node of a file (a path relative to the root, with '/')."""
    folders = relative.split("/")[:-1]
    test_at = next((i for i, name in enumerate(folders) if name in TEST_FOLDERS), None)
    subsystem = "/".join(folders if test_at is None else folders[:test_at])
    stem = os.path.splitext(relative)[0]
    place = places.get(stem) or places.get(subsystem)
    if place is None:
        raise Unlisted(subsystem or ".")
    node = subsystem if test_at is None else "/".join(folders[: test_at + 1])
    return Location(place, node)


def source_files(root):
    for folder, subfolders, files in os.walk(root):
        # Hidden folders and build trees (a build folder may sit inside the source tree).
        subfolders[:] = sorted(
            name for name in subfolders
            if not name.startswith(".") and not os.path.exists(os.path.join(folder, name, "CMakeCache.txt")))
        for name in sorted(files):
            if os.path.splitext(name)[1] in SOURCE_SUFFIXES:
                yield os.path.join(folder, name)


def resolve(root, including_file, name, beside=True):
    """The tree's file an include names: beside the including file (when beside), else from the root."""
    for base in ((os.path.dirname(including_file),) if beside else ()) + (root,):
        candidate = os.path.normpath(os.path.join(base, name))
        if os.path.isfile(candidate) and not os.path.relpath(candidate, root).startswith(".."):
            return candidate
    return None  # generated, or outside the tree


def relative_to(root, path):
    return os.path.relpath(path, root).replace(os.sep, "/")


def find_cycles(edges):
    """Strongly connected groups of more than one node, each as one cycle through them."""
    graph = {}
    for source, target in edges:
        graph.setdefault(source, set()).add(target)
        graph.setdefault(target, set())
    index, low, on_stack, stack, groups = {}, {}, set(), [], []

    def connect(node):  # Tarjan's algorithm; the graph is a few dozen folders
        index[node] = low[node] = len(index)
        stack.append(node)
        on_stack.add(node)
        for target in sorted(graph[node]):
            if target not in index:
                connect(target)
                low[node] = min(low[node], low[target])
            elif target in on_stack:
                low[node] = min(low[node], index[target])
        if low[node] == index[node]:
            group = set()
            while True:
                member = stack.pop()
                on_stack.discard(member)
                group.add(member)
                if member == node:
                    break
            if len(group) > 1:
                groups.append(group)

    for node in sorted(graph):
        if node not in index:
            connect(node)
    return [cycle_through(graph, group) for group in groups]


def cycle_through(graph, group):
    start = min(group)
    came_from = {start: None}
    queue = deque([start])
    while queue:
        node = queue.popleft()
        for target in sorted(graph[node] & group):
            if target == start:
                path = [node]
                while came_from[path[-1]] is not None:
                    path.append(came_from[path[-1]])
                return list(reversed(path)) + [start]
            if target not in came_from:
                came_from[target] = node
                queue.append(target)
    raise AssertionError("a strongly connected group always has a cycle")


def crossing(boundaries, relative, target_relative):
    """The boundary an include from relative to target_relative crosses, or None; a test or
    fuzz file crosses none."""
    if any(name in TEST_FOLDERS for name in relative.split("/")[:-1]):
        return None
    for boundary in boundaries:
        here, there = boundary.side_of(relative), boundary.side_of(target_relative)
        if here is not None and there is not None and here != there:
            return boundary
    return None


def code_lines(lines):
    """(number, code) of each line without its comments and literals; a block comment may run
    over lines."""
    in_comment = False
    for number, line in enumerate(lines, 1):
        if in_comment:
            end = line.find("*/")
            if end < 0:
                continue
            line, in_comment = line[end + 2:], False
        code = COMMENT_OR_LITERAL.sub(" ", line)
        if "/*" in code:
            code, in_comment = code[:code.find("/*")], True
        yield number, code


def qt_names(relative, lines, place):
    """A fault for each Qt name a headless file's code holds."""
    faults = []
    for number, code in code_lines(lines):
        if INCLUDE.match(code):
            continue  # an include of Qt is a fault of its own
        for name in dict.fromkeys(match.group(1) for match in QT_NAME.finditer(code)):
            faults.append(f"{relative}:{number} names the Qt type {name} in headless {place.path}")
    return faults


def check_includes(root, places, boundaries=()):
    faults, unlisted, edges = [], set(), {}

    def located(relative):
        try:
            return locate(places, relative)
        except Unlisted as missing:
            unlisted.add(missing.folder)
            return None

    for path in source_files(root):
        relative = relative_to(root, path)
        here = located(relative)
        if here is None:
            continue
        with open(path, encoding="utf-8", errors="replace") as source:
            lines = list(source)
        if here.place.headless:
            faults.extend(qt_names(relative, lines, here.place))
        for number, line in enumerate(lines, 1):
            match = INCLUDE.match(line)
            if not match:
                continue
            at = f"{relative}:{number}"
            kind, name = match.groups()
            quoted = f"<{name}>" if kind == "<" else f'"{name}"'
            # An angle-bracket name is the tree's file only from the root; a quoted one beside
            # the including file too.
            target = resolve(root, path, name, beside=kind == '"')
            if target is None:
                if here.place.headless and QT_HEADER.match(name):
                    faults.append(f"{at} includes the Qt header {quoted} in headless {here.place.path}")
                continue
            if kind == "<":
                faults.append(f"{at} includes the project header {quoted} with angle brackets (write \"{name}\")")
            there = located(relative_to(root, target))
            if there is None:
                continue
            if boundary := crossing(boundaries, relative, relative_to(root, target)):
                sides = " and ".join(",".join(side) for side in boundary.sides)
                faults.append(f"{at} includes {relative_to(root, target)} across the boundary of {sides} "
                              f"({boundary.where}: they meet through interfaces/ only)")
            if there.place.layer > here.place.layer:
                faults.append(f"{at} includes upward {there.place.path} "
                              f"(layer {there.place.layer} above layer {here.place.layer})")
                continue  # the cycles it makes are this fault again
            if here.place.headless and not there.place.headless:
                faults.append(f"{at} includes {there.place.path}, which uses Qt, "
                              f"from headless {here.place.path}")
            if there.node != here.node:
                edges.setdefault((here.node, there.node), at)

    for cycle in find_cycles(edges):
        faults.append("include cycle between folders: " + " -> ".join(cycle))
        faults.extend(f"  {a} -> {b}: {edges[(a, b)]}" for a, b in zip(cycle, cycle[1:]))
    faults[:0] = [f"{folder} holds sources but has no line in the layer table" for folder in sorted(unlisted)]
    return faults


@dataclass
class Target:
    name: str
    source_dir: str
    sources: list
    links: list


def link_names(items):
    """Target names of a LINK_LIBRARIES-style list, without CMake's markers and wrappers."""
    names = []
    for item in items:
        if not item or item.startswith("::@"):  # marks items added from another folder
            continue
        while True:
            wrapped = re.fullmatch(r"\$<(?:LINK_ONLY|BUILD_INTERFACE):(.*)>", item)
            if not wrapped:
                break
            item = wrapped.group(1)
        # $<LINK_LIBRARY:feature,a,b> links a and b in a way of its own (a whole archive).
        if featured := re.fullmatch(r"\$<LINK_LIBRARY:\w+,(.*)>", item):
            names.extend(link_names(featured.group(1).split(",")))
            continue
        names.append(item)
    return names


def read_graph(path):
    """The graph CMake wrote: a first line 'binary <build folder>', then a line per target:
    name, folder, sources, links (the last two ';'-separated), separated by tabs."""
    with open(path, encoding="utf-8") as graph:
        rows = [line.rstrip("\n").split("\t") for line in graph if line.strip()]
    if not rows or len(rows[0]) != 2 or rows[0][0] != "binary":
        raise TableError(f"{path}: the first line must be 'binary<TAB><build folder>'")
    targets = {}
    for number, row in enumerate(rows[1:], 2):
        if len(row) != 4:
            raise TableError(f"{path}:{number}: expected four fields, found {len(row)}")
        name, source_dir, sources, links = row
        targets[name] = Target(name, source_dir, [s for s in sources.split(";") if s],
                               link_names(links.split(";")))
    return rows[0][1], targets


def tree_sources(root, binary_dir, target):
    """The target's sources in the tree, relative to the root, or its folder's CMakeLists.txt
    when it has none there (generated sources only)."""
    found = []
    for source in target.sources:
        if "$<" in source:
            continue
        path = os.path.normpath(os.path.join(target.source_dir, source))
        inside = not os.path.relpath(path, root).startswith("..")
        generated = not os.path.relpath(path, binary_dir).startswith("..")
        if inside and not generated:
            found.append(relative_to(root, path))
    return found or [relative_to(root, os.path.join(target.source_dir, "CMakeLists.txt"))]


def target_place(places, root, binary_dir, target):
    """The place of a target's sources in the tree (the highest layer among them; headless
    only when all are), or of its folder when it has none there (generated sources only)."""
    found = [locate(places, source).place for source in tree_sources(root, binary_dir, target)]
    return Place(
        path=" ".join(sorted({place.path for place in found})),
        layer=max(place.layer for place in found),
        headless=all(place.headless for place in found))


def target_sides(boundary, root, binary_dir, target):
    """The sides of boundary that the target's sources lie on; none for a target of tests or
    fuzz targets, which may drive both sides."""
    sources = tree_sources(root, binary_dir, target)
    if all(any(name in TEST_FOLDERS for name in source.split("/")[:-1]) for source in sources):
        return set()
    return {side for source in sources if (side := boundary.side_of(source)) is not None}


def path_across(targets, sides, modules, start, side):
    """The shortest link path from start to a target on the other side of a boundary than side;
    a module of the other side ends a path without a fault (its own links are its side's)."""
    came_from = {start: None}
    queue = deque([start])
    while queue:
        name = queue.popleft()
        for link in targets[name].links:
            if link in came_from or link not in targets:
                continue
            came_from[link] = name
            across = sides.get(link, set()) - {side}
            if across and link in modules:
                continue
            if across:
                path = [link]
                while came_from[path[-1]] is not None:
                    path.append(came_from[path[-1]])
                return list(reversed(path))
            queue.append(link)
    return None


def links_across(boundaries, root, binary_dir, targets):
    """A fault for each target that links, directly or through other libraries, a target on
    the other side of a boundary, or whose own sources lie on both sides."""
    faults = []
    for boundary in boundaries:
        names = " and ".join(",".join(side) for side in boundary.sides)
        sides = {name: target_sides(boundary, root, binary_dir, target) for name, target in targets.items()}
        for name, own in sorted(sides.items()):
            if len(own) > 1:
                faults.append(f"target {name} has sources on both sides of {names} ({boundary.where})")
            for side in sorted(own):
                if path := path_across(targets, sides, boundary.modules, name, side):
                    faults.append(f"target {name} links across the boundary of {names}: " + " -> ".join(path) +
                                  f" ({boundary.where}: they meet through interfaces/ only)")
                    break
    return faults


def check_links(places, root, binary_dir, targets, boundaries=()):
    faults, where = [], {}
    for name, target in sorted(targets.items()):
        try:
            where[name] = target_place(places, root, binary_dir, target)
        except Unlisted as missing:
            faults.append(f"target {name}: {missing.folder} has no line in the layer table")

    for name, place in sorted(where.items()):
        for link in targets[name].links:
            if link in where and where[link].layer > place.layer:
                faults.append(f"target {name} ({place.path}, layer {place.layer}) links upward "
                              f"{link} ({where[link].path}, layer {where[link].layer})")
        if place.headless:
            path = path_to_qt(targets, where, name)
            if path:
                faults.append(f"target {name} ({place.path}) is headless but reaches Qt: " + " -> ".join(path))
    faults += [f"module {module} ({boundary.where}) is not a target of the build"
               for boundary in boundaries for module in boundary.modules if module not in targets]
    return faults + links_across(boundaries, root, binary_dir, {name: targets[name] for name in where})


def path_to_qt(targets, where, start):
    """The shortest link path from start to a Qt target or to a target that is not headless."""
    came_from = {start: None}
    queue = deque([start])
    while queue:
        name = queue.popleft()
        for link in targets[name].links:
            if link in came_from:
                continue
            came_from[link] = name
            reached_qt = QT_TARGET.match(link) or (link in where and not where[link].headless)
            if reached_qt:
                path = [link]
                while came_from[path[-1]] is not None:
                    path.append(came_from[path[-1]])
                return list(reversed(path))
            if link in where:
                queue.append(link)
    return None


def main(arguments):
    if len(arguments) < 3 or arguments[0] not in ("includes", "links") or \
            len(arguments) != (3 if arguments[0] == "includes" else 4):
        print(__doc__, file=sys.stderr)
        return 2
    mode, root, table = arguments[0], os.path.abspath(arguments[1]), arguments[2]
    try:
        places, boundaries = read_table(table)
        if mode == "includes":
            faults = check_includes(root, places, boundaries)
        else:
            binary_dir, targets = read_graph(arguments[3])
            faults = check_links(places, root, os.path.abspath(binary_dir), targets, boundaries)
    except (OSError, TableError) as error:
        print(error, file=sys.stderr)
        return 2
    for fault in faults:
        print(fault)
    if faults:
        print(f"{len([f for f in faults if not f.startswith('  ')])} layer fault(s); the rules are in {table}")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
