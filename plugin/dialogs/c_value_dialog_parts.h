#pragma once
// What the parameter value dialogs share: their texts, the OK and Cancel buttons, a group of
// choice buttons of which none may be chosen, and the up-down arrows that step a value.

#include "plugin/core/plugin_ids.h"
#include "plugin/dialogs/dialog_ids.h"
#include "plugin/dialogs/dialog_texts.h"

#include <QWidget>

#include <initializer_list>
#include <string>
#include <vector>

class QGroupBox;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QRadioButton;

namespace zov::gui {
class Dialog;
}


namespace value_dialogs {

using plugin_texts::shown_device_text;

/// The row of the OK and Cancel buttons (control ids IdOk and IdCancel), pressing the
/// dialog's OK and Cancel.
QHBoxLayout* ok_cancel_row(zov::gui::Dialog& dialog);
QPushButton* ok_button(const zov::gui::Dialog& dialog);

/// A group box with id titled by the table text title, holding controls side by side.
QGroupBox* titled_group(zov::gui::Dialog& dialog, int id, unsigned title, std::initializer_list<QWidget*> controls);
/// A label with id; assistive tools read the text it shows.
QLabel* shown_label(zov::gui::Dialog& dialog, int id);

class c_up_down;
/// Shows the relay's value text in label without the blanks around it; the label's accessible
/// name is the text it shows.
void show_value_text(QLabel& label, const std::string& device_text);
/// The row of a stepping dialog: the value's text, wide enough for width characters, and the
/// arrows beside it, named as the value for assistive tools.
QHBoxLayout* value_row(zov::gui::Dialog& dialog, QLabel* text, int text_id, c_up_down* arrows, int arrows_id,
                       int width);

// Radio buttons of one choice, numbered from 0 in the order added; -1 while none is chosen.
class choice_buttons {
public:
  QRadioButton* add(zov::gui::Dialog& dialog, int control_id);
  void set_texts(const std::vector<std::string>& device_texts);
  void set_choice(int choice);
  int choice() const;
  const std::vector<QRadioButton*>& buttons() const { return m_buttons; }

private:
  std::vector<QRadioButton*> m_buttons;
};

// Up and down arrows: stepped(+1) for the upper, stepped(-1) for the lower, and the same for
// the Up and Down keys while the control has the focus.
class c_up_down : public QWidget {
  Q_OBJECT

public:
  explicit c_up_down(QWidget* parent = nullptr);

  QPushButton* up() const { return m_up; }
  QPushButton* down() const { return m_down; }

signals:
  void stepped(int change);

protected:
  void keyPressEvent(QKeyEvent* event) override;

private:
  QPushButton* m_up;
  QPushButton* m_down;
};

} // namespace value_dialogs
