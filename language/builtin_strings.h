#pragma once
// The German string tables built into the main program and into the device plug-in: their
// own resources, used when no language library is loaded or a library lacks a string.
// Each comes from its own library (zov_strings_halvane, zov_strings_halvane_dll), made at
// build time from data/language/Halvane.tsv and Halvane_DLL.tsv.

#include "platform/gui/resource_provider.h"

namespace zov::language {

zov::gui::StringTable& halvane_strings();
zov::gui::StringTable& halvane_dll_strings();

} // namespace zov::language
