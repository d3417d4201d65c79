#pragma once
// A loaded language library (language/language_resources.h) as a provider of resources.
// Its tables are outside input: every count, pointer and length is checked when it loads.

#include "platform/gui/resource_provider.h"
#include "platform/loader/library.h"

#include <memory>
#include <optional>
#include <string>

struct zov_language_resources;

namespace zov {

class LanguageLibrary final : public gui::ResourceProvider {
public:
  static constexpr std::uint32_t MaxStrings = 65535;
  static constexpr std::size_t MaxTextBytes = 65536;

  // Loads the library file at the absolute path and reads its string table; null (with
  // error set) when the file cannot be loaded or holds no valid language resources.
  static std::unique_ptr<LanguageLibrary> load(const std::string& path, std::string* error = nullptr);

  // The strings of a resources record; nothing (with error set) when it is damaged.
  static std::optional<gui::StringTable> read_strings(const zov_language_resources* resources, std::string name,
                                                      std::string* error);

  std::optional<std::string> find_string(unsigned id) const override;
  /// The library's file name without its extension ("Halvane_L_ENG").
  std::string name() const override { return m_strings.name(); }
  const std::string& path() const { return m_library.path(); }

private:
  LanguageLibrary(Library library, gui::StringTable strings);

  Library m_library;
  gui::StringTable m_strings;
};

} // namespace zov
