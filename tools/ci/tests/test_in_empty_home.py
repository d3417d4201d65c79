#!/usr/bin/env python3
"""The home check of CI on small commands: what a command writes into its home fails the run."""

import os
import subprocess
import unittest

SCRIPT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "in_empty_home.sh")


def run(command):
    result = subprocess.run(["bash", SCRIPT, "sh", "-c", command], capture_output=True, text=True)
    return result.returncode, result.stdout


class InEmptyHome(unittest.TestCase):
    def test_a_command_that_leaves_the_home_alone_answers_its_own_status(self):
        for command, expected in [("true", 0), ("exit 3", 3), ('test -z "$(ls -A "$HOME")"', 0)]:
            with self.subTest(command=command):
                self.assertEqual(run(command)[0], expected)

    def test_what_is_written_into_the_home_is_named_and_fails_the_run(self):
        for command, named in [
            ('touch "$HOME/x"', "  x"),
            ('mkdir -p "$HOME/.cache/zov" && touch "$HOME/.cache/zov/texts"', "  .cache/zov/texts"),
            ('mkdir "$HOME/Data_Halvane"; exit 4', "  Data_Halvane"),
        ]:
            with self.subTest(command=command):
                code, output = run(command)
                self.assertNotEqual(code, 0)
                self.assertIn(named, output.splitlines())

    def test_the_home_is_empty_and_the_xdg_folders_lie_under_it(self):
        code, output = run('echo "$HOME"; echo "${XDG_CONFIG_HOME:-unset}"; ls -A "$HOME"')
        self.assertEqual(code, 0)
        home, config = output.splitlines()[:2]
        self.assertNotEqual(home, os.path.expanduser("~"))
        self.assertEqual(config, "unset")
        self.assertFalse(os.path.exists(home), "the folder is removed afterwards")


if __name__ == "__main__":
    unittest.main()
