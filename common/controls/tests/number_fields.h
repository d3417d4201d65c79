#pragma once
// The check of every number field of a program: each window of the program's list of openers
// is opened, its fields that take a number are found by walking its widgets (so a new field
// is checked without a new line), and the table of typed slips is typed into each, in German
// and in English, in a burst and at a pace, by key events where the focus is: over the number
// the field shows as the window opens, the field reached as a person reaches it (the focus it
// starts with, else Tab), its number selected whole then. Each number must stand as the keys
// before the slip give it, with no more decimals than the field takes, and what OK stores must
// be what the field showed (seen by opening the window again): the typed number, or, when OK
// refused it, the number before. A refused key shows its tip at the field, naming it (an
// uncorrected slip's tip stays, and Return does not take the number before it until a correction
// (End) and Return again; a doubled decimal sign's goes with the digits after it). Then every editing road (typed_numbers.h: deleting the number
// and typing anew, a part or the whole selected by keys or the mouse and typed over, a slip
// corrected) is taken in German and in English to a number OK took as typed, each by key and
// mouse events as a person gives them: the field must show the number typed, with no key
// refused but the road's slips, each slip showing its tip and no tip left at the end, and OK
// must take and store it. A field that takes a number by
// another widget (a spin box, a line edit with a validator) fails the walk, and so does one
// that shows decimals its OK never stores.

#include "common/controls/num_edit.h"
#include "common/controls/tests/typed_numbers.h"
#include "platform/gui/tests/dialog_walk.h"
#include "platform/gui/tests/event_pump.h"
#include "platform/gui/tests/window_openers.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QDateTimeEdit>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTest>
#include <QValidator>

#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace zov::controls::testing {

inline std::string describe(const QWidget& widget) {
  return std::string(widget.metaObject()->className()) + " \"" + widget.accessibleName().toStdString() + "\"";
}

// The fields of window that take a number (hidden pages too), in the order of its widget tree;
// a read-only or disabled one only shows its number. A spin box, or a line edit with a
// validator, is a number field that does not read its number by the one rule: each adds a
// failure naming it.
inline std::vector<CNumEdit*> number_fields(QWidget& window, const std::string& where) {
  std::vector<CNumEdit*> fields;
  for (QWidget* widget : window.findChildren<QWidget*>()) {
    if (auto* field = qobject_cast<CNumEdit*>(widget)) {
      if (!field->isReadOnly() && field->isEnabled())
        fields.push_back(field);
    } else if (qobject_cast<QAbstractSpinBox*>(widget) && !qobject_cast<QDateTimeEdit*>(widget)) {
      ADD_FAILURE() << where << ": " << describe(*widget) << " takes a number but is no CNumEdit";
    } else if (auto* line = qobject_cast<QLineEdit*>(widget);
               line && line->validator() && !qobject_cast<QAbstractSpinBox*>(line->parentWidget())) {
      ADD_FAILURE() << where << ": " << describe(*widget) << " checks its text by a validator, not as a CNumEdit";
    }
  }
  return fields;
}

// The answer of the dialog walks (dialog_walk.h) that finds the number fields on the way: the
// fields of dialog named first ("[number fields: <decimals each takes, or any>] ", a field off
// the rule failing), then Return pressed at once where its focus starts. The fields of Qt's
// own dialogs that the layer runs (the print dialog's pages and copies) are not the program's
// and go unnamed.
inline std::string press_return_naming_number_fields(QDialog& dialog, int dialog_id) {
  const std::vector<CNumEdit*> fields = dialog_id >= zov::gui::dialog_ids::MessageBox
                                            ? std::vector<CNumEdit*>{}
                                            : number_fields(dialog, dialog.windowTitle().toStdString());
  std::string named;
  for (const CNumEdit* field : fields) {
    const std::optional<unsigned> decimals = field->GetDecimalLimit();
    named += decimals ? " " + std::to_string(*decimals) : std::string(" any");
  }
  const std::string answer = zov::gui::testing::press_return_at_once(dialog);
  return fields.empty() ? answer : "[number fields:" + named + "] " + answer;
}

