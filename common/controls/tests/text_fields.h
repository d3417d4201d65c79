#pragma once
// The check of every text field of a program's windows: each window the program opens is
// walked for the fields a person types a text into (line edits but number fields, multi-line
// edits, the lines of editable combo boxes), so a new field is checked without a new line. A
// field that states neither that its text is kept as 8-bit bytes nor that it is kept as typed
// (eight_bit_field.h) fails. Into each 8-bit field, reached as a person reaches it (the focus
// moved there, its text selected whole), "Süd Ω € µ" is typed by key events and "aΩb" pasted
// by Ctrl+V: Ω must be refused as it comes, the rest taken, a tip at the field must name it in
// the program's language (string RefusedTextId of its table), and the next accepted key must
// take the tip away. What the window stores after OK is seen when it opens again
// (expect_nothing_unfit_stored): no field shows "?" or a character it cannot keep.

#include "common/controls/eight_bit_field.h"
#include "common/controls/field_refusal_tip.h"
#include "common/controls/num_edit.h"
#include "common/controls/tests/number_fields.h"
#include "platform/core/ui_port.h"
#include "platform/gui/control_ids.h"
#include "platform/gui/modal_script.h"
#include "platform/gui/qt_convert.h"
#include "platform/gui/tests/dialog_walk.h"
#include "platform/gui/tests/event_pump.h"
#include "platform/gui/texts.h"
#include "platform/text/text_fill.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTextEdit>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zov::controls::testing {

// What is typed and pasted, and what a field that keeps 8-bit bytes must take of it.
inline const QString TypedText = QStringLiteral(u"Süd Ω € µ");
inline const QString TakenOfTyped = QStringLiteral(u"Süd  € µ");
inline const QString PastedText = QStringLiteral(u"aΩb");
inline const QString TakenOfPasted = QStringLiteral(u"ab");
inline const QString RefusedCharacter = QStringLiteral(u"Ω");

// The fields of window a person types a text into (hidden pages and editors not open yet too),
// in the order of its widget tree: an editable combo box stands for its line.
inline std::vector<QWidget*> text_fields(QWidget& window) {
  std::vector<QWidget*> fields;
  for (QWidget* widget : window.findChildren<QWidget*>()) {
    if (!widget->isEnabled() || widget->window() != &window)
      continue;
    if (auto* line = qobject_cast<QLineEdit*>(widget)) {
      const bool owned = qobject_cast<QAbstractSpinBox*>(line->parentWidget()) || qobject_cast<QComboBox*>(line->parentWidget());
      if (!qobject_cast<CNumEdit*>(line) && !owned && !line->isReadOnly())
        fields.push_back(line);
    } else if (auto* combo = qobject_cast<QComboBox*>(widget); combo && combo->isEditable()) {
      fields.push_back(combo);
    } else if (auto* plain = qobject_cast<QPlainTextEdit*>(widget); plain && !plain->isReadOnly()) {
      fields.push_back(plain);
    } else if (auto* rich = qobject_cast<QTextEdit*>(widget); rich && !rich->isReadOnly()) {
      fields.push_back(rich);
    }
  }
  return fields;
}

inline QString text_of(const QWidget& field) {
  if (auto* line = qobject_cast<const QLineEdit*>(&field))
    return line->text();
  if (auto* combo = qobject_cast<const QComboBox*>(&field))
    return combo->currentText();
  if (auto* plain = qobject_cast<const QPlainTextEdit*>(&field))
    return plain->toPlainText();
  if (auto* rich = qobject_cast<const QTextEdit*>(&field))
    return rich->toPlainText();
  return {};
}

// The widget that states how the text of field is kept: an editable combo box's line.
inline QWidget& stating_widget(QWidget& field) {
  auto* combo = qobject_cast<QComboBox*>(&field);
  return combo && combo->lineEdit() ? *combo->lineEdit() : field;
}

// One key of a character as the keyboard sends it, to where the focus is.
inline void type_character(QWidget& target, QChar character) {
  const int key = character.isLetterOrNumber() && character.unicode() < 0x80 ? character.toUpper().unicode() : 0;
  QKeyEvent press(QEvent::KeyPress, key ? key : Qt::Key_unknown, Qt::NoModifier, QString(character));
  QKeyEvent release(QEvent::KeyRelease, key ? key : Qt::Key_unknown, Qt::NoModifier, QString(character));
  QApplication::sendEvent(&target, &press);
  QApplication::sendEvent(&target, &release);
  zov::gui::testing::process_pending();
}

