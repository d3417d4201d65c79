/*
 * Fills the name column by asking the device client for one text per logic function, numbered from
 * 1.
 */
#include "plugin/core/c_logik_data.h"

#include "interfaces/dt_rpc_kuv.h"
#include "plugin/core/c_plugin_state.h"

c_logik_data::c_logik_data() : c_state_data(&dt_rpc_kuv::read_info_block, column_count, false) {}

bool c_logik_data::read_texts(dt_rpc_kuv& client) {
  for (int function = 0; function < logic_function_count; ++function) {
    show_point_progress(function, logic_function_count);
    const uint16_t number = uint16_t(function + 1);
    std::string function_name;
    const bool read = read_point_name(
        [&](char* buffer, uint16_t length) { return client.get_info_text(number, buffer, length); }, function_name);
    // The placeholder is stored before the failure return, so the function that failed still has
    // its row.
    texts(name).push_back(read ? function_name : no_point_text);
    if (!read)
      return false;
  }
  return true;
}