// The dialogs of opened whose answer named number fields, as openers that open them again the
// way they were opened: one for each dialog id and kind of fields not in typed_into yet (which
// gets it), so that the slip table runs once over each kind a walk found.
inline std::vector<zov::gui::testing::WindowOpener>
number_field_openers(const std::vector<zov::gui::testing::OpenedDialog>& opened, std::vector<std::string>& typed_into) {
  std::vector<zov::gui::testing::WindowOpener> openers;
  for (const zov::gui::testing::OpenedDialog& dialog : opened) {
    if (!dialog.answer.starts_with("[number fields") || !dialog.open_again)
      continue;
    const std::string kind = std::to_string(dialog.dialog_id) + dialog.answer.substr(0, dialog.answer.find(']'));
    if (std::ranges::find(typed_into, kind) != typed_into.end())
      continue;
    typed_into.push_back(kind);
    const std::string name = dialog.opened_by.empty() ? dialog.title : dialog.opened_by;
    openers.push_back(zov::gui::testing::modal_opener(name, dialog.dialog_id, dialog.open_again));
  }
  return openers;
}

// Brings the pages that hold field to the front, as a user clicks their tabs.
inline void show_page_of(QWidget& field) {
  for (QWidget* up = field.parentWidget(); up; up = up->parentWidget()) {
    auto* tabs = qobject_cast<QTabWidget*>(up);
    for (int page = 0; tabs && page < tabs->count(); ++page)
      if (tabs->widget(page)->isAncestorOf(&field))
        tabs->setCurrentIndex(page);
  }
  zov::gui::testing::process_pending();
}

// Brings the focus to field as a person does in the window just opened: it is where the focus
// starts, or Tab is pressed from there until it is (at most once for each control of the
// window); answers whether the focus got there.
inline bool reach_by_tab(QWidget& window, const CNumEdit& field) {
  zov::gui::testing::process_pending();
  const qsizetype most = window.findChildren<QWidget*>().size() + 1;
  for (qsizetype press = 0; press < most && QApplication::focusWidget() != &field; ++press) {
    QWidget* focus = QApplication::focusWidget();
    if (!focus || (focus != &window && !window.isAncestorOf(focus)))
      return false;
    QTest::keyClick(focus, Qt::Key_Tab);
    zov::gui::testing::process_pending();
  }
  return QApplication::focusWidget() == &field;
}

// Whether every number the keys of shown pass through lies within the field's limits: then no
// limit stops the keys before the table's slip does.
inline bool within_limits_on_the_way(const CNumEdit& field, const std::string& shown) {
  float minimum = 0, maximum = 0;
  field.GetLimits(minimum, maximum);
  for (std::size_t length = 1; length <= shown.size(); ++length) {
    double number = 0;
    const auto read = std::from_chars(shown.data(), shown.data() + length, number);
    if (read.ec == std::errc{} && (number < minimum || number > maximum))
      return false;
  }
  return true;
}

struct typed_into_field {
  std::optional<double> before; // the field's number when the window opened
  std::optional<double> shown;  // when Return pressed OK
  std::string shown_text;       // the text then
  std::string before_text;      // the text when the window opened
  bool taken = false;           // OK ended the window
  bool takes_decimals = true;   // the field's decimal limit is not 0
  bool fraction() const { return shown && *shown != std::trunc(*shown); }
};

// Types c the way given into the field at index of the window opener opens and presses Return
// (OK, the default button). The keys go where a person's keys go: to the field as it gets the
// focus on opening or by Tab, over the number it shows, which must be selected whole then.
inline typed_into_field type_and_press_ok(const zov::gui::testing::WindowOpener& opener, std::size_t index,
                                          const typed_number& c, typing way) {
  typed_into_field typed;
  opener.open([&](QWidget& window) {
    const std::vector<CNumEdit*> fields = number_fields(window, opener.name);
    ASSERT_LT(index, fields.size()) << "the window has fewer number fields on a second opening";
    CNumEdit& field = *fields[index];
    SCOPED_TRACE(describe(field));
    show_page_of(field);
    const QString original = field.text();
    typed.before = field.TypedNumber();
    typed.before_text = original.toStdString();
    typed.takes_decimals = field.GetDecimalLimit() != 0u;
    const typed_outcome outcome = outcome_in(c, field.GetDecimalLimit());
    ASSERT_TRUE(reach_by_tab(window, field)) << "neither the focus on opening nor Tab reaches the field";
    EXPECT_EQ(field.selectedText().toStdString(), original.toStdString())
        << "the field took the focus with its number not selected: typed keys are added to it";
    const int refusals = type_keys(*QApplication::focusWidget(), field, c.keys, way);
    const std::string text = field.text().toStdString();
    if (within_limits_on_the_way(field, outcome.shown)) {
      EXPECT_EQ(text, outcome.shown);
      EXPECT_EQ(refusals, refusals_of(c.keys, outcome.refused_from, outcome.key_alone, way));
      // A slip's tip stands until the correction; a doubled decimal sign's goes with the next key.
      if (outcome.refused_from >= 0 && !outcome.key_alone)
        EXPECT_EQ(refusal_tip_naming(field, c.keys[outcome.refused_from]), "");
      else
        EXPECT_EQ(no_refusal_tip(field), "");
    } else { // a limit refused a key: what stands is a start of the number meant, or the number before
      EXPECT_TRUE(outcome.shown.starts_with(text) || field.text() == original) << text;
      EXPECT_GE(refusals, 1);
      EXPECT_NE(FieldTip::shown_at(field), nullptr) << "no tip shows at the field after its refused key";
    }
    typed.shown = field.TypedNumber();
    typed.shown_text = field.text().toStdString();
    EXPECT_TRUE(press_return_after_typing(field)) << "Return took the number before an uncorrected slip";
    typed.taken = !window.isVisible();
  });
  return typed;
}

