/*
 * Picks the German or the English text table and passes on the reference its language function
 * returns, without copying the table.
 */
#include "devicelib/interlock/interlock_texts.h"

#include "platform/gui/resource_provider.h"

namespace zov::language {
zov::gui::StringTable& kuv2_interlock_strings_de();
zov::gui::StringTable& kuv2_interlock_strings_en();
} // namespace zov::language

namespace devicelib {

zov::gui::StringTable& interlock_string_table(bool german) {
  return german ? zov::language::kuv2_interlock_strings_de() : zov::language::kuv2_interlock_strings_en();
}

} // namespace devicelib
