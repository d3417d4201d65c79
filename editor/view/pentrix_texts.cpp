/*
 * Selects the language of the editor's texts by handing zov::gui::use_texts the German and the
 * English table.
 */
#include "editor/view/pentrix_texts.h"

namespace zov::language {
zov::gui::StringTable& pentrix_strings_de();
zov::gui::StringTable& pentrix_strings_en();
} // namespace zov::language

namespace pentrix {

void use_texts(text_language language) {
  zov::gui::use_texts(language, zov::language::pentrix_strings_de(), zov::language::pentrix_strings_en());
}

} // namespace pentrix
