#include "plugin/core/c_restart_watch.h"

#include "interfaces/dt_rpc_kuv.h"
#include "platform/core/resource_scope_port.h"
#include "platform/core/ui_port.h"
#include "plugin/core/c_exe_interface_holder.h"
#include "plugin/core/c_interface_ports.h"
#include "plugin/core/c_plugin_state.h"
#include "plugin/core/plugin_ids.h"

bool c_restart_watch::wait_needed() { return plugin_state().offline == 0; }

c_restart_watch& c_restart_watch::asked() {
  static c_restart_watch watch;
  return watch;
}

void c_restart_watch::restart_asked(bool gone) {
  if (!wait_needed())
    return; // offline no wait follows to take the watch
  c_restart_watch& watch = asked();
  watch.start_over(gone);
  watch.m_asked = true;
  if (c_restart_ticker* ticker = c_port<c_restart_ticker>::get())
    ticker->start(tick_interval_ms);
}

c_restart_watch& c_restart_watch::for_window(c_restart_watch_window& window) {
  c_restart_watch& watch = asked();
  if (!watch.m_asked)
    watch.start_over(false);
  watch.m_asked = false;
  watch.m_window = &window;
  watch.m_ticks = 0;
  return watch;
}

void c_restart_watch::start_over(bool gone) {
  m_window = nullptr;
  m_phase = gone ? phase::restart_seen : phase::waiting_for_restart;
  m_ticks = 0;
  m_window_told = false;
}

void c_restart_watch::tick() {
  if (ended()) {
    tell_window();
    return;
  }
  if (!wait_needed()) {
    end(phase::done);
    return;
  }
  if (m_window)
    ++m_ticks;
  if (dt_rpc_kuv* client = c_exe_interface_holder::device_client()) {
    uint32_t type = 0;
    int32_t language = 0;
    uint16_t version[8] = {};
    follow_answer(client->get_device_info(&type, &language, &version[0], &version[1], &version[2], &version[3],
                                          &version[4], &version[5], &version[6], &version[7]));
  }
  if (!ended() && m_window && m_ticks >= tick_limit) {
    const unsigned message =
        m_phase == phase::restart_seen ? plugin_ids::text::RestartNotBack : plugin_ids::text::RestartNotSeen;
    end(phase::gave_up);
    zov::message_box(zov::load_string(message), "", zov::mb::Ok | zov::mb::IconWarning);
  }
}

void c_restart_watch::follow_answer(int32_t result) {
  // Only the result code counts, as a sign of life. "No answer" marks the relay as gone and,
  // once it has gone, also ends the watch.
  const bool back = result == rpc_result::done || result == rpc_result::no_answer;
  if (back && m_phase == phase::restart_seen) {
    end(phase::done);
    return;
  }
  const bool gone = result == rpc_result::no_answer || result == rpc_result::refused || result == rpc_result::busy;
  if (gone && m_phase == phase::waiting_for_restart)
    m_phase = phase::restart_seen;
}

void c_restart_watch::end(phase final_phase) {
  // The phase changes before the window hears of it, so that a tick arriving while the
  // window ends (or while the message shows) finds the watch over.
  m_phase = final_phase;
  tell_window();
}

void c_restart_watch::tell_window() {
  if (!m_window || m_window_told)
    return;
  m_window_told = true;
  m_window->end_restart_watch(m_phase == phase::done);
}
