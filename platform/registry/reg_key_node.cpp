/*
 * Keeps one key's subkeys and values, looked up by case-folded name while the spelling given first
 * is kept. Values stay in a vector in order of creation, and a side index maps each folded name to
 * its position there. Adding or removing a value must change both together, or a lookup would land
 * on the wrong entry.
 */
#include "platform/registry/reg_key_node.h"

#include <algorithm>

namespace zov {
namespace {

// Upper case of a Windows-1252 letter; every other byte stands for itself.
unsigned char fold_case(unsigned char c) {
  // 0xF7 is the division sign, which lies among the small letters; folding it would make it equal
  // the multiplication sign 0xD7.
  if ((c >= 'a' && c <= 'z') || (c >= 0xE0 && c <= 0xFE && c != 0xF7))
    return static_cast<unsigned char>(c - 0x20);
  // These capitals do not lie 0x20 below: 0xFF less 0x20 would be 0xDF, the letter ß.
  switch (c) {
  case 0x9A:
    return 0x8A; // š
  case 0x9C:
    return 0x8C; // œ
  case 0x9E:
    return 0x8E; // ž
  case 0xFF:
    return 0x9F; // ÿ
  default:
    return c;
  }
}

// The name with every letter in upper case: names that compare equal without case fold to
// the same bytes, and folded names sort as the names do without case.
std::string folded(std::string_view name) {
  std::string out(name.size(), '\0');
  std::transform(name.begin(), name.end(), out.begin(),
                 [](char c) { return static_cast<char>(fold_case(static_cast<unsigned char>(c))); });
  return out;
}

} // namespace

bool reg_names_equal(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return fold_case(static_cast<unsigned char>(x)) == fold_case(static_cast<unsigned char>(y));
         });
}

RegKeyNode* RegKeyNode::find_subkey(std::string_view name) const {
  const auto it = m_subkeys.find(folded(name));
  return it == m_subkeys.end() ? nullptr : it->second.get();
}

RegKeyNode& RegKeyNode::add_subkey(std::string_view name) {
  auto [it, added] = m_subkeys.try_emplace(folded(name));
  if (added)
    it->second = std::make_unique<RegKeyNode>(std::string(name));
  return *it->second;
}

// The node owns its subkeys, so the whole tree below goes too and pointers into it dangle.
bool RegKeyNode::remove_subkey(std::string_view name) { return m_subkeys.erase(folded(name)) == 1; }

// An empty path answers this node itself.
RegKeyNode* RegKeyNode::find_path(const std::vector<std::string>& path) const {
  const RegKeyNode* node = this;
  for (const std::string& name : path) {
    node = node->find_subkey(name);
    if (!node)
      return nullptr;
  }
  return const_cast<RegKeyNode*>(node);
}

// The pointer leads into the vector, so it holds only until a value is added or removed.
const RegValue* RegKeyNode::find_value(std::string_view name) const {
  const auto it = m_value_index.find(folded(name));
  return it == m_value_index.end() ? nullptr : &m_values[it->second];
}

void RegKeyNode::set_value(std::string_view name, uint32_t type, std::vector<uint8_t> data) {
  // The size before the append is the new value's position; for a name already present it is
  // ignored.
  const auto [it, added] = m_value_index.try_emplace(folded(name), m_values.size());
  if (added) {
    m_values.push_back({std::string(name), type, std::move(data)});
    return;
  }
  RegValue& value = m_values[it->second];
  value.type = type;
  value.data = std::move(data);
}

bool RegKeyNode::remove_value(std::string_view name) {
  const auto it = m_value_index.find(folded(name));
  if (it == m_value_index.end())
    return false;
  const size_t position = it->second;
  m_value_index.erase(it);
  m_values.erase(m_values.begin() + std::ptrdiff_t(position));
  // Values behind the gap moved down one: with position 1 of three removed, the entry holding 2
  // must now hold 1.
  for (auto& entry : m_value_index)
    if (entry.second > position)
      --entry.second;
  return true;
}

} // namespace zov
