#include "editor/dialogs/tests/dialog_test_support.h"

#include "platform/gui/resource_chain.h"
#include "platform/gui/resource_provider.h"

namespace zov::language {
zov::gui::StringTable& pentrix_dialog_strings_de();
zov::gui::StringTable& pentrix_dialog_strings_en();
} // namespace zov::language

namespace pentrix::testing {

void use_texts(Language language) {
  zov::gui::StringTable& german = zov::language::pentrix_dialog_strings_de();
  zov::gui::StringTable& english = zov::language::pentrix_dialog_strings_en();
  zov::gui::ResourceChain::remove(&german);
  zov::gui::ResourceChain::remove(&english);
  zov::gui::ResourceChain::add(language == Language::german ? &german : &english);
}

} // namespace pentrix::testing
