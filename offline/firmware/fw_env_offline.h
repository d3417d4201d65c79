#pragma once
// The firmware environment of the offline device library: relay services refuse with a
// warning box, error reports show boxes, the trace is discarded, no protection set is
// active and the default records hold the profile's fixed contents. Boxes go through the
// user-interaction port.

#include "offline/firmware/fw_environment.h"

#include <string_view>

namespace fw {

class fw_env_offline final : public fw_environment {
public:
  explicit fw_env_offline(const par_profile& profile) : m_profile(profile) {}

  void error_set(std::string_view module, int check) override;
  void error_abort(std::string_view module, int check) override;
  void plausibility_message() override;
  void trace(int level, std::string_view text) override;
  uint16_t active_protection_set() override;
  std::span<const uint8_t> default_record(size_t index) override;

  // A relay service that has no meaning without a relay: the warning box with the
  // service's number.
  void refuse(int service);

private:
  const par_profile& m_profile;
};

// Caption of every box the offline device library shows.
inline constexpr std::string_view offline_box_caption = "RPC_KUV_OFFLINE_DLL";

// Module named in the refusal boxes of relay services.
inline constexpr std::string_view offline_stub_module = "env_code_server_calls";

} // namespace fw
