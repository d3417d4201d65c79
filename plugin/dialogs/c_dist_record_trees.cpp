/*
 * Moves the name of a disturbance record from one tree to the other by drag and drop.
 * c_tree_records packs the item text as UTF-8 under the record MIME type; c_tree_folders takes
 * only that type, turns the item under the pointer into a path and hands text and folder to the
 * callback it was built with. The drop action the folder tree sets comes back to the record tree
 * as the result of QDrag::exec and decides there whether the item is deleted. Each tree has its
 * own highlight, kept apart from the selection.
 */
#include "plugin/dialogs/c_dist_record_trees.h"

#include "platform/gui/drop_highlight.h"
#include "platform/gui/texts.h"
#include "plugin/core/plugin_ids.h"
#include "plugin/dialogs/dialog_texts.h"

#include <QDrag>
#include <QDragEnterEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QHeaderView>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>

namespace {

bool carries_record(const QMimeData* data) { return data && data->hasFormat(dist_record_drag::mime_type); }

// Shift held offers a move, anything else a copy.
Qt::DropAction record_drop_action(Qt::KeyboardModifiers modifiers) {
  // The folder tree asks this anew on enter, move and drop, so pressing or releasing Shift in
  // mid-drag still changes the outcome.
  return modifiers.testFlag(Qt::ShiftModifier) ? Qt::MoveAction : Qt::CopyAction;
}

} // namespace

c_tree_records::c_tree_records(QWidget* parent)
    : QTreeWidget(parent), m_record_picture(QStringLiteral(":/plugin_artwork/dialogs/disturbance_record.svg")),
      m_drop_highlight(new zov::gui::DropHighlight(*this)) {
  setHeaderHidden(true);
  // The one column is as wide as its longest text, so the tree scrolls instead of cutting it.
  header()->setStretchLastSection(false);
  header()->setSectionResizeMode(QHeaderView::ResizeToContents);
  setTextElideMode(Qt::ElideNone);
  setRootIsDecorated(false);
  setSelectionMode(QAbstractItemView::SingleSelection);
  setDragEnabled(true);
  setDragDropMode(QAbstractItemView::DragOnly);
  setDefaultDropAction(Qt::CopyAction);
  // With this policy Qt emits customContextMenuRequested instead of calling contextMenuEvent;
  // show_menu depends on that signal.
  setContextMenuPolicy(Qt::CustomContextMenu);
  connect(this, &QWidget::customContextMenuRequested, this, &c_tree_records::show_menu);
}

void c_tree_records::add_record(const QString& item_text) {
  auto* item = new QTreeWidgetItem(QStringList{item_text});
  item->setIcon(0, m_record_picture);
  addTopLevelItem(item);
}

std::string c_tree_records::selected_text() const {
  const QList<QTreeWidgetItem*> selected = selectedItems();
  return selected.isEmpty() ? std::string() : selected.front()->text(0).toStdString();
}

QTreeWidgetItem* c_tree_records::drop_highlighted() const { return itemFromIndex(m_drop_highlight->marked()); }

// Only a press on a record's picture or text marks it; the press beside it marks nothing.
void c_tree_records::mousePressEvent(QMouseEvent* event) {
  const QPoint point = event->position().toPoint();
  if (QTreeWidgetItem* item = itemAt(point); item && visualItemRect(item).contains(point))
    m_drop_highlight->mark(indexFromItem(item));
  // The base class must still see the press: it selects the item and notes where a drag may begin.
  QTreeWidget::mousePressEvent(event);
}

QStringList c_tree_records::mimeTypes() const { return {dist_record_drag::mime_type}; }

// Replaces Qt's own startDrag, which would remove the selected rows itself after a move. The
// supported actions passed in are not used; exec below offers copy and move, with copy preferred.
void c_tree_records::startDrag(Qt::DropActions) {
  QTreeWidgetItem* item = currentItem();
  if (!item)
    return;
  // exec runs an event loop, during which the tree may lose the item. The persistent index then
  // turns invalid, where a kept item pointer would dangle.
  const QPersistentModelIndex dragged = indexFromItem(item);
  m_drop_highlight->mark(dragged);
  // Qt deletes the drag object after the drag, and the drag owns its MIME data, so neither is
  // deleted here.
  auto* drag = new QDrag(this);
  drag->setMimeData(drag_data(*item));
  drag->setPixmap(m_record_picture.pixmap(16, 16));
  const Qt::DropAction ended = drag->exec(Qt::CopyAction | Qt::MoveAction, Qt::CopyAction);
  m_drop_highlight->clear();
  // A copy ends as CopyAction and a cancelled drag as IgnoreAction; both leave the item. Deleting
  // a QTreeWidgetItem also takes it out of its tree.
  if (ended == Qt::MoveAction && dragged.isValid())
    delete itemFromIndex(dragged);
}

