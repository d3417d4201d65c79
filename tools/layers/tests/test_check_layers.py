#!/usr/bin/env python3
"""The layer checker on small trees, one made in a fresh temporary folder for each case."""

import os
import subprocess
import sys
import tempfile
import unittest

CHECKER = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "check_layers.py")

TABLE = """\
# folder layer [headless]
platform/core     1 headless
platform/gui      2
common/registry   3 headless
common/list       3
offline/engine    4 headless
offline/texts     4 headless
plugin/core       4 headless
main/loaders      5 headless
main/loaders/dialog 5
main/app          5
"""


class Tree:
    """A source tree with the table above and the given files (path: text)."""

    def __init__(self, files, table=TABLE):
        self._folder = tempfile.TemporaryDirectory(prefix="layers-")
        self.root = self._folder.name
        self.table = self.write("layers.txt", table)
        for path, text in files.items():
            self.write(path, text)

    def write(self, path, text):
        full = os.path.join(self.root, path)
        os.makedirs(os.path.dirname(full), exist_ok=True)
        with open(full, "w", encoding="utf-8") as out:
            out.write(text)
        return full

    def check(self, *arguments):
        run = subprocess.run([sys.executable, CHECKER, arguments[0], self.root, self.table, *arguments[1:]],
                             capture_output=True, text=True, check=False)
        return run.returncode, run.stdout.splitlines(), run.stderr

    def close(self):
        self._folder.cleanup()


def includes(*names):
    return "".join(f'#include "{name}"\n' for name in names)


class CheckerTest(unittest.TestCase):
    def tree(self, files, table=TABLE):
        tree = Tree(files, table)
        self.addCleanup(tree.close)
        return tree

    def faults(self, tree, *arguments):
        """The fault lines of a check that must fail, without the count that closes them."""
        code, lines, error = tree.check(*arguments)
        self.assertEqual((code, error), (1, ""))
        *faults, summary = lines
        counted = [fault for fault in faults if not fault.startswith("  ")]  # not a cycle's detail
        self.assertEqual(summary, f"{len(counted)} layer fault(s); the rules are in {tree.table}")
        return faults


