#pragma once
// c_view_logik: the state window of the 32 logic functions ("Logikstatus"): per function its
// number and the name of its output. A double click on a selected row opens that function's
// routing window; without a selected row it opens none, as the list then names no function.

#include "plugin/views/c_state_view.h"

class c_view_logik final : public c_state_view {
  Q_OBJECT

public:
  c_view_logik();

protected:
  c_state_data* document_data() const override;
  c_state_list_layout layout(c_state_data& data) const override;
  std::span<const view_column> columns() const override;
  void open_row(int row) override;
};
