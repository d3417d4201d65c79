/*
 * Turns the model's nodes into tree items, and the user's gestures on them into callbacks and
 * model changes. add_node stores a node's record pointer in its item, and record_of reads it back
 * for the menu, the drag, the colours and the removal. Items do not own these records, so the
 * items must go, through forget_items or a rebuild, before the records do. A menu command works on
 * the copy in m_menu_record instead.
 */
#include "viewer/app/channel_tree.h"

#include "platform/gui/command_manager.h"
#include "platform/gui/qt_convert.h"
#include "platform/gui/texts.h"
#include "viewer/app/kelvara_pictures.h"
#include "viewer/app/main_window.h"
#include "viewer/core/viewer_ids.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QDrag>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QTreeWidgetItemIterator>

#include <algorithm>

namespace viewer {
namespace {


// Every command an item menu may offer.
constexpr unsigned item_commands[] = {ids::CmdInfo, ids::CmdColour, ids::CmdDisplayFactor, ids::CmdCopyRow, ids::CmdRemove};

using zov::gui::to_qcolor;

} // namespace

// Every item of a kind shares one icon, drawn when the tree first shows it.
const QIcon& ChannelTree::icon_of(int image) {
  // The clamp keeps the index inside the array: -1 uses the first slot, and a number past the end
  // uses the last.
  QIcon& icon = m_icons[std::clamp(image, 0, static_cast<int>(m_icons.size()) - 1)];
  if (icon.isNull())
    icon = pictures::tree_image(image);
  return icon;
}

// Every item of a kind shares its pictures too.
const zov::gui::TreeItemImages& ChannelTree::images_of(const tree_node& node) {
  // added is true the first time a pair is seen, so its icons are fetched once. A std::map does
  // not move its elements, so the returned reference stays valid as more pairs come in.
  const auto [found, added] = m_item_images.try_emplace({node.image, node.selected_image});
  if (added)
    found->second = {icon_of(node.image), icon_of(node.selected_image)};
  return found->second;
}

ChannelTree::ChannelTree(CRecorder& recorder, QWidget* parent)
    : QTreeWidget(parent), m_recorder(recorder), m_model(recorder) {
  setObjectName(QStringLiteral("channel_tree"));
  setAccessibleName(zov::gui::text(ids::PaneChannels));
  setHeaderHidden(true);
  viewport()->setCursor(pictures::pointer(pictures::PointerArrow));
  bind_widget(this);
  if (auto* commands = zov::gui::CommandManager::instance())
    commands->add_context(context());
  rebuild();
}

ChannelTree::~ChannelTree() {
  // The handlers capture this, so they must leave the command manager before the tree is gone.
  if (auto* commands = zov::gui::CommandManager::instance()) {
    commands->remove_handlers(context());
    commands->remove_context(context());
  }
}

// Adds the item and then its children by recursion; a null parent puts it at the top level. A node
// without a record gets no record_role data, which is how record_of tells it apart.
QTreeWidgetItem* ChannelTree::add_node(QTreeWidgetItem* parent, const tree_node& node) {
  auto* item = parent ? new QTreeWidgetItem(parent, {QString::fromStdString(node.text)})
                      : new QTreeWidgetItem(this, {QString::fromStdString(node.text)});
  zov::gui::set_item_images(*item, images_of(node));
  if (node.record) {
    item->setForeground(0, to_qcolor(node.colour));
    item->setData(0, record_role, QVariant::fromValue(static_cast<void*>(node.record)));
  }
  for (const tree_node& child : node.children)
    add_node(item, child);
  return item;
}

void ChannelTree::rebuild() {
  clear();
  // clear() has deleted the display item with the rest; a stale pointer here would make
  // rebuild_display delete it again.
  m_display = nullptr;
  m_model.BuildChannelTree();
  for (const tree_node& folder : m_model.Channels())
    add_node(nullptr, folder)->setExpanded(true);
  rebuild_display();
}

void ChannelTree::repaint_colours() {
  for (QTreeWidgetItemIterator it(this); *it; ++it)
    if (const CChannelItem* record = record_of(*it))
      (*it)->setForeground(0, to_qcolor(channel_tree_model::ItemColour(*record)));
}

void ChannelTree::forget_items() {
  clear_item_commands();
  clear();
  m_display = nullptr;
  m_pressed = nullptr;
}

void ChannelTree::rebuild_display() {
  // Open is the default when there was no display folder before; an existing one hands its state
  // over before it is deleted. The folders below it are opened again whatever their state was.
  bool expanded = true;
  if (m_display) {
    expanded = m_display->isExpanded();
    delete m_display;
    m_display = nullptr;
  }
  m_model.BuildDisplayTree();
  if (const tree_node* display = m_model.Display()) {
    m_display = add_node(nullptr, *display);
    m_display->setExpanded(expanded);
    for (int i = 0; i < m_display->childCount(); ++i)
      m_display->child(i)->setExpanded(true);
  }
}

const CChannelItem* ChannelTree::record_of(const QTreeWidgetItem* item) const {
  // An item without this data gives an invalid QVariant, which converts to a null pointer, so no
  // item and no record look the same to callers.
  return item ? static_cast<const CChannelItem*>(item->data(0, record_role).value<void*>()) : nullptr;
}

QTreeWidgetItem* ChannelTree::find_item(unsigned folder_text_id, const QString& name) const {
  for (int f = 0; f < topLevelItemCount(); ++f) {
    QTreeWidgetItem* folder = topLevelItem(f);
    if (folder->text(0) != zov::gui::text(folder_text_id))
      continue;
    // The search covers the whole tree, so the walk up the parents picks a match that lies under
    // this folder. Starting at the parent keeps the folder from matching its own name.
    const auto found = findItems(name, Qt::MatchExactly | Qt::MatchRecursive);
    for (QTreeWidgetItem* item : found)
      for (QTreeWidgetItem* up = item->parent(); up; up = up->parent())
        if (up == folder)
          return item;
  }
  return nullptr;
}

QMenu* ChannelTree::item_menu(QTreeWidgetItem* item) {
  const CChannelItem* record = record_of(item);
  const std::vector<item_menu_entry> entries = channel_tree_model::BuildItemMenu(record);
  if (entries.empty())
    return nullptr;
  zov::gui::CommandManager& commands = *zov::gui::CommandManager::instance();
  clear_item_commands();
  // Set after clear_item_commands, which resets this field. From here on item and record must not
  // be null, so BuildItemMenu has to return no entries for a null record.
  m_menu_record = *record;
  auto* menu = new QMenu(this);
  menu->setAccessibleName(item->text(0));
  for (const item_menu_entry& entry : entries) {
    if (!entry.command) {
      menu->addSeparator();
      continue;
    }
    commands.load_texts(entry.command);
    commands.set_text(entry.command, zov::gui::text(entry.text_id).toStdString());
    QAction* action = commands.action(entry.command);
    action->setObjectName(QString::number(entry.command));
    menu->addAction(action);
    on_command(entry.command, [this, command = entry.command] {
      // A menu runs one command; the next one needs the menu opened again.
      const std::optional<CChannelItem> record = std::exchange(m_menu_record, std::nullopt);
      clear_item_commands();
      if (on_item_command && record)
        on_item_command(command, *record);
    });
  }
  name_separators(*menu);
  commands.update_all();
  return menu;
}

// Drops the stored record too, so item_menu sets it after this call and the command handler takes
// it out before.
void ChannelTree::clear_item_commands() {
  m_menu_record.reset();
  if (auto* commands = zov::gui::CommandManager::instance())
    for (const unsigned id : item_commands)
      commands->remove_handler(id, context());
}

bool ChannelTree::remove_item(const QTreeWidgetItem* item) {
  const CChannelItem* record = record_of(item);
  if (!record)
    return false;
  const bool changed = m_model.RemoveItem(*record);
  // Queued because a direct rebuild would delete item while the caller may still be using it. Qt
  // drops the call if the tree is destroyed first.
  if (changed)
    QMetaObject::invokeMethod(this, &ChannelTree::rebuild_display, Qt::QueuedConnection);
  emit rows_changed();
  return changed;
}

void ChannelTree::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Delete) {
    remove_item(currentItem());
    return;
  }
  QTreeWidget::keyPressEvent(event);
}

