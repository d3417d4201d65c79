/*
 * Holds the viewer's current language: choosing one records it here and passes both built-in
 * tables, German first, to the gui layer together with the choice.
 */
#include "viewer/chart/kelvara_texts.h"

namespace zov::language {
zov::gui::StringTable& kelvara_strings_de();
zov::gui::StringTable& kelvara_strings_en();
} // namespace zov::language

namespace viewer {
namespace {
text_language chosen_texts = text_language::english;
} // namespace

text_language texts_language() { return chosen_texts; }

void use_texts(text_language language) {
  chosen_texts = language;
  zov::gui::use_texts(language, zov::language::kelvara_strings_de(), zov::language::kelvara_strings_en());
}

} // namespace viewer
