#pragma once
// A client for the service window's tests: the relay's own client for its device information
// and clock, and service measurements 52 to 62 of its own, each value 12.9 (to show the cut
// towards zero) in unit "h" named "Service <id>", all of them refused while refusing is set.

#include "plugin/core/tests/refusing_rpc_kuv.h"

#include <cstdio>
#include <string>

namespace plugin_test {

class service_values_client final : public refusing_rpc_kuv {
public:
  explicit service_values_client(dt_rpc_kuv& inner) : m_inner(inner) {}

  bool refusing = false;
  int measured_calls = 0;

  int32_t get_measured_value(int32_t index, int32_t, dt_kuv_measured_value* value) override {
    ++measured_calls;
    if (!answers(index))
      return rpc_result::busy;
    *value = {129, 10};
    return rpc_result::done;
  }
  int32_t get_measured_name_text(int32_t index, char* buffer, uint16_t length) override {
    ++measured_calls;
    return answers(index) ? copy("Service " + std::to_string(index), buffer, length) : rpc_result::busy;
  }
  int32_t get_measured_value_text(int32_t index, int32_t, char* buffer, uint16_t length) override {
    ++measured_calls;
    return answers(index) ? copy("h", buffer, length) : rpc_result::busy;
  }
  int32_t get_date_time(dt_kuv_clock* clock) override { return m_inner.get_date_time(clock); }
  int32_t get_device_info(uint32_t* type, int32_t* language, uint16_t* ss, uint16_t* major, uint16_t* minor,
                          uint16_t* bugfix, uint16_t* ss2, uint16_t* major2, uint16_t* minor2,
                          uint16_t* bugfix2) override {
    return m_inner.get_device_info(type, language, ss, major, minor, bugfix, ss2, major2, minor2, bugfix2);
  }
  int32_t get_hardware_type(int32_t* type, uint16_t* w1, uint16_t* w2, uint16_t* w3, uint16_t* w4) override {
    return m_inner.get_hardware_type(type, w1, w2, w3, w4);
  }
  int32_t get_software_type(int32_t* type) override { return m_inner.get_software_type(type); }

private:
  bool answers(int32_t index) const { return !refusing && index >= 52 && index <= 62; }
  static int32_t copy(const std::string& text, char* buffer, uint16_t length) {
    std::snprintf(buffer, length, "%s", text.c_str());
    return rpc_result::done;
  }

  dt_rpc_kuv& m_inner;
};

} // namespace plugin_test
