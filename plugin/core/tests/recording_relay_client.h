#pragma once
// A device client that passes the parameter operations and the device's identity on to another
// (a simulated relay's) and records the parameter element of every write; while refusing, the
// relay refuses every write.

#include "plugin/core/tests/silencing_rpc_kuv.h"

#include <utility>
#include <vector>

namespace plugin_test {

class recording_relay_client : public silencing_rpc_kuv {
public:
  explicit recording_relay_client(dt_rpc_kuv& inner) : silencing_rpc_kuv(inner), m_inner(inner) {}

  int32_t get_device_info(uint32_t* device_type, int32_t* language, uint16_t* ss, uint16_t* major, uint16_t* minor,
                          uint16_t* bugfix, uint16_t* second_ss, uint16_t* second_major, uint16_t* second_minor,
                          uint16_t* second_bugfix) override {
    return m_inner.get_device_info(device_type, language, ss, major, minor, bugfix, second_ss, second_major,
                                   second_minor, second_bugfix);
  }
  int32_t get_hardware_type(int32_t* type, uint16_t* word1, uint16_t* word2, uint16_t* word3,
                            uint16_t* word4) override {
    return m_inner.get_hardware_type(type, word1, word2, word3, word4);
  }
  int32_t get_software_type(int32_t* type) override { return m_inner.get_software_type(type); }
  int32_t get_parameter_version(uint16_t* first, uint16_t* second) override {
    return m_inner.get_parameter_version(first, second);
  }

  int32_t write_parameter(int32_t user, int32_t code, uint16_t element, int32_t value, int32_t* written,
                          int32_t* corrected) override {
    writes.emplace_back(code, element);
    if (!refusing)
      return silencing_rpc_kuv::write_parameter(user, code, element, value, written, corrected);
    *written = 0;
    *corrected = 0;
    return rpc_result::done;
  }

  bool refusing = false;
  std::vector<std::pair<int32_t, uint16_t>> writes; // (parameter, element) of every write

private:
  dt_rpc_kuv& m_inner;
};

} // namespace plugin_test