class IncludeCheck(CheckerTest):
    def test_downward_same_layer_local_and_test_includes_pass(self):
        tree = self.tree({
            "platform/core/port.h": "#pragma once\n#include <string>\n",
            "platform/gui/frame.h": includes("platform/core/port.h") + "#include <QWidget>\n",
            "common/registry/key.h": includes("platform/core/port.h", "key_parts.h"),
            "common/registry/key_parts.h": "",
            "common/list/list.cpp": includes("common/registry/key.h", "platform/gui/frame.h"),
            "main/app/app.cpp": includes("main/loaders/loader.h", "common/list/list.cpp"),
            "main/loaders/loader.h": includes("offline/engine/engine.h"),
            "offline/engine/engine.h": includes("unknown/generated.h"),
            "main/loaders/tests/loader_test.cpp": includes("main/loaders/loader.h", "common/registry/key.h"),
            "main/app/tests/app_test.cpp": includes("main/app/app.cpp", "main/loaders/tests/loader_test.cpp"),
            "main/loaders/tests/fixtures/module.cpp": includes("platform/core/port.h"),
        })
        self.assertEqual(tree.check("includes"), (0, [], ""))

    def test_upward_include_fails_naming_file_line_and_folder(self):
        tree = self.tree({
            "platform/core/port.h": "#pragma once\n\n" + includes("common/registry/key.h"),
            "common/registry/key.h": includes("platform/core/port.h"),  # no cycle: the fault is the upward include
            "offline/engine/tests/engine_test.cpp": includes("offline/engine/engine.h", "main/app/app.h"),
            "offline/engine/engine.h": "",
            "main/app/app.h": "",
        })
        self.assertEqual(self.faults(tree, "includes"), [
            "offline/engine/tests/engine_test.cpp:2 includes upward main/app (layer 5 above layer 4)",
            "platform/core/port.h:3 includes upward common/registry (layer 3 above layer 1)",
        ])

    def test_headless_folders_include_neither_qt_nor_folders_that_use_it(self):
        tree = self.tree({
            "platform/gui/frame.h": "",
            "common/registry/key.cpp": "#include <QString>\n" + includes("platform/gui/frame.h"),
            "common/list/list.h": "",
            "offline/engine/tests/engine_test.cpp": includes("common/list/list.h") + "#include <QtCore/QObject>\n",
            # Not headless: a file line in a headless folder.
            "main/loaders/dialog.cpp": includes("main/app/app.h") + "#include <QDialog>\n",
            "main/app/app.h": "",
        })
        self.assertEqual(self.faults(tree, "includes"), [
            "common/registry/key.cpp:1 includes the Qt header <QString> in headless common/registry",
            "common/registry/key.cpp:2 includes platform/gui, which uses Qt, from headless common/registry",
            "offline/engine/tests/engine_test.cpp:1 includes common/list, which uses Qt, from headless offline/engine",
            "offline/engine/tests/engine_test.cpp:2 includes the Qt header <QtCore/QObject> in headless offline/engine",
        ])

    def test_lower_case_and_quoted_qt_headers_fail_in_headless_folders(self):
        tree = self.tree({
            "offline/engine/engine.cpp": "#include <qpoint.h>\n#include \"QtCore/QString\"\n#include \"qglobal.h\"\n"
                                         "#include <QtCore/qstring.h>\n#include <string>\n",
            "main/app/app.cpp": "#include <qpoint.h>\n#include \"QtCore/QString\"\n",  # uses Qt: allowed
        })
        self.assertEqual(self.faults(tree, "includes"), [
            "offline/engine/engine.cpp:1 includes the Qt header <qpoint.h> in headless offline/engine",
            'offline/engine/engine.cpp:2 includes the Qt header "QtCore/QString" in headless offline/engine',
            'offline/engine/engine.cpp:3 includes the Qt header "qglobal.h" in headless offline/engine',
            "offline/engine/engine.cpp:4 includes the Qt header <QtCore/qstring.h> in headless offline/engine",
        ])

    def test_a_project_header_in_angle_brackets_fails_and_keeps_the_layer_rules(self):
        tree = self.tree({
            "offline/engine/engine.cpp": "#include <main/app/command_line.h>\n#include <offline/texts/texts.h>\n",
            "offline/texts/texts.h": "",
            "main/app/command_line.h": "",
            # Beside the file does not count for angle brackets: this is a system header.
            "offline/texts/string": "",
            "offline/texts/texts.cpp": "#include <string>\n",
        })
        self.assertEqual(self.faults(tree, "includes"), [
            'offline/engine/engine.cpp:1 includes the project header <main/app/command_line.h> with angle brackets '
            '(write "main/app/command_line.h")',
            "offline/engine/engine.cpp:1 includes upward main/app (layer 5 above layer 4)",
            'offline/engine/engine.cpp:2 includes the project header <offline/texts/texts.h> with angle brackets '
            '(write "offline/texts/texts.h")',
        ])

    def test_cycle_between_folders_of_one_layer_fails_with_its_includes(self):
        tree = self.tree({
            "offline/engine/engine.h": includes("offline/texts/texts.h"),
            "offline/texts/texts.h": "",
            "offline/texts/texts.cpp": includes("offline/texts/texts.h", "offline/engine/engine.h"),
            # A test folder is a folder of its own: no cycle through the tests.
            "offline/engine/tests/engine_test.cpp": includes("offline/texts/texts.h"),
            "offline/texts/tests/texts_test.cpp": includes("offline/engine/engine.h"),
        })
        self.assertEqual(self.faults(tree, "includes"), [
            "include cycle between folders: offline/engine -> offline/texts -> offline/engine",
            "  offline/engine -> offline/texts: offline/engine/engine.h:1",
            "  offline/texts -> offline/engine: offline/texts/texts.cpp:2",
        ])

    def test_a_folder_without_a_line_fails(self):
        tree = self.tree({
            "plugin/views/view.cpp": includes("platform/core/port.h"),
            "platform/core/port.h": "",
            "platform/core/tests/fixtures/deep/module.c": "",
            "data/texts.tsv": "#include \"main/app/app.h\"\n",  # not a source
        })
        self.assertEqual(self.faults(tree, "includes"),
                         ["plugin/views holds sources but has no line in the layer table"])

    def test_a_build_folder_inside_the_tree_is_not_read(self):
        tree = self.tree({
            "build/CMakeCache.txt": "",
            "build/generated/strings.cpp": includes("main/app/app.h"),
        })
        self.assertEqual(tree.check("includes"), (0, [], ""))

    def test_folders_kept_apart_meet_only_through_interfaces(self):
        table = TABLE + "interfaces 3 headless\napart plugin offline/engine,offline/texts\n"
        files = {
            "interfaces/contract.h": "",
            "plugin/core/rules.h": includes("interfaces/contract.h", "common/registry/key.h"),
            "offline/engine/engine.cpp": includes("interfaces/contract.h", "offline/texts/texts.h"),
            "offline/texts/texts.h": "",
            # tests may drive both sides
            "offline/engine/tests/engine_test.cpp": includes("plugin/core/rules.h", "offline/engine/engine.cpp"),
        }
        self.assertEqual(self.tree(files, table).check("includes"), (0, [], ""))
        files["offline/engine/engine.cpp"] += includes("plugin/core/rules.h")
        files["plugin/core/rules.cpp"] = "\n" + includes("offline/texts/texts.h")
        faults = self.faults(self.tree(files, table), "includes")
        self.assertEqual(len(faults), 2, faults)
        self.assertTrue(faults[0].startswith("offline/engine/engine.cpp:3 includes plugin/core/rules.h across the "
                                             "boundary of plugin and offline/engine,offline/texts"), faults[0])
        self.assertTrue(faults[1].startswith("plugin/core/rules.cpp:2 includes offline/texts/texts.h across"),
                        faults[1])

    def test_headless_files_name_no_qt_type(self):
        tree = self.tree({
            "offline/engine/engine.h": "#pragma once\nclass QPainter; // painted on\n"
                                       "void paint(QPainter& painter, QWidget* window);\n",
            "offline/engine/engine.cpp": "int align = Qt::AlignLeft; qint64 count = 0;\n",
            # Comments and literals may name Qt; a name that only starts like one is none.
            "offline/texts/texts.cpp": '// QString would do\nconst char* text = "QWidget";\nchar q = \'Q\';\n'
                                       "/* QPainter\n   QWidget */ int QUARTER = 4; int myQWidget = 0;\n",
            "main/app/app.h": "class QWidget;\n",  # uses Qt: allowed
        })
        self.assertEqual(self.faults(tree, "includes"), [
            "offline/engine/engine.cpp:1 names the Qt type Qt::AlignLeft in headless offline/engine",
            "offline/engine/engine.cpp:1 names the Qt type qint64 in headless offline/engine",
            "offline/engine/engine.h:2 names the Qt type QPainter in headless offline/engine",
            "offline/engine/engine.h:3 names the Qt type QPainter in headless offline/engine",
            "offline/engine/engine.h:3 names the Qt type QWidget in headless offline/engine",
        ])

    def test_a_broken_table_is_refused(self):
        for table, message in [("platform/core 6\n", "layer 6 is not 1 to 5"),
                               ("apart editor\n", "expected 'apart <folder>"),
                               ("module lib\n", "expected 'module <target>' after an 'apart' line"),
                               ("platform/core one\n", "expected '<folder> <layer>"),
                               ("platform/core 1 headles\n", "unknown word headles"),
                               ("a 1\nb 2\na 3\n", "a has a line already")]:
            with self.subTest(table=table):
                code, lines, error = self.tree({}, table).check("includes")
                self.assertEqual((code, lines), (2, []))
                self.assertIn(message, error)


