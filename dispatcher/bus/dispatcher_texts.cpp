#include "dispatcher/bus/dispatcher_texts.h"

#include "platform/gui/resource_chain.h"
#include "platform/gui/resource_provider.h"
#include "platform/text/text_fill.h"
#include "platform/text/user_locale.h"

#include <string_view>
#include <vector>

namespace zov::language {
zov::gui::StringTable& dispatcher_strings_de();
zov::gui::StringTable& dispatcher_strings_en();
} // namespace zov::language

namespace dispatcher::texts {
namespace {

zov::gui::StringTable& table() {
  static zov::gui::StringTable& chosen = language() == std::string_view("de") ? zov::language::dispatcher_strings_de()
                                                                             : zov::language::dispatcher_strings_en();
  return chosen;
}

} // namespace

std::string format(unsigned id, std::initializer_list<std::string> arguments) {
  install(); // a message formatted before the program installed its table reads the same text
  return zov::fill_placeholders(zov::load_string(id), std::vector<std::string_view>(arguments.begin(), arguments.end()));
}

void install() { zov::gui::ResourceChain::add(&table()); }

const char* language() { return zov::user_locale_language_code() == "de" ? "de" : "en"; }

} // namespace dispatcher::texts
