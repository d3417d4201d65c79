#pragma once
// A parameter engine on the model L 2.09 profile with the scripted user-interaction port.

#include "offline/firmware/fw_env_offline.h"
#include "offline/firmware/par_engine.h"
#include "platform/core/tests/scripted_ui_port.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace fw::test {

const par_profile& l_profile();

// The texts of the error boxes of the offline environment.
std::string error_set_text(const std::string& module, int check);
std::string error_abort_text(const std::string& module, int check);
extern const char* const plausibility_text;

class EngineTest : public ::testing::Test {
protected:
  EngineTest();

  // Every set holds its defaults in both copies; no session is open; no box recorded.
  void load_defaults();
  // Opens user 3's edit session on a protection set and expects it granted.
  void begin_edit(uint16_t set = 1);
  // Opens user 3's transfer session and expects it granted.
  void begin_transfer();
  // The value of a valid parameter in the working copies (fails the test when not valid).
  int32_t value_of(int32_t code, uint16_t set = 1, uint16_t element = 1);
  // The texts of the boxes shown so far.
  std::vector<std::string> box_texts() const;

  zov::ScriptedUiPort port;
  zov::ScopedUiPort scope{port};
  const par_profile& profile;
  fw_env_offline env;
  par_engine engine;
};

} // namespace fw::test
