#pragma once
// A device client for the tests of the parameter accessor and the measured-value item: one
// parameter whose description the test sets, measured values by identifier, texts copied as
// a device copies them (unterminated when they fill the buffer), and a record of every call.

#include "plugin/core/c_exe_interface_holder.h"
#include "plugin/core/c_plugin_state.h"
#include "plugin/core/tests/fake_exe_interface.h"
#include "plugin/core/tests/refusing_rpc_kuv.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace plugin_test {

class scripted_parameter_device final : public refusing_rpc_kuv {
public:
  struct description {
    int32_t available = 1;
    int32_t type = 2;
    int32_t value = 0;
    int32_t minimum = 0;
    int32_t maximum = 0;
    uint16_t factor = 1;
  };
  struct written_value {
    int32_t user;
    int32_t code;
    uint16_t element;
    int32_t value;
  };
  struct info_request {
    int32_t code;
    uint16_t set;
    uint16_t element;
  };

  // The parameter.
  description info;
  int32_t info_result = rpc_result::done;
  std::vector<info_request> info_requests;

  std::string name = "Nennstrom";
  int32_t name_result = rpc_result::done;
  std::string unit = "A";
  int32_t unit_result = rpc_result::done;
  int unit_requests = 0;
  // Choice texts read "choice <selector>:<value>"; the value failing_choice fails.
  std::optional<int32_t> failing_choice;
  std::vector<int32_t> choice_types;

  // An accepted write stores the value written, or stored_instead when set (then reported
  // as altered).
  int32_t write_result = rpc_result::done;
  int32_t write_accepted = 1;
  std::optional<int32_t> stored_instead;
  std::vector<written_value> writes;

  // Measured values and their names by identifier, value texts by identifier and mode; a
  // missing one is refused.
  std::map<int32_t, dt_kuv_measured_value> measured;
  std::map<std::pair<int32_t, int32_t>, std::string> measured_texts;
  std::map<int32_t, std::string> measured_names;
  int measured_requests = 0;

  int calls = 0; // every device call

  int32_t read_parameter_info(int32_t code, uint16_t set, uint16_t element, int32_t* valid, int32_t* type,
                              int32_t* value, int32_t* minimum, int32_t* maximum, uint16_t* factor) override {
    ++calls;
    info_requests.push_back({code, set, element});
    if (info_result != rpc_result::done)
      return info_result;
    *valid = info.available;
    *type = info.type;
    *value = info.value;
    *minimum = info.minimum;
    *maximum = info.maximum;
    *factor = info.factor;
    return rpc_result::done;
  }
  int32_t get_parameter_choice_text(int32_t type, uint16_t selector, int32_t value, char* buffer,
                                    uint16_t length) override {
    ++calls;
    choice_types.push_back(type);
    if (failing_choice == value)
      return rpc_result::refused;
    return copy("choice " + std::to_string(selector) + ":" + std::to_string(value), buffer, length);
  }
  int32_t get_parameter_name_text(int32_t, uint16_t, char* buffer, uint16_t length) override {
    ++calls;
    return name_result == rpc_result::done ? copy(name, buffer, length) : name_result;
  }
  int32_t get_parameter_unit_text(int32_t, char* buffer, uint16_t length) override {
    ++calls;
    ++unit_requests;
    return unit_result == rpc_result::done ? copy(unit, buffer, length) : unit_result;
  }
  int32_t write_parameter(int32_t user, int32_t code, uint16_t element, int32_t value, int32_t* written,
                          int32_t* corrected) override {
    ++calls;
    writes.push_back({user, code, element, value});
    if (write_result != rpc_result::done)
      return write_result;
    *written = write_accepted;
    *corrected = stored_instead ? 1 : 0;
    if (write_accepted == 1)
      info.value = stored_instead.value_or(value);
    return rpc_result::done;
  }

  int32_t get_measured_value(int32_t index, int32_t, dt_kuv_measured_value* value) override {
    ++calls;
    ++measured_requests;
    const auto found = measured.find(index);
    if (found == measured.end())
      return rpc_result::refused;
    *value = found->second;
    return rpc_result::done;
  }
  int32_t get_measured_value_text(int32_t index, int32_t mode, char* buffer, uint16_t length) override {
    ++calls;
    const auto found = measured_texts.find({index, mode});
    return found == measured_texts.end() ? rpc_result::refused : copy(found->second, buffer, length);
  }
  int32_t get_measured_name_text(int32_t index, char* buffer, uint16_t length) override {
    ++calls;
    const auto found = measured_names.find(index);
    return found == measured_names.end() ? rpc_result::refused : copy(found->second, buffer, length);
  }

  // Copies as a device does: at most length characters, terminated only when shorter.
  static int32_t copy(const std::string& text, char* buffer, uint16_t length) {
    const std::size_t count = std::min<std::size_t>(text.size(), length);
    std::memcpy(buffer, text.data(), count);
    if (count < length)
      buffer[count] = '\0';
    return rpc_result::done;
  }
};

// A logged-in host of version 2 lending the scripted device; the plug-in's flags start at 0.
class ScriptedDeviceTest : public ::testing::Test {
protected:
  ScriptedDeviceTest() {
    host.client = &device;
    c_exe_interface_holder::attach(&host);
    plugin_state() = c_plugin_state{};
  }
  ~ScriptedDeviceTest() override {
    c_exe_interface_holder::forget();
    plugin_state() = c_plugin_state{};
  }

  scripted_parameter_device device;
  fake_exe_interface host{2};
};

} // namespace plugin_test