inline void type_text(QWidget& target, const QString& text) {
  for (const QChar character : text)
    type_character(target, character);
}

// The tip a refusal of RefusedCharacter must show: the program's text of its language.
inline QString expected_tip() {
  const std::string text = zov::gui::to_utf8(zov::gui::text(RefusedTextId));
  return zov::gui::to_qstring(zov::fill_placeholders(text, {zov::gui::to_utf8(RefusedCharacter)}));
}

// Checks that the tip of field shows now, names the refused character in the program's text,
// and is read by assistive tools as it is shown.
inline void expect_refusal_tip(const QWidget& field, const char* road) {
  const QWidget* tip = shown_refusal_tip(field);
  ASSERT_NE(tip, nullptr) << road << ": no tip at the field named the refused character";
  EXPECT_FALSE(zov::gui::text(RefusedTextId).isEmpty()) << "the program's table lacks the refusal's text";
  const auto* label = qobject_cast<const QLabel*>(tip);
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->text().toStdString(), expected_tip().toStdString()) << road;
  EXPECT_EQ(tip->accessibleName(), label->text()) << road;
}

// The roads into one 8-bit field of a window that is open: typed over its text selected
// whole, then pasted at the caret; each refuses Ω and takes the rest, with the tip, gone at the
// next accepted key (a correction: Backspace after the paste).
inline void type_outside_8bit(QWidget& field) {
  SCOPED_TRACE(describe(field));
  show_page_of(field);
  field.setFocus(Qt::TabFocusReason);
  zov::gui::testing::process_pending();
  QWidget* target = QApplication::focusWidget();
  ASSERT_TRUE(target == &field || field.isAncestorOf(target)) << "the field takes no focus";
  if (auto* line = qobject_cast<QLineEdit*>(&stating_widget(field)))
    line->selectAll();
  else if (auto* plain = qobject_cast<QPlainTextEdit*>(&field))
    plain->selectAll();
  const qsizetype refused_at = TypedText.indexOf(RefusedCharacter);
  type_text(*target, TypedText.left(refused_at + 1));
  EXPECT_EQ(text_of(field).toStdString(), TypedText.left(refused_at).toStdString()) << "typed";
  expect_refusal_tip(field, "typed");
  type_text(*target, TypedText.mid(refused_at + 1));
  EXPECT_EQ(shown_refusal_tip(field), nullptr) << "the tip stayed after an accepted key";
  EXPECT_EQ(text_of(field).toStdString(), TakenOfTyped.toStdString()) << "typed";
  QApplication::clipboard()->setText(PastedText);
  QTest::keyClick(target, Qt::Key_V, Qt::ControlModifier);
  zov::gui::testing::process_pending();
  EXPECT_EQ(text_of(field).toStdString(), (TakenOfTyped + TakenOfPasted).toStdString()) << "pasted";
  expect_refusal_tip(field, "pasted");
  QTest::keyClick(target, Qt::Key_Backspace);
  EXPECT_EQ(shown_refusal_tip(field), nullptr) << "the tip stayed after a correction";
}

// Whether field shows in window, or shows once its place is clicked, as the editor of an item's
// value shows (a property tree's), the tab that holds it chosen.
inline bool reveal(QWidget& field, QWidget& window) {
  show_page_of(field);
  if (field.isVisibleTo(&window) || !field.parentWidget() || !field.parentWidget()->isVisibleTo(&window))
    return field.isVisibleTo(&window);
  QTest::mouseClick(field.parentWidget(), Qt::LeftButton, {}, field.geometry().center());
  zov::gui::testing::process_pending();
  return field.isVisibleTo(&window);
}

// Every text field of window (a window a program opened) states how its text is kept, and
// each 8-bit one a person sees refuses Ω as above. Answers how many 8-bit fields were typed into.
inline int check_text_fields(QWidget& window, const std::string& where) {
  int eight_bit = 0;
  for (QWidget* field : text_fields(window)) {
    const kept_text kept = kept_text_of(stating_widget(*field));
    EXPECT_NE(kept, kept_text::unstated) << where << ": " << describe(*field)
                                         << " states neither that it keeps 8-bit bytes nor that it keeps its text as typed";
    if (kept != kept_text::eight_bit || !reveal(*field, window))
      continue;
    ++eight_bit;
    SCOPED_TRACE(where);
    type_outside_8bit(*field);
  }
  return eight_bit;
}

