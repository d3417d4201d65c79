#pragma once
// One key of the registry store in memory: its values and its subkeys. Names compare
// without case (Windows-1252 letters) and keep the case they were first given. Values and
// subkeys are indexed by their folded names, so building a key of n entries in any order
// takes n log n steps at most.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace zov {

bool reg_names_equal(std::string_view a, std::string_view b);

struct RegValue {
  std::string name; // "" is the default value
  uint32_t type = 0;
  std::vector<uint8_t> data;
};

class RegKeyNode {
public:
  // The subkeys by folded name, so in the order of their names without case (std::string
  // compares its bytes as unsigned char, as the folding expects).
  using Subkeys = std::map<std::string, std::unique_ptr<RegKeyNode>>;

  explicit RegKeyNode(std::string name) : m_name(std::move(name)) {}

  const std::string& name() const { return m_name; }
  // In the order they were made.
  const std::vector<RegValue>& values() const { return m_values; }
  const Subkeys& subkeys() const { return m_subkeys; }

  RegKeyNode* find_subkey(std::string_view name) const;
  // The subkey of that name, made when missing.
  RegKeyNode& add_subkey(std::string_view name);
  bool remove_subkey(std::string_view name);

  // The key at a path of names below this one; null when a part is missing.
  RegKeyNode* find_path(const std::vector<std::string>& path) const;

  const RegValue* find_value(std::string_view name) const;
  // Replaces the data of an existing value (its name keeps its case) or appends a new one.
  void set_value(std::string_view name, uint32_t type, std::vector<uint8_t> data);
  bool remove_value(std::string_view name);

private:
  using ValueIndex = std::unordered_map<std::string, size_t>;

  std::string m_name;
  std::vector<RegValue> m_values;
  ValueIndex m_value_index; // folded name -> position in m_values
  Subkeys m_subkeys;
};

} // namespace zov
