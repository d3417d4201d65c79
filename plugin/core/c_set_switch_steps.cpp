/*
 * Drives two active-set switches in a row, keeping the state on a refusal so that the same request
 * goes out again. The sets must be stored before the first tick, since they start at 0. The time
 * limit counts ticks, including those without a device client.
 */
#include "plugin/core/c_set_switch_steps.h"

#include "interfaces/dt_rpc_kuv.h"
#include "platform/core/resource_scope_port.h"
#include "platform/core/ui_port.h"
#include "plugin/core/c_exe_interface_holder.h"
#include "plugin/core/plugin_ids.h"

namespace {

constexpr uint16_t LastSet = 4;

// The time limit's message: the device may still work with the contents it had loaded.
void say_time_limit_reached() {
  namespace text = plugin_ids::text;
  zov::message_box(zov::load_string(text::WaitedLongEnough) + "\n" + zov::load_string(text::SetMayNotBeReloaded), "",
                   zov::mb::Ok);
}

bool switch_to(dt_rpc_kuv& client, uint16_t set) {
  int32_t accepted = 0;
  return client.switch_active_set(set, plugin_ids::SessionUser, &accepted) == rpc_result::done && accepted == 1;
}

} // namespace

void c_set_switch_steps::set_sets(uint16_t first, uint16_t second) {
  if (first > 0 && second <= LastSet) {
    m_first = first;
    m_second = second;
  }
}

// The division drops fractions: tick 21 gives 10500 / 1000 = 10, not past the limit, and tick 22
// gives 11, which ends the wait.
bool c_set_switch_steps::past_time_limit() const { return m_ticks * TickPeriod / 1000 > TimeLimitSeconds; }

unsigned c_set_switch_steps::tick() {
  ++m_ticks;
  if (past_time_limit()) {
    say_time_limit_reached();
    m_view.close();
    return NoFurtherTick;
  }
  dt_rpc_kuv* client = c_exe_interface_holder::device_client();
  if (!client)
    return TickPeriod;
  switch (m_state) {
  case state::first_set:
    if (switch_to(*client, m_first))
      m_state = state::second_set;
    break;
  case state::second_set:
    if (switch_to(*client, m_second))
      m_state = state::done;
    break;
  // Reached one tick after the second switch was accepted; only then does the dialog close.
  case state::done:
    m_view.close();
    return NoFurtherTick;
  }
  return TickPeriod;
}
