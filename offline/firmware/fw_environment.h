#pragma once
// The services the parameter engine and the language texts call in their environment: error
// reports, the trace, messages to the user and the active protection set. Offline a small
// stand-in answers them (fw_env_offline); on a relay the firmware's own services do.

#include <cstdint>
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

  /// Tells the user about a problem the firmware continues after (a language text file
  /// that cannot be read or holds another language).
  virtual void message(std::string_view text) = 0;

  /// A trace line of the firmware. @param level its importance; @param text the line.
  virtual void trace(int level, std::string_view text) = 0;

  /// The protection set the relay runs with (1..4), or 0 when none is active.
  virtual uint16_t active_protection_set() = 0;
};

} // namespace fw
