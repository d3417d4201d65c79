/*
 * Builds the node of a parameter group from the group table: the row found for an index supplies
 * the entries, the set, the key and the text ids of the caption. The caption is loaded during the
 * call, so it keeps the language of that moment.
 */
#include "plugin/core/c_para_tree_item.h"

#include "platform/core/resource_scope_port.h"
#include "plugin/core/c_device_identity.h"
#include "plugin/core/plugin_ids.h"

namespace {

namespace text = plugin_ids::text;

// The supervision and breaker-failure groups take the names of the relay's software.
bool renamed_with_software(unsigned caption) {
  return caption == text::TripCircuitSupervision || caption == text::VoltageTransformerSupervision ||
         caption == text::BreakerFailure;
}

std::string caption_of(const para_group_table& table) {
  std::string caption = renamed_with_software(table.caption_text) ? c_device_name_texts().get_name(table.caption_text)
                                                                   : zov::load_string(table.caption_text);
  // Topic id 0 means the caption has no second part; otherwise the two texts are joined as
  // "caption : topic".
  if (table.caption_topic != 0)
    caption += " : " + zov::load_string(table.caption_topic);
  return caption;
}

} // namespace

std::unique_ptr<c_para_tree_item> make_para_tree_item(int node) {
  const para_group_table* table = find_para_group(node);
  if (!table)
    return nullptr;
  auto item = std::make_unique<c_para_tree_item>();
  item->node = node;
  item->set = para_group_set(*table, node);
  item->entries = para_group_entries(*table);
  item->caption = caption_of(*table);
  item->key = std::string(table->key);
  return item;
}
