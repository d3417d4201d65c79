#pragma once
// Language libraries (language/language_resources.h): loading one as a resource library of
// the GUI layer, which keeps it for the process, and reading its string table. The tables
// are outside input: every count, pointer and length is checked when a library loads.

#include "platform/gui/resource_library.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

struct zov_language_resources;

namespace zov {

class LanguageLibrary {
public:
  static constexpr std::uint32_t MaxStrings = 65535;
  static constexpr std::size_t MaxTextBytes = 65536;

  LanguageLibrary() = delete;

  // The language library at the absolute path, loaded once per process and kept; null
  // (with error set) when the file cannot be loaded or holds no valid language resources.
  static gui::ResourceLibrary* load(const std::string& path, std::string* error = nullptr);

  // The strings of a resources record; nothing (with error set) when it is damaged.
  static std::optional<gui::StringTable> read_strings(const zov_language_resources* resources, std::string name,
                                                      std::string* error);

private:
  static std::optional<gui::StringTable> read_library(Library& library, std::string* error);
};

} // namespace zov
