#include "plugin/core/c_logik_data.h"

#include "interfaces/dt_rpc_kuv.h"
#include "plugin/core/c_plugin_state.h"

c_logik_data::c_logik_data() : c_state_data(false) {}

void c_logik_data::clear_texts() { m_names.clear(); }

bool c_logik_data::read_texts(dt_rpc_kuv& client) {
  for (int function = 0; function < logic_function_count; ++function) {
    show_point_progress(function, logic_function_count);
    const uint16_t number = uint16_t(function + 1);
    std::string name;
    if (!read_point_name([&](char* buffer, uint16_t length) { return client.get_info_text(number, buffer, length); },
                         name)) {
      m_names.push_back(no_point_text);
      return false;
    }
    m_names.push_back(name);
  }
  return true;
}

int32_t c_logik_data::read_state_mask(dt_rpc_kuv& client, uint32_t& mask) {
  return client.read_info_block(&mask);
}
