#pragma once
// An offline device on the model L 2.09 profile with its client, and the texts of the
// boxes the offline library shows.

#include "offline/client/c_offline_device.h"
#include "offline/client/dt_rpc_kuv_offline.h"
#include "offline/firmware/profiles.h"
#include "platform/core/tests/scripted_ui_port.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace offline_test {

inline const fw::par_profile& l_profile() {
  const fw::par_profile* profile = fw::find_profile("L_2.09");
  if (!profile)
    throw std::runtime_error("the L_2.09 profile is not compiled in");
  return *profile;
}

inline std::string refusal(int service) {
  return "WARNING!\n\nFunktion not allowed in offline mode:\nFile env_code_server_calls\nLine " +
         std::to_string(service);
}

inline std::string error_set(const std::string& module, int check) {
  return "WARNING!\n\nError Set:\nFile " + module + "\nLine " + std::to_string(check);
}

inline std::string error_abort(const std::string& module, int check) {
  return "A L E R T !\n\nError Abort:\nFile " + module + "\nLine " + std::to_string(check);
}

inline const std::string plausibility = "Plausibility of value is not ok !\nChange to another value, please!";

// The texts of the boxes shown, each checked for the library's caption.
inline std::vector<std::string> box_texts(const zov::ScriptedUiPort& port) {
  std::vector<std::string> texts;
  for (const auto& box : port.boxes()) {
    EXPECT_EQ(box.caption, "RPC_KUV_OFFLINE_DLL");
    texts.push_back(box.text);
  }
  return texts;
}

// A device as the library holds it once a client has been created: not busy, every set
// holding its defaults.
class OfflineClientTest : public ::testing::Test {
protected:
  OfflineClientTest() {
    device.clear_busy();
    device.engine().load_default_sets();
    port.clear();
  }

  std::vector<std::string> box_texts() const { return offline_test::box_texts(port); }

  zov::ScriptedUiPort port;
  zov::ScopedUiPort scope{port};
  c_offline_device device{l_profile()};
  dt_rpc_kuv_offline client{device};
};

} // namespace offline_test
