/*
 * Chooses between German and English and supplies the simulator's texts in the chosen language.
 * The caller passes the language to sim_text itself, so several texts can share one lookup of the
 * setting.
 */
#include "standins/relay_sim/sim_texts.h"

#include "common/prefs/prefs_names.h"
#include "common/registry/registry.h"
#include "common/version/language_table.h"
#include "platform/text/text_fill.h"

namespace zov::language {
const char* relay_sim_strings_de(unsigned id);
const char* relay_sim_strings_en(unsigned id);
} // namespace zov::language

namespace relay_sim {
namespace {

constexpr std::uint16_t german_language = 0x07;

} // namespace

// The rule of the main program's language libraries (language/c_language_dll.h).
sim_language program_language() {
  CRegistry registry(HKEY_CURRENT_USER);
  CString stored;
  // Both the key and the value must be readable; if either fails, the user's locale decides.
  const bool chosen =
      registry.Open(HKEY_CURRENT_USER, prefs::settings_key_path) && registry.Read(prefs::language, stored);
  registry.Close();
  // Either source gives a number that is compared with german_language; every other result means
  // English.
  const std::uint16_t language = chosen ? zov::language_of_name(stored.c_str()) : zov::user_locale_language();
  return language == german_language ? sim_language::german : sim_language::english;
}

std::string sim_text(sim_language language, unsigned id, std::initializer_list<std::string_view> arguments) {
  const char* format = language == sim_language::german ? zov::language::relay_sim_strings_de(id)
                                                        : zov::language::relay_sim_strings_en(id);
  // When the lookup returns null, the result is an empty string.
  return format ? zov::fill_placeholders(format, arguments) : std::string();
}

} // namespace relay_sim
