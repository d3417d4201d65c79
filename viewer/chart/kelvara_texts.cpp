#include "viewer/chart/kelvara_texts.h"

#include "platform/gui/resource_chain.h"
#include "platform/gui/resource_provider.h"

namespace zov::language {
zov::gui::StringTable& kelvara_strings_de();
zov::gui::StringTable& kelvara_strings_en();
} // namespace zov::language

namespace viewer {

void use_texts(text_language language) {
  zov::gui::StringTable& german = zov::language::kelvara_strings_de();
  zov::gui::StringTable& english = zov::language::kelvara_strings_en();
  const bool in_german = language == text_language::german;
  zov::gui::ResourceChain::use_one_of(in_german ? &german : &english, in_german ? &english : &german);
}

std::string text(unsigned id) { return zov::gui::ResourceChain::load_string(id); }

QString qt(unsigned id) { return QString::fromStdString(text(id)); }
QString qt(const std::string& text) { return QString::fromStdString(text); }

} // namespace viewer
