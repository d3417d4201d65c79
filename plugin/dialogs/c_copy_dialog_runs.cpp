/*
 * Builds a fresh dialog for each run and returns once it is closed, so no state is carried from
 * one run to the next. The resource scope is declared before the dialog and therefore outlasts it,
 * covering its construction and destruction too.
 */
#include "plugin/dialogs/c_copy_dialog_runs.h"

#include "platform/core/resource_scope_port.h"
#include "plugin/core/c_res_scope.h"
#include "plugin/dialogs/c_dlg_copy_parameter.h"
#include "plugin/dialogs/c_dlg_panel_picture.h"

void c_copy_dialog_runs::run_copy(bool offline_form) {
  const c_res_scope resources;
  if (offline_form) {
    c_dlg_copy_parameter_offline dialog;
    dialog.do_modal();
  } else {
    c_dlg_copy_parameter dialog;
    dialog.do_modal();
  }
}

void c_panel_picture_run::run() {
  const c_res_scope resources;
  c_dlg_panel_picture dialog;
  dialog.do_modal();
}
