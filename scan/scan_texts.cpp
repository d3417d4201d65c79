/*
 * Looks up two kinds of text: those set by callers, kept in one shared array, and the library's
 * own, found by id in a German or an English table. Setting and reading a caller text both check
 * the index, because an enum from outside can hold a value beyond the array.
 */
#include "scan/scan_texts.h"

#include "language/c_language_dll.h"
#include "platform/gui/resource_provider.h"
#include "platform/text/text_fill.h"

#include <array>

namespace zov::language {
zov::gui::StringTable& scan_strings_de();
zov::gui::StringTable& scan_strings_en();
} // namespace zov::language

namespace scan_texts {
namespace {

constexpr uint16_t GermanLanguage = 7;

std::array<std::string, ScanTexteCount>& caller_texts() {
  // Built on first use and shared by the functions that set, read and clear the caller texts.
  static std::array<std::string, ScanTexteCount> texts;
  return texts;
}

} // namespace

bool set_caller_text(int which, std::string text) {
  if (which < 0 || which >= ScanTexteCount)
    return false;
  caller_texts()[size_t(which)] = std::move(text);
  return true;
}

QString caller_text(ScanTexte which) {
  if (which < 0 || which >= ScanTexteCount)
    return {};
  return QString::fromStdString(caller_texts()[size_t(which)]);
}

void clear_caller_texts() {
  caller_texts().fill({});
}

language current_language() {
  return c_language_dll("Halvane").get_language_id() == GermanLanguage ? language::german : language::english;
}

QString text(language lang, unsigned id) {
  const zov::gui::StringTable& table =
      lang == language::german ? zov::language::scan_strings_de() : zov::language::scan_strings_en();
  // An id that the table lacks gives an empty text rather than a failure.
  return QString::fromStdString(table.find_string(id).value_or(std::string()));
}

QString text(language lang, unsigned id, int number) {
  return QString::fromStdString(zov::fill_placeholders(text(lang, id).toStdString(), {std::to_string(number)}));
}

} // namespace scan_texts
