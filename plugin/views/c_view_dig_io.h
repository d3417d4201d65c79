#pragma once
// c_view_dig_io: the state window of the digital inputs ("Digitale Eingänge"): per input its
// number, the function routed to it, its usage and its debounce time, in groups of 10, 8, 4
// and the rest. A double click does nothing.

#include "plugin/views/c_state_view.h"

class c_view_dig_io final : public c_state_view {
  Q_OBJECT

public:
  c_view_dig_io();

protected:
  c_state_data* document_data() const override;
  c_state_list_layout layout(c_state_data& data) const override;
  std::span<const view_column> columns() const override;
};
