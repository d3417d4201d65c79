#include "plugin/core/c_dig_io_data.h"

#include "interfaces/dt_rpc_kuv.h"
#include "plugin/core/c_parameter.h"
#include "plugin/core/c_plugin_state.h"

namespace {

constexpr uint32_t usage_parameter = 204;
constexpr uint32_t debounce_parameter = 205;

bool is_skipped(int input) {
  const c_plugin_state& state = plugin_state();
  return state.skipped_inputs_above < input && input < state.skipped_inputs_below;
}

} // namespace

c_dig_io_data::c_dig_io_data() : c_state_data(true) {}

void c_dig_io_data::clear_texts() {
  m_names.clear();
  m_usages.clear();
  m_debounces.clear();
}

bool c_dig_io_data::read_texts(dt_rpc_kuv& client) {
  c_parameter debounce(debounce_parameter);
  c_parameter usage(usage_parameter);
  const int count = bounded_point_count(plugin_state().digital_input_count);
  for (int input = 0; input < count; ++input) {
    show_point_progress(input, count);
    if (is_skipped(input)) {
      for (std::vector<std::string>* texts : {&m_names, &m_usages, &m_debounces})
        texts->push_back(no_point_text);
      continue;
    }
    const uint16_t number = uint16_t(input + 1);
    std::string name;
    if (!read_point_name(
            [&](char* buffer, uint16_t length) { return client.get_status_item_text(number, buffer, length); }, name))
      return false;
    m_names.push_back(name);
    debounce.select_index(number);
    usage.select_index(number);
    m_debounces.push_back(text_or_unreadable([&](std::string& text) { return debounce.get_value_unit_text(text); }));
    m_usages.push_back(text_or_unreadable([&](std::string& text) { return usage.get_current_choice_text(1, text); }));
  }
  return true;
}

int32_t c_dig_io_data::read_state_mask(dt_rpc_kuv& client, uint32_t& mask) {
  return client.read_status_block(&mask);
}
