#pragma once
// c_logik_data: the data of the logic-function outputs ("Logikstatus"): the device's name of
// each of the 32 logic functions and the state mask (bit n: logic function n + 1). The
// operations behind it are offered only by the online device client.

#include "plugin/core/c_state_data.h"

class c_logik_data final : public c_state_data {
public:
  c_logik_data();

  /// The name of the logic function at index (from 0); missing_text when there is none.
  std::string get_name_text(uint16_t index) const { return text_at(name, index); }

protected:
  /// Stops at the first function whose name the device does not give; its place holds "---".
  bool read_texts(dt_rpc_kuv& client) override;

private:
  enum column : std::size_t { name, column_count };
};
