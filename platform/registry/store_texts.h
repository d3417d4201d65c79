#pragma once
// The texts of the settings store (data/language/Settings_Store.tsv, built in): its boxes, the
// reasons of a refused write, the trust reasons and the damage of a line, each in the language
// the program speaks. The user interface tells the store that language as it chooses Qt's own
// (platform/gui/qt_language.cpp), the one call every program makes; until then, and for any
// language but German, the store speaks English.
//
// A text is kept with its values (StoreText) and composed when it is shown, so a box noted as
// a program reads the store at its start, before it chose its language, speaks that language.

#include <string>
#include <string_view>
#include <vector>

namespace zov {

enum class StoreLanguage { english, german };

// "de" makes the store speak German; any other ISO 639 code, or none, English.
void use_store_language(std::string_view iso_code);
StoreLanguage store_language();

// The ids of data/language/Settings_Store.tsv.
enum class StoreTextId : unsigned {
  Title = 1,
  FileNotUsed = 10,     // path, trust reason
  LockFileNotUsed = 11, // path, trust reason
  LockFileBusy = 12,    // path, LockHeld
  FileTooLarge = 13,    // path, largest size
  DamagedAtLine = 14,   // path, line, line reason, MoreDamagedLines or nothing, path
  Damaged = 15,         // path, line reason, MoreDamagedLines or nothing, path
  MoreDamagedLines = 16,
  LockHeld = 20,        // seconds
  WriteOverTooLarge = 21,
  WriteWouldBeTooLarge = 22,
  CannotMakePrivate = 23,
  OwnedByOtherUser = 30, // the user's name and number
  OthersMayWrite = 31,   // the file's mode
  LineTooLong = 40,
  HeaderMissing = 41,
  KeyLineUnclosed = 42,
  KeyDeletion = 43,
  KeyNameNot1252 = 44,
  KeyOutsideRoot = 45,
  KeysTooDeep = 46,
  KeyNameLength = 47,
  ValueLineStart = 48,
  EqualsMissing = 49,
  ValueOfFailedKey = 50,
  ValueBeforeKey = 51,
  ValueNameTooLong = 52,
  TextNot1252 = 53,
  BackslashUnescaped = 54,
  ClosingQuoteMissing = 55,
  ValueDeletion = 56,
  UnknownValueForm = 57,
  TextAfterQuote = 58,
  ValueTooLarge = 59,
  DwordDigits = 60,
  HexTypeDigits = 61,
  HexColonMissing = 62,
  BadHexByte = 63,
  ContinuedIntoKeyLine = 64,
  ValueLineTooLong = 65,
};

// The table text of id in language, its placeholders unfilled; empty for an id the table lacks.
std::string_view store_table_text(StoreLanguage language, StoreTextId id);

// A text of the store with its values: a value as it stands (a path, a number, the system's
// reason) or a table text whose placeholders the texts of its values fill, in order.
class StoreText {
public:
  StoreText() = default;
  StoreText(std::string value) : m_value(std::move(value)) {}
  StoreText(const char* value) : m_value(value) {}
  StoreText(StoreTextId id, std::vector<StoreText> values = {}) : m_id(id), m_values(std::move(values)) {}

  std::string in(StoreLanguage language) const;
  // In the language the store speaks now.
  std::string composed() const { return in(store_language()); }

  bool from_table() const { return m_id != StoreTextId{}; }
  StoreTextId id() const { return m_id; }
  const std::string& value() const { return m_value; } // of a value as it stands
  const std::vector<StoreText>& values() const { return m_values; }
  bool empty() const { return !from_table() && m_value.empty(); }

private:
  StoreTextId m_id{};
  std::string m_value;
  std::vector<StoreText> m_values;
};

} // namespace zov
