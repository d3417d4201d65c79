#pragma once
// CSGReadOnlyPage: the information sheet's page of the switchgear configurations, every row
// read-only. It builds its tree when it is first shown after its start or after the sheet's
// OK, from the configuration texts the editor handed over.

#include "devicelib/core/ilock_host.h"
#include "devicelib/ui/config_row_items.h"
#include "common/proptree/property_tree.h"

#include <QWidget>

#include <string>
#include <vector>

namespace zov::controls {
class CPropertyTreeCtrl;
}

namespace devicelib {

class CSGReadOnlyPage : public QWidget, private proptree::NotifyTarget {
  Q_OBJECT

public:
  static constexpr int property_tree_id = 101;

  explicit CSGReadOnlyPage(QWidget* parent = nullptr);
  ~CSGReadOnlyPage() override;

  void add_text(std::string text) { m_texts.push_back(std::move(text)); }
  // The sheet's OK: the next showing builds the tree afresh.
  void on_ok() { m_built = 0; }

  int build_count() const { return m_built; }
  const std::vector<RowItems>& rows() const { return m_rows; }
  const RowPairs& row_pairs() const { return m_pairs; }
  zov::controls::CPropertyTreeCtrl* property_tree() const { return m_tree; }

protected:
  void showEvent(QShowEvent* event) override;

private:
  long on_tree_notify(int, int, proptree::CPropertyTreeItem*) override { return 0; }
  void build();

  std::vector<std::string> m_texts;
  zov::controls::CPropertyTreeCtrl* m_tree = nullptr;
  std::vector<RowItems> m_rows;
  RowPairs m_pairs{};
  int m_built = 0;
};

} // namespace devicelib
