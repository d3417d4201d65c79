#pragma once
// What a person types into a field of the suite that takes a decimal number, with what the
// field must hold afterwards. Every such field reads a typed number by one rule (a comma is
// the decimal sign, a second decimal sign or a letter is refused), so one table serves them
// all. The keys come in one burst, as a quick typist's do: a refused key is undone together
// with the keys typed ahead of it, and the number before the slip stands; never a number made
// of the keys after the slip.

#include "common/controls/num_edit.h"
#include "platform/gui/tests/event_pump.h"
#include "platform/text/tests/comma_locale.h"

#include <QLocale>
#include <QSignalSpy>
#include <QTest>

#include <optional>

namespace zov::controls::testing {

struct typed_number {
  const char* keys;
  const char* shown; // the field's text after the keys
  double meant;      // the number stored by OK
  bool slip;         // a key was refused
};

inline constexpr typed_number typed_numbers[] = {
    {"0,5", "0.5", 0.5, false},     {"2,5", "2.5", 2.5, false}, {"1.234,5", "1.234", 1.234, true},
    {"1,2", "1.2", 1.2, false},     {"1..5", "1.", 1.0, true},  {"2,,3", "2.", 2.0, true},
    {"7a77", "7", 7.0, true},       {"1e3", "1", 1.0, true},
};

enum class number_language { german, english };
inline constexpr number_language number_languages[] = {number_language::german, number_language::english};

// The locale a program runs under in language (de_DE.UTF-8 with its decimal comma, or C), for
// Qt and for the C library, for the length of its life.
class number_locale {
public:
  explicit number_locale(number_language language) {
    if (language == number_language::german) {
      m_comma.emplace();
      QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    } else {
      QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    }
  }
  ~number_locale() { QLocale::setDefault(m_kept); }
  number_locale(const number_locale&) = delete;
  number_locale& operator=(const number_locale&) = delete;

private:
  QLocale m_kept;
  std::optional<zov::test::CommaLocale> m_comma;
};

// Selects the field's whole number by Ctrl+A and types keys over it in one burst; answers
// how often the field refused a key.
inline int type_over(CNumEdit& field, const char* keys) {
  QSignalSpy refused(&field, &CNumEdit::refused);
  field.setFocus();
  QTest::keyClick(&field, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClicks(&field, QString::fromLatin1(keys));
  zov::gui::testing::process_pending();
  return int(refused.count());
}

} // namespace zov::controls::testing
