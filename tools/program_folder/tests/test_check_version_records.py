#!/usr/bin/env python3
"""The version record check on small folders of hand-made ELF files."""

import os
import struct
import subprocess
import sys
import tempfile
import unittest

CHECKER = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "check_version_records.py")
VERSION = "2.9.0.1"


def record(version=VERSION, magic=b"ZOVVER1\0"):
    numbers = [int(n) for n in version.split(".")]
    return magic + struct.pack("<4HHH", *numbers, 1031, 0) + b"Halvane".ljust(64, b"\0") + b"(C)".ljust(64, b"\0")


def elf(extra_sections):
    """A 64-bit little-endian ELF file with a section name table and the sections given
    ({name: contents})."""
    names = b"\0.shstrtab\0" + b"".join(name + b"\0" for name in extra_sections)
    body = names + b"".join(extra_sections.values())
    shoff = 64 + len(body)
    count = 2 + len(extra_sections)
    header = b"\x7fELF" + bytes([2, 1, 1]) + bytes(9)
    header += struct.pack("<HHIQQQIHHHHHH", 3, 62, 1, 0, 0, shoff, 0, 64, 0, 0, 64, count, 1)
    entries = [bytes(64), struct.pack("<IIQQQQIIQQ", 1, 3, 0, 0, 64, len(names), 0, 0, 1, 0)]
    offset, name_at = 64 + len(names), 11
    for name, contents in extra_sections.items():
        entries.append(struct.pack("<IIQQQQIIQQ", name_at, 1, 2, 0, offset, len(contents), 0, 0, 8, 0))
        offset += len(contents)
        name_at += len(name) + 1
    return header + body + b"".join(entries)


def run(files):
    with tempfile.TemporaryDirectory(prefix="version-records-") as folder:
        for path, contents in files.items():
            full = os.path.join(folder, path)
            os.makedirs(os.path.dirname(full), exist_ok=True)
            with open(full, "wb") as out:
                out.write(contents)
        result = subprocess.run([sys.executable, CHECKER, folder, VERSION], capture_output=True, text=True)
        return result.returncode, result.stdout


class VersionRecords(unittest.TestCase):
    def test_programs_and_libraries_with_the_builds_record_pass_and_data_files_are_passed_over(self):
        code, out = run({"Halvane": elf({b".text": b"\x90" * 8, b".zov_version": record()}),
                         "libzov_platform.so": elf({b".zov_version": record()}),
                         "PENTRIX_DATA/index.dat": b"not a program"})
        self.assertEqual(code, 0, out)
        self.assertIn("2 programs and libraries", out)

    def test_each_file_without_a_right_record_fails_and_is_named(self):
        cases = {"libzov_registry.so": (elf({b".text": b"\x90"}), "no version record"),
                 "ZOV_SerialServer": (elf({b".zov_version": record(magic=b"NOTVER1\0")}), "damaged version record"),
                 "libshort.so": (elf({b".zov_version": record()[:100]}), "damaged version record"),
                 "libold.so": (elf({b".zov_version": record("1.0.0.0")}), "version 1.0.0.0, not the build's"),
                 "libcut.so": (elf({b".zov_version": record()})[:200], "damaged ELF file")}
        for name, (image, fault) in cases.items():
            code, out = run({"Halvane": elf({b".zov_version": record()}), name: image})
            self.assertEqual(code, 1, name)
            self.assertIn(f"{name}: {fault}", out)
            self.assertNotIn("Halvane", out)


if __name__ == "__main__":
    unittest.main()
