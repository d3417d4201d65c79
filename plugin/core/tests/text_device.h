#pragma once
// What the tests of the function texts share: a cache folder of the test's own, and a relay
// that answers the value texts of a list.

#include "platform/text/tests/test_support.h"
#include "plugin/core/c_fct_file_format.h"
#include "plugin/core/tests/refusing_rpc_kuv.h"
#include "plugin/core/tests/scripted_parameter_device.h"

#include <string>
#include <vector>

namespace plugin_test {

// The cache folder of a test: the user's cache lies in a temporary folder of its own.
struct test_cache {
  zov::test::TempFolder home;
  zov::test::ScopedEnv variable{"XDG_CACHE_HOME", home.path()};
  std::string folder() const { return home.path() + "/zov/function-texts"; }
  std::string path(const std::string& name) const { return folder() + "/" + name; }
};

// Identifies itself as the test sets it (or refuses to when it does not identify) and answers
// the value texts of a list, value v with texts[v - 1], or "function <v>" for every value when
// endless; records the element of every description read and counts the parameter calls.
class text_device final : public refusing_rpc_kuv {
public:
  int32_t get_device_info(uint32_t* type, int32_t* language, uint16_t* ss, uint16_t* major, uint16_t* minor,
                          uint16_t* bugfix, uint16_t*, uint16_t*, uint16_t*, uint16_t*) override {
    if (!identifies)
      return rpc_result::refused;
    *type = header.device_type;
    *language = header.language;
    *ss = header.version.ss;
    *major = header.version.major;
    *minor = header.version.minor;
    *bugfix = header.version.bugfix;
    return rpc_result::done;
  }
  int32_t read_parameter_info(int32_t code, uint16_t, uint16_t element, int32_t* valid, int32_t* type, int32_t* value,
                              int32_t* minimum, int32_t* maximum, uint16_t* factor) override {
    ++parameter_calls;
    codes.push_back(code);
    elements.push_back(element);
    *valid = 1;
    *type = 15;
    *value = *minimum = 0;
    *maximum = 200;
    *factor = 1;
    return rpc_result::done;
  }
  int32_t get_parameter_choice_text(int32_t, uint16_t, int32_t value, char* buffer, uint16_t length) override {
    ++parameter_calls;
    if (endless)
      return scripted_parameter_device::copy("function " + std::to_string(value), buffer, length);
    if (value < 1 || static_cast<std::size_t>(value) > texts.size())
      return rpc_result::refused;
    return scripted_parameter_device::copy(texts[static_cast<std::size_t>(value - 1)], buffer, length);
  }

  // The header of the digital-input texts of this relay.
  fct_header header{6, {0, 3, 0, 2}, fct_state::on, fct_kind::digital_inputs, 2};
  bool identifies = true;
  std::vector<std::string> texts = {"Alpha", "Beta", "Gamma"};
  bool endless = false;
  std::vector<int32_t> codes;
  std::vector<uint16_t> elements;
  int parameter_calls = 0;
};

} // namespace plugin_test