void ChannelTree::contextMenuEvent(QContextMenuEvent* event) {
  QTreeWidgetItem* item = itemAt(event->pos());
  if (QMenu* menu = item_menu(item)) {
    // popup() returns at once, so the menu deletes itself on closing; otherwise closed menus would
    // pile up as children of the tree.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
  }
}

void ChannelTree::mousePressEvent(QMouseEvent* event) {
  m_pressed = event->button() == Qt::LeftButton ? itemAt(event->position().toPoint()) : nullptr;
  m_press_point = event->position().toPoint();
  QTreeWidget::mousePressEvent(event);
}

void ChannelTree::mouseMoveEvent(QMouseEvent* event) {
  // The distance is the sum of both axes: with a start distance of 10, a move of 6 across and 4
  // down starts the drag. Clearing m_pressed then keeps one press from starting a second drag.
  if (m_pressed && (event->buttons() & Qt::LeftButton) &&
      (event->position().toPoint() - m_press_point).manhattanLength() >= QApplication::startDragDistance()) {
    QTreeWidgetItem* item = std::exchange(m_pressed, nullptr);
    StartDrag(item);
    return;
  }
  QTreeWidget::mouseMoveEvent(event);
}

void ChannelTree::StartDrag(QTreeWidgetItem* item) {
  CChannel* channel = channel_tree_model::DraggedChannel(record_of(item));
  if (!channel)
    return;
  auto* drag = new QDrag(this);
  auto* data = new QMimeData;
  // The chart view tests this format but does not read the text; the channel itself is handed over
  // through on_drag.
  data->setData(QString::fromLatin1(drag_format), item->text(0).toUtf8());
  drag->setMimeData(data);
  drag->setPixmap(item->icon(0).pixmap(16, 16));
  drag->setDragCursor(pictures::drag_pointer_picture(pictures::PointerNewRow), new_row_drop);
  drag->setDragCursor(pictures::drag_pointer_picture(pictures::PointerJoinGroup), join_group_drop);
  drag->setDragCursor(pictures::drag_pointer_picture(pictures::PointerRefused), Qt::IgnoreAction);
  if (on_drag)
    on_drag(channel);
  // exec() returns once the drag is over, dropped or not, so the null call below ends what
  // on_drag(channel) began in both cases.
  drag->exec(new_row_drop | join_group_drop, new_row_drop);
  if (on_drag)
    on_drag(nullptr);
}

} // namespace viewer
