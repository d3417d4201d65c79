#pragma once
// CMappingDlg, "Info & mapping" (132): the tree of the default mapping and the registered
// clients with their mappings (CMappingTreeCtrl, the drag source) and the list of the ten server
// connections (CMappingDropList, the drop target). Dragging a client or "Default mapping" onto a
// server moves it there (drop_on_row); the moved item takes the server's image at once, the
// tree is rebuilt only by fill(), which the main dialog calls after each change of the core.

#include "dispatcher/ui/mapping_model.h"
#include "platform/gui/dialog.h"

#include <QListWidget>
#include <QTreeWidget>

#include <vector>

namespace dispatcher::ui {

// The roles under which the tree keeps an item's image index and its drag item.
inline constexpr int ImageRole = Qt::UserRole + 1;
inline constexpr int DragRole = Qt::UserRole + 2;

class CMappingTreeCtrl : public QTreeWidget {
  Q_OBJECT
public:
  explicit CMappingTreeCtrl(QWidget* parent = nullptr);
  void set_images(const std::vector<QIcon>* images) { m_images = images; }
  void fill(const std::vector<TreeItem>& roots);
  // The item a drag of this kind started from, or null.
  QTreeWidgetItem* find(const DragItem& item) const;
  // The item's image, shown selected or not (a moved client takes its new server's image).
  void set_image(QTreeWidgetItem* item, int image) { set_images(item, image, image); }

protected:
  void startDrag(Qt::DropActions supported) override;

private:
  QTreeWidgetItem* make_item(const TreeItem& item);
  void set_images(QTreeWidgetItem* item, int image, int selected_image);
  QIcon image_icon(int image) const;
  const std::vector<QIcon>* m_images = nullptr;
};

class CMappingDropList : public QListWidget {
  Q_OBJECT
public:
  explicit CMappingDropList(QWidget* parent = nullptr);
  int drop_highlight() const { return m_highlight; }

signals:
  void dropped(const dispatcher::ui::DragItem& item, int row);

protected:
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dragMoveEvent(QDragMoveEvent* event) override;
  void dragLeaveEvent(QDragLeaveEvent* event) override;
  void dropEvent(QDropEvent* event) override;

private:
  void set_highlight(int row);
  int m_highlight = -1;
};

class CMappingDlg : public zov::gui::Dialog {
  Q_OBJECT
public:
  static constexpr int DialogId = 132;
  static constexpr int IdcTree = 1003;
  static constexpr int IdcList = 1004;
  static constexpr int IdcDone = 1005;

  CMappingDlg(CCommDispatcher& core, ServerRowOf row_of, QWidget* parent = nullptr);

  // Opens the dialog modally: the image lists first (once they loaded, never again), then the
  // fill. A picture that cannot be loaded shows "Internal error!" and ends with IdCancel.
  int run();
  // Rebuilds the list and the tree from the core.
  void fill();
  // What a drop of item on row does (the list's drop ends here): moves it in the core and gives
  // its tree item the new server's image.
  bool drop(const DragItem& item, int row);

  CMappingTreeCtrl* tree() const { return m_tree; }
  CMappingDropList* list() const { return m_list; }

protected:
  void on_init_dialog() override;
  void on_ok() override {}

private:
  bool load_images();

  CCommDispatcher& m_core;
  ServerRowOf m_rowOf;
  CMappingTreeCtrl* m_tree;
  CMappingDropList* m_list;
  std::vector<QIcon> m_small;
  std::vector<QIcon> m_large;
};

} // namespace dispatcher::ui

Q_DECLARE_METATYPE(dispatcher::ui::DragItem)
