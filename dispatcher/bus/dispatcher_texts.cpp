#include "dispatcher/bus/dispatcher_texts.h"

#include "platform/gui/resource_chain.h"
#include "platform/gui/resource_provider.h"
#include "platform/gui/texts.h"
#include "platform/text/text_fill.h"
#include "platform/text/user_locale.h"

#include <algorithm>
#include <string_view>
#include <vector>

namespace zov::language {
zov::gui::StringTable& dispatcher_strings_de();
zov::gui::StringTable& dispatcher_strings_en();
} // namespace zov::language

namespace dispatcher::texts {
namespace {

// Whether one of the two tables is in the resource chain.
bool installed() {
  const auto chain = zov::gui::ResourceChain::chain();
  return std::any_of(chain.begin(), chain.end(), [](const zov::gui::ResourceProvider* provider) {
    return provider == &zov::language::dispatcher_strings_de() || provider == &zov::language::dispatcher_strings_en();
  });
}

} // namespace

std::string format(unsigned id, std::initializer_list<std::string> arguments) {
  if (!installed()) // a message formatted before the program installed its table reads the same text
    install();
  return zov::fill_placeholders(zov::load_string(id), std::vector<std::string_view>(arguments.begin(), arguments.end()));
}

void install() {
  zov::gui::use_texts(language() == std::string_view("de") ? zov::gui::text_language::german
                                                          : zov::gui::text_language::english,
                      zov::language::dispatcher_strings_de(), zov::language::dispatcher_strings_en());
}

const char* language() { return zov::user_locale_language_code() == "de" ? "de" : "en"; }

} // namespace dispatcher::texts
