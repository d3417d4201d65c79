/*
 * Runs the restart request as a small state machine, one state per tick. The request's answer
 * selects taken or refused, and the following tick ends the window and the ticking. Without a
 * client the state stays at request, so each tick tries again.
 */
#include "plugin/core/c_device_reset_steps.h"

#include "interfaces/dt_rpc_kuv.h"
#include "platform/core/resource_scope_port.h"
#include "platform/core/ui_port.h"
#include "plugin/core/c_exe_interface_holder.h"
#include "plugin/core/c_restart_watch.h"
#include "plugin/core/plugin_ids.h"

unsigned c_device_reset_steps::tick() {
  namespace text = plugin_ids::text;
  switch (m_state) {
  case state::request:
    if (dt_rpc_kuv* client = c_exe_interface_holder::device_client())
      // A relay that restarts stops answering: that is the sign it took the request.
      m_state = client->request_restart(m_argument) == rpc_result::no_answer ? state::taken : state::refused;
    if (m_state == state::taken)
      c_restart_watch::restart_asked(true);
    return TickPeriod;
  case state::refused:
    // Moves to ended before the message box and end_reset, so a tick arriving meanwhile cannot
    // show the message or end the window twice.
    m_state = state::ended;
    zov::message_box(zov::load_string(text::Attention) + " \n " + zov::load_string(text::RestartKuvByHand), "",
                     zov::mb::Ok | zov::mb::IconWarning);
    m_view.end_reset(false);
    return NoFurtherTick;
  case state::taken:
    m_state = state::ended;
    m_view.end_reset(true);
    return NoFurtherTick;
  case state::ended:
    break;
  }
  return NoFurtherTick;
}
