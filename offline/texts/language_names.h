#pragma once
// The languages of the language text files: their numbers, the names text 0 gives them and
// the file names.

#include <cstdint>
#include <string>
#include <string_view>

namespace offline_texts {

inline constexpr int32_t english = 1;
inline constexpr int32_t german = 2;

// The language number of a text-0 name ("deutsch" 2, "englisch" 1, "spanisch" 3,
// "portugiesisch" 4, "tschechisch" 5, "slowakisch" 6); 0 for any other text.
int32_t language_of_name(std::string_view name);

// The text-0 name of a language number; empty for an unknown number.
std::string_view name_of_language(int32_t language);

// "kuv_text" + "_V" + the text version with '.' replaced by '_' + "." + the language's
// extension: "ger", "esp", "por", "tsc", "slo", and "eng" for any other number.
// Example: language 2, version "2.23" -> "kuv_text_V2_23.ger".
std::string language_file_name(int32_t language, std::string_view text_version);

} // namespace offline_texts
