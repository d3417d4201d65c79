/*
 * Keeps each successfully loaded library in a process-wide list, one per path. A load looks the
 * path up first, and otherwise opens the file and lets the caller's reader copy its strings into a
 * table; lookups then use that table alone.
 */
#include "platform/gui/resource_library.h"

#include <algorithm>
#include <memory>
#include <mutex>
#include <vector>

namespace zov::gui {
namespace {

struct LoadedLibraries {
  std::mutex mutex;
  std::vector<std::unique_ptr<ResourceLibrary>> libraries;
};

// Never destroyed: the libraries stay loaded while anything of the process may still use
// their resources, up to its very end.
LoadedLibraries& loaded() {
  static auto* libraries = new LoadedLibraries;
  return *libraries;
}

} // namespace

ResourceLibrary::ResourceLibrary(Library library, StringTable strings)
    : m_library(std::move(library)), m_strings(std::move(strings)) {}

ResourceLibrary* ResourceLibrary::load(const std::string& path, const Reader& read, std::string* error) {
  LoadedLibraries& state = loaded();
  // Held during the load and the read, so two threads cannot load one path twice; read must
  // therefore not call load or loaded_count, which take the same mutex.
  std::lock_guard lock(state.mutex);
  const auto known = std::find_if(state.libraries.begin(), state.libraries.end(),
                                  [&](const auto& library) { return library->path() == path; });
  if (known != state.libraries.end())
    return known->get();
  Library library;
  if (!library.load_file(path)) {
    if (error)
      *error = library.error();
    return nullptr;
  }
  std::optional<StringTable> strings = read(library, error);
  if (!strings)
    return nullptr;
  // Each library sits behind its own pointer, so addresses handed out earlier stay valid when the
  // vector grows.
  state.libraries.push_back(std::make_unique<ResourceLibrary>(std::move(library), std::move(*strings)));
  return state.libraries.back().get();
}

std::size_t ResourceLibrary::loaded_count() {
  LoadedLibraries& state = loaded();
  std::lock_guard lock(state.mutex);
  return state.libraries.size();
}

std::optional<std::string> ResourceLibrary::find_string(unsigned id) const { return m_strings.find_string(id); }

std::optional<std::string> ResourceLibrary::find_bitmap(std::string_view name) const {
  return m_strings.find_bitmap(name);
}

} // namespace zov::gui
