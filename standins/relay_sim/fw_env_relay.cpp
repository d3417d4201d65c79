/*
 * Turns the errors and messages reported to it into text lines and keeps the latest of them in a
 * bounded trace.
 */
#include "standins/relay_sim/fw_env_relay.h"

namespace relay_sim {

// Drops the oldest line before adding one when trace_lines are held, so the trace does not grow
// past that.
void fw_env_relay::keep(std::string line) {
  if (m_trace.size() == trace_lines)
    m_trace.pop_front();
  m_trace.push_back(std::move(line));
}

void fw_env_relay::error_set(std::string_view module, int check) {
  keep("Error Set: " + std::string(module) + " " + std::to_string(check));
}

void fw_env_relay::error_abort(std::string_view module, int check) {
  keep("Error Abort: " + std::string(module) + " " + std::to_string(check));
}

void fw_env_relay::plausibility_message() {
  keep("Plausibility of value is not ok");
}

void fw_env_relay::message(std::string_view text) {
  keep(std::string(text));
}

// The number is ignored: lines are kept whatever its value.
void fw_env_relay::trace(int, std::string_view text) {
  keep(std::string(text));
}

} // namespace relay_sim
