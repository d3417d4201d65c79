#pragma once
// One key of the registry store in memory: its values and its subkeys. Names compare
// without case (Windows-1252 letters) and keep the case they were first given.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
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
  explicit RegKeyNode(std::string name) : m_name(std::move(name)) {}

  const std::string& name() const { return m_name; }
  const std::vector<RegValue>& values() const { return m_values; }
  const std::vector<std::unique_ptr<RegKeyNode>>& subkeys() const { return m_subkeys; }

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
  std::vector<std::unique_ptr<RegKeyNode>>::const_iterator subkey_position(std::string_view name) const;

  std::string m_name;
  std::vector<RegValue> m_values;
  std::vector<std::unique_ptr<RegKeyNode>> m_subkeys; // sorted by name without case
};

} // namespace zov
