/*
 * Builds the common pieces of the value dialogs: buttons, groups, labels, exclusive choices and a
 * stepping control. The helper functions create or take a control, register it with the dialog
 * under its id and hand back the control or a row to be placed. The stepping control holds no
 * value; it only emits a signed change, which the dialog has to apply. Choices are identified by
 * their index in the order of adding.
 */
#include "plugin/dialogs/c_value_dialog_parts.h"

#include "platform/core/resource_scope_port.h"
#include "platform/gui/dialog.h"
#include "platform/gui/qt_convert.h"
#include "platform/gui/texts.h"
#include "platform/text/cp1252.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QVBoxLayout>

namespace value_dialogs {

namespace {

QPushButton* dialog_button(zov::gui::Dialog& dialog, int id, unsigned text) {
  auto* button = new QPushButton(zov::gui::text(text));
  dialog.add_control(id, button);
  return button; // named by its text, also once a dialog gives it another

}

} // namespace

QHBoxLayout* ok_cancel_row(zov::gui::Dialog& dialog) {
  QPushButton* ok = dialog_button(dialog, zov::IdOk, plugin_ids::text::OkButton);
  QPushButton* cancel = dialog_button(dialog, zov::IdCancel, plugin_ids::text::CancelButton);
  ok->setDefault(true);
  // Both slots are virtual, so a dialog that overrides accept or reject has its own version run.
  QObject::connect(ok, &QPushButton::clicked, &dialog, &QDialog::accept);
  QObject::connect(cancel, &QPushButton::clicked, &dialog, &QDialog::reject);
  // The row is returned without a parent; the caller's layout has to take it over.
  auto* row = new QHBoxLayout;
  row->addStretch(1);
  row->addWidget(ok);
  row->addWidget(cancel);
  return row;
}

QPushButton* ok_button(const zov::gui::Dialog& dialog) { return dialog.item_as<QPushButton>(zov::IdOk); }

QGroupBox* titled_group(zov::gui::Dialog& dialog, int id, unsigned title, std::initializer_list<QWidget*> controls) {
  auto* box = new QGroupBox(zov::gui::text(title));
  dialog.add_control(id, box);
  box->setAccessibleName(box->title());
  auto* row = new QHBoxLayout(box);
  for (QWidget* control : controls)
    row->addWidget(control);
  return box;
}

QLabel* shown_label(zov::gui::Dialog& dialog, int id) {
  auto* text = new QLabel;
  dialog.add_control(id, text);
  return text;
}

QHBoxLayout* value_row(zov::gui::Dialog& dialog, QLabel* text, int text_id, c_up_down* arrows, int arrows_id,
                       int width) {
  dialog.add_control(text_id, text);
  dialog.add_control(arrows_id, arrows);
  arrows->setAccessibleName(zov::gui::text(plugin_ids::text::ValueColumn));
  // A minimum from the average character width: width 10 at 7 pixels gives 70. Wider characters
  // may need more, and the stretch below gives the text the spare width.
  text->setMinimumWidth(text->fontMetrics().averageCharWidth() * width);
  auto* row = new QHBoxLayout;
  row->addWidget(text, 1);
  row->addWidget(arrows);
  return row;
}

// The accessible name is read back from the label, so it matches the converted and trimmed text
// and must be renewed with each new value.
void show_value_text(QLabel& label, const std::string& device_text) {
  label.setText(shown_device_text(device_text).trimmed());
  label.setAccessibleName(label.text());
}

QRadioButton* choice_buttons::add(zov::gui::Dialog& dialog, int control_id) {
  auto* button = new QRadioButton;
  dialog.add_control(control_id, button);
  // Qt applies this among buttons with the same parent, so the buttons of one choice must share
  // theirs.
  button->setAutoExclusive(true);
  m_buttons.push_back(button);
  return button;
}

void choice_buttons::set_texts(const std::vector<std::string>& device_texts) {
  // Stops at the shorter list: with three buttons and two texts the third button keeps its text,
  // and surplus texts are ignored.
  for (std::size_t at = 0; at < m_buttons.size() && at < device_texts.size(); ++at) {
    m_buttons[at]->setText(shown_device_text(device_texts[at]));
    m_buttons[at]->setAccessibleName(m_buttons[at]->text());
  }
}

// Auto-exclusive buttons refuse to leave their group without a checked one, so the group is
// opened up while every button is cleared.
void choice_buttons::set_choice(int choice) {
  for (QRadioButton* button : m_buttons)
    button->setAutoExclusive(false);
  // A choice that matches no index, such as -1, leaves every button cleared.
  for (std::size_t at = 0; at < m_buttons.size(); ++at)
    m_buttons[at]->setChecked(static_cast<int>(at) == choice);
  for (QRadioButton* button : m_buttons)
    button->setAutoExclusive(true);
}

int choice_buttons::choice() const {
  for (std::size_t at = 0; at < m_buttons.size(); ++at)
    if (m_buttons[at]->isChecked())
      return static_cast<int>(at);
  return -1;
}

c_up_down::c_up_down(QWidget* parent)
    : QWidget(parent), m_up(new QPushButton(this)), m_down(new QPushButton(this)) {
  // A plain widget takes no focus; without this the key handler below would not be reached by
  // tabbing to or clicking the control.
  setFocusPolicy(Qt::StrongFocus);
  const auto arrow = [this](QPushButton* button, QStyle::StandardPixmap icon, unsigned name, int change) {
    button->setIcon(style()->standardIcon(icon));
    button->setAccessibleName(zov::gui::text(name));
    // Return on a focused arrow then goes to the dialog's default button instead of stepping the
    // value.
    button->setAutoDefault(false);
    // The change is captured by value because the signal fires long after this helper has
    // returned.
    connect(button, &QPushButton::clicked, this, [this, change] { emit stepped(change); });
  };
  arrow(m_up, QStyle::SP_ArrowUp, plugin_ids::text::IncreaseValue, +1);
  arrow(m_down, QStyle::SP_ArrowDown, plugin_ids::text::DecreaseValue, -1);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  column->addWidget(m_up);
  column->addWidget(m_down);
}

// A held key repeats the step, as auto-repeat events are not filtered out. Other keys go to the
// base class, which lets them travel on to the dialog.
void c_up_down::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Up)
    emit stepped(+1);
  else if (event->key() == Qt::Key_Down)
    emit stepped(-1);
  else
    QWidget::keyPressEvent(event);
}

} // namespace value_dialogs
