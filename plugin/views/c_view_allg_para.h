#pragma once
// c_view_allg_para: the list view of a parameter group (form 667): one row per entry of the
// group node, in table order, a separator row where the entry names parameter 0. Column 0
// names the parameter, column 1 shows its value. Until the parameter accessor reads names and
// values from the device, column 0 shows the parameter's number ("29" or "29.1" with its
// element) and column 1 the placeholder of a value that cannot be read. Its settings key is
// the key of the group it shows.

#include "plugin/views/c_form_view.h"

struct c_para_tree_item;

class c_view_allg_para final : public c_form_view {
  Q_OBJECT

public:
  // Control id of the list on form 667.
  static constexpr int ListControl = 652;

  c_view_allg_para();

  /// Fills the rows of the document's group after the common steps; without a document or a
  /// group the list stays without columns.
  void on_initial_update() override;

  /// The group's key below the plug-in's preferences; empty without a group.
  std::string settings_key() const override;

  /// The list through the list output dialog, titled by the document; nothing without one.
  void print() override;

  TVisualListCtrl& list() const { return *m_list; }

protected:
  void insert_columns(TVisualListCtrl& list) override;

private:
  /// The group of the view's document, or null.
  const c_para_tree_item* group() const;

  TVisualListCtrl* m_list;
};
