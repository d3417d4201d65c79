#!/usr/bin/env python3
"""Checks that no loaded module defines code of the process that loads it.

  check_module_symbols.py --module <module file> <host> <object or archive> ... [--module ...]

A module meets the program that loads it only through interfaces/ and the platform, so no code
the host process holds already is compiled or linked into it: a copy would run beside the
process's own with its own statics and type information. The host process's code is what the
objects of the host's targets and of every library they link (the host's own folder's or any
other's, static or shared) define as their one definition (functions, data, vtables and type
information with a key function: nm's T, D, B, R, G, S). A library linked statically into the
host and into the module is such a copy; linked as one shared library, it is not. What a header
defines inline, the templates a file instantiates and the implicitly defined members of a class
are compiled into every user alike (an unoptimised build keeps them as the module's local
copies, an optimised one inlines them), so they do not count.

Exits 0 when no module defines a symbol of its host's code, 1 when one does, 2 when a file
cannot be read or a module has no symbol table.
"""

import argparse
import os
import subprocess
import sys

ONE_DEFINITION = set("TDBRGS")
# Every module's own entry, looked up in each module's file by the loader: not a copy.
MODULE_ENTRIES = {"zov_exports"}
SHOWN = 20


class CheckError(Exception):
    pass


def parse_nm(text):
    """nm -P output: [(symbol, type letter)], archive member headers left out."""
    symbols = []
    for line in text.splitlines():
        fields = line.split()
        if len(fields) >= 2 and len(fields[1]) == 1 and not fields[0].endswith(":"):
            symbols.append((fields[0], fields[1]))
    return symbols


def defined_symbols(paths):
    done = subprocess.run(["nm", "-P", "--defined-only", *paths], capture_output=True, text=True)
    if done.returncode != 0:
        raise CheckError(f"nm failed on {' '.join(paths)}:\n{done.stderr}")
    return parse_nm(done.stdout)


def host_code(symbols):
    return {name for name, kind in symbols if kind in ONE_DEFINITION and name not in MODULE_ENTRIES}


def demangled(names):
    done = subprocess.run(["c++filt"], input="\n".join(names), capture_output=True, text=True)
    return done.stdout.splitlines() if done.returncode == 0 else list(names)


def check_module(module, host, host_files):
    """The symbols of the host's code that the module defines, sorted."""
    own = {name for name, _ in defined_symbols([module])}
    if not own:
        raise CheckError(f"{module} has no symbol table to check")
    return sorted(own & host_code(defined_symbols(host_files)))


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--module", nargs="+", action="append", required=True,
                        metavar="MODULE HOST FILE", help="the module file, its host's name, the host's objects")
    options = parser.parse_args()
    failed = False
    for module, host, *host_files in options.module:
        if not host_files:
            print(f"check_module_symbols: no objects of {host} given for {module}", file=sys.stderr)
            return 2
        try:
            copied = check_module(module, host, host_files)
        except CheckError as error:
            print(f"check_module_symbols: {error}", file=sys.stderr)
            return 2
        name = os.path.basename(module)
        if copied:
            failed = True
            print(f"{name} defines {len(copied)} symbols that {host} defines already:")
            print("".join(f"  {symbol}\n" for symbol in demangled(copied[:SHOWN])), end="")
        else:
            print(f"{name}: none of {host}'s code")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
