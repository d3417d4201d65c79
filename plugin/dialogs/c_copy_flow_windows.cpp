/*
 * Answers the requests of a copy flow by opening modal dialogs over the owner and turning their
 * result into a yes or no, where only IdOk counts as yes. Around a copy, animate switches the pump
 * and the optional animation on and off together.
 */
#include "plugin/dialogs/c_copy_flow_windows.h"

#include "platform/core/resource_scope_port.h"
#include "plugin/dialogs/c_copy_animation.h"
#include "plugin/dialogs/c_dlg_copy_warning.h"
#include "plugin/dialogs/c_dlg_device_reset.h"
#include "plugin/dialogs/c_mode_dialog_runs.h"
#include "plugin/dialogs/c_state_dialogs.h"

bool c_copy_flow_windows::confirm_warning(uint16_t set, unsigned info_text) {
  c_dlg_copy_warning warning(m_owner);
  warning.set_set_number(set);
  // With 0 the warning is given no info text at all.
  if (info_text != 0)
    warning.set_info_text(zov::load_string(info_text));
  return warning.do_modal() == zov::IdOk;
}

void c_copy_flow_windows::animate(bool running, bool loading) {
  // The pump is switched before the animation is looked for, so a copy with no animation set still
  // keeps its windows painting and its input blocked.
  if (running)
    m_pump.start();
  else
    m_pump.stop();
  if (!m_animation)
    return;
  if (running)
    m_animation->start(loading);
  else
    m_animation->stop();
}

void c_copy_flow_windows::run_set_switch(uint16_t first, uint16_t second) { run_set_switch_wait(first, second); }

bool c_copy_flow_windows::run_device_reset(int32_t argument) {
  c_dlg_device_reset reset(m_owner);
  reset.set_reset_argument(argument);
  return reset.do_modal() == zov::IdOk;
}

void c_copy_flow_windows::run_restart() { run_restart_dialog(); }
