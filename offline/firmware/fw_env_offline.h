#pragma once
// The firmware environment of the offline device library: relay services refuse with a
// warning box, error reports and messages show boxes, the trace is discarded and no
// protection set is active. Boxes go through the user-interaction port.

#include "offline/firmware/fw_environment.h"

#include <string_view>

namespace fw {

class fw_env_offline final : public fw_environment {
public:
  void error_set(std::string_view module, int check) override;
  void error_abort(std::string_view module, int check) override;
  void plausibility_message() override;
  void message(std::string_view text) override;
  void trace(int level, std::string_view text) override;
  uint16_t active_protection_set() override;

  // A relay service that has no meaning without a relay: the warning box with the
  // service's number.
  void refuse(int service);
};

// Caption of every box the offline device library shows.
inline constexpr std::string_view offline_box_caption = "RPC_KUV_OFFLINE_DLL";

// Module named in the refusal boxes of relay services.
inline constexpr std::string_view offline_stub_module = "env_code_server_calls";

} // namespace fw
