/*
 * Runs the password dialogs behind a common gate: the entry functions first call stored_or_refuse
 * and give up, after its message, when no checksum can be read. ask_password takes the dialog's OK
 * as the answer, while ask_parameter_mode_password compares the typed password itself.
 */
#include "main/app/password_prompts.h"

#include "common/password/c_password_store.h"
#include "interfaces/c_dll_interface.h"
#include "main/ui/app_messages.h"
#include "main/app/c_dlg_parameter_mode.h"
#include "main/app/c_dlg_password.h"
#include "main/app/c_dlg_password_change.h"
#include "main/app/halvane_app_port.h"
#include "main/app/halvane_ids.h"
#include "platform/gui/main_window.h"

namespace password_prompts {

namespace {

// The stored checksum, or nothing after a message: none set yet, or a value that is damaged.
std::optional<uint32_t> stored_or_refuse() {
  std::optional<uint32_t> stored = password::read_stored();
  if (!stored)
    halvane::app_message(password::none_set() ? halvane::ids::PasswordNotSet : halvane::ids::PasswordDamaged);
  return stored;
}

} // namespace

bool ask_password() {
  if (!stored_or_refuse())
    return false;
  c_dlg_password dialog(zov::gui::main_window());
  return dialog.do_modal() == zov::IdOk;
}

void change_password() {
  if (!stored_or_refuse())
    return;
  c_dlg_password_change dialog(zov::gui::main_window());
  dialog.do_modal();
}

bool ask_parameter_mode_password(halvane_app_port& app, int& chosen_set) {
  // Read before the dialog opens and kept, so the comparison below uses the checksum that passed
  // the gate.
  const std::optional<uint32_t> stored = stored_or_refuse();
  if (!stored)
    return false;
  c_dll_interface_v01* plugin = app.plugin_v01();
  // Without a plug-in the dialog starts from parameter set 0.
  c_dlg_parameter_mode dialog(plugin ? plugin->get_active_parameter_set() : 0, zov::gui::main_window());
  if (dialog.do_modal() != zov::IdOk)
    return false;
  if (!password::matches(dialog.password(), stored)) {
    app.count_wrong_password();
    halvane::app_message(halvane::ids::WrongPassword);
    return false;
  }
  // Written on success only; after a cancel or a wrong password the caller's value is unchanged.
  chosen_set = dialog.chosen_set();
  return true;
}

} // namespace password_prompts
