#include "devicelib/interlock/interlock_texts.h"

#include "platform/gui/resource_chain.h"
#include "platform/gui/resource_provider.h"

namespace zov::language {
zov::gui::StringTable& kuv2_interlock_strings_de();
zov::gui::StringTable& kuv2_interlock_strings_en();
} // namespace zov::language

namespace devicelib {

QString ilock_text(unsigned id) { return QString::fromStdString(zov::gui::ResourceChain::load_string(id)); }

zov::gui::StringTable& interlock_string_table(bool german) {
  return german ? zov::language::kuv2_interlock_strings_de() : zov::language::kuv2_interlock_strings_en();
}

} // namespace devicelib
