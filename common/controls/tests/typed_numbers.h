#pragma once
// What a person types into a field of the suite that takes a number, with what a field of
// decimal numbers must hold afterwards (outcome_in: a field of whole numbers or of a fixed
// count of decimals). Every such field reads a typed number by one rule (a comma is
// the decimal sign, a second decimal sign or a letter is refused), so one table serves them
// all, typed two ways: in one burst, as a quick typist's keys arrive, and at a pace, each key
// handled before the next. A decimal sign typed beside the one the number has costs that key
// alone ("1..5" gives 1.5). Any other refused key ends what is typed: the keys typed ahead of
// it are dropped, and a key typed after it is refused too until the user corrects. The number
// before the slip stands, never a number made of the keys after it. Either way the field shows
// the tip that names the refused key (refusal_tip_naming).

#include "common/controls/num_edit.h"
#include "platform/gui/field_tip.h"
#include "platform/gui/tests/event_pump.h"
#include "platform/text/tests/comma_locale.h"

#include <QAccessible>
#include <QLocale>
#include <QApplication>
#include <QSignalSpy>
#include <QTest>

#include <algorithm>
#include <charconv>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

namespace zov::controls::testing {

struct typed_number {
  const char* keys;
  const char* shown; // the field's text afterwards
  double meant;      // the number OK takes then
  int refused_from;  // the index of the first key refused; -1: none
  bool key_alone = false; // the refused key (a doubled decimal sign) costs itself alone
};

inline constexpr typed_number typed_numbers[] = {
    {"0,5", "0.5", 0.5, -1},         {"2,5", "2.5", 2.5, -1},          {"1.234,5", "1.234", 1.234, 5},
    {"1,2", "1.2", 1.2, -1},         {"1..5", "1.5", 1.5, 2, true},    {"2,,3", "2.3", 2.3, 2, true},
    {"1.,5", "1.5", 1.5, 2, true},   {"7a77", "7", 7.0, 1},            {"1e3", "1", 1.0, 1},
    {"1.2.5", "1.2", 1.2, 3},        {"0,5a5", "0.5", 0.5, 3},         {"12a3", "12", 12.0, 2},
    {"2x51", "2", 2.0, 1},           {"2,345", "2.345", 2.345, -1},
};

// What a field that takes at most decimal_limit decimals (0: whole numbers only; nothing: any)
// holds after typed: the number the keys give, cut at the first key that would bring one
// decimal more (a decimal sign in a field of whole numbers), which is refused.
struct typed_outcome {
  std::string shown;
  double meant;
  int refused_from;
  bool key_alone;
};

inline typed_outcome outcome_in(const typed_number& typed, std::optional<unsigned> decimal_limit) {
  typed_outcome outcome{typed.shown, typed.meant, typed.refused_from, typed.key_alone};
  const std::size_t point = outcome.shown.find('.');
  if (!decimal_limit || point == std::string::npos)
    return outcome;
  const std::size_t kept = *decimal_limit == 0 ? point : point + 1 + *decimal_limit;
  if (kept >= outcome.shown.size())
    return outcome;
  outcome.shown.resize(kept);
  std::from_chars(outcome.shown.data(), outcome.shown.data() + outcome.shown.size(), outcome.meant);
  outcome.refused_from = int(kept);
  outcome.key_alone = false;
  return outcome;
}

enum class typing { burst, pace };
inline constexpr typing typings[] = {typing::burst, typing::pace};

// How often the field refuses a key of typed: a key that costs itself alone once; else in a
// burst the first refused key alone (the keys waiting behind it are dropped without a word), at
// a pace every key from it on.
inline int refusals_of(const char* keys, int refused_from, bool key_alone, typing way) {
  if (refused_from < 0)
    return 0;
  return way == typing::burst || key_alone ? 1 : int(std::strlen(keys)) - refused_from;
}
inline int refusals_of(const typed_number& typed, typing way) {
  return refusals_of(typed.keys, typed.refused_from, typed.key_alone, way);
}

// What is wrong with the refusal tip of field, where it must name the refused key (the text
// of the field's language table, as the field shows it and assistive tools read it); empty
// when it is sound.
inline std::string refusal_tip_naming(const CNumEdit& field, char key) {
  const FieldTip* tip = FieldTip::shown_at(field);
  if (!tip)
    return "no tip shows at the field after its refused key";
  const QString named = QString(QChar::fromLatin1(key));
  if (!tip->text().contains(named) || tip->text().trimmed().size() <= named.size())
    return "the tip \"" + tip->text().toStdString() + "\" does not name the refused \"" + std::string(1, key) + "\"";
  QAccessibleInterface* read = QAccessible::queryAccessibleInterface(const_cast<FieldTip*>(tip));
  if (!read || read->text(QAccessible::Name) != tip->text())
    return "assistive tools do not read the tip \"" + tip->text().toStdString() + "\"";
  return {};
}

// Return as a person gives it after typing into field: while a slip's tip stands, Return
// reaches no button and the tip stays (the field shows the number before the slip, which the
// person did not mean), so they correct (End) and press Return again. Answers whether a
// standing slip held the first Return back; true when no slip stood.
inline bool press_return_after_typing(CNumEdit& field) {
  const bool slip_stands = FieldTip::shown_at(field) != nullptr;
  QTest::keyClick(&field, Qt::Key_Return);
  zov::gui::testing::process_pending();
  if (!slip_stands)
    return true;
  if (!field.isVisible() || !FieldTip::shown_at(field))
    return false;
  QTest::keyClick(&field, Qt::Key_End);
  QTest::keyClick(&field, Qt::Key_Return);
  zov::gui::testing::process_pending();
  return true;
}

// What is wrong when field shows a refusal tip where it must not (no refusal, or corrected).
inline std::string no_refusal_tip(const CNumEdit& field) {
  const FieldTip* tip = FieldTip::shown_at(field);
  return tip ? "a refusal tip stands: \"" + tip->text().toStdString() + "\"" : std::string();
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

// The keys of number (as a field shows it, with the point) typed in language: a German engineer
// types the decimal sign as a comma, an English one as a point.
inline std::string keys_in(number_language language, std::string number) {
  if (language == number_language::german)
    std::replace(number.begin(), number.end(), '.', ',');
  return number;
}

// The hands of a person on a field that holds a number: keys go where the focus is, the mouse
// to the field, each key and click handled before the next, as a person who watches the field
// types. They know the text the field showed when the road began (selected whole then) and the
// keys of the number meant, and count the keys the field must refuse on the way.
class road_hands {
public:
  road_hands(CNumEdit& field, std::string meant_keys)
      : m_field(field), m_shown(field.text().toStdString()), m_meant(std::move(meant_keys)) {}

  CNumEdit& field() const { return m_field; }
  // The text the field showed, and its length.
  const std::string& shown() const { return m_shown; }
  int length() const { return int(m_shown.size()); }
  // The keys of the number meant.
  const std::string& meant() const { return m_meant; }
  std::size_t decimal_sign() const { return m_meant.find_first_of(".,"); }
  // Whether the field takes text as typed (a number, or one being started).
  bool takes(const std::string& text) const {
    NumEditModel rule;
    float minimum = 0, maximum = 0;
    m_field.GetLimits(minimum, maximum);
    rule.set_limits(minimum, maximum);
    rule.set_decimal_limit(m_field.GetDecimalLimit());
    const NumCheck check = rule.check(NumEditModel::with_decimal_points(text));
    return check == NumCheck::Valid || check == NumCheck::Started;
  }

  void key(Qt::Key key, Qt::KeyboardModifiers modifiers = {}, int times = 1) {
    for (int press = 0; press < times; ++press) {
      QTest::keyClick(focus(), key, modifiers);
      zov::gui::testing::process_pending();
    }
  }
  void type(std::string_view keys) {
    for (const char key : keys) {
      QTest::keyClick(focus(), key);
      zov::gui::testing::process_pending();
    }
  }
  // Keys the field refuses, each with its beep; the tip at the field names the first.
  void slip(std::string_view keys) {
    m_refusals += int(keys.size());
    type(keys);
    if (std::string fault = refusal_tip_naming(m_field, keys.front()); !fault.empty())
      m_tip_faults += "after the slip \"" + std::string(keys) + "\": " + fault + "\n";
  }
  // A decimal sign typed beside the one the number has: refused alone, the keys after it taken.
  void doubled_sign(char sign) { slip(std::string(1, sign)); }
  // A press with the left button where the caret goes to position from, moved with the button
  // held to position to and released there.
  void drag(int from, int to) {
    QTest::mousePress(&m_field, Qt::LeftButton, {}, point_of(from));
    QTest::mouseMove(&m_field, point_of(to));
    QTest::mouseRelease(&m_field, Qt::LeftButton, {}, point_of(to));
    zov::gui::testing::process_pending();
  }
  void click(int at) {
    QTest::mouseClick(&m_field, Qt::LeftButton, {}, point_of(at));
    zov::gui::testing::process_pending();
  }
  void double_click(int at) {
    QTest::mouseDClick(&m_field, Qt::LeftButton, {}, point_of(at));
    zov::gui::testing::process_pending();
  }
  int refusals() const { return m_refusals; }
  // What was wrong with the tips of the road's slips; empty when each showed as it must.
  const std::string& tip_faults() const { return m_tip_faults; }

private:
  QWidget* focus() const {
    QWidget* focus = QApplication::focusWidget();
    return focus ? focus : &m_field;
  }
  // The point in the field where a press puts the caret at position (the middle of the field's
  // height; the text as it stands now).
  QPoint point_of(int position) const {
    const int y = m_field.height() / 2;
    for (int x = 0; x < m_field.width(); ++x)
      if (m_field.cursorPositionAt(QPoint(x, y)) >= position)
        return QPoint(x, y);
    return QPoint(m_field.width() - 1, y);
  }

  CNumEdit& m_field;
  std::string m_shown;
  std::string m_meant;
  int m_refusals = 0;
  std::string m_tip_faults;
};

// A road a person takes from a field's number, selected whole as the field got the focus, to
// the number meant: each ends with the field showing it. A road that does not fit the field or
// the number meant (a decimal sign where the number has none) is not taken there.
struct editing_road {
  const char* name;
  bool (*fits)(const road_hands&);
  void (*take)(road_hands&);
};

inline bool fits_always(const road_hands&) { return true; }

// The part of the number but its last character selected and typed over, the last one deleted
// then: fits where the field takes each text on the way.
inline bool fits_part_typed_over(const road_hands& hands) {
  if (hands.length() < 2)
    return false;
  for (std::size_t typed = 1; typed <= hands.meant().size(); ++typed)
    if (!hands.takes(hands.meant().substr(0, typed) + hands.shown().back()))
      return false;
  return true;
}
inline bool fits_decimal_sign_twice(const road_hands& hands) {
  return hands.decimal_sign() != std::string::npos;
}
inline bool fits_whole_number_field(const road_hands& hands) { return hands.field().GetDecimalLimit() == 0u; }

inline constexpr editing_road editing_roads[] = {
    // The last character deleted by Backspace one after another, and once more: the Backspace
    // that would empty the field brings its last number back selected, and the digits replace it.
    {"End, Backspace to the empty field and once more, digits", fits_always,
     [](road_hands& h) {
       h.key(Qt::Key_End);
       h.key(Qt::Key_Backspace, {}, h.length() + 1);
       h.type(h.meant());
     }},
    {"Home, Delete to the empty field and once more, digits", fits_always,
     [](road_hands& h) {
       h.key(Qt::Key_Home);
       h.key(Qt::Key_Delete, {}, h.length() + 1);
       h.type(h.meant());
     }},
    {"End, Shift+Left over the whole number, digits", fits_always,
     [](road_hands& h) {
       h.key(Qt::Key_End);
       h.key(Qt::Key_Left, Qt::ShiftModifier, h.length());
       h.type(h.meant());
     }},
    {"Home, Shift+Right over all but the last character, digits, Delete", fits_part_typed_over,
     [](road_hands& h) {
       h.key(Qt::Key_Home);
       h.key(Qt::Key_Right, Qt::ShiftModifier, h.length() - 1);
       h.type(h.meant());
       h.key(Qt::Key_Delete);
     }},
    {"the mouse dragged over the whole number, digits", fits_always,
     [](road_hands& h) {
       h.drag(h.length(), 0);
       h.type(h.meant());
     }},
    {"the mouse dragged over all but the last character, digits, Delete", fits_part_typed_over,
     [](road_hands& h) {
       h.drag(0, h.length() - 1);
       h.type(h.meant());
       h.key(Qt::Key_Delete);
     }},
    {"a double click on the number, digits", fits_always,
     [](road_hands& h) {
       h.double_click(h.length() / 2);
       h.type(h.meant());
     }},
    {"Ctrl+A, digits", fits_always,
     [](road_hands& h) {
       h.key(Qt::Key_A, Qt::ControlModifier);
       h.type(h.meant());
     }},
    // A slip ("1e3"), then Backspace: the field it would empty brings the first key back
    // selected, and the number typed anew replaces it.
    {"a letter after the first key, Backspace, digits", fits_always,
     [](road_hands& h) {
       h.type(h.meant().substr(0, 1));
       h.slip("e" + h.meant().substr(1));
       h.key(Qt::Key_Backspace);
       h.type(h.meant());
     }},
    // "1..5": the second decimal sign refused alone, and the digits after it taken.
    {"the decimal sign twice, the digits after it", fits_decimal_sign_twice,
     [](road_hands& h) {
       const std::size_t sign = h.decimal_sign();
       h.type(h.meant().substr(0, sign + 1));
       h.doubled_sign(h.meant()[sign]);
       h.type(h.meant().substr(sign + 1));
     }},
    // "1.,5": a comma after a typed point (or a point after a typed comma) is the same slip.
    {"the decimal sign and the other decimal sign, the digits after it", fits_decimal_sign_twice,
     [](road_hands& h) {
       const std::size_t sign = h.decimal_sign();
       h.type(h.meant().substr(0, sign + 1));
       h.doubled_sign(h.meant()[sign] == ',' ? '.' : ',');
       h.type(h.meant().substr(sign + 1));
     }},
    // A letter after the decimal sign ("1.x5"): refused with the digits after it; Left
    // corrects without deleting the sign, End goes on behind it.
    {"a letter after the decimal sign, Left, End, the digits after it", fits_decimal_sign_twice,
     [](road_hands& h) {
       const std::size_t sign = h.decimal_sign();
       h.type(h.meant().substr(0, sign + 1));
       h.slip("x" + h.meant().substr(sign + 1));
       h.key(Qt::Key_Left);
       h.key(Qt::Key_End);
       h.type(h.meant().substr(sign + 1));
     }},
    // "2,5" in a field of whole numbers: the sign and the 5 refused; Backspace takes the last
    // digit away (or, the only one, brings it back selected), and the digit typed again stands.
    {"a decimal sign in a whole-number field, Backspace, the last digit", fits_whole_number_field,
     [](road_hands& h) {
       h.type(h.meant());
       h.slip(",5");
       h.key(Qt::Key_Backspace);
       h.type(h.meant().substr(h.meant().size() - 1));
     }},
    // After a slip a click into the field ends the refusal: the last digit typed then stands
    // (a number of one digit: Backspace brings it back selected, and it is typed again).
    {"a letter refused, a click into the field at the end, the last digit", fits_always,
     [](road_hands& h) {
       const std::string& meant = h.meant();
       if (meant.size() < 2) {
         h.type(meant);
         h.slip("e");
         h.click(int(meant.size()));
         h.key(Qt::Key_Backspace);
         h.type(meant);
         return;
       }
       h.type(meant.substr(0, meant.size() - 1));
       h.slip("e");
       h.click(int(meant.size()) - 1);
       h.type(meant.substr(meant.size() - 1));
     }},
};

// Selects the field's whole number by Ctrl+A and types keys over it, the way given; answers
// how often the field refused a key.
inline int type_over(CNumEdit& field, const char* keys, typing way) {
  field.setFocus();
  QTest::keyClick(&field, Qt::Key_A, Qt::ControlModifier);
  zov::gui::testing::process_pending();
  return type_keys(field, field, keys, way);
}

} // namespace zov::controls::testing
