#!/usr/bin/env python3
"""Compiles the libraries' and programs' sources one by one, without precompiled headers or
unity batches, so an include a file forgot fails here and not in somebody else's build; and
every source of the build, the tests' too, with clang's front end, so a source that clang
refuses fails here although the build compiles with gcc.

  check_includes.py <source root> <build folder> [--all] [--jobs N] [--record]

The build folder must be built (it lends its generated files: moc output, resources,
configured headers). A second folder, <build folder>-includes, is configured without
precompiled headers and unity batches for its compile commands only; each command runs with
-fsyntax-only (no object files, nothing linked): as it stands for the sources of the target
zov_programs, and with clang++ (clang for C) in place of the compiler for every source the
build compiles (the README's sanitizer build uses clang; tools/deps.sh installs it).

Which files: with --all, every source, both ways. Without it, only what a change since the
last full check can break: the sources changed since the commit named in
tools/includes/checked_at and every source whose object in the build folder depends on a
changed file (headers included); everything when that commit is unknown, when the build's
own rules changed (cmake/, the root CMakeLists.txt, this checker) and, for a folder whose
CMakeLists.txt changed, every source below it. A file that neither changed nor depends on a
changed file compiles as it did at the last full check. The clang pass, which looks for what
clang refuses in a file's own text, compiles less of a change: each changed source, and for a
changed header one source that includes it (directly, else through the nearest headers that
do), so that a changed header costs one compilation there instead of one for each of its
users.

--record (with --all) writes HEAD's commit to tools/includes/checked_at when every file
compiled and the work tree holds no change, for the next run to start from.

Exits 0 when every checked file compiled, 1 when one did not, 2 when the build folder, the
configure step or clang is missing.
"""

import argparse
import os
import re
import shlex
import shutil
import subprocess
import sys
from concurrent.futures import ThreadPoolExecutor

SOURCE_SUFFIXES = (".c", ".cc", ".cpp", ".cxx")
HEADER_SUFFIXES = (".h", ".hh", ".hpp", ".inc")
QUOTED_INCLUDE = re.compile(r'^[ \t]*#[ \t]*include[ \t]*"([^"]+)"', re.MULTILINE)
CLANG = {"c": "clang", "c++": "clang++"}
BASELINE = os.path.join("tools", "includes", "checked_at")
# Changes to these paths can change every compile command.
BUILD_RULES = ("cmake/", "CMakeLists.txt", "tools/includes/")


class CheckError(Exception):
    pass


def run(args, cwd):
    done = subprocess.run(args, cwd=cwd, capture_output=True, text=True)
    if done.returncode != 0:
        raise CheckError(f"{' '.join(args)} failed:\n{done.stdout}{done.stderr}")
    return done.stdout


def configure(root, folder):
    run(["cmake", "-S", root, "-B", folder, "-G", "Ninja", "-DZOV_PCH=OFF", "-DZOV_UNITY_TESTS=OFF",
         "-DZOV_UNITY_LIBS=OFF"], root)


def folder_compilers(folder):
    """The C and C++ compilers a configured folder compiles with, as its compile commands name
    them."""
    compilers = set()
    with open(os.path.join(folder, "CMakeCache.txt"), encoding="utf-8", errors="replace") as stream:
        for line in stream:
            name, _, value = line.rstrip("\n").partition("=")
            if name.split(":", 1)[0] in ("CMAKE_C_COMPILER", "CMAKE_CXX_COMPILER") and value:
                compilers.add(value)
    return compilers


def without_launcher(words, compilers):
    """The words from the compiler on: the build may start each compile through `env` with
    settings of its own (cmake/build_speed.cmake) and, inside it, through a launcher the user
    set (ccache), which the checks run without."""
    for index, word in enumerate(words):
        if word in compilers:
            return words[index:]
    return words


