#pragma once
// What a person types into a field of the suite that takes a decimal number, with what the
// field must hold afterwards. Every such field reads a typed number by one rule (a comma is
// the decimal sign, a second decimal sign or a letter is refused), so one table serves them
// all, typed two ways. In one burst, as a quick typist's keys arrive: a refused key is undone
// together with the keys typed ahead of it, and the number before the slip stands. At a pace,
// each key handled before the next: a refused key leaves the number and the caret where they
// were and the next key goes on from there. Never is the number made of the keys after the
// slip alone, as it was when a refusal selected the whole text for the next key to replace.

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
  const char* burst_shown; // the field's text after the keys in one burst
  double burst_meant;      // the number OK takes then
  const char* pace_shown;  // the field's text after the keys typed at a pace
  double pace_meant;
  bool slip;               // a key is refused
};

inline constexpr typed_number typed_numbers[] = {
    {"0,5", "0.5", 0.5, "0.5", 0.5, false},
    {"2,5", "2.5", 2.5, "2.5", 2.5, false},
    {"1.234,5", "1.234", 1.234, "1.2345", 1.2345, true},
    {"1,2", "1.2", 1.2, "1.2", 1.2, false},
    {"1..5", "1.", 1.0, "1.5", 1.5, true},
    {"2,,3", "2.", 2.0, "2.3", 2.3, true},
    {"7a77", "7", 7.0, "777", 777.0, true},
    {"1e3", "1", 1.0, "13", 13.0, true},
};

enum class typing { burst, pace };
inline constexpr typing typings[] = {typing::burst, typing::pace};

inline const char* shown_after(const typed_number& typed, typing way) {
  return way == typing::burst ? typed.burst_shown : typed.pace_shown;
}
inline double meant_by(const typed_number& typed, typing way) {
  return way == typing::burst ? typed.burst_meant : typed.pace_meant;
}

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

// Selects the field's whole number by Ctrl+A and types keys over it, the way given; answers
// how often the field refused a key.
inline int type_over(CNumEdit& field, const char* keys, typing way) {
  QSignalSpy refused(&field, &CNumEdit::refused);
  field.setFocus();
  QTest::keyClick(&field, Qt::Key_A, Qt::ControlModifier);
  zov::gui::testing::process_pending();
  if (way == typing::burst) {
    QTest::keyClicks(&field, QString::fromLatin1(keys));
  } else {
    for (const char* key = keys; *key; ++key) {
      QTest::keyClick(&field, *key);
      zov::gui::testing::process_pending();
    }
  }
  zov::gui::testing::process_pending();
  return int(refused.count());
}

} // namespace zov::controls::testing