// Clicks the OK of dialog (its control IdOk, else its default button) when it is enabled;
// answers whether it did.
inline bool click_ok(QDialog& dialog) {
  auto* ok = qobject_cast<QPushButton*>(zov::gui::find_control(&dialog, zov::IdOk));
  for (QPushButton* button : dialog.findChildren<QPushButton*>())
    if (!ok && button->isDefault())
      ok = button;
  if (!ok || !ok->isEnabled() || !ok->isVisibleTo(&dialog))
    return false;
  QTest::mouseClick(ok, Qt::LeftButton);
  zov::gui::testing::process_pending();
  return true;
}

// The answer of the dialog walks (dialog_walk.h) that checks the text fields of each dialog
// (check_text_fields); one with 8-bit fields then ends with its OK, so that what it stores of
// them is seen when it opens again (expect_nothing_unfit_stored), another by Return at once
// where its focus starts. Answers "[8-bit fields: n] " before what ended it ("ok" or the
// answer of Return) when it holds any. Qt's own dialogs that the layer runs are not the
// program's and go unchecked.
inline std::string type_outside_8bit_into_text_fields(QDialog& dialog, int dialog_id) {
  if (dialog_id >= zov::gui::dialog_ids::MessageBox)
    return zov::gui::testing::press_return_at_once(dialog);
  const int eight_bit = check_text_fields(dialog, dialog.windowTitle().toStdString());
  if (!eight_bit)
    return zov::gui::testing::press_return_at_once(dialog);
  const std::string ended = click_ok(dialog) ? "ok" : zov::gui::testing::press_return_at_once(dialog);
  return "[8-bit fields: " + std::to_string(eight_bit) + "] " + ended;
}

// answer of a dialog walk with the text fields of each of the program's dialogs checked first
// (check_text_fields): for a walk whose dialogs hold no 8-bit field (a new one is checked
// without a new line, and must bring the refusal's text into the program's table).
inline zov::gui::testing::DialogAnswer checking_text_fields_first(zov::gui::testing::DialogAnswer answer) {
  return [answer = std::move(answer)](QDialog& dialog, int dialog_id) {
    if (dialog_id < zov::gui::dialog_ids::MessageBox)
      check_text_fields(dialog, dialog.windowTitle().toStdString());
    return answer(dialog, dialog_id);
  };
}

// What the 8-bit fields of a window show: neither a "?" that stood for a refused character
// nor a character they cannot keep.
inline void expect_nothing_unfit_shown(QWidget& window, const std::string& where) {
  for (QWidget* field : text_fields(window))
    if (kept_text_of(stating_widget(*field)) == kept_text::eight_bit) {
      const QString text = text_of(*field);
      EXPECT_TRUE(unfit_for_8bit(text).isEmpty() && !text.contains(QLatin1Char('?')))
          << where << ": " << describe(*field) << " shows \"" << text.toStdString() << "\"";
    }
}

// Each dialog of opened that held 8-bit fields, opened again the way it was opened: what its
// OK stored shows no trace of the refused character. A dialog whose OK changed what opens it
// (a write lock set, a selection changed) may not open again; at least one must.
inline void expect_nothing_unfit_stored(const std::vector<zov::gui::testing::OpenedDialog>& opened) {
  int reopened = 0;
  for (const zov::gui::testing::OpenedDialog& dialog : opened) {
    if (!dialog.answer.starts_with("[8-bit fields") || !dialog.open_again)
      continue;
    const std::vector<zov::gui::testing::OpenedDialog> again = zov::gui::testing::open_dialogs_of(
        dialog.open_again, [&dialog](QDialog& shown, int) {
          expect_nothing_unfit_shown(shown, dialog.title);
          return std::string();
        });
    reopened += again.empty() ? 0 : 1;
  }
  EXPECT_GT(reopened, 0) << "no dialog with a field of 8-bit bytes opened again";
}

} // namespace zov::controls::testing
