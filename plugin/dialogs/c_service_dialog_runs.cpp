/*
 * Shows four modal dialogs, each built after a local c_res_scope, so the scope outlives the dialog
 * on every path out of the function.
 */
#include "plugin/dialogs/c_service_dialog_runs.h"

#include "plugin/core/c_exe_interface_holder.h"
#include "plugin/core/c_res_scope.h"
#include "plugin/dialogs/c_dlg_date_time.h"
#include "plugin/dialogs/c_dlg_param_test.h"
#include "plugin/dialogs/c_dlg_reset_funktion.h"
#include "plugin/dialogs/c_dlg_service_test.h"

#include <QElapsedTimer>

void run_date_time_dialog() {
  const c_res_scope resources;
  c_dlg_date_time dialog;
  dialog.set_device_client(c_exe_interface_holder::device_client());
  dialog.do_modal();
}

void run_service_test_dialog() {
  const c_res_scope resources;
  c_dlg_service_test dialog;
  dialog.do_modal();
}

void run_reset_functions_dialog() {
  const c_res_scope resources;
  c_dlg_reset_funktion dialog;
  dialog.do_modal();
}

void run_param_test_dialog() {
  const c_res_scope resources;
  QElapsedTimer clock;
  clock.start();
  // Milliseconds since just before construction; the 32-bit value wraps after about 49.7 days. The
  // clock is captured by reference and must outlive the dialog.
  c_dlg_param_test dialog([&clock] { return static_cast<uint32_t>(clock.elapsed()); });
  dialog.do_modal();
}
