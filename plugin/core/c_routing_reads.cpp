/*
 * Reads the routing of a relay or a logic function from the device and passes it to a window's
 * sink as text. The relay read repeats on each tick until one attempt gets through its checks and
 * its summary, while the logic read makes a single pass and is then done. Both go through
 * c_parameter accessors that must be pointed at a number and an element before they are read.
 * Elements count from 1, while relays, functions, slots and inputs count from 0.
 */
#include "plugin/core/c_routing_reads.h"

#include "platform/core/resource_scope_port.h"
#include "platform/core/ui_port.h"
#include "platform/text/cp1252.h"
#include "platform/text/plain_numbers.h"
#include "platform/text/text_fill.h"
#include "plugin/core/c_comm_lock.h"
#include "plugin/core/c_exe_interface_holder.h"
#include "plugin/core/c_exe_wait_cursor.h"
#include "plugin/core/c_plugin_state.h"
#include "plugin/core/c_relais_data.h"
#include "plugin/core/c_state_list.h"
#include "plugin/core/host_progress.h"
#include "plugin/core/plugin_ids.h"

#include <initializer_list>

namespace {

using namespace plugin_ids::text;

constexpr uint32_t first_routing_parameter = 206;
constexpr uint16_t routed_relays = 10; // the routing parameters 206 to 215
constexpr uint32_t first_input_negation_parameter = 520;
constexpr uint32_t mode_parameter = 522;
constexpr uint32_t t1_parameter = 523;
constexpr uint32_t t2_parameter = 524;

// Points accessor at number, element.
void point(c_parameter& accessor, uint32_t number, uint16_t element) {
  // The number is set only when it changes, but the element is selected on every call, since
  // callers step through elements of one parameter.
  if (accessor.number() != number)
    accessor.set_number(number);
  accessor.select_index(element);
}

// The device's text of the parameter's value (asked with the value as its element), or "---".
std::string value_choice_text(c_parameter& accessor, uint32_t number, uint16_t element) {
  point(accessor, number, element);
  std::string text;
  // Two steps: the value is read first and then serves as the choice whose text is asked for, so a
  // value of 3 fetches the text of choice 3. A failure of either step gives the same placeholder.
  if (!accessor.read_info() ||
      !accessor.get_current_choice_text(static_cast<uint16_t>(accessor.get_value()), text))
    return c_parameter::not_in_use_text;
  return zov::cp1252_to_utf8(text);
}

// A time in seconds with two decimals, or the placeholder of a value that cannot be read.
std::string time_text(c_parameter& accessor, uint32_t number, uint16_t element) {
  point(accessor, number, element);
  if (!accessor.read_info())
    return plugin_ids::fixed_text::Unreadable;
  return zov::fixed(accessor.get_value(), 2);
}

} // namespace

// Relay 0 gives 206, relay 9 gives 215, and relay 10 gives 0, which read() takes as an unknown
// relay.
uint32_t c_relay_routing_read::routing_parameter(uint16_t relay) {
  return relay < routed_relays ? first_routing_parameter + relay : 0;
}

bool c_relay_routing_read::tick() {
  if (m_done)
    return false;
  const c_exe_wait_cursor wait;
  const c_comm_lock lock;
  // m_done is set only by a complete attempt, so a failed one returns true and the next tick
  // starts again from the beginning.
  m_done = read();
  return !m_done;
}

bool c_relay_routing_read::read() {
  if (!c_exe_interface_holder::get_interface_v01()) {
    report(zov::load_string(NoHostServices));
    return false;
  }
  if (!c_exe_interface_holder::device_client()) {
    report(zov::load_string(NoDeviceClient));
    return false;
  }
  // The title is set before the relay number is checked, so it also stands when the relay is
  // refused.
  m_sink.show_title(zov::fill_placeholders(zov::load_string(RelayTitle), {std::to_string(m_relay + output_relays::first_number)}));
  if (m_relay >= plugin_state().relay_count) {
    report(zov::load_string(WrongRelayNumber));
    return false;
  }
  const uint32_t routing = routing_parameter(m_relay);
  if (routing == 0) {
    report(zov::load_string(UnknownRelay));
    return false;
  }
  // Clearing on each attempt keeps a repeated read from appending the slots twice.
  m_sink.clear_rows();
  if (!read_summary())
    return false;
  read_slots(routing);
  return true;
}

