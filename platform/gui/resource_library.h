#pragma once
// A library loaded for its resources (a language library): the file stays loaded while the
// object lives, and its strings were copied out of it when it was loaded.
//
// The libraries are kept here, in the shared GUI layer, one per file until the process ends:
// a module that loads one (the program, or a plug-in that is loaded and freed at every
// connect) finds a library loaded before instead of loading it and copying its strings
// again, and what the GUI holds of a library stays valid after that module is gone.

#include "platform/gui/resource_provider.h"
#include "platform/loader/library.h"

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace zov::gui {

class ResourceLibrary final : public ResourceProvider {
public:
  /// Reads the resources of a loaded library; nothing (with error set) when it has none.
  using Reader = std::function<std::optional<StringTable>(Library& library, std::string* error)>;

  /// The library of the file at the absolute path: the one loaded before in this process,
  /// else the file loaded and read by read (which runs only within this call). Null (with
  /// error set) when the file cannot be loaded or read; nothing of it is kept then.
  static ResourceLibrary* load(const std::string& path, const Reader& read, std::string* error = nullptr);

  /// How many libraries the process keeps.
  static std::size_t loaded_count();

  ResourceLibrary(Library library, StringTable strings);

  std::optional<std::string> find_string(unsigned id) const override;
  std::optional<std::string> find_bitmap(std::string_view name) const override;
  /// The name of the string table (the library's file name without its extension).
  std::string name() const override { return m_strings.name(); }
  const std::string& path() const { return m_library.path(); }

private:
  Library m_library;
  StringTable m_strings;
};

} // namespace zov::gui
