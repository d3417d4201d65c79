#!/usr/bin/env python3
"""The program folder check on small folders, each made in a fresh temporary folder."""

import os
import subprocess
import sys
import tempfile
import unittest

CHECKER = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "check_program_folder.py")

LISTING = """\
# the programs
Halvane
libzov_platform.so   # their library
PENTRIX_DATA/KUV2/ENG/index.dat
"""


def run(files, listing=LISTING, complete=False):
    with tempfile.TemporaryDirectory(prefix="program-folder-") as root:
        folder = os.path.join(root, "bin")
        os.makedirs(folder)
        for path in files:
            full = os.path.join(folder, path)
            os.makedirs(os.path.dirname(full), exist_ok=True)
            open(full, "w").close()
        list_path = os.path.join(root, "user_files.txt")
        with open(list_path, "w", encoding="utf-8") as out:
            out.write(listing)
        args = [sys.executable, CHECKER, folder, list_path] + (["--complete"] if complete else [])
        result = subprocess.run(args, capture_output=True, text=True)
        return result.returncode, result.stdout


class ProgramFolder(unittest.TestCase):
    def test_listed_files_pass_whatever_the_comments(self):
        code, _ = run(["Halvane", "libzov_platform.so", "PENTRIX_DATA/KUV2/ENG/index.dat"], complete=True)
        self.assertEqual(code, 0)

    def test_an_unlisted_file_fails_and_is_named_even_in_a_subfolder(self):
        for extra in ["recordgen", "PENTRIX_DATA/KUV2/ENG/switchgear.pxt"]:
            code, out = run(["Halvane", extra])
            self.assertEqual(code, 1, extra)
            self.assertIn("not a user file", out)
            self.assertIn(extra, out)

    def test_a_listed_file_missing_fails_only_a_complete_build(self):
        self.assertEqual(run(["Halvane"])[0], 0)
        code, out = run(["Halvane"], complete=True)
        self.assertEqual(code, 1)
        self.assertIn("listed but not built: libzov_platform.so", out)


if __name__ == "__main__":
    unittest.main()
