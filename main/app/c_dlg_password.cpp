/*
 * Runs a prompt with a single field: on_init_dialog sets the texts of the controls the constructor
 * registered, and on_ok hands the input to password::check. The caller learns only how the dialog
 * ended, as the typed text does not leave on_ok.
 */
#include "main/app/c_dlg_password.h"

#include "common/password/c_password_store.h"
#include "common/password/c_secret_text.h"
#include "common/password/ui/secret_input.h"
#include "main/ui/app_messages.h"
#include "main/ui/dialog_buttons.h"
#include "main/app/halvane_ids.h"
#include "platform/core/resource_scope_port.h"
#include "platform/gui/texts.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

c_dlg_password::c_dlg_password(QWidget* parent) : Dialog(DialogId, parent), m_password(secret_input::make_edit()) {
  auto* group = new QGroupBox;
  auto* label = new QLabel;
  add_control(IdcGroup, group);
  add_control(IdcLabel, label);
  add_control(IdcPassword, m_password);
  label->setBuddy(m_password); // the field is named by its label, not by the group around it
  auto* fields = new QVBoxLayout(group);
  fields->addWidget(label);
  fields->addWidget(m_password);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(group);
  layout->addLayout(dialog_buttons::make(*this));
}

void c_dlg_password::on_init_dialog() {
  setWindowTitle(zov::gui::text(halvane::ids::Password));
  set_item_text(IdcLabel, zov::load_string(halvane::ids::Password));
  set_item_text(IdcGroup, zov::load_string(halvane::ids::PasswordGroup));
  set_item_text(zov::IdCancel, zov::load_string(halvane::ids::Close));
}

void c_dlg_password::on_ok() {
  c_secret_text typed;
  secret_input::take(*m_password, typed);
  // Emptied before the check, so the field is blank in both outcomes: when the dialog closes and
  // when the user tries again.
  secret_input::clear(*m_password);
  if (password::check(typed)) {
    end_dialog(zov::IdOk);
    // Without this return the message for a wrong password would follow a right one too.
    return;
  }
  halvane::app_message(halvane::ids::WrongPassword);
}
