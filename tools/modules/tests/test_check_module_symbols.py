#!/usr/bin/env python3
"""What check_module_symbols.py counts as the host's code, on nm's output and on a small host
with modules built unoptimised: one using the host's header, one with the host's code in it, and
a library outside the host's own code that the host links, planted statically into a module."""

import os
import subprocess
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
import check_module_symbols  # noqa: E402

# nm -P of an archive of two objects: strong and vague definitions of each kind.
NM_ARCHIVE = """\
libhost.a[counter.cpp.o]:
_ZN4host5countEv T 0000000000000000 000000000000000b
_ZN4host5totalE B 0000000000000000 0000000000000004
_ZTVN4host4ItemE D 0000000000000000 0000000000000020
_ZTSN4host4ItemE R 0000000000000000 000000000000000b
_ZN4host6twiceEi W 0000000000000000 0000000000000011
_ZNSt10in_place_tE u 0000000000000000 0000000000000001
_ZTVN4host5ShapeE V 0000000000000000 0000000000000020
_ZN12_GLOBAL__N_14stepEv t 0000000000000000 0000000000000010
libhost.a[empty.cpp.o]:
"""

HEADER = """\
#pragma once
namespace host {
int count();
inline int twice(int value) { return 2 * value; }
struct Item { virtual ~Item(); virtual int size() const { return 1; } };
}
"""
HOST = """\
#include "host.h"
namespace host {
int total = 0;
int count() { return ++total; }
Item::~Item() = default;
}
"""
# Uses the header's inline functions and its class: an unoptimised build keeps local copies of
# them. The copier also takes the host's object into itself.
USER = """\
#include "host.h"
int module_entry(int value) { host::Item item; return item.size() + host::twice(value); }
"""
COPIER = USER + "int module_count() { return host::count(); }\n"
# A library of another folder that host and module both use, with a static of its own.
SHARED_HEADER = "#pragma once\nnamespace common { int next_id(); }\n"
SHARED = '#include "common.h"\nnamespace common { static int last = 0; int next_id() { return ++last; } }\n'
HOST_MAIN = '#include "common.h"\n#include "host.h"\nint main() { return host::count() + common::next_id(); }\n'
COMMON_USER = '#include "common.h"\nint module_id() { return common::next_id(); }\n'


class NmOutput(unittest.TestCase):
    def test_only_the_one_definitions_are_the_hosts_code(self):
        symbols = check_module_symbols.parse_nm(NM_ARCHIVE)
        self.assertEqual(len(symbols), 8)
        self.assertEqual(check_module_symbols.host_code(symbols),
                         {"_ZN4host5countEv", "_ZN4host5totalE", "_ZTVN4host4ItemE", "_ZTSN4host4ItemE"})


class BuiltModules(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.TemporaryDirectory()
        self.addCleanup(self.folder.cleanup)
        for name, text in {"host.h": HEADER, "host.cpp": HOST, "user.cpp": USER, "copier.cpp": COPIER,
                           "common.h": SHARED_HEADER, "common.cpp": SHARED, "main.cpp": HOST_MAIN,
                           "common_user.cpp": COMMON_USER,
                           "exports.map": "{ global: zov_exports; local: *; };\n"}.items():
            with open(self.path(name), "w", encoding="utf-8") as stream:
                stream.write(text)

    def path(self, name):
        return os.path.join(self.folder.name, name)

    def build(self, *arguments):
        subprocess.run(["c++", "-O0", "-fPIC", *arguments], cwd=self.folder.name, check=True)

    def test_a_module_with_the_hosts_code_in_it_is_found_and_one_using_its_header_is_not(self):
        self.build("-c", "host.cpp", "-o", "host.o")
        for name, host_object in (("user", []), ("copier", ["host.o"])):
            self.build("-shared", f"-Wl,--version-script={self.path('exports.map')}", f"{name}.cpp",
                       *host_object, "-o", f"{name}.so")
        self.assertEqual(check_module_symbols.check_module(self.path("user.so"), "host", [self.path("host.o")]), [])
        copied = check_module_symbols.check_module(self.path("copier.so"), "host", [self.path("host.o")])
        self.assertLessEqual({"host::count()", "host::total", "host::Item::~Item()"},
                             set(check_module_symbols.demangled(copied)))

    def test_a_library_the_host_process_links_statically_is_found_in_a_module_and_shared_it_is_not(self):
        for name in ("host", "common", "main"):
            self.build("-c", f"{name}.cpp", "-o", f"{name}.o")
        subprocess.run(["ar", "rcs", "libcommon.a", "common.o"], cwd=self.folder.name, check=True)
        self.build("-shared", "common.o", "-o", "libcommon.so")
        self.build("main.o", "host.o", "libcommon.a", "-o", "host")
        map_option = f"-Wl,--version-script={self.path('exports.map')}"
        self.build("-shared", map_option, "common_user.cpp", "libcommon.a", "-o", "planted.so")
        self.build("-shared", map_option, "common_user.cpp", "-L.", "-lcommon", "-o", "linked.so")
        # The process: the host's own objects and the library of the other folder it links.
        process = [self.path("main.o"), self.path("host.o"), self.path("libcommon.a")]
        self.assertEqual(check_module_symbols.check_module(self.path("linked.so"), "host", process), [])
        planted = check_module_symbols.check_module(self.path("planted.so"), "host", process)
        self.assertEqual(check_module_symbols.demangled(planted), ["common::next_id()"])
        # Given the host's own folder alone, the planted copy goes unseen: the process is what counts.
        self.assertEqual(check_module_symbols.check_module(self.path("planted.so"), "host",
                                                           [self.path("main.o"), self.path("host.o")]), [])

    def test_a_module_without_a_symbol_table_is_refused(self):
        self.build("-shared", "user.cpp", "-s", "-o", "stripped.so")
        with self.assertRaises(check_module_symbols.CheckError):
            check_module_symbols.check_module(self.path("stripped.so"), "host", [self.path("stripped.so")])


if __name__ == "__main__":
    unittest.main()
