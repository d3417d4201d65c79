/*
 * Lets a person move a client, or the default mapping, to another server by dragging a tree item
 * onto a row of a list. run() loads the icons, fills both widgets from the core and then shows the
 * dialog modally. A drag leaves the tree as a short text under MappingMimeType; the list decodes
 * it on enter, move and drop, and emits dropped with the item and the row, which the dialog hands
 * to drop(). The icon vectors belong to the dialog and have to be loaded before fill(), or the
 * items get no pictures.
 */
#include "dispatcher/ui/c_mapping_dlg.h"

#include "dispatcher/ui/dispatcher_images.h"
#include "dispatcher/ui/ui_texts.h"
#include "platform/core/ui_port.h"
#include "platform/gui/texts.h"
#include "platform/gui/tree_item_images.h"

#include <QDrag>
#include <QDragEnterEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMimeData>
#include <QPushButton>
#include <QVBoxLayout>

namespace dispatcher::ui {

namespace {

// Gives nullopt for an item that cannot be dragged and for null, so startDrag() can pass
// currentItem() unchecked.
std::optional<DragItem> drag_item_of(const QTreeWidgetItem* item) {
  if (!item)
    return std::nullopt;
  const QVariant drag = item->data(0, DragRole);
  return drag.isValid() ? std::optional(drag.value<DragItem>()) : std::nullopt;
}

// The dragged item when the data is ours and was made in this process.
std::optional<DragItem> our_drag(const QDropEvent* event) {
  // Qt gives a null source for a drag that began in another application, so this turns it away
  // before its data is read.
  if (!event->source() || !event->mimeData()->hasFormat(QLatin1String(MappingMimeType)))
    return std::nullopt;
  return decode_drag(event->mimeData()->data(QLatin1String(MappingMimeType)));
}

} // namespace

// The tree

CMappingTreeCtrl::CMappingTreeCtrl(QWidget* parent) : QTreeWidget(parent) {
  setHeaderHidden(true);
  setColumnCount(1);
  setHeaderLabel(zov::gui::text(text::ClientsItem)); // hidden, but read by assistive tools
  setIconSize(QSize(16, 16));
  setDragEnabled(true);
  setDragDropMode(QAbstractItemView::DragOnly);
  setSelectionMode(QAbstractItemView::SingleSelection);
}

// Builds the item and, by recursion, its whole subtree. The result has no owner until the caller
// adds it to a parent item or to the tree.
QTreeWidgetItem* CMappingTreeCtrl::make_item(const TreeItem& item) {
  auto* made = new QTreeWidgetItem(QStringList(item.text));
  made->setData(0, ImageRole, item.image);
  if (item.drag)
    made->setData(0, DragRole, QVariant::fromValue(*item.drag));
  // Qt makes a new tree item draggable by default, so the flags are replaced as a whole and
  // dragging is given back only where there is a drag item.
  Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
  if (item.drag)
    flags |= Qt::ItemIsDragEnabled;
  made->setFlags(flags);
  for (const TreeItem& child : item.children)
    made->addChild(make_item(child));
  set_images(made, item.image, item.selected_image);
  return made;
}

void CMappingTreeCtrl::fill(const std::vector<TreeItem>& roots) {
  clear();
  for (const TreeItem& root : roots) {
    QTreeWidgetItem* item = make_item(root);
    addTopLevelItem(item);
    // Expanding works only once the item is in a tree, so this has to follow addTopLevelItem().
    item->setExpanded(root.expanded);
  }
}

void CMappingTreeCtrl::set_images(QTreeWidgetItem* item, int image, int selected_image) {
  item->setData(0, ImageRole, image);
  const QIcon icon = image_icon(image);
  if (!icon.isNull())
    zov::gui::set_item_images(*item, {icon, image_icon(selected_image)});
}

// The icon of an index of the image list; null outside it.
QIcon CMappingTreeCtrl::image_icon(int image) const {
  return m_images && image >= 0 && size_t(image) < m_images->size() ? (*m_images)[size_t(image)] : QIcon();
}

// An item without drag data yields nullopt, which never equals the wanted item, so mapping details
// are passed over. The cast is there because Qt's iterator takes a non-const tree.
QTreeWidgetItem* CMappingTreeCtrl::find(const DragItem& wanted) const {
  for (QTreeWidgetItemIterator it(const_cast<CMappingTreeCtrl*>(this)); *it; ++it)
    if (drag_item_of(*it) == wanted)
      return *it;
  return nullptr;
}

void CMappingTreeCtrl::startDrag(Qt::DropActions) {
  QTreeWidgetItem* item = currentItem();
  const std::optional<DragItem> dragged = drag_item_of(item);
  if (!dragged)
    return;
  auto* data = new QMimeData;
  data->setData(QLatin1String(MappingMimeType), encode_drag(*dragged));
  auto* drag = new QDrag(this);
  drag->setMimeData(data);
  drag->setPixmap(item->icon(0).pixmap(16, 16));
  // exec() runs an event loop until the button is released, and fill() may delete the tree's items
  // meanwhile, so item must not be used after it. The result is ignored because the drop itself
  // makes the move.
  drag->exec(Qt::CopyAction | Qt::MoveAction | Qt::LinkAction, Qt::CopyAction);
}

// The server list

CMappingDropList::CMappingDropList(QWidget* parent) : QListWidget(parent) {
  setViewMode(QListView::IconMode);
  setIconSize(QSize(32, 32));
  setGridSize(QSize(110, 64));
  setMovement(QListView::Static);
  setResizeMode(QListView::Adjust);
  setWordWrap(true);
  setDragDropMode(QAbstractItemView::DropOnly);
  viewport()->setAcceptDrops(true); // a static list view refuses drops otherwise
  setSelectionMode(QAbstractItemView::SingleSelection);
}

// The highlight is the list's single selection. Row -1 clears it, since item(-1) is null; the
// early return spares work while the pointer stays on one row.
void CMappingDropList::set_highlight(int row) {
  if (m_highlight == row)
    return;
  if (QListWidgetItem* old = item(m_highlight))
    old->setSelected(false);
  m_highlight = row;
  if (QListWidgetItem* now = item(row))
    now->setSelected(true);
}

void CMappingDropList::dragEnterEvent(QDragEnterEvent* event) {
  if (our_drag(event))
    event->acceptProposedAction();
  else
    event->ignore();
}

void CMappingDropList::dragMoveEvent(QDragMoveEvent* event) {
  QListWidgetItem* over = itemAt(event->position().toPoint());
  if (over && our_drag(event)) {
    set_highlight(row(over));
    event->setDropAction(Qt::CopyAction);
    event->accept();
  } else {
    set_highlight(-1);
    event->ignore();
  }
}

void CMappingDropList::dragLeaveEvent(QDragLeaveEvent* event) {
  set_highlight(-1);
  event->accept();
}

void CMappingDropList::dropEvent(QDropEvent* event) {
  QListWidgetItem* over = itemAt(event->position().toPoint());
  const std::optional<DragItem> dragged = our_drag(event);
  // Cleared before the checks, so a refused drop leaves no row marked either.
  set_highlight(-1);
  if (!over || !dragged) {
    event->ignore();
    return;
  }
  event->setDropAction(Qt::CopyAction);
  event->accept();
  emit dropped(*dragged, row(over));
}

// The dialog

CMappingDlg::CMappingDlg(CCommDispatcher& core, ServerRowOf row_of, QWidget* parent)
    : Dialog(DialogId, parent), m_core(core), m_rowOf(std::move(row_of)), m_tree(new CMappingTreeCtrl),
      m_list(new CMappingDropList) {
  auto* hint = new QLabel(zov::gui::text(text::DragHint));
  auto* clients = new QGroupBox(zov::gui::text(text::ClientsItem));
  auto* servers = new QGroupBox(zov::gui::text(text::ServerGroup));
  auto* done = new QPushButton(zov::gui::text(text::DoneButton));
  done->setIcon(resource_icon(DoneBitmap));
  // Otherwise Qt may let Enter press this button while another control has the focus.
  done->setAutoDefault(false);
  add_control(IdcTree, m_tree);
  add_control(IdcList, m_list);
  add_control(IdcDone, done);
  m_tree->setAccessibleName(zov::gui::text(text::TreeName));
  m_list->setAccessibleName(zov::gui::text(text::ListName));
  done->setAccessibleName(done->text().remove(QLatin1Char('&')));
  // Ends the dialog directly, because on_ok() is overridden to do nothing.
  connect(done, &QPushButton::clicked, this, [this] { end_dialog(zov::IdOk); });
  connect(m_list, &CMappingDropList::dropped, this, [this](const DragItem& item, int row) { drop(item, row); });

  (new QVBoxLayout(clients))->addWidget(m_tree);
  (new QVBoxLayout(servers))->addWidget(m_list);
  auto* boxes = new QHBoxLayout;
  boxes->addWidget(clients, 1);
  boxes->addWidget(servers, 1);
  auto* bottom = new QHBoxLayout;
  bottom->addWidget(hint, 1);
  bottom->addWidget(done);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(boxes, 1);
  layout->addLayout(bottom);
  resize(640, 440);
}

void CMappingDlg::on_init_dialog() {
  setWindowTitle(zov::gui::text(text::MappingCaption));
  setWindowIcon(resource_icon(ProgramIcon));
  m_tree->setFocus(); // the template's first control
}

// A filled m_small marks the images as loaded. Both lists are read into locals first, so a failure
// leaves the members empty and the next run() tries again. The tree keeps a pointer to m_small,
// not a copy.
bool CMappingDlg::load_images() {
  if (!m_small.empty())
    return true;
  std::vector<QIcon> large;
  std::vector<QIcon> small;
  if (!load_image_list(LargeImageIcons, large) || !load_image_list(SmallImageIcons, small))
    return false;
  m_large = std::move(large);
  m_small = std::move(small);
  m_tree->set_images(&m_small);
  return true;
}

int CMappingDlg::run() {
  if (!load_images()) {
    zov::message_box(zov::gui::text(text::InternalError).toStdString());
    return zov::IdCancel;
  }
  fill();
  return do_modal();
}

// The row number reported by a drop is used as the server index, so the rows must stand in server
// order.
void CMappingDlg::fill() {
  m_list->clear();
  for (const ServerRow& row : server_rows(m_core, m_rowOf)) {
    auto* item = new QListWidgetItem(zov::gui::text(row.text_id), m_list);
    if (row.image >= 0 && size_t(row.image) < m_large.size())
      item->setIcon(m_large[size_t(row.image)]);
    item->setData(ImageRole, row.image);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDropEnabled);
  }
  m_tree->fill(mapping_tree(m_core.DefaultServer(), m_core.Clients()));
}

bool CMappingDlg::drop(const DragItem& item, int row) {
  if (!drop_on_row(m_core, item, row))
    return false;
  // The item is looked up after the core has changed, since that change may have rebuilt the tree;
  // null means the item is gone. Row 3, for example, gives image 5 + 3 = 8.
  if (QTreeWidgetItem* moved = m_tree->find(item))
    m_tree->set_image(moved, server_image(row));
  return true;
}

} // namespace dispatcher::ui
