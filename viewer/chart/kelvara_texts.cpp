#include "viewer/chart/kelvara_texts.h"

namespace zov::language {
zov::gui::StringTable& kelvara_strings_de();
zov::gui::StringTable& kelvara_strings_en();
} // namespace zov::language

namespace viewer {

void use_texts(text_language language) {
  zov::gui::use_texts(language, zov::language::kelvara_strings_de(), zov::language::kelvara_strings_en());
}

} // namespace viewer
