#pragma once
// c_view_para_routing_tree: what the LED routing tree and the logic tree add to the parameter
// tree base: their pictures, items that remember their
// image index (the trees decide by it what an item shows and allows), and the edits that
// their context commands start after a short delay, once the menu has closed.

#include "plugin/views/c_view_para_tree.h"

#include <QIcon>

#include <functional>
#include <string>
#include <vector>

class c_view_para_routing_tree : public c_view_para_tree {
  Q_OBJECT

public:
  // The build starts after this delay, a command's edit after the next.
  static constexpr unsigned BuildDelay = 500;  // ms
  static constexpr unsigned CommandDelay = 100; // ms

  /// The image index an item of the tree was given; -1 for none.
  static int image_of(const QTreeWidgetItem* item);

protected:
  c_view_para_routing_tree(std::string_view key, para_tree_kind kind, unsigned build_timer,
                           const std::vector<int>& icon_ids);

  /// Whether the build has been started (the window has been open for BuildDelay).
  bool build_started() const { return m_build_started; }

  /// An item at the end under parent (the top level for null) with its text, image and data.
  QTreeWidgetItem* add_item(QTreeWidgetItem* parent, const std::string& text, int image, uint32_t data);
  /// A new text and image for item.
  void show(QTreeWidgetItem& item, const std::string& text, int image);
  /// The same, painted at once.
  void show_now(QTreeWidgetItem& item, const std::string& text, int image);

  /// Command id runs edit after CommandDelay on timer, enabled while allowed says so.
  void on_delayed_command(unsigned id, unsigned timer, std::function<void()> edit, std::function<bool()> allowed);

  virtual std::vector<c_sliced_build::slice> build_slices() = 0;
  void on_timer(unsigned id) override;

private:
  struct delayed_edit {
    unsigned timer;
    std::function<void()> edit;
  };

  unsigned m_build_timer;
  bool m_build_started = false;
  std::vector<delayed_edit> m_edits;
};
