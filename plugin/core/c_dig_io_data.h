#pragma once
// c_dig_io_data: the data of the digital-input states ("Digitale Eingänge"): for each input its
// name (the function routed to it), its usage (parameter 204) and its debounce time
// (parameter 205, with its unit), and the state mask (bit i: input i + 1). A poll while the
// texts are not read reads them first.

#include "plugin/core/c_state_data.h"

class c_dig_io_data final : public c_state_data {
public:
  c_dig_io_data();

  // Texts of the input at index (from 0); missing_text when there is none.
  std::string get_name_text(uint16_t index) const { return text_at(name, index); }
  std::string get_usage_text(uint16_t index) const { return text_at(usage, index); }
  std::string get_debounce_text(uint16_t index) const { return text_at(debounce, index); }

protected:
  /// Stops at the first input whose name the device does not give, without an entry for it;
  /// a usage or debounce text that cannot be read keeps its place as unreadable.
  bool read_texts(dt_rpc_kuv& client) override;

private:
  enum column : std::size_t { name, usage, debounce, column_count };
};
