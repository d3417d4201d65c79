#pragma once
// What a person types into a field of the suite that takes a number, with what a field of
// decimal numbers must hold afterwards (outcome_in: a field of whole numbers or of a fixed
// count of decimals). Every such field reads a typed number by one rule (a comma is
// the decimal sign, a second decimal sign or a letter is refused), so one table serves them
// all, typed two ways: in one burst, as a quick typist's keys arrive, and at a pace, each key
// handled before the next. Either way the first refused key ends what is typed: the keys
// typed ahead of it are dropped, and a key typed after it is refused too until the user
// corrects. The number before the slip stands, never a number made of the keys after it.

#include "common/controls/num_edit.h"
#include "platform/gui/tests/event_pump.h"
#include "platform/text/tests/comma_locale.h"

#include <QLocale>
#include <QSignalSpy>
#include <QTest>

#include <charconv>
#include <cstring>
#include <optional>
#include <string>

namespace zov::controls::testing {

struct typed_number {
  const char* keys;
  const char* shown; // the field's text afterwards
  double meant;      // the number OK takes then
  int refused_from;  // the index of the first key refused; -1: none
};

inline constexpr typed_number typed_numbers[] = {
    {"0,5", "0.5", 0.5, -1},      {"2,5", "2.5", 2.5, -1},   {"1.234,5", "1.234", 1.234, 5},
    {"1,2", "1.2", 1.2, -1},      {"1..5", "1.", 1.0, 2},    {"2,,3", "2.", 2.0, 2},
    {"7a77", "7", 7.0, 1},        {"1e3", "1", 1.0, 1},      {"1.2.5", "1.2", 1.2, 3},
    {"0,5a5", "0.5", 0.5, 3},     {"12a3", "12", 12.0, 2},   {"2,345", "2.345", 2.345, -1},
};

// What a field that takes at most decimal_limit decimals (0: whole numbers only; nothing: any)
// holds after typed: the number the keys give, cut at the first key that would bring one
// decimal more (a decimal sign in a field of whole numbers), which is refused.
struct typed_outcome {
  std::string shown;
  double meant;
  int refused_from;
};

inline typed_outcome outcome_in(const typed_number& typed, std::optional<unsigned> decimal_limit) {
  typed_outcome outcome{typed.shown, typed.meant, typed.refused_from};
  const std::size_t point = outcome.shown.find('.');
  if (!decimal_limit || point == std::string::npos)
    return outcome;
  const std::size_t kept = *decimal_limit == 0 ? point : point + 1 + *decimal_limit;
  if (kept >= outcome.shown.size())
    return outcome;
  outcome.shown.resize(kept);
  std::from_chars(outcome.shown.data(), outcome.shown.data() + outcome.shown.size(), outcome.meant);
  outcome.refused_from = int(kept);
  return outcome;
}

enum class typing { burst, pace };
inline constexpr typing typings[] = {typing::burst, typing::pace};

// How often the field refuses a key of typed: in a burst the first refused key alone (the
// keys waiting behind it are dropped without a word); at a pace every key from it on.
inline int refusals_of(const char* keys, int refused_from, typing way) {
  if (refused_from < 0)
    return 0;
  return way == typing::burst ? 1 : int(std::strlen(keys)) - refused_from;
}
inline int refusals_of(const typed_number& typed, typing way) { return refusals_of(typed.keys, typed.refused_from, way); }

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

// Types keys into target, the way given; answers how often field refused a key.
inline int type_keys(QWidget& target, CNumEdit& field, const char* keys, typing way) {
  QSignalSpy refused(&field, &CNumEdit::refused);
  if (way == typing::burst) {
    QTest::keyClicks(&target, QString::fromLatin1(keys));
  } else {
    for (const char* key = keys; *key; ++key) {
      QTest::keyClick(&target, *key);
      zov::gui::testing::process_pending();
    }
  }
  zov::gui::testing::process_pending();
  return int(refused.count());
}

// Selects the field's whole number by Ctrl+A and types keys over it, the way given; answers
// how often the field refused a key.
inline int type_over(CNumEdit& field, const char* keys, typing way) {
  field.setFocus();
  QTest::keyClick(&field, Qt::Key_A, Qt::ControlModifier);
  zov::gui::testing::process_pending();
  return type_keys(field, field, keys, way);
}

} // namespace zov::controls::testing