def syntax_command(command, own_folder, build_folder, compilers):
    """The compile command of one source as a front-end run against the built folder's
    generated files; None for anything but a compile step."""
    words = without_launcher(shlex.split(command.replace(own_folder + "/", build_folder + "/")), compilers)
    if "-c" not in words or not words[words.index("-c") + 1].endswith(SOURCE_SUFFIXES):
        return None
    kept, skip = [], False
    for word in words:
        if skip:
            skip = False
        elif word in ("-o", "-MT", "-MF"):
            skip = True
        elif word != "-MD":
            kept.append(word)
    source = kept[kept.index("-c") + 1]
    return source, kept + ["-fsyntax-only"]


def clang_command(command):
    """The same front-end run with clang (C) or clang++ in place of the compiler."""
    language = "c" if command[command.index("-c") + 1].endswith(".c") else "c++"
    return [CLANG[language]] + command[1:]


def compile_commands(own_folder, build_folder, target):
    listing = run(["ninja", "-C", own_folder, "-t", "commands", target], own_folder)
    compilers = folder_compilers(own_folder)
    commands = {}
    for line in listing.splitlines():
        parsed = syntax_command(line, own_folder, build_folder, compilers)
        if parsed:
            commands[os.path.normpath(parsed[0])] = parsed[1]
    return commands


def parse_deps(text, build_folder):
    """ninja -t deps output: {object: set of absolute dependency paths}."""
    deps, current = {}, None
    for line in text.splitlines():
        if not line.strip():
            current = None
        elif not line[0].isspace():
            current = line.split(":", 1)[0]
            deps[current] = set()
        elif current is not None:
            deps[current].add(os.path.normpath(os.path.join(build_folder, line.strip())))
    return deps


def affected_sources(sources, changed, deps, root):
    """The sources a change of the given files (paths from the root) can break."""
    changed_paths = {os.path.normpath(os.path.join(root, path)) for path in changed}
    folders = [os.path.dirname(path) + "/" for path in changed_paths if os.path.basename(path) == "CMakeLists.txt"]
    chosen = {source for source in sources if source in changed_paths or any(source.startswith(f) for f in folders)}
    for dependencies in deps.values():
        if dependencies & changed_paths:
            chosen.update(source for source in dependencies if source in sources)
    return chosen


def baseline_commit(root):
    try:
        with open(os.path.join(root, BASELINE), encoding="utf-8") as stream:
            commit = stream.read().strip()
    except OSError:
        return None
    known = subprocess.run(["git", "cat-file", "-e", commit + "^{commit}"], cwd=root, capture_output=True)
    return commit if commit and known.returncode == 0 else None


def changed_since(root, commit):
    tracked = run(["git", "diff", "--name-only", commit], root).split()
    untracked = run(["git", "ls-files", "--others", "--exclude-standard"], root).split()
    return [path for path in tracked + untracked if path != BASELINE]


def touches_build_rules(changed):
    return any(path == rule or (rule.endswith("/") and path.startswith(rule)) for path in changed for rule in BUILD_RULES)


def check(command, build_folder):
    done = subprocess.run(command, cwd=build_folder, capture_output=True, text=True)
    return done.returncode == 0, done.stderr


def record(root):
    if run(["git", "status", "--porcelain"], root).strip():
        print("check_includes: the work tree holds changes; tools/includes/checked_at not written")
        return
    head = run(["git", "rev-parse", "HEAD"], root).strip()
    with open(os.path.join(root, BASELINE), "w", encoding="utf-8") as stream:
        stream.write(head + "\n")
    print(f"check_includes: {BASELINE} names {head}")


def include_graph(root, paths):
    """{file: the files it includes with quotes} over the tree's C and C++ files, paths from the
    root; an include names a file from the root or from the including file's folder."""
    known = set(paths)
    graph = {}
    for path in paths:
        if not path.endswith(SOURCE_SUFFIXES + HEADER_SUFFIXES):
            continue
        try:
            with open(os.path.join(root, path), encoding="utf-8", errors="replace") as stream:
                named = QUOTED_INCLUDE.findall(stream.read())
        except OSError:
            continue
        beside = [os.path.normpath(os.path.join(os.path.dirname(path), name)) for name in named]
        graph[path] = {name for name in named if name in known} | {name for name in beside if name in known}
    return graph


