#pragma once
// c_relais_data: the data of the output-relay states ("Melderelais"): for each relay its name
// ("Relais K11" to "Relais K16" in the user's language), its usage (parameter 237), its minimum
// hold time (parameter 236) and its acknowledgement (parameter 238), each of the latter two
// with its unit, and the state mask (bit i: relay K11 + i).

#include "plugin/core/c_state_data.h"

#include <string>
#include <vector>

class c_relais_data final : public c_state_data {
public:
  c_relais_data();

  // Texts of the relay at index (from 0); missing_text when there is none.
  std::string get_name_text(uint16_t index) const { return text_at(m_names, index); }
  std::string get_usage_text(uint16_t index) const { return text_at(m_usages, index); }
  std::string get_hold_time_text(uint16_t index) const { return text_at(m_hold_times, index); }
  std::string get_acknowledge_text(uint16_t index) const { return text_at(m_acknowledgements, index); }

protected:
  void clear_texts() override;
  /// Reads every relay's texts; a text that cannot be read keeps its place as unreadable and
  /// never stops the reading.
  bool read_texts(dt_rpc_kuv& client) override;
  int32_t read_state_mask(dt_rpc_kuv& client, uint32_t& mask) override;

private:
  std::vector<std::string> m_names;
  std::vector<std::string> m_usages;
  std::vector<std::string> m_hold_times;
  std::vector<std::string> m_acknowledgements;
};