// The hold time value and the usage are required, and the usage is not asked for once the hold
// time has failed. A missing unit only gets a placeholder. Failure here is shown in the summary
// line, not through report().
bool c_relay_routing_read::read_summary() {
  const uint16_t element = uint16_t(m_relay + 1);
  c_parameter hold_time(output_relays::hold_time_parameter);
  hold_time.select_index(element);
  c_parameter usage(output_relays::usage_parameter);
  usage.select_index(element);
  std::string value, unit, usage_text;
  if (!hold_time.get_value_text(value) || !usage.get_current_choice_text(1, usage_text)) {
    m_sink.show_summary(zov::load_string(ReadFailed));
    return false;
  }
  if (!hold_time.get_unit_text(unit))
    unit = plugin_ids::fixed_text::Unreadable;
  m_sink.show_summary(zov::fill_placeholders(zov::load_string(HoldTimeAndUsage),
                                             {zov::cp1252_to_utf8(value), zov::cp1252_to_utf8(unit),
                                              zov::cp1252_to_utf8(usage_text)}));
  return true;
}

void c_relay_routing_read::read_slots(uint32_t routing) {
  c_parameter slots(routing);
  set_host_progress(0);
  for (int slot = 0; slot < slot_count; ++slot) {
    // The integer division runs from 6 for the first slot to 100 for the sixteenth.
    set_host_progress((slot + 1) * 100 / slot_count);
    const uint16_t element = uint16_t(slot + 1);
    slots.select_index(element);
    std::string name;
    // The element number is also the choice number asked for. A slot without a readable name still
    // gets a row, so row and slot stay in step.
    m_sink.append_row(slots.get_current_choice_text(element, name) ? zov::cp1252_to_utf8(name)
                                                                   : zov::load_string(CannotReadName));
  }
  set_host_progress(100);
}

void c_relay_routing_read::report(const std::string& failure) {
  // Only the last reported text is compared: failures A, B, A show three boxes, but A, A shows
  // one. The text is not reset between attempts.
  if (failure == m_reported)
    return;
  m_reported = failure;
  zov::message_box(failure, "", zov::mb::Ok);
}

void c_logic_routing_read::tick() {
  if (m_done)
    return;
  const c_exe_wait_cursor wait;
  const c_comm_lock lock;
  read_time_stage();
  read_inputs();
  // Set whatever the reads returned, so values that failed keep their placeholders and are not
  // tried again.
  m_done = true;
}

// The texts are kept in members as well as shown, so they can be asked for after the read.
void c_logic_routing_read::read_time_stage() {
  const uint16_t element = uint16_t(m_function + 1);
  m_mode = value_choice_text(m_parameter, mode_parameter, element);
  m_t1 = time_text(m_parameter, t1_parameter, element);
  m_t2 = time_text(m_parameter, t2_parameter, element);
  m_sink.show_time_stage(m_mode, m_t1, m_t2);
}

// The list of inputs ends before the first input without a signal; that input keeps its row.
void c_logic_routing_read::read_inputs() {
  m_sink.clear_rows();
  if (!c_exe_interface_holder::get_interface_v01()) {
    zov::message_box(zov::load_string(NoHostServices), "", zov::mb::Ok);
    return;
  }
  set_host_progress(0);
  for (int input = 0; input < input_count; ++input) {
    set_host_progress((input + 1) * 100 / input_count);
    const uint16_t element = uint16_t(input + 1);
    // The first input has no link, so its row takes parameter 520 at the function's element. The
    // others use the function's own link parameter with the input as element: for function 2,
    // input 1 reads parameter 460 at element 2.
    m_sink.append_row(input == 0
                          ? value_choice_text(m_parameter, first_input_negation_parameter, uint16_t(m_function + 1))
                          : value_choice_text(m_parameter, link_parameter(m_function), element));
    // The accessor still points at the link or negation parameter and must be moved to the signal
    // first. A signal that cannot be read ends the list just as 0 does.
    point(m_parameter, signal_parameter(m_function), element);
    if (!m_parameter.read_info() || m_parameter.get_value() == 0)
      break;
    m_sink.set_signal(input, value_choice_text(m_parameter, signal_parameter(m_function), element));
  }
  set_host_progress(100);
}
