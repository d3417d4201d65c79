#!/usr/bin/env python3
"""The picture checker on small trees, one made in a fresh temporary folder for each case."""

import os
import subprocess
import sys
import tempfile
import unittest

CHECKER = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "check_pictures.py")

STYLE_ICON_USE = "void f(QWidget& w) { w.setWindowIcon(w.style()->standardIcon(QStyle::SP_ComputerIcon)); }\n"
ALLOWED = "# comment\nplatform/gui/frame.cpp the frame's own buttons\n"


class Tree:
    """A source tree with the given files (path: text) and the allowed list."""

    def __init__(self, files, allowed=ALLOWED):
        self._folder = tempfile.TemporaryDirectory(prefix="pictures-")
        self.root = os.path.join(self._folder.name, "src")
        self.allowed = os.path.join(self._folder.name, "allowed.txt")
        with open(self.allowed, "w", encoding="utf-8") as out:
            out.write(allowed)
        for path, text in files.items():
            full = os.path.join(self.root, path)
            os.makedirs(os.path.dirname(full), exist_ok=True)
            with open(full, "w", encoding="utf-8") as out:
                out.write(text)

    def check(self):
        run = subprocess.run([sys.executable, CHECKER, self.root, self.allowed], capture_output=True, text=True,
                             check=False)
        return run.returncode, run.stdout.splitlines()

    def close(self):
        self._folder.cleanup()


class CheckerTest(unittest.TestCase):
    def check(self, files, allowed=ALLOWED):
        tree = Tree(files, allowed)
        self.addCleanup(tree.close)
        return tree.check()

    def test_a_clean_tree_passes(self):
        self.assertEqual(self.check({
            "platform/gui/frame.cpp": STYLE_ICON_USE,
            "platform/gui/svg_picture.cpp": "#include <QSvgRenderer>\nQSvgRenderer r;\n",
            "platform/gui/CMakeLists.txt": "target_link_libraries(zov_gui_svg PRIVATE Qt6::Svg)\n",
            "plugin/dialogs/offline.cpp": 'label->setPixmap(draw_svg("relay.svg", {48, 48}));\n',
        }), (0, []))

    def test_a_style_icon_outside_the_list_is_named_in_every_form(self):
        for use in (STYLE_ICON_USE, "auto p = style()->standardPixmap(which);\n",
                    "QStyle::StandardPixmap picture = QStyle::SP_DriveHDIcon;\n"):
            with self.subTest(use=use):
                self.assertEqual(self.check({"platform/gui/frame.cpp": STYLE_ICON_USE, "plugin/dialogs/offline.cpp": use}),
                                 (1, ["plugin/dialogs/offline.cpp: uses the window style's standard icons"]))

    def test_comments_tests_and_fuzz_targets_are_passed_over(self):
        self.assertEqual(self.check({
            "platform/gui/frame.cpp": STYLE_ICON_USE,
            "plugin/dialogs/offline.cpp": "// once showed QStyle::SP_DriveHDIcon\n/* and a QSvgRenderer\n*/ int x;\n",
            "plugin/dialogs/tests/offline_test.cpp": STYLE_ICON_USE + "QSvgRenderer r;\n",
            "plugin/dialogs/fuzz/offline_fuzz.cpp": STYLE_ICON_USE,
            "plugin/CMakeLists.txt": "# not Qt6::Svg any more\n",
        }), (0, []))

    def test_a_listed_file_that_uses_no_style_icon_is_named(self):
        self.assertEqual(self.check({"platform/gui/frame.cpp": "int frame;\n"}),
                         (1, ["platform/gui/frame.cpp: allowed the style's icons but uses none"]))

    def test_svg_read_or_linked_outside_the_drawing_function_is_named(self):
        self.assertEqual(self.check({
            "platform/gui/frame.cpp": STYLE_ICON_USE,
            "plugin/views/tree_images.cpp": "#include <QSvgRenderer>\n",
            "plugin/views/CMakeLists.txt": "target_link_libraries(zov_plugin_views PRIVATE Qt6::Svg)\n",
        }), (1, ["plugin/views/CMakeLists.txt: links Qt's SVG library instead of zov_gui_svg",
                 "plugin/views/tree_images.cpp: reads SVG itself instead of through zov::draw_svg"]))

    def test_a_listed_file_without_its_reason_is_refused(self):
        code, _ = self.check({"platform/gui/frame.cpp": STYLE_ICON_USE}, "platform/gui/frame.cpp\n")
        self.assertEqual(code, 2)


if __name__ == "__main__":
    unittest.main()