// Takes road to a number meant (as the field shows it) in the field at index of the window
// opener opens, typed in language, and presses Return (OK): the first of meant other than the
// number the field shows on opening, so that a road that changes nothing is seen. The field is
// reached as a person reaches it, its number selected whole then; the road must end with the
// field showing the number meant, with no key refused but the slips the road makes. Nothing
// when the road does not fit the field.
inline std::optional<typed_into_field> take_road_and_press_ok(const zov::gui::testing::WindowOpener& opener, std::size_t index,
                                                             const editing_road& road, const std::vector<std::string>& meant,
                                                             number_language language) {
  std::optional<typed_into_field> typed;
  opener.open([&](QWidget& window) {
    const std::vector<CNumEdit*> fields = number_fields(window, opener.name);
    ASSERT_LT(index, fields.size()) << "the window has fewer number fields on a second opening";
    CNumEdit& field = *fields[index];
    SCOPED_TRACE(describe(field));
    show_page_of(field);
    ASSERT_TRUE(reach_by_tab(window, field)) << "neither the focus on opening nor Tab reaches the field";
    const auto other = std::ranges::find_if(meant, [&field](const std::string& number) { return number != field.text().toStdString(); });
    ASSERT_NE(other, meant.end()) << "OK took no number as typed but the one the field shows";
    road_hands hands(field, keys_in(language, *other));
    if (!road.fits(hands))
      return;
    typed.emplace();
    typed->before = field.TypedNumber();
    QSignalSpy refused(&field, &CNumEdit::refused);
    road.take(hands);
    EXPECT_EQ(field.text().toStdString(), *other) << "the road from \"" << hands.shown() << "\" ended in another text";
    EXPECT_EQ(refused.count(), hands.refusals()) << "keys refused on the way";
    EXPECT_EQ(hands.tip_faults(), "");
    EXPECT_EQ(no_refusal_tip(field), "") << "the tip outlived the correction";
    typed->shown = field.TypedNumber();
    typed->shown_text = field.text().toStdString();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    zov::gui::testing::process_pending();
    typed->taken = !window.isVisible();
  });
  return typed;
}

// The numbers the roads of a field lead to, best first, from the runs of the slip table: those
// OK took as typed, other than the number the field showed on opening, with a decimal sign
// first where the field takes decimals, then those of two characters or more; and the number the
// field showed when the first run opened it (the number it held). Two at most: a road starts
// from the number the road before stored and goes to the other.
inline std::vector<std::string> numbers_for_roads(const std::vector<typed_into_field>& runs) {
  const auto score = [](const typed_into_field& typed) {
    const bool decimals = typed.shown_text.find('.') != std::string::npos;
    return (decimals && typed.takes_decimals ? 2 : 0) + (typed.shown_text.size() >= 2 ? 1 : 0);
  };
  std::vector<const typed_into_field*> candidates;
  for (const typed_into_field& typed : runs)
    if (typed.taken && typed.shown != typed.before &&
        std::ranges::none_of(candidates, [&](const typed_into_field* c) { return c->shown_text == typed.shown_text; }))
      candidates.push_back(&typed);
  std::ranges::stable_sort(candidates, [&](const typed_into_field* a, const typed_into_field* b) { return score(*a) > score(*b); });
  std::vector<std::string> numbers;
  for (std::size_t i = 0; i < candidates.size() && i < 2; ++i)
    numbers.push_back(candidates[i]->shown_text);
  if (numbers.size() < 2 && !runs.empty() && !runs.front().before_text.empty() &&
      std::ranges::find(numbers, runs.front().before_text) == numbers.end())
    numbers.push_back(runs.front().before_text);
  return numbers;
}

