/*
 * Turns the recorder's channel lists and rows into tree nodes, and answers what an item's menu
 * offers and what its removal does to the rows. Each channel node points to a CChannelItem owned
 * by the model, so nodes and records are replaced together and pointers from an earlier build must
 * not be kept. Removal edits only the recorder's rows; the display tree has to be rebuilt
 * afterwards, because its records hold row indices.
 */
#include "viewer/core/channel_tree_model.h"

#include "platform/core/resource_scope_port.h"
#include "viewer/core/viewer_ids.h"

#include <algorithm>

namespace viewer {
namespace {

// A channel's item shows its picture selected or not.
tree_node node_of(const CChannel& channel, int image, CChannelItem* record) {
  // Name and colour are copied into the node, so a later change to the channel shows only after a
  // rebuild.
  return {channel.ShownName(), image, image, channel_tree_model::ItemColour(*record), record, {}};
}

tree_node folder_node(unsigned text_id) { return {zov::load_string(text_id), ImageFolder, ImageFolderOpen, 0, nullptr, {}}; }

} // namespace

CChannelItem* channel_tree_model::Keep(std::vector<std::unique_ptr<CChannelItem>>& records,
                                       const CChannelItem& record) {
  // Each record has its own allocation, so the pointers held by nodes stay valid when the vector
  // grows.
  records.push_back(std::make_unique<CChannelItem>(record));
  return records.back().get();
}

void channel_tree_model::BuildChannelTree() {
  m_channel_folders.clear();
  m_channel_records.clear();
  const auto folder = [&](unsigned text_id, const auto& list, int image, auto fill) {
    if (list.empty())
      return;
    tree_node made = folder_node(text_id);
    for (const auto& channel : list) {
      CChannelItem record;
      record.channel = channel.get();
      // The typed pointer must be set before Keep, which stores a copy of the record.
      fill(record, channel.get());
      made.children.push_back(node_of(*channel, image, Keep(m_channel_records, record)));
    }
    m_channel_folders.push_back(std::move(made));
  };
  folder(ids::FolderAnalog, m_recorder.AnalogChannels(), ImageAnalog,
         [](CChannelItem& r, CAnalogChannel* c) { r.analog = c; });
  folder(ids::FolderDigital, m_recorder.DigitalChannels(), ImageDigital,
         [](CChannelItem& r, CDigitalChannel* c) { r.digital = c; });
  folder(ids::FolderLogical, m_recorder.LogicalChannels(), ImageLogical,
         [](CChannelItem& r, CLogicalChannel* c) { r.logical = c; });
  BuildDisplayTree();
}

void channel_tree_model::BuildDisplayTree() {
  // The old nodes go before the records they point to.
  m_display = folder_node(ids::FolderDisplay);
  m_display_records.clear();
  const auto& rows = m_recorder.Rows();
  for (size_t r = 0; r < rows.size(); ++r) {
    const CChartRow& row = rows[r];
    CChannelItem record;
    record.row = static_cast<int>(r);
    if (!row.group.empty()) {
      tree_node* first = nullptr;
      for (CAnalogChannel* channel : row.group) {
        // The record is reused for the whole group: the row index stays, the channel changes, and
        // Keep copies each state.
        record.channel = record.group_channel = channel;
        tree_node made = node_of(*channel, ImageAnalog, Keep(m_display_records, record));
        if (first) {
          first->children.push_back(std::move(made));
        } else {
          m_display.children.push_back(std::move(made));
          // This pointer stays valid through the group, since further channels grow only first's
          // children, not the display folder's.
          first = &m_display.children.back();
        }
      }
    } else if (row.digital) {
      record.channel = record.row_digital = row.digital;
      m_display.children.push_back(node_of(*row.digital, ImageDigital, Keep(m_display_records, record)));
    } else if (row.logical) {
      record.channel = record.row_logical = row.logical;
      m_display.children.push_back(node_of(*row.logical, ImageLogical, Keep(m_display_records, record)));
    }
  }
}

uint32_t channel_tree_model::ItemColour(const CChannelItem& record) {
  return record.row_digital || !record.channel ? 0 : record.channel->GetColour();
}

CChannel* channel_tree_model::DraggedChannel(const CChannelItem* record) {
  return record && record->NamesChannel() ? record->channel : nullptr;
}

std::vector<item_menu_entry> channel_tree_model::BuildItemMenu(const CChannelItem* record) {
  if (!record || !record->NamesChannel())
    return {};
  // Default entries are separators. An analog channel in a display row gets 3 + 2 + 4 = 9 entries,
  // a digital one in its folder just these 3.
  std::vector<item_menu_entry> menu = {{ids::CmdInfo, ids::MenuInfo}, {}, {ids::CmdColour, ids::MenuColour}};
  if (record->AnalogChannel()) {
    menu.push_back({});
    menu.push_back({ids::CmdDisplayFactor, ids::MenuDisplayFactor});
  }
  if (record->IsDisplayRow()) {
    menu.push_back({});
    menu.push_back({ids::CmdCopyRow, ids::MenuCopy});
    menu.push_back({});
    menu.push_back({ids::CmdRemove, ids::MenuRemove});
  }
  return menu;
}

bool channel_tree_model::IsInGroup(const CAnalogChannel* channel, const CChartRow& row) {
  return std::find(row.group.begin(), row.group.end(), channel) != row.group.end();
}

bool channel_tree_model::RemoveFromGroup(CAnalogChannel* channel, int row) {
  auto& rows = m_recorder.Rows();
  if (row < 0 || static_cast<size_t>(row) >= rows.size())
    return false;
  auto& group = rows[static_cast<size_t>(row)].group;
  const auto found = std::find(group.begin(), group.end(), channel);
  if (found == group.end())
    return false;
  group.erase(found);
  // An emptied row is erased, which moves later rows down: after row 1 goes, the former row 2 is
  // row 1 while its record still says 2.
  if (group.empty())
    rows.erase(rows.begin() + row);
  return true;
}

bool channel_tree_model::RemoveItem(const CChannelItem& record) {
  m_recorder.SetWorkspaceChanged(1);
  auto& rows = m_recorder.Rows();
  if (!record.IsDisplayRow() || record.row < 0 || static_cast<size_t>(record.row) >= rows.size())
    return false;
  CChartRow& row = rows[static_cast<size_t>(record.row)];
  if (record.group_channel)
    return RemoveFromGroup(record.group_channel, record.row);
  // The row must still show the recorded channel, so an outdated index cannot remove a different
  // one. Without a digital channel the record has a logical one here, so two nulls never match.
  const bool shown = record.row_digital ? row.digital == record.row_digital : row.logical == record.row_logical;
  if (!shown)
    return false;
  rows.erase(rows.begin() + record.row);
  return true;
}

} // namespace viewer
