#include "platform/gui/dialog.h"

#include "platform/gui/control_ids.h"
#include "platform/gui/modal_script.h"
#include "platform/gui/qt_convert.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace zov::gui {

namespace {

// Enter or Return alone (the keypad's Enter carries the keypad modifier).
bool is_plain_enter(const QKeyEvent& event) {
  const bool enter = event.key() == Qt::Key_Return || event.key() == Qt::Key_Enter;
  return enter && (event.modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}

} // namespace

Dialog::Dialog(int dialog_id, QWidget* parent) : QDialog(parent), m_dialog_id(dialog_id) {
  setObjectName(QStringLiteral("dlg_%1").arg(dialog_id));
}

void Dialog::init_once() {
  if (!m_initialised) {
    m_initialised = true;
    on_init_dialog();
  }
}

int Dialog::do_modal() {
  init_once();
  return run_modal(*this, m_dialog_id);
}

void Dialog::show_modeless() {
  init_once();
  setModal(false);
  show();
}

void Dialog::destroy_window() { hide(); }

void Dialog::keyPressEvent(QKeyEvent* event) {
  if (!is_plain_enter(*event)) {
    QDialog::keyPressEvent(event);
    return;
  }
  auto* ok_button = item_as<QAbstractButton>(IdOk);
  if (!ok_button || !ok_button->isVisibleTo(this))
    on_ok();
  else if (ok_button->isEnabled())
    ok_button->click();
}

void Dialog::end_dialog(int result) { done(result); }

QWidget* Dialog::add_control(int id, QWidget* control) {
  if (!control->parentWidget())
    control->setParent(this);
  set_control_id(control, id);
  return control;
}

QWidget* Dialog::item(int id) const { return find_control(this, id); }

void Dialog::set_item_text(int id, std::string_view text) {
  const QString q = to_qstring(text);
  QWidget* w = item(id);
  if (auto* label = qobject_cast<QLabel*>(w))
    label->setText(q);
  else if (auto* edit = qobject_cast<QLineEdit*>(w))
    edit->setText(q);
  else if (auto* plain = qobject_cast<QPlainTextEdit*>(w))
    plain->setPlainText(q);
  else if (auto* button = qobject_cast<QAbstractButton*>(w))
    button->setText(q);
  else if (auto* group = qobject_cast<QGroupBox*>(w))
    group->setTitle(q);
  else if (auto* combo = qobject_cast<QComboBox*>(w))
    combo->setCurrentText(q);
  else if (w)
    w->setWindowTitle(q);
}

std::string Dialog::item_text(int id) const {
  QWidget* w = item(id);
  if (auto* label = qobject_cast<QLabel*>(w))
    return to_utf8(label->text());
  if (auto* edit = qobject_cast<QLineEdit*>(w))
    return to_utf8(edit->text());
  if (auto* plain = qobject_cast<QPlainTextEdit*>(w))
    return to_utf8(plain->toPlainText());
  if (auto* button = qobject_cast<QAbstractButton*>(w))
    return to_utf8(button->text());
  if (auto* group = qobject_cast<QGroupBox*>(w))
    return to_utf8(group->title());
  if (auto* combo = qobject_cast<QComboBox*>(w))
    return to_utf8(combo->currentText());
  return w ? to_utf8(w->windowTitle()) : std::string();
}

void Dialog::enable_item(int id, bool enabled) {
  if (QWidget* w = item(id))
    w->setEnabled(enabled);
}

void Dialog::check_item(int id, bool checked) {
  if (auto* button = item_as<QAbstractButton>(id))
    button->setChecked(checked);
}

bool Dialog::is_item_checked(int id) const {
  auto* button = item_as<QAbstractButton>(id);
  return button && button->isChecked();
}

} // namespace zov::gui
