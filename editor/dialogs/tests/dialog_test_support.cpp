/*
 * Passes the German and the English string table to zov::gui::use_texts, together with the
 * language to use.
 */
#include "editor/dialogs/tests/dialog_test_support.h"

namespace zov::language {
zov::gui::StringTable& pentrix_dialog_strings_de();
zov::gui::StringTable& pentrix_dialog_strings_en();
} // namespace zov::language

namespace pentrix::testing {

void use_texts(Language language) {
  zov::gui::use_texts(language, zov::language::pentrix_dialog_strings_de(), zov::language::pentrix_dialog_strings_en());
}

} // namespace pentrix::testing
