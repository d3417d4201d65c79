/*
 * Keeps one language flag, English until set_library_language changes it, and picks the matching
 * built-in string table afresh whenever a LibraryScope asks for the library's resources.
 */
#include "devicelib/ui/library_texts.h"

#include "platform/gui/resource_provider.h"

namespace zov::language {
zov::gui::StringTable& kuv2_strings_de();
zov::gui::StringTable& kuv2_strings_en();
} // namespace zov::language

namespace devicelib {
namespace {

bool& german() {
  static bool value = false;
  return value;
}

} // namespace

void set_library_language(bool use_german) { german() = use_german; }

zov::ResourceSet* library_resources() {
  return german() ? &zov::language::kuv2_strings_de() : &zov::language::kuv2_strings_en();
}

} // namespace devicelib
