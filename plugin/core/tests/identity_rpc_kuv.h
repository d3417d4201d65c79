#pragma once
// A device client for tests that tells who it is: its device information (software version)
// and its hardware type, each answered or refused as the test sets. Everything else is refused.

#include "common/device_prefs/c_sw_version.h"
#include "plugin/core/tests/refusing_rpc_kuv.h"

#include <optional>

namespace plugin_test {

class identity_rpc_kuv final : public refusing_rpc_kuv {
public:
  int32_t get_device_info(uint32_t* type, int32_t* language, uint16_t* ss, uint16_t* major, uint16_t* minor,
                          uint16_t* bugfix, uint16_t* second_ss, uint16_t* second_major, uint16_t* second_minor,
                          uint16_t* second_bugfix) override {
    if (!answers_device_info)
      return rpc_result::refused;
    *type = 6;
    *language = 0;
    *ss = version.ss;
    *major = version.major;
    *minor = version.minor;
    *bugfix = version.bugfix;
    *second_ss = *second_major = *second_minor = *second_bugfix = 0;
    return rpc_result::done;
  }

  int32_t get_hardware_type(int32_t* type, uint16_t* word1, uint16_t* word2, uint16_t* word3,
                            uint16_t* word4) override {
    if (!hardware_type)
      return rpc_result::refused;
    *type = *hardware_type;
    *word1 = *word2 = *word3 = *word4 = 0;
    return rpc_result::done;
  }

  dt_sw_version version{0, 3, 0, 0};
  bool answers_device_info = true;
  std::optional<int32_t> hardware_type = 0; // nothing: the call is refused
};

} // namespace plugin_test
