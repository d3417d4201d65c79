#pragma once
// The services the parameter engine calls in its environment: error reports, the trace,
// the plausibility message, the active protection set and the default records. Offline a
// small stand-in answers them (fw_env_offline); on a relay the firmware's own services do.

#include "offline/firmware/par_profile.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

namespace fw {

class fw_environment {
public:
  virtual ~fw_environment() = default;

  /// A consistency failure the engine survives. @param module the reporting engine module;
  /// @param check the number of the failed check within it.
  virtual void error_set(std::string_view module, int check) = 0;

  /// A failure the relay would stop on; the engine continues after it.
  virtual void error_abort(std::string_view module, int check) = 0;

  /// Tells the user that a written value failed the plausibility check.
  virtual void plausibility_message() = 0;

  /// A trace line of the firmware. @param level its importance; @param text the line.
  virtual void trace(int level, std::string_view text) = 0;

  /// The protection set the relay runs with (1..4), or 0 when none is active.
  virtual uint16_t active_protection_set() = 0;

  /// Fills the environment's default record of that index (the profile's env_records)
  /// and returns its bytes; built again each time the defaults are loaded.
  virtual std::span<const uint8_t> default_record(size_t index) = 0;
};

} // namespace fw
