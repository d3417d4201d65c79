#include "editor/view/pentrix_texts.h"

#include "platform/gui/resource_chain.h"
#include "platform/gui/resource_provider.h"

namespace zov::language {
zov::gui::StringTable& pentrix_strings_de();
zov::gui::StringTable& pentrix_strings_en();
} // namespace zov::language

namespace pentrix {

void use_texts(text_language language) {
  zov::gui::StringTable& german = zov::language::pentrix_strings_de();
  zov::gui::StringTable& english = zov::language::pentrix_strings_en();
  const bool in_german = language == text_language::german;
  zov::gui::ResourceChain::use_one_of(in_german ? &german : &english, in_german ? &english : &german);
}

QString qtext(unsigned id) { return QString::fromStdString(zov::gui::ResourceChain::load_string(id)); }

} // namespace pentrix
