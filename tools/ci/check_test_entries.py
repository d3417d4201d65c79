#!/usr/bin/env python3
"""Every GoogleTest program of the build runs whole and shuffled under CTest.

A test program registered another way than through zov_add_gtest (an own main, a filter, a
forgotten --gtest_shuffle) would run in one order for ever, or leave tests out. This check reads
CTest's entries of a build folder and fails, naming each, on:
- an entry that runs a GoogleTest program without --gtest_shuffle, or with a filter;
- a GoogleTest program in <build>/tests that no entry runs.
Benchmarks (<build>/bench, zov_add_benchmark) are no test programs, though some link the tests'
support code. The exceptions below are split or left out on purpose, each with its reason.

    check_test_entries.py <build folder> [--entries <ctest --show-only=json-v1 output>]
"""

import argparse
import fnmatch
import json
import os
import subprocess
import sys

# CTest entries that run part of a program on purpose.
PARTIAL_ENTRIES = {
    "dispatcher_bus_tests": "its large calls run as entries of their own, beside the rest",
    "dispatcher_bus_large_call_tests/*": "one large call each (a gigabyte through the bus), one test per entry",
}
# GoogleTest programs in <build>/tests that no entry runs, on purpose.
UNREGISTERED_PROGRAMS = {
    "zov_planted_skips": "planted skips: its run fails by design; the skips check's test runs it",
}
GOOGLETEST_MARK = b"gtest_shuffle"


def is_googletest_program(path):
    try:
        with open(path, "rb") as program:
            return GOOGLETEST_MARK in program.read()
    except OSError:
        return False


def ctest_entries(build, entries_file):
    if entries_file:
        with open(entries_file, encoding="utf-8") as given:
            return json.load(given)["tests"]
    run = subprocess.run(["ctest", "--show-only=json-v1"], cwd=build, capture_output=True, text=True, check=True)
    return json.loads(run.stdout)["tests"]


def named_in(name, table):
    return any(fnmatch.fnmatchcase(name, pattern) for pattern in table)


def environment_of(entry):
    for prop in entry.get("properties", []):
        if prop.get("name") == "ENVIRONMENT":
            return {setting.split("=", 1)[0] for setting in prop.get("value", [])}
    return set()


def is_test_program(build, path):
    benchmarks = os.path.realpath(os.path.join(build, "bench"))
    return os.path.dirname(os.path.realpath(path)) != benchmarks and is_googletest_program(path)


def faults_of(build, entries):
    faults = []
    run_programs = set()
    for entry in entries:
        command = entry.get("command") or []
        if not command or not is_test_program(build, command[0]):
            continue
        run_programs.add(os.path.realpath(command[0]))
        if named_in(entry["name"], PARTIAL_ENTRIES):
            continue
        arguments = command[1:]
        if "--gtest_shuffle" not in arguments:
            faults.append(f"{entry['name']}: runs {os.path.basename(command[0])} without --gtest_shuffle")
        if any(argument.startswith("--gtest_filter") for argument in arguments) or "GTEST_FILTER" in environment_of(entry):
            faults.append(f"{entry['name']}: runs {os.path.basename(command[0])} in part (a filter), not whole")
    tests = os.path.join(build, "tests")
    for name in sorted(os.listdir(tests)) if os.path.isdir(tests) else []:
        path = os.path.join(tests, name)
        if not os.path.isfile(path) or not os.access(path, os.X_OK) or name in UNREGISTERED_PROGRAMS:
            continue
        if is_test_program(build, path) and os.path.realpath(path) not in run_programs:
            faults.append(f"{name}: a test program that no CTest entry runs")
    return faults


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("build")
    parser.add_argument("--entries", help="CTest's entries as json (ctest --show-only=json-v1); else asked of ctest")
    options = parser.parse_args()
    faults = faults_of(options.build, ctest_entries(options.build, options.entries))
    for fault in faults:
        print(fault)
    if faults:
        print(f"{len(faults)} test program entries not run whole and shuffled (tools/ci/check_test_entries.py)")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