// What OK stored, seen in the window opened again: the number taken, or, when OK took none,
// the number before.
inline void expect_stored(const zov::gui::testing::WindowOpener& opener, std::size_t index, const typed_into_field& typed) {
  if (!opener.shows_what_it_stored)
    return;
  opener.open([&](QWidget& window) {
    const std::vector<CNumEdit*> fields = number_fields(window, opener.name);
    ASSERT_LT(index, fields.size());
    if (typed.taken)
      EXPECT_EQ(fields[index]->TypedNumber(), typed.shown) << "OK stored another number than the field showed";
    else
      EXPECT_EQ(fields[index]->TypedNumber(), typed.before) << "a number OK refused changed what was stored";
  });
}

// What a program's check adds after each typed number, once the window of openers[opener]
// was ended: taken is the number its OK took, nothing when it took none (the check of the
// plug-in compares the relay's set file with it).
using after_typed_number = std::function<void(std::size_t opener, std::optional<double> taken)>;

// The slip table over every number field of every window of openers; answers how many fields
// it walked, which a program whose windows hold number fields holds above 0, so that a walk
// over an emptied window list is seen.
inline std::size_t check_number_fields(std::span<const zov::gui::testing::WindowOpener> openers,
                                       const after_typed_number& after_each = {}) {
  std::size_t walked = 0;
  for (std::size_t opener_index = 0; opener_index < openers.size(); ++opener_index) {
    const zov::gui::testing::WindowOpener& opener = openers[opener_index];
    SCOPED_TRACE(opener.name);
    std::size_t count = 0;
    opener.open([&](QWidget& window) { count = number_fields(window, opener.name).size(); });
    walked += count;
    for (std::size_t index = 0; index < count; ++index) {
      std::vector<typed_into_field> runs;
      int taken = 0;
      bool fraction_taken = false, fraction_refused = false, takes_decimals = true;
      for (const number_language language : number_languages) {
        const number_locale locale(language);
        for (const typing way : typings) {
          for (const typed_number& c : typed_numbers) {
            SCOPED_TRACE(::testing::Message() << "field " << index << ", "
                                            << (language == number_language::german ? "German, " : "English, ")
                                            << (way == typing::burst ? "burst: " : "pace: ") << c.keys);
            const typed_into_field typed = type_and_press_ok(opener, index, c, way);
            taken += typed.taken ? 1 : 0;
            fraction_taken = fraction_taken || (typed.fraction() && typed.taken);
            fraction_refused = fraction_refused || (typed.fraction() && !typed.taken);
            takes_decimals = typed.takes_decimals;
            runs.push_back(typed);
            expect_stored(opener, index, typed);
            if (after_each)
              after_each(opener_index, typed.taken ? typed.shown : std::nullopt);
          }
        }
      }
      // Every road of a person who deletes, selects or slips, to a number OK took as typed.
      const std::vector<std::string> meant = numbers_for_roads(runs);
      EXPECT_FALSE(meant.empty()) << "field " << index << ": no number OK took as typed for the roads to lead to";
      for (const number_language language : number_languages) {
        const number_locale locale(language);
        for (const editing_road& road : editing_roads) {
          if (meant.empty())
            break;
          SCOPED_TRACE(::testing::Message() << "field " << index << ", "
                                          << (language == number_language::german ? "German, " : "English, ") << road.name);
          const std::optional<typed_into_field> typed = take_road_and_press_ok(opener, index, road, meant, language);
          if (!typed)
            continue;
          EXPECT_TRUE(typed->taken) << "OK refused the number it took when typed over";
          expect_stored(opener, index, *typed);
          if (after_each)
            after_each(opener_index, typed->taken ? typed->shown : std::nullopt);
        }
      }
      EXPECT_GT(taken, 0) << "field " << index << ": OK took none of the typed numbers";
      // A field that shows decimals its OK never stores is a whole-number field without its
      // limit: it must refuse the decimal sign as it is typed.
      EXPECT_FALSE(takes_decimals && fraction_refused && !fraction_taken)
          << "field " << index << " takes decimals that OK never stores";
    }
  }
  return walked;
}

} // namespace zov::controls::testing
