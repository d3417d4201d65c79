#pragma once
// c_view_allg_para: the list view of a parameter group (form 667): one row per entry of the
// group node, in table order, a separator row where the entry names parameter 0. Column 0
// names the parameter, column 1 shows its value. Until the parameter accessor reads names and
// values from the device, column 0 shows the parameter's number ("29" or "29.1" with its
// element) and column 1 the placeholder of a value that cannot be read.

#include "platform/gui/view.h"

class TVisualListCtrl;

class c_view_allg_para final : public zov::gui::View {
  Q_OBJECT

public:
  // Control id of the list on form 667.
  static constexpr int ListControl = 652;

  c_view_allg_para();

  /// Creates the columns and fills the rows of the document's group; without a document or
  /// a group the list stays without columns.
  void on_initial_update() override;

  TVisualListCtrl& list() const { return *m_list; }

private:
  TVisualListCtrl* m_list;
};
