#include "devicelib/panel/tests/panel_test_support.h"

#include "platform/gui/resource_chain.h"
#include "platform/gui/resource_provider.h"

namespace zov::language {
zov::gui::StringTable& panel_test_strings_de();
zov::gui::StringTable& panel_test_strings_en();
} // namespace zov::language

namespace devicelib::testing {

void use_panel_texts(Language language) {
  zov::gui::testing::test_app();
  zov::gui::StringTable& german = zov::language::panel_test_strings_de();
  zov::gui::StringTable& english = zov::language::panel_test_strings_en();
  zov::gui::ResourceChain::remove(&german);
  zov::gui::ResourceChain::remove(&english);
  zov::gui::ResourceChain::add(language == Language::german ? &german : &english);
}

} // namespace devicelib::testing
