#pragma once
// The check of every bounded number field of the editor's dialogs (a field with spin arrows),
// in German and in English: a number typed below its bounds and one above, each followed by
// Return, keep the dialog open with its validation message ("Please enter an integer between
// %d and %d.", from the language table) naming the bounds, and store nothing; each bound the
// message named, typed and followed by Return, is taken and stored. The bounds are the
// message's, so a field whose OK takes fewer numbers than its arrows give (a port's size:
// arrows from 0, OK from 4) is held to what its OK says. A field that keeps another number
// than the one typed (a limit in the field) or a dialog that takes a number out of bounds as
// another (clamped) fails.

#include "common/controls/num_edit.h"
#include "common/controls/num_spin_ctrl.h"
#include "common/controls/tests/number_fields.h"
#include "editor/dialogs/dialog_texts.h"
#include "editor/view/pentrix_texts.h"
#include "platform/core/resource_scope_port.h"
#include "platform/core/tests/scripted_ui_port.h"
#include "platform/gui/tests/event_pump.h"
#include "platform/gui/tests/window_openers.h"
#include "platform/text/text_fill.h"

#include <QApplication>
#include <QTest>

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <regex>
#include <span>
#include <string>
#include <vector>

namespace pentrix::testing {

struct number_bounds {
  int minimum = 0;
  int maximum = 0;
};

// The bounds text names when it is the validation message in the language in use.
inline std::optional<number_bounds> bounds_named_in(const std::string& text) {
  static const std::regex integer("-?[0-9]+");
  std::vector<std::string> numbers;
  for (auto match = std::sregex_iterator(text.begin(), text.end(), integer); match != std::sregex_iterator(); ++match)
    numbers.push_back(match->str());
  if (numbers.size() != 2 || zov::fill_placeholders(zov::load_string(texts::enter_integer), {numbers[0], numbers[1]}) != text)
    return std::nullopt;
  return number_bounds{std::stoi(numbers[0]), std::stoi(numbers[1])};
}

// The arrows beside field in window, when it has any.
inline const CNumSpinCtrl* arrows_of(QWidget& window, const CNumEdit& field) {
  for (const CNumSpinCtrl* spin : window.findChildren<CNumSpinCtrl*>())
    if (spin->GetBuddy() == &field)
      return spin;
  return nullptr;
}

// The indexes (in number_fields' order) of the fields of window that have arrows.
inline std::vector<std::size_t> bounded_fields(QWidget& window, const std::string& where) {
  const std::vector<CNumEdit*> fields = zov::controls::testing::number_fields(window, where);
  std::vector<std::size_t> bounded;
  for (std::size_t index = 0; index < fields.size(); ++index)
    if (arrows_of(window, *fields[index]))
      bounded.push_back(index);
  return bounded;
}

// Types number over the field's selected text where the focus is and presses Return; the
// dialog must stay open with the validation message: answers the bounds it named.
inline std::optional<number_bounds> type_out_of_bounds(QWidget& window, CNumEdit& field, long number,
                                                       const zov::ScriptedUiPort& ui) {
  SCOPED_TRACE(::testing::Message() << "typed " << number);
  EXPECT_EQ(field.selectedText().toStdString(), field.text().toStdString()) << "the field's number is not selected whole";
  const std::size_t boxes = ui.box_texts().size();
  QTest::keyClicks(QApplication::focusWidget(), QString::number(number));
  zov::gui::testing::process_pending();
  EXPECT_EQ(field.text().toStdString(), std::to_string(number)) << "the field kept another number than the one typed";
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  zov::gui::testing::process_pending();
  EXPECT_TRUE(window.isVisible()) << "OK took a number out of bounds";
  const std::vector<std::string> texts = ui.box_texts();
  if (texts.size() != boxes + 1) {
    ADD_FAILURE() << "no validation message";
    return std::nullopt;
  }
  const std::optional<number_bounds> bounds = bounds_named_in(texts.back());
  EXPECT_TRUE(bounds) << "not the validation message: " << texts.back();
  if (bounds) {
    EXPECT_TRUE(number < bounds->minimum || number > bounds->maximum) << texts.back();
  }
  EXPECT_EQ(QApplication::focusWidget(), &field) << "the field refused does not have the focus";
  return bounds;
}

// The walk over every bounded field of every window of openers; ui is the port the boxes go
// to. Fails when no window has a bounded field.
inline void check_bounded_fields(std::span<const zov::gui::testing::WindowOpener> openers, const zov::ScriptedUiPort& ui) {
  using namespace zov::controls::testing;
  std::size_t walked = 0;
  for (const number_language language : number_languages) {
    const number_locale locale(language);
    use_texts(language == number_language::german ? text_language::german : text_language::english);
    for (const zov::gui::testing::WindowOpener& opener : openers) {
      std::vector<std::size_t> bounded;
      opener.open([&](QWidget& window) { bounded = bounded_fields(window, opener.name); });
      for (const std::size_t index : bounded) {
        SCOPED_TRACE(::testing::Message() << (language == number_language::german ? "German, " : "English, ")
                                        << opener.name << ", field " << index);
        ++walked;
        std::optional<number_bounds> named;
        std::optional<double> before;
        opener.open([&](QWidget& window) {
          CNumEdit& field = *number_fields(window, opener.name)[index];
          before = field.TypedNumber();
          ASSERT_TRUE(reach_by_tab(window, field)) << "neither the focus on opening nor Tab reaches the field";
          float arrow_minimum = 0, arrow_maximum = 0;
          arrows_of(window, field)->GetArrowRange(arrow_minimum, arrow_maximum);
          named = type_out_of_bounds(window, field, std::lround(arrow_minimum) - 1, ui);
          if (!named)
            return;
          if (named->minimum - 1 != std::lround(arrow_minimum) - 1)
            type_out_of_bounds(window, field, named->minimum - 1, ui);
          type_out_of_bounds(window, field, long(named->maximum) + 1, ui);
        });
        if (opener.shows_what_it_stored)
          opener.open([&](QWidget& window) {
            EXPECT_EQ(number_fields(window, opener.name)[index]->TypedNumber(), before) << "a number out of bounds was stored";
          });
        if (!named)
          continue;
        for (const int bound : {named->minimum, named->maximum}) {
          SCOPED_TRACE(::testing::Message() << "the bound " << bound << " typed");
          opener.open([&](QWidget& window) {
            CNumEdit& field = *number_fields(window, opener.name)[index];
            ASSERT_TRUE(reach_by_tab(window, field));
            QTest::keyClicks(QApplication::focusWidget(), QString::number(bound));
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            zov::gui::testing::process_pending();
            EXPECT_FALSE(window.isVisible()) << "OK refused a number within the bounds its message named";
          });
          if (opener.shows_what_it_stored)
            opener.open([&](QWidget& window) {
              EXPECT_EQ(number_fields(window, opener.name)[index]->TypedNumber(), double(bound)) << "OK stored another number";
            });
        }
      }
    }
  }
  use_texts(text_language::english);
  EXPECT_GT(walked, 0u) << "no window has a bounded number field";
}

} // namespace pentrix::testing
