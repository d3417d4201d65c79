#include "plugin/core/c_para_tree_item.h"

#include "platform/core/resource_scope_port.h"

namespace {

std::string caption_of(const para_group_table& table) {
  std::string caption = zov::load_string(table.caption_text);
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
