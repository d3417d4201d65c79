#!/usr/bin/env python3
"""Every program and library of the program folder carries the build's version record.

    check_version_records.py <program folder> <version a.b.c.d>

Every ELF file below the folder (a program, a library, a module) must hold the section
".zov_version" with a whole record (magic "ZOVVER1", four version numbers, language,
description and copyright; platform/loader/version_record.h) of the build's version. Files
that are not ELF (the data files) and links are passed over. zov_stamp_program_folder in
cmake/zov.cmake stamps every program and library the build puts there.
"""

import os
import struct
import sys

SECTION = b".zov_version"
MAGIC = b"ZOVVER1\0"
RECORD_SIZE = 148  # static_assert in platform/loader/version_record.h


class NotElf(Exception):
    pass


def sections(image):
    """The sections of an ELF image: {name: bytes}. NotElf for another file, ValueError for a
    damaged one."""
    if image[:4] != b"\x7fELF" or len(image) < 16:
        raise NotElf()
    wide = {1: False, 2: True}.get(image[4])
    order = {1: "<", 2: ">"}.get(image[5])
    if wide is None or order is None:
        raise ValueError("unknown ELF class or byte order")
    if wide:
        shoff, = struct.unpack_from(order + "Q", image, 0x28)
        shentsize, shnum, shstrndx = struct.unpack_from(order + "HHH", image, 0x3A)
        header = order + "IIQQQQIIQQ"
    else:
        shoff, = struct.unpack_from(order + "I", image, 0x20)
        shentsize, shnum, shstrndx = struct.unpack_from(order + "HHH", image, 0x2E)
        header = order + "IIIIIIIIII"
    if shentsize < struct.calcsize(header) or shoff + shnum * shentsize > len(image) or shstrndx >= shnum:
        raise ValueError("section table outside the file")
    table = [struct.unpack_from(header, image, shoff + i * shentsize) for i in range(shnum)]

    def contents(entry):
        offset, size = entry[4], entry[5]
        if offset + size > len(image):
            raise ValueError("section outside the file")
        return image[offset:offset + size]

    names = contents(table[shstrndx])
    found = {}
    for entry in table:
        start = entry[0]
        end = names.find(b"\0", start)
        found[names[start:end if end >= 0 else len(names)]] = contents(entry) if entry[1] != 8 else b""  # 8: NOBITS
    return found


def record_fault(image, version):
    """Why image carries no right version record (None when it does), or NotElf."""
    try:
        record = sections(image).get(SECTION)
    except ValueError as damaged:
        return f"damaged ELF file ({damaged})"
    if record is None:
        return "no version record (section .zov_version)"
    if len(record) < RECORD_SIZE or record[:8] != MAGIC:
        return "damaged version record"
    order = "<" if image[5] == 1 else ">"
    found = ".".join(str(n) for n in struct.unpack_from(order + "4H", record, 8))
    if found != version:
        return f"version {found}, not the build's {version}"
    return None


def main(argv):
    if len(argv) != 2:
        print(__doc__.strip().splitlines()[2], file=sys.stderr)
        return 2
    folder, version = argv
    if not os.path.isdir(folder):
        print(f"no program folder {folder}", file=sys.stderr)
        return 2
    checked, faults = 0, []
    for root, _, files in os.walk(folder):
        for name in sorted(files):
            path = os.path.join(root, name)
            if os.path.islink(path):
                continue
            with open(path, "rb") as file:
                image = file.read()
            try:
                fault = record_fault(image, version)
            except NotElf:
                continue
            checked += 1
            if fault:
                faults.append(f"{os.path.relpath(path, folder)}: {fault}")
    for fault in sorted(faults):
        print(fault)
    if not faults:
        print(f"{checked} programs and libraries in {folder}, each with the version record {version}")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
