#!/usr/bin/env python3
"""The program folder holds what a user runs and nothing else.

    check_program_folder.py <program folder> <list of user files> [--complete]

Every file below the program folder (the programs, their libraries, the modules and language
libraries they load, the data files they read) must be named in the list, by its path
relative to the folder, one a line; '#' starts a comment. A file that is not listed fails the
check: a test program, a fixture, a seed writer or a tool of the build belongs in build/tests
or build/tools, and a new file a user runs gets its line. With --complete (a build of every
part), every listed file must be there too.
"""

import os
import sys


def listed_files(list_path):
    with open(list_path, encoding="utf-8") as listing:
        lines = (line.split("#", 1)[0].strip() for line in listing)
        return {line for line in lines if line}


def present_files(folder):
    found = set()
    for root, _, files in os.walk(folder):
        for name in files:
            found.add(os.path.relpath(os.path.join(root, name), folder).replace(os.sep, "/"))
    return found


def main(argv):
    args = [a for a in argv if a != "--complete"]
    if len(args) != 2:
        print(__doc__.strip().splitlines()[2], file=sys.stderr)
        return 2
    folder, list_path = args
    if not os.path.isdir(folder):
        print(f"no program folder {folder}", file=sys.stderr)
        return 2
    listed = listed_files(list_path)
    present = present_files(folder)
    faults = [f"not a user file (list it in {list_path}, or build it elsewhere): {path}"
              for path in sorted(present - listed)]
    if "--complete" in argv:
        faults += [f"listed but not built: {path}" for path in sorted(listed - present)]
    for fault in faults:
        print(fault)
    if not faults:
        print(f"{len(present)} files in {folder}, each a user file")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
