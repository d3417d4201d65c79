#pragma once
// c_relais_data: the data of the output-relay states ("Melderelais"): for each relay its name
// ("Relais K11" to "Relais K16" in the user's language), its usage (parameter 237), its minimum
// hold time (parameter 236) and its acknowledgement (parameter 238), each of the latter two
// with its unit, and the state mask (bit i: relay K11 + i).

#include "plugin/core/c_state_data.h"

#include <cstdint>

// The output relays are numbered from K11 on; their parameters.
namespace output_relays {
inline constexpr int first_number = 11;
inline constexpr uint32_t hold_time_parameter = 236;
inline constexpr uint32_t usage_parameter = 237;
inline constexpr uint32_t acknowledge_parameter = 238;
} // namespace output_relays

class c_relais_data final : public c_state_data {
public:
  c_relais_data();

  // Texts of the relay at index (from 0); missing_text when there is none.
  std::string get_name_text(uint16_t index) const { return text_at(name, index); }
  std::string get_usage_text(uint16_t index) const { return text_at(usage, index); }
  std::string get_hold_time_text(uint16_t index) const { return text_at(hold_time, index); }
  std::string get_acknowledge_text(uint16_t index) const { return text_at(acknowledge, index); }

protected:
  /// Reads every relay's texts; a text that cannot be read keeps its place as unreadable and
  /// never stops the reading.
  bool read_texts(dt_rpc_kuv& client) override;

private:
  enum column : std::size_t { name, usage, hold_time, acknowledge, column_count };
};
