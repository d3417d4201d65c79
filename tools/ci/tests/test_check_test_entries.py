#!/usr/bin/env python3
"""The test entry check on small build folders, one made in a fresh temporary folder per case."""

import json
import os
import subprocess
import sys
import tempfile
import unittest

CHECKER = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "check_test_entries.py")
GOOGLETEST = b"\x7fELF ... --gtest_shuffle ... "
OTHER = b"\x7fELF a fuzz replay"


class BuildFolder:
    """Programs in tests/ and bench/, and CTest's entries as ctest --show-only=json-v1 gives them."""

    def __init__(self, programs, entries, environments):
        self._folder = tempfile.TemporaryDirectory(prefix="entries-")
        self.root = self._folder.name
        for path, content in programs.items():
            full = os.path.join(self.root, path)
            os.makedirs(os.path.dirname(full), exist_ok=True)
            with open(full, "wb") as out:
                out.write(content)
            os.chmod(full, 0o755)
        tests = [{"name": name, "command": [os.path.join(self.root, command[0]), *command[1:]],
                  "properties": [{"name": "ENVIRONMENT", "value": environments.get(name, ["ZOV_REGISTRY=/r"])}]}
                 for name, command in entries.items()]
        self.entries = os.path.join(self.root, "entries.json")
        with open(self.entries, "w", encoding="utf-8") as out:
            json.dump({"kind": "ctestInfo", "tests": tests}, out)

    def check(self):
        run = subprocess.run([sys.executable, CHECKER, self.root, "--entries", self.entries],
                             capture_output=True, text=True, check=False)
        return run.returncode, run.stdout.splitlines()

    def close(self):
        self._folder.cleanup()


PROGRAMS = {
    "tests/a_tests": GOOGLETEST,
    "tests/b_tests": GOOGLETEST,
    "tests/dispatcher_bus_tests": GOOGLETEST,
    "tests/a_fuzz_replay": OTHER,
    "tests/zov_planted_skips": GOOGLETEST,
    "bench/a_bench": GOOGLETEST,
}
SOUND = {
    "a_tests": ["tests/a_tests", "--gtest_shuffle"],
    "b_tests": ["tests/b_tests", "--gtest_shuffle"],
    "dispatcher_bus_tests": ["tests/dispatcher_bus_tests", "--gtest_shuffle", "--gtest_filter=-Large.*"],
    "dispatcher_bus_large_call_tests/One": ["tests/dispatcher_bus_tests", "--gtest_filter=Large.One"],
    "a_fuzz_replay": ["tests/a_fuzz_replay", "--mutations", "10"],
    "a_bench_smoke": ["bench/a_bench", "--smoke"],
}


class TestEntries(unittest.TestCase):
    def run_case(self, entries, environments=None):
        folder = BuildFolder(PROGRAMS, entries, environments or {})
        try:
            return folder.check()
        finally:
            folder.close()

    def test_programs_run_whole_and_shuffled_and_the_named_exceptions_pass(self):
        status, lines = self.run_case(SOUND)
        self.assertEqual((status, lines), (0, []))

    def test_each_fault_is_named(self):
        cases = [
            ("a program run unshuffled", dict(SOUND, b_tests=["tests/b_tests"]),
             "b_tests: runs b_tests without --gtest_shuffle"),
            ("a program run in part", dict(SOUND, a_tests=["tests/a_tests", "--gtest_shuffle", "--gtest_filter=A.*"]),
             "a_tests: runs a_tests in part (a filter), not whole"),
            ("a program no entry runs", {k: v for k, v in SOUND.items() if k != "b_tests"},
             "b_tests: a test program that no CTest entry runs"),
            ("a program of an own main registered apart", dict(SOUND, other=["tests/a_tests", "--gtest_repeat=2"]),
             "other: runs a_tests without --gtest_shuffle"),
        ]
        for what, entries, fault in cases:
            with self.subTest(what):
                status, lines = self.run_case(entries)
                self.assertEqual(status, 1, lines)
                self.assertIn(fault, lines)

    def test_a_filter_in_two_words_or_in_the_environment_is_seen(self):
        for what, entries, environments in [
                ("two words", dict(SOUND, a_tests=["tests/a_tests", "--gtest_shuffle", "--gtest_filter", "A.*"]), {}),
                ("the environment", SOUND, {"a_tests": ["ZOV_REGISTRY=/r", "GTEST_FILTER=A.*"]})]:
            with self.subTest(what):
                status, lines = self.run_case(entries, environments)
                self.assertEqual(status, 1, lines)
                self.assertIn("a_tests: runs a_tests in part (a filter), not whole", lines)


if __name__ == "__main__":
    unittest.main()
