#pragma once
// The texts a window shows cut: every label, button, check box, radio button and list box of
// the window that it shows (disabled ones too) whose text, measured by the widget's own font,
// is wider than the room the widget gives its text. A label that wraps its words, or shows rich
// text or a picture, is left out: it has no one line to measure. Qt's print dialog is looked
// at with its options opened (print_dialog_cut_texts).

#include "platform/gui/tests/event_pump.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>
#include <QWidget>

#include <algorithm>
#include <string>
#include <vector>

namespace zov::gui::testing {

// The text as shown: a mnemonic's '&' is not drawn, "&&" is one '&'.
inline QString shown_text(const QString& text) {
  QString shown;
  for (qsizetype i = 0; i < text.size(); ++i) {
    if (text[i] == QLatin1Char('&') && i + 1 < text.size())
      ++i;
    shown += text[i];
  }
  return shown;
}

// The room a widget gives its one line of text, and that text; a room of -1 for a widget
// without such a line.
struct text_room {
  QString text;
  int room = -1;
};

inline text_room room_of_button(const QAbstractButton& button) {
  QStyleOptionButton option;
  option.initFrom(&button);
  option.text = button.text();
  option.icon = button.icon();
  option.iconSize = button.iconSize();
  QStyle::SubElement element = QStyle::SE_PushButtonContents;
  if (qobject_cast<const QCheckBox*>(&button))
    element = QStyle::SE_CheckBoxContents;
  else if (qobject_cast<const QRadioButton*>(&button))
    element = QStyle::SE_RadioButtonContents;
  else if (!qobject_cast<const QPushButton*>(&button))
    return {};
  int room = button.style()->subElementRect(element, &option, &button).width();
  if (!button.icon().isNull())
    room -= button.iconSize().width() + 4;
  return {shown_text(button.text()), room};
}

inline text_room room_of_label(const QLabel& label) {
  if (label.wordWrap() || label.textFormat() == Qt::RichText || (label.textFormat() == Qt::AutoText && Qt::mightBeRichText(label.text())) ||
      !label.pixmap().isNull())
    return {};
  const int margins = 2 * label.margin() + std::max(0, label.indent());
  return {shown_text(label.text()), label.contentsRect().width() - margins};
}

inline text_room room_of_list_box(const QComboBox& box) {
  if (box.isEditable())
    return {};
  QStyleOptionComboBox option;
  option.initFrom(&box);
  option.editable = false;
  option.currentText = box.currentText();
  int room = box.style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, &box).width();
  if (!box.itemIcon(box.currentIndex()).isNull())
    room -= box.iconSize().width() + 4;
  return {box.currentText(), room};
}

/// A description of each widget of window whose text it shows cut (empty: every text whole).
inline std::vector<std::string> cut_texts(const QWidget& window) {
  std::vector<std::string> cut;
  for (const QWidget* widget : window.findChildren<QWidget*>()) {
    if (!widget->isVisibleTo(&window))
      continue;
    text_room shown;
    if (const auto* button = qobject_cast<const QAbstractButton*>(widget))
      shown = room_of_button(*button);
    else if (const auto* label = qobject_cast<const QLabel*>(widget))
      shown = room_of_label(*label);
    else if (const auto* box = qobject_cast<const QComboBox*>(widget))
      shown = room_of_list_box(*box);
    if (shown.room < 0 || shown.text.isEmpty())
      continue;
    const int needed = widget->fontMetrics().horizontalAdvance(shown.text);
    if (needed > shown.room)
      cut.push_back(std::string(widget->metaObject()->className()) + " \"" + shown.text.toStdString() + "\": " +
                    std::to_string(needed) + " px in " + std::to_string(shown.room));
  }
  return cut;
}

/// The texts Qt's print dialog shows cut, with its options opened ("Options >>") as a user
/// opens them to choose the pages and copies.
inline std::vector<std::string> print_dialog_cut_texts(QDialog& dialog) {
  const QString options = QCoreApplication::translate("QPrintDialog", "&Options >>");
  for (QPushButton* button : dialog.findChildren<QPushButton*>())
    if (button->text() == options)
      button->click();
  process_pending();
  return cut_texts(dialog);
}

} // namespace zov::gui::testing
