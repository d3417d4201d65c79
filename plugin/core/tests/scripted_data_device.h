#pragma once
// A device client for the tests of the windows' data: measured values by identifier, the
// states and texts of inputs, relays and logic functions, numeric parameters for the state
// texts, and the entries of a recorder. Each answer can be made to fail; the whole device can
// be made busy or silent; every call is recorded or counted.

#include "plugin/core/tests/attached_host.h"
#include "plugin/core/tests/refusing_rpc_kuv.h"
#include "plugin/core/tests/scripted_parameter_device.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace plugin_test {

class scripted_data_device final : public refusing_rpc_kuv {
public:
  // What every operation answers first: done lets it answer; busy or no_answer stand for a
  // relay that restarts.
  int32_t answering = rpc_result::done;

  // Measured value i answers i in mode 1 and 2i in mode 2, scale 1; texts "%" and "A".
  std::vector<std::pair<int32_t, int32_t>> measured_asks; // (identifier, mode)
  std::set<int32_t> scale_zero;          // identifiers answered with scale 0
  std::set<int32_t> without_value_text;  // identifiers whose value text is refused

  // Input n is named "Eingang n" unless named here; failing_input's name is refused.
  std::map<uint16_t, std::string> input_names;
  std::optional<uint16_t> failing_input;
  uint32_t input_states = 0;
  // Relay states, and logic functions named "Logik n" with failing_function refused.
  uint32_t relay_states = 0;
  std::optional<uint16_t> failing_function;
  uint32_t logic_states = 0;
  int text_calls = 0;  // texts and parameter descriptions of points
  int state_calls = 0; // state masks

  // Every parameter is a number (type 2, factor 1) of value 10 × element in unit "ms";
  // these (code, element) pairs are refused.
  std::set<std::pair<int32_t, uint16_t>> refused_parameters;

  // The recorder: its window, its entries' texts, the call (from 1) that answers busy and the
  // record the device marks not valid.
  uint16_t last_record = 0;
  uint16_t record_count = 0;
  int32_t count_result = rpc_result::done;
  std::vector<uint16_t> records_asked;
  std::optional<int> busy_read;
  std::optional<uint16_t> invalid_record;
  std::string module_text = "Schutz";
  std::string code_text = "Anregung";
  std::string information_text = "L1";

  int32_t get_measured_value(int32_t index, int32_t mode, dt_kuv_measured_value* value) override {
    if (answering != rpc_result::done)
      return answering;
    measured_asks.emplace_back(index, mode);
    *value = {index * mode, uint16_t(scale_zero.contains(index) ? 0 : 1)};
    return rpc_result::done;
  }
  int32_t get_measured_value_text(int32_t index, int32_t mode, char* buffer, uint16_t length) override {
    if (answering != rpc_result::done || without_value_text.contains(index))
      return rpc_result::refused;
    return copy(mode == rpc_display_mode::relative ? "%" : "A", buffer, length);
  }

  int32_t get_status_item_text(uint16_t index, char* buffer, uint16_t length) override {
    ++text_calls;
    if (answering != rpc_result::done || failing_input == index)
      return answering != rpc_result::done ? answering : rpc_result::refused;
    const auto named = input_names.find(index);
    return copy(named != input_names.end() ? named->second : "Eingang " + std::to_string(index), buffer, length);
  }
  int32_t read_status_block(uint32_t* states) override { return state(input_states, states); }
  int32_t read_relay_states(uint32_t* states) override { return state(relay_states, states); }
  int32_t get_info_text(uint16_t number, char* buffer, uint16_t length) override {
    ++text_calls;
    if (answering != rpc_result::done || failing_function == number)
      return answering != rpc_result::done ? answering : rpc_result::refused;
    return copy("Logik " + std::to_string(number), buffer, length);
  }
  int32_t read_info_block(uint32_t* states) override { return state(logic_states, states); }

  int32_t read_parameter_info(int32_t code, uint16_t, uint16_t element, int32_t* valid, int32_t* type,
                              int32_t* value, int32_t* minimum, int32_t* maximum, uint16_t* factor) override {
    ++text_calls;
    if (answering != rpc_result::done)
      return answering;
    if (refused_parameters.contains({code, element}))
      return rpc_result::refused;
    *valid = 1;
    *type = 2;
    *value = 10 * element;
    *minimum = 0;
    *maximum = 1000;
    *factor = 1;
    return rpc_result::done;
  }
  int32_t get_parameter_unit_text(int32_t, char* buffer, uint16_t length) override {
    ++text_calls;
    return answering != rpc_result::done ? answering : copy("ms", buffer, length);
  }
  int32_t get_parameter_choice_text(int32_t, uint16_t selector, int32_t value, char* buffer,
                                    uint16_t length) override {
    ++text_calls;
    if (answering != rpc_result::done)
      return answering;
    return copy("choice " + std::to_string(selector) + ":" + std::to_string(value), buffer, length);
  }

  int32_t get_event_count(uint16_t, uint16_t* last, uint16_t* count) override {
    if (answering != rpc_result::done || count_result != rpc_result::done)
      return answering != rpc_result::done ? answering : count_result;
    *last = last_record;
    *count = record_count;
    return rpc_result::done;
  }
  int32_t read_event(uint16_t, uint16_t record, uint16_t* entry_number, uint16_t* fault_number,
                     dt_kuv_time_stamp* time, char* module, char* code, char* information, uint16_t length,
                     int32_t* record_valid) override {
    records_asked.push_back(record);
    if (answering != rpc_result::done || busy_read == int(records_asked.size()))
      return rpc_result::busy;
    *entry_number = uint16_t(record + 1000);
    *fault_number = uint16_t(record % 7);
    *time = {int32_t(record) * 1000, uint16_t(record)};
    copy(module_text, module, length);
    copy(code_text, code, length);
    copy(information_text, information, length);
    *record_valid = invalid_record == record ? 0 : 1;
    return rpc_result::done;
  }

private:
  static int32_t copy(const std::string& text, char* buffer, uint16_t length) {
    return scripted_parameter_device::copy(text, buffer, length);
  }
  int32_t state(uint32_t answer, uint32_t* states) {
    ++state_calls;
    if (answering != rpc_result::done)
      return answering;
    *states = answer;
    return rpc_result::done;
  }
};

// The scripted device lent to the plug-in by an attached host.
class DataDeviceTest : public ::testing::Test {
protected:
  scripted_data_device device;
  attached_host attached{&device};
  fake_exe_interface& host = attached.host;
  fake_comm_mutex& mutex = attached.mutex;
};

} // namespace plugin_test