class LinkCheck(CheckerTest):
    def graph(self, rows):
        """A tree and its link graph. rows: (target, folder, sources, links), folders relative
        to the tree; {build} in a source stands for the tree's build folder."""
        tree = self.tree({})
        text = f"binary\t{tree.root}/build\n"
        for name, folder, sources, links in rows:
            sources = [source.format(build=f"{tree.root}/build") for source in sources]
            text += f"{name}\t{tree.root}/{folder}\t{';'.join(sources)}\t{';'.join(links)}\n"
        return tree, tree.write("build/layers/link_graph.txt", text)

    def test_headless_targets_must_not_reach_qt_or_targets_that_use_it(self):
        tree, graph = self.graph([
            ("zov_platform", "platform/core", ["port.cpp"], ["dl"]),
            ("zov_gui", "platform/gui", ["frame.cpp"], ["zov_platform", "Qt6::Widgets", "::@(0x1)", "Qt6::Network", "::@"]),
            ("zov_list", "common/list", ["list.cpp"], ["zov_gui"]),
            ("zov_registry", "common/registry", ["key.cpp"], ["zov_platform"]),
            ("zov_engine", "offline/engine", ["engine.cpp"], ["zov_registry", "$<LINK_ONLY:zov_list>"]),
            ("zov_texts", "offline/texts", ["texts.cpp"], ["zov_engine"]),
            ("zov_qt_direct", "offline/texts", ["direct.cpp"], ["Qt6::Core"]),
            # Generated sources only: the target stands at its folder's place.
            ("zov_strings", "offline/texts", ["{build}/strings.cpp"], ["zov_gui"]),
            # Tests in a headless folder are held to it; a file line may set a test apart.
            ("engine_tests", "offline/engine", ["tests/engine_test.cpp"], ["zov_engine", "GTest::gtest"]),
            ("loader_dialog", "main/loaders", ["dialog.cpp", "loader.cpp"], ["zov_list"]),
        ])
        self.assertEqual(self.faults(tree, "links", graph), [
            "target engine_tests (offline/engine) is headless but reaches Qt: engine_tests -> zov_engine -> zov_list",
            "target zov_engine (offline/engine) is headless but reaches Qt: zov_engine -> zov_list",
            "target zov_qt_direct (offline/texts) is headless but reaches Qt: zov_qt_direct -> Qt6::Core",
            "target zov_strings (offline/texts) is headless but reaches Qt: zov_strings -> zov_gui",
            "target zov_texts (offline/texts) is headless but reaches Qt: zov_texts -> zov_engine -> zov_list",
        ])

    def test_upward_links_and_targets_without_a_line_fail(self):
        tree, graph = self.graph([
            ("zov_registry", "common/registry", ["key.cpp"], ["zov_loaders"]),
            ("zov_loaders", "main/loaders", ["loader.cpp"], []),
            ("zov_views", "plugin/views", ["view.cpp"], ["zov_loaders"]),
        ])
        self.assertEqual(self.faults(tree, "links", graph), [
            "target zov_views: plugin/views has no line in the layer table",
            "target zov_registry (common/registry, layer 3) links upward zov_loaders (main/loaders, layer 5)",
        ])

    def test_a_graph_that_keeps_the_rules_passes(self):
        tree, graph = self.graph([
            ("zov_gui", "platform/gui", ["frame.cpp"], ["Qt6::Widgets"]),
            ("zov_registry", "common/registry", ["key.cpp"], []),
            ("zov_app", "main/app", ["app.cpp"], ["zov_gui", "zov_registry"]),
            ("app_tests", "main/app", ["tests/app_test.cpp"], ["zov_app", "Qt6::Test"]),
        ])
        self.assertEqual(tree.check("links", graph), (0, [], ""))

    def test_targets_kept_apart_link_nothing_of_the_other_side_but_its_module(self):
        def graph(extra_rows, table_end="module plugin_module\n"):
            table = TABLE + "interfaces 3 headless\napart plugin offline\n" + table_end
            tree = self.tree({}, table)
            rows = [
                ("zov_registry", "common/registry", ["key.cpp"], []),
                ("offline_engine", "offline/engine", ["engine.cpp"], ["zov_registry"]),
                ("plugin_core", "plugin/core", ["rules.cpp"], ["zov_registry"]),
                ("plugin_module", "plugin/core", ["module.cpp"], ["$<LINK_LIBRARY:WHOLE_ARCHIVE,plugin_core>"]),
                # The other side's module may be linked; its tests may drive both sides.
                ("offline_host", "offline/engine", ["host.cpp"], ["offline_engine", "plugin_module"]),
                ("engine_tests", "offline/engine", ["tests/engine_test.cpp"], ["offline_engine", "plugin_core"]),
            ] + extra_rows
            text = f"binary\t{tree.root}/build\n" + "".join(
                f"{name}\t{tree.root}/{folder}\t{';'.join(sources)}\t{';'.join(links)}\n"
                for name, folder, sources, links in rows)
            return tree, tree.write("build/layers/link_graph.txt", text)

        tree, kept = graph([])
        self.assertEqual(tree.check("links", kept), (0, [], ""))
        tree, crossed = graph([
            ("offline_texts", "offline/texts", ["texts.cpp"], ["$<LINK_ONLY:offline_engine>"]),
            ("plugin_rules", "plugin/core", ["more_rules.cpp"], ["offline_texts"]),
            ("mixed", "plugin/core", ["a.cpp", "../../offline/engine/b.cpp"], []),
        ], table_end="module plugin_module\nmodule plugin_gone\n")
        self.assertEqual(self.faults(tree, "links", crossed), [
            "module plugin_gone (%s:13) is not a target of the build" % tree.table,
            "target mixed has sources on both sides of plugin and offline (%s:13)" % tree.table,
            "target plugin_rules links across the boundary of plugin and offline: plugin_rules -> offline_texts "
            "(%s:13: they meet through interfaces/ only)" % tree.table,
        ])
        # A library of one side that links the other: the module reaches it through a whole archive.
        tree, planted = graph([("plugin_core", "plugin/core", ["rules.cpp"], ["offline_engine"])])
        self.assertEqual(self.faults(tree, "links", planted), [
            "target plugin_core links across the boundary of plugin and offline: plugin_core -> offline_engine "
            "(%s:13: they meet through interfaces/ only)" % tree.table,
            "target plugin_module links across the boundary of plugin and offline: plugin_module -> plugin_core "
            "-> offline_engine (%s:13: they meet through interfaces/ only)" % tree.table,
        ])

    def test_a_damaged_graph_is_refused(self):
        tree = self.tree({})
        damaged = tree.write("graph.txt", "binary\t/b\nzov_gui\tplatform/gui\n")
        code, lines, error = tree.check("links", damaged)
        self.assertEqual((code, lines), (2, []))
        self.assertIn("graph.txt:2: expected four fields, found 2", error)


if __name__ == "__main__":
    unittest.main(verbosity=2)
