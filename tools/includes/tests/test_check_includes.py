#!/usr/bin/env python3
"""Which files check_includes.py compiles for a change, what it runs for each, and that its
clang pass refuses what clang refuses although gcc compiles it."""

import os
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
import check_includes  # noqa: E402

ROOT = "/src"
BUILD = "/src/build"
# Two objects of the built folder: a unity batch of two widget sources and a generated moc file.
DEPS = """\
app/CMakeFiles/app.dir/Unity/unity_0_cxx.cxx.o: #deps 5, deps mtime 1 (VALID)
    app/CMakeFiles/app.dir/Unity/unity_0_cxx.cxx
    /src/app/window.cpp
    /src/app/dialog.cpp
    /src/app/window.h
    /src/platform/gui/frame.h

app/CMakeFiles/app.dir/app_autogen/mocs_compilation.cpp.o: #deps 3, deps mtime 1 (VALID)
    /src/build/app/app_autogen/mocs_compilation.cpp
    /src/app/window.h
    /src/build/app/app_autogen/EWIEGA46WW/moc_window.cpp

core/CMakeFiles/core.dir/parser.cpp.o: #deps 2, deps mtime 1 (VALID)
    /src/core/parser.cpp
    /src/core/parser.h
"""
COMPILERS = {"/usr/bin/cc", "/usr/bin/c++"}
SOURCES = {"/src/app/window.cpp", "/src/app/dialog.cpp", "/src/build/app/app_autogen/mocs_compilation.cpp",
           "/src/core/parser.cpp", "/src/core/unbuilt.cpp"}


class Selection(unittest.TestCase):
    def test_a_change_selects_every_source_that_can_see_it(self):
        deps = check_includes.parse_deps(DEPS, BUILD)
        cases = [
            (["core/parser.h"], {"/src/core/parser.cpp"}),
            (["app/dialog.cpp"], {"/src/app/window.cpp", "/src/app/dialog.cpp"}),  # its batch
            (["app/window.h"], {"/src/app/window.cpp", "/src/app/dialog.cpp",
                                "/src/build/app/app_autogen/mocs_compilation.cpp"}),
            (["platform/gui/frame.h"], {"/src/app/window.cpp", "/src/app/dialog.cpp"}),
            (["core/unbuilt.cpp"], {"/src/core/unbuilt.cpp"}),  # new: not in the built folder yet
            (["core/CMakeLists.txt"], {"/src/core/parser.cpp", "/src/core/unbuilt.cpp"}),
            (["README.md", "core/README.md"], set()),
        ]
        for changed, expected in cases:
            with self.subTest(changed=changed):
                self.assertEqual(check_includes.affected_sources(SOURCES, changed, deps, ROOT), expected)

    def test_the_builds_own_rules_select_everything(self):
        cases = [
            (["cmake/build_speed.cmake"], True),
            (["CMakeLists.txt"], True),
            (["tools/includes/check_includes.py"], True),
            (["core/CMakeLists.txt"], False),  # its folder only, through affected_sources
            (["tools/layers/check_layers.py", "app/window.cpp"], False),
        ]
        for changed, expected in cases:
            with self.subTest(changed=changed):
                self.assertEqual(check_includes.touches_build_rules(changed), expected)


class Commands(unittest.TestCase):
    def test_a_compile_step_becomes_a_front_end_run_against_the_built_folder(self):
        line = ("/usr/bin/c++ -DQT_CORE_LIB -I/src/build-includes/app/app_autogen/include -I/src "
                "-std=c++20 -MD -MT app/CMakeFiles/app.dir/window.cpp.o "
                "-MF app/CMakeFiles/app.dir/window.cpp.o.d -o app/CMakeFiles/app.dir/window.cpp.o "
                "-c /src/app/window.cpp")
        expected = ["/usr/bin/c++", "-DQT_CORE_LIB", "-I/src/build/app/app_autogen/include", "-I/src", "-std=c++20",
                    "-c", "/src/app/window.cpp", "-fsyntax-only"]
        # The build may start its compiler through env with settings of its own, and a launcher
        # the user set (ccache) inside it; the check starts the compiler itself, so that clang
        # can stand in its place.
        huge_pages = "/usr/bin/env LD_PRELOAD=/src/build/huge_pages/libzov_huge_pages.so GLIBC_TUNABLES=a=1 "
        for shown in (line, huge_pages + line, huge_pages + "ccache " + line, "/usr/bin/ccache --x " + line):
            with self.subTest(shown=shown[:-len(line)]):
                source, command = check_includes.syntax_command(shown, "/src/build-includes", BUILD, COMPILERS)
                self.assertEqual(source, "/src/app/window.cpp")
                self.assertEqual(command, expected)
                self.assertEqual(check_includes.clang_command(command)[0], "clang++")

    def test_steps_that_compile_no_source_are_left_out(self):
        for line in ["/usr/bin/c++ -fPIC -shared -o lib/libapp.so app/window.cpp.o -lQt6Widgets",
                     "cd /src/build/app && /usr/bin/python3 -c \"print(1)\"",
                     "/usr/bin/rcc --name art -o qrc_art.cpp art.qrc"]:
            with self.subTest(line=line):
                self.assertIsNone(check_includes.syntax_command(line, "/src/build-includes", BUILD, COMPILERS))


