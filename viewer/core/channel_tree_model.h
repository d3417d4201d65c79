#pragma once
// The channel tree without its control: up to three folders listing every channel of the
// record ("Analog channels", "Digital channels", "Logical channels") and the "Display" folder
// with the rows in chart order, a group's further channels nested under its first one. Each
// channel item has a record (CChannelItem) that names its channel and, in the "Display"
// folder, its row. The context menu of an item and the removal of an item from the display
// are answered here; the tree control of the program shows the nodes.

#include "viewer/core/c_recorder.h"

#include <memory>
#include <string>
#include <vector>

namespace viewer {

// What a tree item stands for.
struct CChannelItem {
  CChannel* channel = nullptr;
  // Set for items of the three channel folders.
  CAnalogChannel* analog = nullptr;
  CDigitalChannel* digital = nullptr;
  CLogicalChannel* logical = nullptr;
  // Set for items of the "Display" folder: the row and the channel it shows there.
  int row = -1;
  CAnalogChannel* group_channel = nullptr;
  CDigitalChannel* row_digital = nullptr;
  CLogicalChannel* row_logical = nullptr;

  bool IsDisplayRow() const { return group_channel || row_digital || row_logical; }
  bool NamesChannel() const { return analog || digital || logical || IsDisplayRow(); }
  CAnalogChannel* AnalogChannel() const { return analog ? analog : group_channel; }
};

// Images of the tree's image list.
enum tree_image : int { ImageFolder = 1, ImageFolderOpen = 2, ImageAnalog = 3, ImageDigital = 4, ImageLogical = 5 };

struct tree_node {
  std::string text;
  int image = ImageFolder;
  int selected_image = ImageFolderOpen; // shown while the item is selected
  uint32_t colour = 0;
  CChannelItem* record = nullptr; // null for a folder
  std::vector<tree_node> children;
};

// One entry of an item's context menu; command 0 is a separator.
struct item_menu_entry {
  unsigned command = 0;
  unsigned text_id = 0;
  bool operator==(const item_menu_entry&) const = default;
};

class channel_tree_model {
public:
  explicit channel_tree_model(CRecorder& recorder) : m_recorder(recorder) {}

  /// Every folder anew from the record's channel lists and rows.
  void BuildChannelTree();
  /// The "Display" folder anew from the rows (its records are replaced).
  void BuildDisplayTree();
  /// The channel folders, then the "Display" folder when there are rows.
  const std::vector<tree_node>& Channels() const { return m_channel_folders; }
  const tree_node* Display() const { return m_display.children.empty() ? nullptr : &m_display; }

  /// The channel a drag of the item would carry; null for a folder.
  static CChannel* DraggedChannel(const CChannelItem* record);
  /// The colour an item of record is drawn in: its channel's, 0 for a binary row's item.
  static uint32_t ItemColour(const CChannelItem& record);
  /// The context menu of an item; empty when it should have none.
  static std::vector<item_menu_entry> BuildItemMenu(const CChannelItem* record);

  /// Removes what the item shows from the display: a channel from its group (the row goes
  /// with its last channel), or a binary or event row. True when the rows changed; the
  /// workspace counts as changed either way.
  bool RemoveItem(const CChannelItem& record);
  /// Takes channel out of row's group; true when the group held it.
  bool RemoveFromGroup(CAnalogChannel* channel, int row);
  static bool IsInGroup(const CAnalogChannel* channel, const CChartRow& row);

private:
  CChannelItem* Keep(std::vector<std::unique_ptr<CChannelItem>>& records, const CChannelItem& record);

  CRecorder& m_recorder;
  std::vector<tree_node> m_channel_folders;
  tree_node m_display;
  std::vector<std::unique_ptr<CChannelItem>> m_channel_records;
  std::vector<std::unique_ptr<CChannelItem>> m_display_records;
};

} // namespace viewer
