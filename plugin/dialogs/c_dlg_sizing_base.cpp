#include "plugin/dialogs/c_dlg_sizing_base.h"

#include "interfaces/c_dll_interface.h"
#include "plugin/core/c_dll_interface.h"
#include "plugin/dialogs/dialog_ids.h"

namespace {

// A device that cannot be asked counts as not loaded.
bool parameter_set_loaded() {
  char state_text[c_dll_status_text_size] = {};
  int32_t loaded = 0;
  dll_interface().get_status_text(state_text, &loaded);
  return loaded == 1;
}

} // namespace

c_dlg_sizing_base::c_dlg_sizing_base(int dialog_id, QWidget* parent)
    : c_sizing_dialog(dialog_id, parent), m_timers([this](unsigned id) { on_timer(id); }) {}

void c_dlg_sizing_base::on_init_dialog() {
  m_watch_timer = m_timers.set(WatchTimer, WatchInterval);
}

void c_dlg_sizing_base::on_timer(unsigned) { check_parameter_state(); }

// The device is asked at every tick, one state request each, even once the watch has ended.
void c_dlg_sizing_base::check_parameter_state() {
  const bool loaded = parameter_set_loaded();
  if (m_watch_timer == 0 || loaded || m_keep_open)
    return;
  m_timers.kill(m_watch_timer);
  m_watch_timer = 0;
  on_cancel();
}

void c_dlg_sizing_base::done(int result) {
  m_timers.kill_all();
  m_watch_timer = 0;
  c_sizing_dialog::done(result);
}

void c_dlg_sizing_base::keep_own_position() { keep_position(plugin_ids::dialog_position_key_of(dialog_id())); }
