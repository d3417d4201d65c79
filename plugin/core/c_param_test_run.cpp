/*
 * Repeats one parameter write per write step and sorts the results into two counters. Elapsed time
 * is the sum of the finished runs plus the time since the last start; display_step() works it out
 * and stop() folds it into the accumulated part. Parameter mode and the device client are checked
 * at the start and again before each write, since either can go away in between.
 */
#include "plugin/core/c_param_test_run.h"

#include "platform/core/resource_scope_port.h"
#include "platform/core/ui_port.h"
#include "plugin/core/c_comm_lock.h"
#include "plugin/core/c_dll_module.h"
#include "plugin/core/c_exe_interface_holder.h"
#include "plugin/core/plugin_entry.h"
#include "plugin/core/plugin_ids.h"
#include "platform/text/text_fill.h"

#include <utility>

namespace {

namespace text = plugin_ids::text;

constexpr uint32_t ms_per_second = 1000;
constexpr uint32_t ms_per_minute = 60 * ms_per_second;
constexpr uint32_t ms_per_hour = 60 * ms_per_minute;

} // namespace

c_param_test_run::c_param_test_run(tick_source now) : m_now(std::move(now)) {
  // set_number() puts the element back to 1, so element 0 has to be selected after it.
  m_parameter.set_number(test_parameter);
  m_parameter.select_set(0);
  m_parameter.select_index(test_element);
}

bool c_param_test_run::start(int32_t interval_s) {
  if (interval_s < min_interval_s || interval_s > max_interval_s) {
    zov::message_box(zov::fill_placeholders(zov::load_string(text::IntervalOutOfRange),
                                       {std::to_string(min_interval_s), std::to_string(max_interval_s)}),
                     "", zov::mb::Ok | zov::mb::IconWarning);
    return false;
  }
  if (!writes_possible()) {
    refuse();
    return false;
  }
  m_interval_s = interval_s;
  m_start_ms = m_now();
  m_total_ms = m_accumulated_ms;
  m_running = true;
  return true;
}

bool c_param_test_run::write_step() {
  if (!m_running)
    return false;
  if (!writes_possible()) {
    // Stopped before the message opens, so a write step that arrives meanwhile returns at once and
    // shows no second message.
    stop();
    refuse();
    return false;
  }
  const c_comm_lock lock;
  if (m_parameter.write_value(test_value) == 1)
    ++m_count;
  else
    ++m_interrupted;
  return true;
}

void c_param_test_run::display_step() {
  if (m_running)
    m_total_ms = m_accumulated_ms + (m_now() - m_start_ms); // unsigned: right across a wrap of the tick count
}

void c_param_test_run::stop() {
  if (!m_running)
    return;
  // Adds the time since the last display step, and must run while m_running is still true, because
  // display_step() does nothing otherwise.
  display_step();
  m_accumulated_ms = m_total_ms;
  m_running = false;
}

std::string c_param_test_run::count_text() const { return std::to_string(m_count) + " "; }

std::string c_param_test_run::interrupted_text() const { return std::to_string(m_interrupted) + " "; }

std::string c_param_test_run::elapsed_text() const {
  // Fields are not padded: 3725000 ms gives "1:2:5 ".
  return std::to_string(m_total_ms / ms_per_hour) + ":" + std::to_string(m_total_ms / ms_per_minute % 60) + ":" +
         std::to_string(m_total_ms / ms_per_second % 60) + " ";
}

bool c_param_test_run::writes_possible() const {
  const c_dll_module* module = device_module();
  return module && module->get_mode_flag() != 0 && c_exe_interface_holder::device_client();
}

void c_param_test_run::refuse() {
  zov::message_box(zov::load_string(text::ParamTestRefused), "", zov::mb::Ok | zov::mb::IconWarning);
}
