/*
 * Translates between language numbers, the names stored as text 0 and the names of the files, all
 * from one constant table. Lookups scan it from the start, and a failed one gives 0, an empty view
 * or the English extension instead of an error.
 */
#include "offline/texts/language_names.h"

#include <algorithm>
#include <array>

namespace offline_texts {
namespace {

struct language_entry {
  int32_t number;
  std::string_view name;
  std::string_view extension;
};

constexpr std::array<language_entry, 6> languages = {{
    {english, "englisch", "eng"},
    {german, "deutsch", "ger"},
    {3, "spanisch", "esp"},
    {4, "portugiesisch", "por"},
    {5, "tschechisch", "tsc"},
    {6, "slowakisch", "slo"},
}};

const language_entry* entry_of(int32_t language) {
  const auto it = std::find_if(languages.begin(), languages.end(),
                               [language](const language_entry& e) { return e.number == language; });
  return it == languages.end() ? nullptr : &*it;
}

} // namespace

// The match is exact, including case. Since 0 means not found, no entry may use it as its number.
int32_t language_of_name(std::string_view name) {
  const auto it = std::find_if(languages.begin(), languages.end(),
                               [name](const language_entry& e) { return e.name == name; });
  return it == languages.end() ? 0 : it->number;
}

std::string_view name_of_language(int32_t language) {
  const language_entry* entry = entry_of(language);
  return entry ? entry->name : std::string_view();
}

std::string language_file_name(int32_t language, std::string_view text_version) {
  std::string version(text_version);
  std::replace(version.begin(), version.end(), '.', '_');
  const language_entry* entry = entry_of(language);
  // The fallback is dereferenced without a check, so the table must keep its entry for english.
  const std::string_view extension = entry ? entry->extension : entry_of(english)->extension;
  return "kuv_text_V" + version + "." + std::string(extension);
}

} // namespace offline_texts
