/*
 * Fills the three text columns of the digital inputs in one pass, using the point helpers of
 * c_state_data. The name comes from the client, the other two texts from parameters indexed by
 * input.
 */
#include "plugin/core/c_dig_io_data.h"

#include "interfaces/dt_rpc_kuv.h"
#include "plugin/core/c_parameter.h"
#include "plugin/core/c_plugin_state.h"

namespace {

constexpr uint32_t usage_parameter = 204;
constexpr uint32_t debounce_parameter = 205;

// Both limits are exclusive and count from 0: with limits 7 and 10, inputs 8 and 9 are skipped.
bool is_skipped(int input) {
  const c_plugin_state& state = plugin_state();
  return state.skipped_inputs_above < input && input < state.skipped_inputs_below;
}

} // namespace

c_dig_io_data::c_dig_io_data() : c_state_data(&dt_rpc_kuv::read_status_block, column_count, true) {}

bool c_dig_io_data::read_texts(dt_rpc_kuv& client) {
  c_parameter debounce_time(debounce_parameter);
  c_parameter usage_choice(usage_parameter);
  const int count = bounded_point_count(plugin_state().digital_input_count);
  for (int input = 0; input < count; ++input) {
    show_point_progress(input, count);
    if (is_skipped(input)) {
      // Each column gets a placeholder, so an index still means the same input in all three.
      for (column each : {name, usage, debounce})
        texts(each).push_back(no_point_text);
      continue;
    }
    const uint16_t number = uint16_t(input + 1);
    std::string input_name;
    if (!read_point_name(
            [&](char* buffer, uint16_t length) { return client.get_status_item_text(number, buffer, length); },
            input_name))
      return false;
    texts(name).push_back(input_name);
    // The relay counts inputs from 1, so index 0 selects 1; this must precede the value reads
    // below.
    debounce_time.select_index(number);
    usage_choice.select_index(number);
    texts(debounce).push_back(
        text_or_unreadable([&](std::string& text) { return debounce_time.get_value_unit_text(text); }));
    texts(usage).push_back(
        text_or_unreadable([&](std::string& text) { return usage_choice.get_current_choice_text(1, text); }));
  }
  return true;
}