QMimeData* c_tree_records::drag_data(const QTreeWidgetItem& item) {
  auto* data = new QMimeData;
  data->setData(dist_record_drag::mime_type, item.text(0).toUtf8());
  return data;
}

QMimeData* c_tree_records::mimeData(const QList<QTreeWidgetItem*>& items) const {
  return items.isEmpty() ? nullptr : drag_data(*items.front());
}

// Only a click on an item offers the menu; the item becomes the selected one first.
void c_tree_records::show_menu(const QPoint& at) {
  QTreeWidgetItem* item = itemAt(at);
  if (!item)
    return;
  // delete_requested has no argument, so a receiver can learn the record only from the selection;
  // it must be set before the menu opens.
  setCurrentItem(item);
  m_drop_highlight->mark(indexFromItem(item));
  QMenu menu(this);
  menu.setAccessibleName(item->text(0));
  menu.addAction(zov::gui::text(plugin_ids::text::DeleteMenuItem), this, &c_tree_records::delete_requested);
  // The point arrives in viewport coordinates, as for any scroll area, hence the mapping through
  // viewport().
  menu.exec(viewport()->mapToGlobal(at));
}

c_tree_folders::c_tree_folders(copy_record copy, QWidget* parent)
    : c_dir_tree(parent), m_copy(std::move(copy)), m_drop_highlight(new zov::gui::DropHighlight(*this)) {
  set_file_filter(FileFilter::AllFiles);
  setAcceptDrops(true);
  viewport()->setAcceptDrops(true);
  setDropIndicatorShown(false); // the drop-highlight mark shows where a drop goes
  setDragDropMode(QAbstractItemView::DropOnly);
}

// A path counts as a folder when it ends in a slash: "C:/data/" passes, "C:/data/a.txt" is
// refused. True means that the callback was called; it returns nothing, so its success is not
// known here.
bool c_tree_folders::drop_record(const QMimeData& data, const QModelIndex& item) {
  if (!carries_record(&data))
    return false;
  const QString folder = get_path(item);
  if (folder.isEmpty() || !folder.endsWith('/'))
    return false;
  m_copy(QString::fromUtf8(data.data(dist_record_drag::mime_type)).toStdString(), folder.toStdString());
  return true;
}

QModelIndex c_tree_folders::drop_highlighted() const { return m_drop_highlight->marked(); }

// Checks the data alone, not the position. Qt sends move events only after the enter event was
// accepted, and dragMoveEvent then judges the item.
void c_tree_folders::dragEnterEvent(QDragEnterEvent* event) {
  if (!carries_record(event->mimeData()))
    return event->ignore();
  event->setDropAction(record_drop_action(event->modifiers()));
  event->accept();
}

void c_tree_folders::dragMoveEvent(QDragMoveEvent* event) {
  // The base class comes first because it may accept or ignore the event by its own rules; the
  // lines below then have the last word.
  c_dir_tree::dragMoveEvent(event); // scrolls near the edges
  const QModelIndex item = indexAt(event->position().toPoint());
  if (!carries_record(event->mimeData()) || !get_path(item).endsWith('/')) {
    m_drop_highlight->clear();
    return event->ignore();
  }
  m_drop_highlight->mark(item); // the selection stays where the user put it
  event->setDropAction(record_drop_action(event->modifiers()));
  event->accept();
}

void c_tree_folders::dragLeaveEvent(QDragLeaveEvent* event) {
  m_drop_highlight->clear();
  c_dir_tree::dragLeaveEvent(event);
}

void c_tree_folders::dropEvent(QDropEvent* event) {
  // A drop is not followed by a leave event, so the mark has to be cleared here, for refused drops
  // too.
  m_drop_highlight->clear();
  const QModelIndex item = indexAt(event->position().toPoint());
  if (!drop_record(*event->mimeData(), item))
    return event->ignore();
  // Set only once the record was handed over. With Shift this is MoveAction, which makes the
  // record tree delete its item after exec returns.
  event->setDropAction(record_drop_action(event->modifiers()));
  event->accept();
}
