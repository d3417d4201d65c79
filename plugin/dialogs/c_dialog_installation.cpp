/*
 * Fills the core's ports with this library's dialogs for as long as the installation object lives.
 * The core then reaches the dialogs through those ports, and the nested classes turn its calls
 * into runs of the matching dialog. Construction keeps each pointer it replaces, and destruction
 * puts them back.
 */
#include "plugin/dialogs/c_dialog_installation.h"

#include "platform/core/ui_port.h"
#include "plugin/core/c_parameter_dialogs.h"
#include "plugin/core/c_res_scope.h"
#include "plugin/core/plugin_ids.h"
#include "plugin/dialogs/c_dlg_copy_animation.h"
#include "plugin/dialogs/c_dlg_dist_recorder.h"
#include "plugin/dialogs/c_mode_dialog_runs.h"
#include "plugin/dialogs/c_service_dialog_runs.h"
#include "plugin/dialogs/c_state_dialogs.h"

// Members are initialised in the order the class declares them, not the order written here, so
// each installed object must be declared before the pointer whose initialiser installs it. The
// ports for the copies, the panel picture and the restart ticker are filled by initialisers in the
// class itself.
c_dialog_installation::c_dialog_installation()
    : m_previous_values(install_parameter_dialogs(&m_values)), m_previous_items(install_item_dialogs(&m_items)),
      m_previous_modes(c_port<c_mode_dialogs>::install(&m_modes)),
      m_previous_print_all(c_port<c_print_all>::install(&m_print_all)) {}

// This body runs before the members are destroyed, so the ports let go of them while they still
// exist. Installations that overlap must end in reverse order, since each puts back the pointers
// it found.
c_dialog_installation::~c_dialog_installation() {
  c_port<c_restart_ticker>::install(m_previous_restart_ticker);
  c_port<c_print_all>::install(m_previous_print_all);
  c_port<c_panel_picture_dialog>::install(m_previous_panel_picture);
  c_port<c_copy_dialogs>::install(m_previous_copies);
  c_port<c_mode_dialogs>::install(m_previous_modes);
  install_item_dialogs(m_previous_items);
  install_parameter_dialogs(m_previous_values);
}

// Every item that opens a dialog (opens_dialog) has its dialog here, but the CAN device number,
// which the interface changes itself before it comes here. Any other code reaches this only
// through a caller's mistake; the user is told the function is not available.
void c_dialog_installation::item_dialogs::run(int32_t item_code) {
  namespace item = plugin_ids::item;
  // Each known code returns after its dialog, so only an unknown one reaches the message below.
  switch (item_code) {
  case item::SwitchableSetsDialog:
    run_switchable_sets_dialog();
    return;
  case item::DateTimeDialog:
    run_date_time_dialog();
    return;
  case item::ServiceTestDialog:
    run_service_test_dialog();
    return;
  case item::ResetFunctionsDialog:
    run_reset_functions_dialog();
    return;
  case item::ParameterTestDialog:
    run_param_test_dialog();
    return;
  case item::DisturbanceRecorderDialog:
    run_dist_recorder_dialog();
    return;
  case item::CopyAnimationDialog:
    run_copy_animation_dialog();
    return;
  default:
    break;
  }
  // Must be in place before the text is loaded, so that it comes from the plug-in's resources.
  const c_res_scope resources;
  zov::message_box(zov::load_string(plugin_ids::text::NotAvailable), "", zov::mb::Ok);
}

c_param_mode_outcome c_dialog_installation::mode_dialogs::run_parameter_mode(bool enter, uint16_t set) {
  const param_mode_run run = run_parameter_mode_dialog(enter, set);
  // The results are handed over by position, so their order must match the fields of
  // c_param_mode_outcome.
  return {run.ok, run.save, run.session_closed};
}

void c_dialog_installation::mode_dialogs::run_restart() { run_restart_dialog(); }
