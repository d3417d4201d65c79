#include "platform/registry/reg_key_node.h"

#include <algorithm>

namespace zov {
namespace {

// Upper case of a Windows-1252 letter; every other byte stands for itself.
unsigned char fold_case(unsigned char c) {
  if ((c >= 'a' && c <= 'z') || (c >= 0xE0 && c <= 0xFE && c != 0xF7))
    return static_cast<unsigned char>(c - 0x20);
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

int compare_names(std::string_view a, std::string_view b) {
  const size_t common = std::min(a.size(), b.size());
  for (size_t i = 0; i < common; ++i) {
    const int fa = fold_case(static_cast<unsigned char>(a[i]));
    const int fb = fold_case(static_cast<unsigned char>(b[i]));
    if (fa != fb)
      return fa < fb ? -1 : 1;
  }
  return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

} // namespace

bool reg_names_equal(std::string_view a, std::string_view b) { return compare_names(a, b) == 0; }

std::vector<std::unique_ptr<RegKeyNode>>::const_iterator RegKeyNode::subkey_position(std::string_view name) const {
  return std::lower_bound(
      m_subkeys.begin(), m_subkeys.end(), name,
      [](const std::unique_ptr<RegKeyNode>& key, std::string_view n) { return compare_names(key->name(), n) < 0; });
}

RegKeyNode* RegKeyNode::find_subkey(std::string_view name) const {
  const auto it = subkey_position(name);
  return (it != m_subkeys.end() && reg_names_equal((*it)->name(), name)) ? it->get() : nullptr;
}

RegKeyNode& RegKeyNode::add_subkey(std::string_view name) {
  const auto it = subkey_position(name);
  if (it != m_subkeys.end() && reg_names_equal((*it)->name(), name))
    return **it;
  return **m_subkeys.insert(it, std::make_unique<RegKeyNode>(std::string(name)));
}

bool RegKeyNode::remove_subkey(std::string_view name) {
  const auto it = subkey_position(name);
  if (it == m_subkeys.end() || !reg_names_equal((*it)->name(), name))
    return false;
  m_subkeys.erase(it);
  return true;
}

RegKeyNode* RegKeyNode::find_path(const std::vector<std::string>& path) const {
  const RegKeyNode* node = this;
  for (const std::string& name : path) {
    node = node->find_subkey(name);
    if (!node)
      return nullptr;
  }
  return const_cast<RegKeyNode*>(node);
}

const RegValue* RegKeyNode::find_value(std::string_view name) const {
  for (const RegValue& value : m_values)
    if (reg_names_equal(value.name, name))
      return &value;
  return nullptr;
}

void RegKeyNode::set_value(std::string_view name, uint32_t type, std::vector<uint8_t> data) {
  if (auto* value = const_cast<RegValue*>(find_value(name))) {
    value->type = type;
    value->data = std::move(data);
    return;
  }
  m_values.push_back({std::string(name), type, std::move(data)});
}

bool RegKeyNode::remove_value(std::string_view name) {
  const auto it = std::find_if(m_values.begin(), m_values.end(),
                               [&](const RegValue& value) { return reg_names_equal(value.name, name); });
  if (it == m_values.end())
    return false;
  m_values.erase(it);
  return true;
}

} // namespace zov
