#!/usr/bin/env python3
"""Prints what the last build spent its time on, from ninja's log (<build>/.ninja_log).

  tools/build_cost.py [build folder] [--top N]

Lists the slowest translation units, link steps and other steps of the last ninja run, and
the sum of each kind, so that a slow new file shows at the top. A build that ccache served
shows ccache's times, not the compiler's: measure in a build folder without it.
"""

import argparse
import os
import sys

COMPILED = (".o", ".gch", ".pch")
ARCHIVED = (".a",)


def last_build(log_path):
    """The steps of the last ninja run: {output: seconds}, and that run's wall time.

    Ninja appends one line per finished step, in the order they finish; every run counts its
    times from its own start, so a finishing time below the one before starts a new run."""
    steps, runs = {}, []
    previous_end = None
    with open(log_path, encoding="utf-8", errors="replace") as log:
        header = log.readline()
        if not header.startswith("# ninja log v"):
            raise ValueError(f"{log_path} is not a ninja log")
        for line in log:
            fields = line.rstrip("\n").split("\t")
            if len(fields) < 5:
                continue
            start, end, output, command = int(fields[0]), int(fields[1]), fields[3], fields[4]
            if previous_end is not None and end < previous_end:
                runs.append(steps)
                steps = {}
            previous_end = end
            # A step with several outputs has a line for each; it counts once.
            steps[(command, start, end)] = (output, start, end)
    runs.append(steps)
    steps = runs[-1]
    wall = max((end for _, _, end in steps.values()), default=0) / 1000
    return {output: (end - start) / 1000 for output, start, end in steps.values()}, wall


def kind_of(output):
    if output.endswith(COMPILED):
        # test programs are named <something>_tests (cmake/zov.cmake)
        if "_tests.dir/" in output or "/zov_pch_test" in output:
            return "compile-tests"
        return "compile"
    if output.endswith(ARCHIVED):
        return "archive"
    name = os.path.basename(output)
    if "_autogen" in output or "CMakeFiles" in output:
        return "other"
    if name.endswith(".so") or "." not in name:
        return "link"
    return "other"


def shown(output, build):
    # CMakeFiles/<target>.dir/<source>.o -> <target>: <source>
    if os.path.isabs(output):
        output = os.path.relpath(output, build)
    parts = output.split("/")
    for i, part in enumerate(parts):
        if part.endswith(".dir") and i > 0 and parts[i - 1] == "CMakeFiles":
            source = "/".join(parts[i + 1:])
            for suffix in COMPILED:
                if source.endswith(suffix):
                    source = source[: -len(suffix)]
            return f"{part[:-4]}: {source}"
    return output


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("build", nargs="?", default="build", help="build folder (default: build)")
    parser.add_argument("--top", type=int, default=15, help="lines per list (default: 15)")
    args = parser.parse_args()
    log_path = os.path.join(args.build, ".ninja_log")
    try:
        steps, wall = last_build(log_path)
    except (OSError, ValueError) as error:
        print(f"build_cost: {error}", file=sys.stderr)
        return 2
    by_kind = {}
    for output, seconds in steps.items():
        by_kind.setdefault(kind_of(output), []).append((seconds, output))
    print(f"last build: {len(steps)} steps, {wall:.0f} s from first start to last end")
    names = {"compile": "compile, libraries and programs", "compile-tests": "compile, test programs"}
    for kind in ("compile", "compile-tests", "link", "archive", "other"):
        entries = by_kind.get(kind, [])
        if entries:
            total = sum(seconds for seconds, _ in entries)
            print(f"  {names.get(kind, kind):32} {len(entries):5} steps {total:8.0f} s")
    lists = (("compile", "slowest translation units of libraries and programs"),
             ("compile-tests", "slowest translation units of test programs"),
             ("link", "slowest link steps"),
             ("other", "slowest other steps (generators, Qt's moc)"))
    for kind, title in lists:
        entries = sorted(by_kind.get(kind, []), reverse=True)[: args.top]
        if entries:
            print(f"\n{title}:")
            for seconds, output in entries:
                print(f"  {seconds:7.1f} s  {shown(output, os.path.abspath(args.build))}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
