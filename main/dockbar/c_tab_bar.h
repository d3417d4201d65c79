#pragma once
// c_tab_bar: a sizing bar whose client area holds a tab control with its tabs at the bottom;
// each tab shows one view made from its run-time class name. Clicks in its client area do
// nothing, so the user cannot drag it away from its dock or make it float. Assistive tools call
// the bar by the label of its active tab.

#include "main/dockbar/c_sizing_bar.h"

#include <string>
#include <vector>

class QFrame;
class QTabBar;

namespace zov::gui {
struct CreateContext;
class View;
} // namespace zov::gui

class c_tab_bar : public c_sizing_bar {
  Q_OBJECT

public:
  static constexpr std::size_t LabelCapacity = 32; // bytes, the terminating zero included

  c_tab_bar();
  ~c_tab_bar() override;

  /// Makes a view of view_class (context null: an empty one) as a new tab labelled label.
  /// The first view becomes the frame's active view; later ones stay hidden and disabled
  /// until their tab is chosen. false when the view cannot be made.
  bool add_view(const char* label, const std::string& view_class, zov::gui::CreateContext* context = nullptr);
  /// Shows the view of tab index; -1, the active tab or an index that does not exist do nothing.
  void show_tab(int index);

  int tab_count() const { return int(m_items.size()); }
  int active_tab() const { return m_active_tab; }
  zov::gui::View* current_view() const;
  zov::gui::View* tab_view(int index) const;
  /// The label the tab's record keeps (at most 31 bytes).
  std::string tab_label(int index) const;
  /// The tab control's panel (its whole rectangle) and its row of tabs.
  QFrame* tab_control() const { return m_tab_control; }
  QTabBar* tab_row() const { return m_tab_row; }

protected:
  void on_client_size(int cx, int cy) override;
  void on_client_double_click() override {}

private:
  struct TabItem {
    QPointer<zov::gui::View> view;
    std::string label;
  };

  void make_active_view(zov::gui::View* view);

  QFrame* m_tab_control;
  QTabBar* m_tab_row;
  int m_active_tab = 0;
  QPointer<zov::gui::View> m_current_view;
  std::vector<TabItem> m_items;
};
