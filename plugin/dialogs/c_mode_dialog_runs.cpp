/*
 * Runs two modal dialogs. In both functions the resource scope is declared before the dialog, so
 * it covers the dialog's construction, its run and its destruction.
 */
#include "plugin/dialogs/c_mode_dialog_runs.h"

#include "plugin/core/c_res_scope.h"
#include "plugin/dialogs/c_dlg_param_mode.h"
#include "plugin/dialogs/c_dlg_set_switch_wait.h"

param_mode_run run_parameter_mode_dialog(bool enter, uint16_t set) {
  const c_res_scope resources;
  c_dlg_param_mode dialog(enter, set);
  const bool ok = dialog.do_modal() == zov::IdOk;
  return {ok, dialog.save(), dialog.session_closed()};
}

void run_set_switch_wait(uint16_t first, uint16_t second) {
  const c_res_scope resources;
  c_dlg_set_switch_wait dialog;
  dialog.set_sets(first, second);
  dialog.do_modal();
}
