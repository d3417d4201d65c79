/*
 * Replaces the stored password checksum after checking three typed fields. Each change of text,
 * and Enter in a field, leads to check_inputs, which asks password::change_allowed whether OK may
 * be enabled; on_ok asks the same again before it writes. Both compare with m_stored, so
 * on_init_dialog has to have filled it first. The fields are emptied in done and again in the
 * destructor, which also covers a dialog destroyed without being closed.
 */
#include "main/app/c_dlg_password_change.h"

#include "common/password/c_password_store.h"
#include "common/password/c_secret_text.h"
#include "common/password/ui/secret_input.h"
#include "main/ui/app_messages.h"
#include "main/ui/dialog_buttons.h"
#include "main/app/halvane_ids.h"
#include "platform/core/resource_scope_port.h"
#include "platform/gui/texts.h"

#include <QFormLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Holds the copies of the three fields for one check or one write; they go out of scope with the
// method that took them.
struct typed_inputs {
  c_secret_text old_password;
  c_secret_text new_password;
  c_secret_text repetition;
};

} // namespace

c_dlg_password_change::c_dlg_password_change(QWidget* parent)
    : Dialog(DialogId, parent), m_old(secret_input::make_edit()), m_new(secret_input::make_edit()),
      m_repeat(secret_input::make_edit()) {
  auto* form = new QFormLayout;
  const std::pair<int, QLineEdit*> rows[] = {{IdcOldLabel, m_old}, {IdcNewLabel, m_new}, {IdcRepeatLabel, m_repeat}};
  // The ids count up along the rows, 55, 56, 57, so the order of the rows must match IdcOld,
  // IdcNew and IdcRepeat.
  int edit_id = IdcOld;
  for (const auto& [label_id, edit] : rows) {
    auto* label = new QLabel;
    add_control(label_id, label);
    add_control(edit_id++, edit);
    form->addRow(label, edit);
    connect(edit, &QLineEdit::textChanged, this, &c_dlg_password_change::check_inputs);
    edit->installEventFilter(this);
  }
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(form);
  layout->addLayout(dialog_buttons::make(*this));
}

c_dlg_password_change::~c_dlg_password_change() { clear_inputs(); }

void c_dlg_password_change::on_init_dialog() {
  setWindowTitle(zov::gui::text(halvane::ids::ChangeCaption));
  set_item_text(IdcOldLabel, zov::load_string(halvane::ids::OldPassword));
  set_item_text(IdcNewLabel, zov::load_string(halvane::ids::NewPassword));
  set_item_text(IdcRepeatLabel, zov::load_string(halvane::ids::NewPasswordAgain));
  set_item_text(zov::IdCancel, zov::load_string(halvane::ids::Close));
  m_stored = password::read_stored();
  // The fields start empty and no textChanged has arrived yet, so OK has to be disabled
  // explicitly.
  dialog_buttons::ok(*this)->setEnabled(false);
}

void c_dlg_password_change::check_inputs() {
  typed_inputs typed;
  secret_input::take(*m_old, typed.old_password);
  secret_input::take(*m_new, typed.new_password);
  secret_input::take(*m_repeat, typed.repetition);
  dialog_buttons::ok(*this)->setEnabled(
      password::change_allowed(typed.old_password, typed.new_password, typed.repetition, m_stored));
}

void c_dlg_password_change::on_ok() {
  typed_inputs typed;
  secret_input::take(*m_old, typed.old_password);
  secret_input::take(*m_new, typed.new_password);
  secret_input::take(*m_repeat, typed.repetition);
  // The write does not rely on the button's state; a refusal leaves the dialog open with the
  // fields as typed.
  if (!password::change_allowed(typed.old_password, typed.new_password, typed.repetition, m_stored))
    return;
  if (!password::write_stored(password::checksum(typed.new_password)))
    halvane::app_message(halvane::ids::ChangeFailed);
  end_dialog(zov::IdOk);
}

void c_dlg_password_change::done(int result) {
  // QDialog's accept and reject both lead to done, so the fields are emptied whichever of them
  // closes the dialog.
  clear_inputs();
  Dialog::done(result);
}

// Enter in a field runs the check only; it never presses OK.
bool c_dlg_password_change::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
      check_inputs();
      // Returning true ends the event here, so neither the field nor the dialog sees the key.
      return true;
    }
  }
  return Dialog::eventFilter(watched, event);
}

void c_dlg_password_change::clear_inputs() {
  for (QLineEdit* edit : {m_old, m_new, m_repeat})
    secret_input::clear(*edit);
}
