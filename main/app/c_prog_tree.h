#pragma once
// c_prog_tree: the program tree in the docking bar. The device plug-in fills its tree control
// (each item's data, an item code, under ItemDataRole); a double-click opens the chosen item
// through the application (Return too, as on every item view) and opens or closes a folder. It
// also prints all sheets through the plug-in.

#include "interfaces/c_dll_interface.h"
#include "platform/gui/printing.h"
#include "platform/gui/view.h"

#include <QIcon>

#include <cstdint>
#include <vector>

class QTreeWidget;
class QTreeWidgetItem;

class c_prog_tree : public zov::gui::View, private zov::gui::Printable {
  Q_OBJECT

public:
  // The item code of a tree item is kept as an int under this role.
  static constexpr int ItemDataRole = c_tree_item_code_role;
  static_assert(ItemDataRole == Qt::UserRole);

  c_prog_tree();
  ~c_prog_tree() override;

  // The tree of the main frame, or null before its first initial update.
  static c_prog_tree* instance();

  QTreeWidget* tree_ctrl() const { return m_tree; }
  // The parent of the top-level items.
  QTreeWidgetItem* root() const;
  // The item code of item (0 for none).
  static int item_data(const QTreeWidgetItem* item);
  // The images of the main program's item image list (bitmap 9); an item without a picture of
  // its own shows the first.
  const std::vector<QIcon>& images() const { return m_images; }

  // Deletes every item, shows the tree's lines and buttons and goes back to the left edge.
  void clear();
  // Command 33049: with a version-2 plug-in that announces pages, the print dialog and the
  // pages of all parameter sheets.
  void print_all_sheets();
  bool is_printing_all() const { return m_print_all; }

  void on_initial_update() override;

private:
  void on_double_click(QTreeWidgetItem* item);
  void open_item(QTreeWidgetItem* item);
  bool prepare_printing(zov::gui::PrintInfo& info) override;
  void print_page(zov::gui::Canvas& canvas, zov::gui::PrintInfo& info) override;

  QTreeWidget* m_tree;
  std::vector<QIcon> m_images;
  bool m_print_all = false;
  uint16_t m_page_count = 0;
};
