/*
 * Reads and writes one routing element through c_parameter and decides what the dialog and the
 * tree make of it. A routing_state from read_routing feeds routing_preset; the user's choice goes
 * through routing_value_to_write, and only a value it returns needs write_routing, whose fresh
 * state then feeds the item functions. Stored values are list positions plus 1, and 0 clears the
 * routing.
 */
#include "plugin/core/function_routing.h"

#include "platform/core/resource_scope_port.h"
#include "platform/text/cp1252.h"
#include "plugin/core/c_comm_lock.h"
#include "plugin/core/c_dll_module.h"
#include "plugin/core/c_exe_interface_holder.h"
#include "plugin/core/c_parameter.h"
#include "plugin/core/plugin_entry.h"
#include "plugin/core/plugin_ids.h"

namespace {

constexpr const char* NotAssigned = "---";

// The caller must hold the lock and have selected set and index. Whether the routing is assigned
// follows from the text alone, not from the value.
std::optional<routing_state> read_with(c_parameter& parameter, const routing_element& at) {
  routing_state state;
  if (!parameter.get_current_choice_text(at.element, state.device_text))
    return std::nullopt;
  state.value = static_cast<int32_t>(parameter.get_value());
  state.assigned = !is_unassigned_text(state.device_text);
  return state;
}

} // namespace

bool is_unassigned_text(const std::string& device_text) {
  return device_text == "-" || device_text.rfind("n.", 0) == 0;
}

routing_choice routing_preset(const routing_state& state) {
  // Value 5 presets position 4. An assigned routing whose value is not above 0 has no position and
  // gets the first.
  if (state.assigned && state.value > 0)
    return {1, state.value - 1};
  return {1, 0};
}

std::optional<int32_t> routing_value_to_write(const routing_state& state, const routing_choice& chosen) {
  if (chosen.choice == 0)
    return state.assigned ? std::optional<int32_t>(0) : std::nullopt;
  if (chosen.choice != 1 || chosen.position < 0)
    return std::nullopt;
  const int32_t value = chosen.position + 1;
  // With value 5 assigned, position 4 gives 5 again and nothing is written; an unassigned routing
  // is written even when the numbers match.
  if (state.assigned && value == state.value)
    return std::nullopt;
  return value;
}

std::optional<routing_state> read_routing(const routing_element& at, uint16_t selector) {
  if (!c_exe_interface_holder::device_client())
    return std::nullopt;
  const c_comm_lock lock;
  c_parameter parameter(at.parameter);
  parameter.select_set(selector);
  parameter.select_index(at.element);
  return read_with(parameter, at);
}

std::optional<routing_state> write_routing(const routing_element& at, int32_t value) {
  if (!c_exe_interface_holder::device_client())
    return std::nullopt;
  const c_comm_lock lock;
  c_parameter parameter(at.parameter);
  parameter.select_set(0);
  parameter.select_index(at.element);
  parameter.write_choice(value);
  // The result is read after this reload instead of being built from value, so a refused write
  // also returns what the relay holds.
  parameter.load_info();
  return read_with(parameter, at);
}

routing_item input_function_item(const std::optional<routing_state>& state) {
  if (!state || !state->assigned)
    return {NotAssigned, routing_image_unassigned};
  return {zov::cp1252_to_utf8(state->device_text), routing_image_assigned};
}

routing_item relay_slot_item(const std::optional<routing_state>& state) {
  // Unlike an input's item, an unreadable slot is told apart from an unassigned one.
  if (!state)
    return {zov::load_string(plugin_ids::text::CannotReadName), routing_image_assigned};
  return {zov::cp1252_to_utf8(state->device_text),
          state->assigned ? routing_image_assigned : routing_image_unassigned};
}

uint16_t routing_read_selector() {
  c_dll_module* module = device_module();
  // Without a module reads use set 1, although routing_edit_allowed then answers true.
  return module && module->get_mode_flag() != 0 ? 0 : 1;
}

bool routing_edit_allowed() {
  c_dll_module* module = device_module();
  return !module || module->get_mode_flag() != 0;
}
