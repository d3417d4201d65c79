#include "dispatcher/bus/dispatcher_texts.h"

#include "platform/gui/resource_provider.h"
#include "platform/text/user_locale.h"

#include <cstdlib>
#include <string_view>
#include <utility>

namespace zov::language {
zov::gui::StringTable& dispatcher_strings_de();
zov::gui::StringTable& dispatcher_strings_en();
} // namespace zov::language

namespace dispatcher::texts {
namespace {

bool german_locale() {
  const std::optional<std::string> locale = zov::user_locale();
  return locale && std::string_view(*locale).substr(0, 2) == "de";
}

const zov::gui::StringTable& table() {
  static const zov::gui::StringTable& chosen =
      german_locale() ? zov::language::dispatcher_strings_de() : zov::language::dispatcher_strings_en();
  return chosen;
}

class TablePort final : public zov::ResourceScopePort {
public:
  zov::ResourceSet* current() override { return m_current; }
  zov::ResourceSet* set_current(zov::ResourceSet* set) override { return std::exchange(m_current, set); }
  std::optional<std::string> find_string(unsigned id) override { return table().find_string(id); }

private:
  zov::ResourceSet* m_current = nullptr;
};

} // namespace

std::string text(unsigned id) { return table().find_string(id).value_or(std::string()); }

std::string format(unsigned id, std::initializer_list<std::string> arguments) {
  std::string result = text(id);
  size_t from = 0;
  for (const std::string& argument : arguments) {
    const size_t at = result.find("%s", from);
    if (at == std::string::npos)
      break;
    result.replace(at, 2, argument);
    from = at + argument.size();
  }
  return result;
}

void install() {
  static TablePort port;
  zov::install_resource_scope_port(&port);
}

} // namespace dispatcher::texts
