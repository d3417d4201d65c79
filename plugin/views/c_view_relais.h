#pragma once
// c_view_relais: the state window of the signal relays ("Melderelais"): per relay (K11 on)
// its name, usage, minimum hold time and acknowledgement. A double click on a selected row
// opens that relay's routing window, and without a selected row (on the empty area below the
// rows) that of K11, the first row.

#include "plugin/views/c_state_view.h"

class c_view_relais final : public c_state_view {
  Q_OBJECT

public:
  c_view_relais();

protected:
  c_state_data* document_data() const override;
  c_state_list_layout layout(c_state_data& data) const override;
  std::span<const view_column> columns() const override;
  void open_row(int row) override;
  int row_without_selection() const override { return 0; }
};
