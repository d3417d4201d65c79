#pragma once
// Which of the set-up tool's four language rows the dialog shows, and the language it stores
// for the main program. The system language's identifier comes as a text of at most four
// hexadecimal digits (German "0407") and is read as a decimal number: its leading digits, so
// "0407" gives 407 and the French "040c" gives 40; a text that starts with no digit gives 409.
// 40 picks French, 407 German, 410 Italian, any other number English (so Swiss German, "0807",
// gets English). German alone stores "DEUTSCH"; every other row stores "ENG".
//
// On Linux the system language is the locale's language (LC_ALL, LC_MESSAGES or LANG, the
// first that is set), given the identifier of that language with the default sublanguage: de
// "0407", fr "040c", it "0410"; every other language, and a locale without a language ("C"),
// "0409" (English). No variable set: the locale cannot be read, and the English row is used.

#include <optional>
#include <string>
#include <string_view>

namespace brenlow {

enum class language_row { french, german, italian, english };

// The identifier text read as a decimal number (at most its first four characters).
int language_number(std::string_view id_text);
language_row row_of_number(int number);
// The row for the system language's identifier text; English when it could not be read.
language_row row_of_language_id(const std::optional<std::string>& id_text);

// The value of "Language" that the row stores: "DEUTSCH" or "ENG".
const char* stored_language(language_row row);
// The ISO 639 code of the row's language ("fr", "de", "it", "en"), which Qt's own texts speak
// beside the row's.
const char* language_code(language_row row);

// The identifier text of a locale name ("de_CH.UTF-8" gives "0407").
std::string language_id_of_locale(std::string_view locale);
// The system language's identifier text, or nothing when no locale variable is set.
std::optional<std::string> system_language_id();

} // namespace brenlow
