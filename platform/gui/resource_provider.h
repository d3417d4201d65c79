#pragma once
// A module's resources by number and name: its string table and its pictures. The program
// itself, each plug-in and each language library offers one.

#include "platform/core/resource_scope_port.h"

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace zov::gui {

class ResourceProvider : public zov::ResourceSet {
public:

  /// The UTF-8 text of string id, or nothing when this module has no such string.
  virtual std::optional<std::string> find_string(unsigned id) const = 0;

  /// The encoded picture (BMP, PNG ...) of the bitmap resource name, or nothing.
  virtual std::optional<std::string> find_bitmap(std::string_view name) const;

  /// The module's name, for messages.
  virtual std::string name() const;
};

// A provider that holds its strings and pictures in memory.
class StringTable final : public ResourceProvider {
public:
  explicit StringTable(std::string name = {}) : m_name(std::move(name)) {}

  void add(unsigned id, std::string text) { m_strings[id] = std::move(text); }
  void add_bitmap(std::string name, std::string encoded) { m_bitmaps[std::move(name)] = std::move(encoded); }

  std::optional<std::string> find_string(unsigned id) const override;
  std::optional<std::string> find_bitmap(std::string_view name) const override;
  std::string name() const override { return m_name; }

private:
  std::string m_name;
  std::map<unsigned, std::string> m_strings;
  std::map<std::string, std::string, std::less<>> m_bitmaps;
};

} // namespace zov::gui