class Clang(unittest.TestCase):
    # A tree of files and the files each includes; three of them are compiled sources.
    TREE = {
        "app/window.h": '#pragma once\n#include "platform/gui/frame.h"\n',
        "app/window.cpp": '#include "app/window.h"\n#include <vector>\n',
        "app/tests/window_test.cpp": '#include "app/window.h"\n',
        "platform/gui/frame.h": "#pragma once\n",
        "core/parser.h": '#pragma once\n  #  include "core/tables.inc"\n',
        "core/tables.inc": "",
        "core/parser.cpp": '#include "parser.h"\n',
        "core/unused.h": "#pragma once\n",
        "core/README.md": '#include "core/parser.h"\n',
    }

    def test_clang_reads_each_changed_file_once_through_a_source_that_includes_it(self):
        with tempfile.TemporaryDirectory() as root:
            for path, text in self.TREE.items():
                os.makedirs(os.path.dirname(os.path.join(root, path)), exist_ok=True)
                with open(os.path.join(root, path), "w", encoding="utf-8") as stream:
                    stream.write(text)
            graph = check_includes.include_graph(root, list(self.TREE))
            sources = {os.path.join(root, path) for path in ("app/window.cpp", "app/tests/window_test.cpp",
                                                             "core/parser.cpp")}
            cases = [
                (["app/window.cpp"], {"app/window.cpp"}),
                (["app/window.h"], {"app/tests/window_test.cpp"}),  # one of its two includers
                (["platform/gui/frame.h"], {"app/tests/window_test.cpp"}),  # through app/window.h
                (["core/parser.h"], {"core/parser.cpp"}),  # included from beside it
                (["core/tables.inc"], {"core/parser.cpp"}),
                (["core/unused.h", "core/CMakeLists.txt", "core/README.md"], set()),
                (["core/gone.h"], set()),  # deleted
            ]
            for changed, expected in cases:
                with self.subTest(changed=changed):
                    self.assertEqual(check_includes.clang_sources(sources, changed, graph, root),
                                     {os.path.join(root, path) for path in expected})

    def test_the_programs_sources_are_checked_alone_and_the_chosen_ones_with_clang(self):
        commands = {"/src/app/window.cpp": ["/usr/bin/c++", "-I/src", "-c", "/src/app/window.cpp", "-fsyntax-only"],
                    "/src/app/tests/window_test.cpp": ["/usr/bin/c++", "-c", "/src/app/tests/window_test.cpp"],
                    "/src/core/crc.c": ["/usr/bin/cc", "-std=c11", "-c", "/src/core/crc.c", "-fsyntax-only"],
                    "/src/core/parser.cpp": ["/usr/bin/c++", "-c", "/src/core/parser.cpp"]}
        programs = {"/src/app/window.cpp", "/src/core/crc.c", "/src/core/parser.cpp"}
        alone = {"/src/app/window.cpp", "/src/app/tests/window_test.cpp", "/src/core/crc.c"}
        with_clang = {"/src/app/tests/window_test.cpp", "/src/core/crc.c"}
        self.assertEqual(check_includes.planned_checks(commands, programs, alone, with_clang), [
            ("/src/app/window.cpp", "on its own", commands["/src/app/window.cpp"]),
            ("/src/core/crc.c", "on its own", commands["/src/core/crc.c"]),
            ("/src/app/tests/window_test.cpp", "with clang", ["clang++", "-c", "/src/app/tests/window_test.cpp"]),
            ("/src/core/crc.c", "with clang", ["clang", "-std=c11", "-c", "/src/core/crc.c", "-fsyntax-only"]),
        ])

    def test_the_clang_pass_refuses_what_gcc_lets_through(self):
        sources = {
            "binding_in_capture.cpp": "#include <utility>\nint f(std::pair<int, int> p) {\n"
                                      "  auto [a, b] = p;\n  return [a] { return a; }() + b;\n}\n",
            "hex_escape.cpp": "const char* text = \"a\\xFFb\";\n",
        }
        with tempfile.TemporaryDirectory() as folder:
            for name, text in sources.items():
                path = os.path.join(folder, name)
                with open(path, "w", encoding="utf-8") as stream:
                    stream.write(text)
                command = ["g++", "-std=c++20", "-c", path, "-fsyntax-only"]
                with self.subTest(source=name):
                    self.assertTrue(check_includes.check(command, folder)[0])
                    ok, errors = check_includes.check(check_includes.clang_command(command), folder)
                    self.assertFalse(ok)
                    self.assertIn("error", errors)


if __name__ == "__main__":
    unittest.main()
