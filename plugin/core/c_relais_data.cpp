/*
 * Fills the text columns of the output relay states, one row per relay, while the base class gets
 * the client call that reads the states. Three parameter accessors are made once and moved
 * together from relay to relay. Each pass adds one entry to every column, so one index means the
 * same relay in all of them.
 */
#include "plugin/core/c_relais_data.h"

#include "interfaces/dt_rpc_kuv.h"
#include "platform/core/resource_scope_port.h"
#include "platform/text/cp1252.h"
#include "plugin/core/c_parameter.h"
#include "plugin/core/c_plugin_state.h"
#include "plugin/core/plugin_ids.h"

#include <cstdio>

namespace {

// "Relais K11": the word from the string table, kept as Windows-1252 like the device texts.
std::string relay_name(const std::string& word, int relay) {
  // Relay 0 gives " K11" and relay 5 " K16"; 16 bytes hold even the longest int.
  char number[16];
  std::snprintf(number, sizeof number, " K%02d", output_relays::first_number + relay);
  return word + number;
}

} // namespace

c_relais_data::c_relais_data() : c_state_data(&dt_rpc_kuv::read_relay_states, column_count, false) {}

bool c_relais_data::read_texts(dt_rpc_kuv&) {
  c_parameter usage_choice(output_relays::usage_parameter);
  c_parameter hold_time_value(output_relays::hold_time_parameter);
  c_parameter acknowledge_value(output_relays::acknowledge_parameter);
  const std::string word = zov::utf8_to_cp1252(zov::load_string(plugin_ids::text::Relay));
  const int count = bounded_point_count(plugin_state().relay_count);
  for (int relay = 0; relay < count; ++relay) {
    show_point_progress(relay, count);
    texts(name).push_back(relay_name(word, relay));
    for (c_parameter* parameter : {&usage_choice, &hold_time_value, &acknowledge_value}) {
      // Parameter elements count from 1, so relay 0 reads element 1.
      parameter->select_index(uint16_t(relay + 1));
      parameter->read_info();
    }
    texts(usage).push_back(
        text_or_unreadable([&](std::string& text) { return usage_choice.get_current_choice_text(1, text); }));
    texts(hold_time).push_back(
        text_or_unreadable([&](std::string& text) { return hold_time_value.get_value_unit_text(text); }));
    texts(acknowledge).push_back(
        text_or_unreadable([&](std::string& text) { return acknowledge_value.get_value_unit_text(text); }));
  }
  // Unreadable texts still count as a finished reading.
  return true;
}
