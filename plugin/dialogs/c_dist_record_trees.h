#pragma once
// The two trees of the disturbance recorder dialog. c_tree_records lists the relay's records
// and is a drag source: a dragged record carries its item text under a MIME type of the
// plug-in's own. A drop copies the record; with Shift held it is a move, and the item leaves
// the record tree (the relay keeps the record, so the next refresh shows it again). Its context
// menu offers delete. A click on a record (either button) puts the drop-highlight mark on it,
// where it stays until another record gets it; a drag carries it on the dragged record until
// the drag ends, and the folder tree carries it on the folder a drop would go to while the
// drag passes over it. Each record item carries the record
// picture and its whole text; a text wider than the tree scrolls sideways. c_tree_folders is the folder tree of
// the PC; a record dropped onto a folder is copied there from the relay's flash disk.

#include "common/controls/c_dir_tree.h"

#include <QTreeWidget>

namespace zov::gui {
class DropHighlight;
}

#include <functional>
#include <string>

namespace dist_record_drag {
inline constexpr const char* mime_type = "application/x-zov-disturbance-record";
} // namespace dist_record_drag

class c_tree_records : public QTreeWidget {
  Q_OBJECT

public:
  explicit c_tree_records(QWidget* parent = nullptr);

  /// Adds a record's item at the end, with the record picture.
  void add_record(const QString& item_text);
  /// The selected record's item text; empty without one.
  std::string selected_text() const;
  /// What a drag of item carries: its text under the record MIME type.
  static QMimeData* drag_data(const QTreeWidgetItem& item);
  /// The record with the drop-highlight mark, or null.
  QTreeWidgetItem* drop_highlighted() const;

signals:
  void delete_requested();

protected:
  QMimeData* mimeData(const QList<QTreeWidgetItem*>& items) const override;
  QStringList mimeTypes() const override;
  /// Copy or move; a drag that ends as a move takes the dragged item out of the tree.
  void startDrag(Qt::DropActions supported) override;
  void mousePressEvent(QMouseEvent* event) override;

private:
  void show_menu(const QPoint& at);

  QIcon m_record_picture;
  zov::gui::DropHighlight* m_drop_highlight; // owned by the tree
};

class c_tree_folders : public c_dir_tree {
  Q_OBJECT

public:
  /// copy: copies the record an item text names into a folder.
  using copy_record = std::function<void(const std::string& item_text, const std::string& folder)>;

  explicit c_tree_folders(copy_record copy, QWidget* parent = nullptr);

  /// What a drop at item does: the record's item text copied into item's folder. False when
  /// the data is no record or the item no folder.
  bool drop_record(const QMimeData& data, const QModelIndex& item);
  /// The folder with the drop-highlight mark: where a record dragged over the tree would go.
  QModelIndex drop_highlighted() const;

protected:
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dragMoveEvent(QDragMoveEvent* event) override;
  void dragLeaveEvent(QDragLeaveEvent* event) override;
  void dropEvent(QDropEvent* event) override;

private:
  copy_record m_copy;
  zov::gui::DropHighlight* m_drop_highlight; // owned by the tree
};
