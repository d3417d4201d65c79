#pragma once
// The tree pane: the folders and items of channel_tree_model, each channel in its colour.
// A channel item is dragged into the chart (the chart view takes the drop); its context menu
// offers the item commands, which are commands of the tree's own context in the platform's
// command manager, acting on the item whose menu opened last, and which the program carries
// out; Delete removes a "Display" item
// from the display. After a change of the rows the "Display" folder is rebuilt and keeps its
// expansion; the rebuild runs from the event loop, never inside the key or menu handler that
// still works on the item being removed.

#include "platform/gui/command_target.h"
#include "platform/gui/tree_item_images.h"
#include "viewer/core/channel_tree_model.h"

#include <QTreeWidget>

#include <QIcon>

#include <array>
#include <functional>
#include <map>
#include <optional>
#include <utility>

class QMenu;

namespace viewer {

class ChannelTree final : public QTreeWidget, public zov::gui::CommandTarget {
  Q_OBJECT

public:
  static constexpr int record_role = Qt::UserRole;
  static constexpr char drag_format[] = "application/x-kelvara-channel";
  // The drop action by which the chart takes a dragged channel where it would become a new
  // row, and where it would join the group under the mouse; the drag shows the pointer of
  // each, and where nothing takes it the refused one.
  static constexpr Qt::DropAction new_row_drop = Qt::CopyAction;
  static constexpr Qt::DropAction join_group_drop = Qt::LinkAction;

  explicit ChannelTree(CRecorder& recorder, QWidget* parent = nullptr);
  ~ChannelTree() override;

  channel_tree_model& model() { return m_model; }
  /// Every folder anew (after a load).
  void rebuild();
  /// The "Display" folder anew (after the rows changed).
  void rebuild_display();
  /// Every item in its channel's colour again (after a colour changed); the items, their
  /// folders' expansion and the selection stay.
  void repaint_colours();
  /// No items and no item whose menu is open: the channels they name are about to go.
  void forget_items();
  const CChannelItem* record_of(const QTreeWidgetItem* item) const;
  /// The first item showing text under folder text_id (tests and the program's checks).
  QTreeWidgetItem* find_item(unsigned folder_text_id, const QString& text) const;
  /// The context menu of item; null when it has none. Its entries are the visible actions of
  /// the item commands, which from now on act on item's record (through on_item_command);
  /// the commands its menu does not offer are disabled. After one of them ran, all are
  /// disabled until a menu opens again.
  QMenu* item_menu(QTreeWidgetItem* item);
  /// Removes what a "Display" item shows; false when nothing changed.
  bool remove_item(const QTreeWidgetItem* item);

  /// An item command of the context menu (command id, the item's record).
  std::function<void(unsigned, const CChannelItem&)> on_item_command;
  /// A drag of channel into the chart begins (channel) and ends (null).
  std::function<void(CChannel*)> on_drag;

signals:
  void rows_changed();

protected:
  void keyPressEvent(QKeyEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;

private:
  QTreeWidgetItem* add_node(QTreeWidgetItem* parent, const tree_node& node);
  const QIcon& icon_of(int image);
  const zov::gui::TreeItemImages& images_of(const tree_node& node);
  void StartDrag(QTreeWidgetItem* item);
  void clear_item_commands();

  CRecorder& m_recorder;
  channel_tree_model m_model;
  QTreeWidgetItem* m_display = nullptr;
  QPoint m_press_point;
  QTreeWidgetItem* m_pressed = nullptr;
  // The item whose menu opened last, as it was then: the record may go while a command runs.
  std::optional<CChannelItem> m_menu_record;
  std::array<QIcon, ImageLogical + 1> m_icons; // by tree_image, decoded when first used
  std::map<std::pair<int, int>, zov::gui::TreeItemImages> m_item_images; // by image and selected image
};

} // namespace viewer