def first_includer(path, includers, sources, root):
    """A compiled source that includes path, the nearest first: through the files that include
    it directly, then through those that include them."""
    seen, level = {path}, [path]
    while level:
        found = sorted(os.path.join(root, f) for f in level if os.path.join(root, f) in sources)
        if found:
            return found[0]
        level = sorted({including for f in level for including in includers.get(f, ())} - seen)
        seen.update(level)
    return None


def clang_sources(sources, changed, graph, root):
    """What the clang pass compiles for a change: each changed source, and for each other changed
    C or C++ file (a header) one source that includes it, where clang reads the file's text."""
    includers = {}
    for path, included in graph.items():
        for name in included:
            includers.setdefault(name, set()).add(path)
    chosen = set()
    for path in changed:
        if path.endswith(SOURCE_SUFFIXES + HEADER_SUFFIXES):
            source = first_includer(os.path.normpath(path), includers, sources, root)
            if source:
                chosen.add(source)
    return chosen


def tree_files(root):
    return run(["git", "ls-files", "--cached", "--others", "--exclude-standard"], root).split()


def choose(root, build, sources, everything):
    """The sources to compile alone, those to compile with clang, and why those."""
    base = None if everything else baseline_commit(root)
    if base is None:
        return set(sources), set(sources), "all"
    changed = changed_since(root, base)
    if touches_build_rules(changed):
        return set(sources), set(sources), f"all: the build's rules changed since {base[:12]}"
    deps = parse_deps(run(["ninja", "-C", build, "-t", "deps"], build), build)
    with_clang = clang_sources(set(sources), changed, include_graph(root, tree_files(root)), root)
    return affected_sources(set(sources), changed, deps, root), with_clang, f"changed since {base[:12]}"


def planned_checks(commands, programs, alone, with_clang):
    """(source, how, command) of each check: the libraries' and programs' sources alone with
    the build's compiler, and any source with clang."""
    checks = [(source, "on its own", commands[source]) for source in sorted(alone & programs)]
    return checks + [(source, "with clang", clang_command(commands[source])) for source in sorted(with_clang)]


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("root")
    parser.add_argument("build")
    parser.add_argument("--all", action="store_true")
    parser.add_argument("--record", action="store_true")
    parser.add_argument("--jobs", type=int, default=os.cpu_count() or 2)
    options = parser.parse_args()
    root, build = os.path.abspath(options.root), os.path.abspath(options.build)
    own = build + "-includes"
    try:
        if not os.path.isfile(os.path.join(build, "build.ninja")):
            raise CheckError(f"{build} is not a build folder; build it first")
        if not shutil.which(CLANG["c++"]):
            raise CheckError(f"{CLANG['c++']} is not installed (tools/deps.sh installs it)")
        configure(root, own)
        commands = compile_commands(own, build, "all")
        programs = set(compile_commands(own, build, "zov_programs"))
        alone, with_clang, why = choose(root, build, commands, options.all)
    except CheckError as error:
        print(f"check_includes: {error}", file=sys.stderr)
        return 2
    checks = planned_checks(commands, programs, alone, with_clang)
    with ThreadPoolExecutor(max_workers=max(1, options.jobs)) as pool:
        results = list(pool.map(lambda planned: check(planned[2], build), checks))
    failed = [(source, how, errors) for (source, how, _), (ok, errors) in zip(checks, results) if not ok]
    for source, how, errors in failed:
        print(f"{os.path.relpath(source, root)} does not compile {how}:\n{errors}")
    print(f"check_includes: {len(alone & programs)} of {len(programs)} files compiled alone, {len(with_clang)} of "
          f"{len(commands)} with clang ({why}), {len(failed)} failed")
    if failed:
        return 1
    if options.record and options.all:
        record(root)
    return 0


if __name__ == "__main__":
    sys.exit(main())
