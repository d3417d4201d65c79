/*
 * Loads a module with dlopen from an absolute path and looks up its entry points by name. load()
 * turns a system name and folder into a file for load_file(), which opens it and fetches the
 * module's own export table if it has one. get_proc() asks that table first and the dynamic
 * symbols second. Failures go through fail(), which records text and status for the caller.
 */
#include "platform/loader/library.h"

#include "platform/loader/module_files.h"
#include "platform/loader/module_path.h"
#include "platform/loader/zov_exports.h"

#include <cctype>
#include <dlfcn.h>
#include <link.h>
#include <utility>

namespace zov {
namespace {

// A name dlsym can stand for: a C identifier. Decorated names ("_LOG_IN@8") are not.
bool is_plain_symbol_name(std::string_view name) {
  // The cast matters: the character tests are undefined for negative char values, which bytes
  // above 127 can be.
  if (name.empty() || std::isdigit(static_cast<unsigned char>(name.front())))
    return false;
  for (char c : name)
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_')
      return false;
  return true;
}

std::string last_dl_error() {
  const char* text = dlerror();
  return text ? text : "unknown error";
}

link_map* map_of_handle(void* handle) {
  link_map* map = nullptr;
  return dlinfo(handle, RTLD_DI_LINKMAP, &map) == 0 ? map : nullptr;
}

link_map* map_of_address(const void* address) {
  Dl_info info{};
  link_map* map = nullptr;
  return dladdr1(address, &info, reinterpret_cast<void**>(&map), RTLD_DL_LINKMAP) ? map : nullptr;
}

} // namespace

Library::~Library() { free(); }

// Emptying the source's handle keeps its destructor from closing the library that now belongs to
// this object.
Library::Library(Library&& other) noexcept
    : m_handle(std::exchange(other.m_handle, nullptr)),
      m_exports(std::exchange(other.m_exports, nullptr)),
      m_path(std::move(other.m_path)),
      m_error(std::move(other.m_error)),
      m_status(std::move(other.m_status)) {}

Library& Library::operator=(Library&& other) noexcept {
  if (this != &other) {
    free();
    m_handle = std::exchange(other.m_handle, nullptr);
    m_exports = std::exchange(other.m_exports, nullptr);
    m_path = std::move(other.m_path);
    m_error = std::move(other.m_error);
    m_status = std::move(other.m_status);
  }
  return *this;
}

bool Library::load(std::string_view system_name, const std::string& folder) {
  // Done before any check, so a failed load leaves no library loaded rather than the previous one.
  free();
  const std::string where = folder.empty() ? program_folder() : folder;
  if (!is_absolute_path(where))
    return fail("Cannot load \"" + std::string(system_name) + "\": the folder \"" + where + "\" is not an absolute path",
                LoadState::InvalidRequest, where);
  const auto file = find_module_file(where, system_name);
  if (!file) {
    const std::string wanted = module_file_name(system_name) + " in " + where;
    return fail("Cannot load \"" + std::string(system_name) + "\": no file " + wanted, LoadState::FileMissing, wanted);
  }
  return load_file(*file);
}

bool Library::load_file(const std::string& absolute_path) {
  free();
  if (!is_absolute_path(absolute_path))
    return fail("Cannot load \"" + absolute_path + "\": not an absolute path", LoadState::InvalidRequest, absolute_path);
  dlerror();
  // RTLD_NOW makes a missing function fail here with a message instead of at its first call.
  // RTLD_LOCAL keeps the module's symbols from serving libraries loaded later.
  m_handle = dlopen(absolute_path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!m_handle) {
    const std::string reason = last_dl_error();
    return fail("Cannot load \"" + absolute_path + "\": " + reason, LoadState::LoaderRefused, reason);
  }
  m_path = absolute_path;
  m_error.clear();
  m_status = {LoadState::Loaded, {}};
  // Looked up as the module's own symbol, so the table of a library it depends on is not mistaken
  // for its own. A module without a table still counts as loaded.
  if (auto exports = reinterpret_cast<zov_exports_function>(own_symbol(ZOV_EXPORTS_SYMBOL)))
    m_exports = exports();
  return true;
}

void Library::free() {
  if (m_handle)
    dlclose(m_handle);
  m_handle = nullptr;
  // The table came from the module and must not be used once that is closed.
  m_exports = nullptr;
  m_path.clear();
  // A failure status is kept, so freeing does not erase why a load went wrong.
  if (m_status.state == LoadState::Loaded)
    m_status = {};
}

void* Library::get_proc(std::string_view name) {
  if (!m_handle) {
    fail("No library loaded", LoadState::NotLoaded, {});
    return nullptr;
  }
  // Decorated names can be found only here, because the symbol search below takes plain C names
  // alone.
  void* function = find_in_export_table(name);
  if (!function && is_plain_symbol_name(name))
    function = own_symbol(std::string(name).c_str());
  if (!function)
    fail("No entry point \"" + std::string(name) + "\" in " + m_path, LoadState::ExportMissing, std::string(name));
  return function;
}

bool Library::fail(std::string message, LoadState state, std::string detail) {
  m_error = std::move(message);
  m_status = {state, std::move(detail)};
  return false;
}

// dlsym on a handle also searches the libraries the module depends on; only a symbol the
// module defines itself is one of its exports.
void* Library::own_symbol(const char* name) const {
  void* symbol = dlsym(m_handle, name);
  if (!symbol)
    return nullptr;
  link_map* own = map_of_handle(m_handle);
  // Both lookups yield the loader's record of a loaded object, so equal pointers mean that the
  // symbol lies in this very module.
  return own && map_of_address(symbol) == own ? symbol : nullptr;
}

void* Library::find_in_export_table(std::string_view name) const {
  if (!m_exports)
    return nullptr;
  // The table ends at its first null name or after ZOV_EXPORTS_MAX entries, whichever comes first,
  // so a missing end mark does not let the search run on.
  for (int i = 0; i < ZOV_EXPORTS_MAX && m_exports[i].name; ++i)
    if (name == m_exports[i].name)
      return m_exports[i].function;
  return nullptr;
}

} // namespace zov
