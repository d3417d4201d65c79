#pragma once
// A loaded library: what LoadLibrary, GetProcAddress and FreeLibrary did for the system.
// Only absolute paths are opened; a library name is looked for in the program's folder or
// the folder the caller names, never in the working folder or the system's search path.

#include "platform/loader/load_state.h"

#include <string>
#include <string_view>

struct zov_export;

namespace zov {

class Library {
public:
  Library() = default;
  ~Library();
  Library(Library&& other) noexcept;
  Library& operator=(Library&& other) noexcept;
  Library(const Library&) = delete;
  Library& operator=(const Library&) = delete;

  // Loads the library the system knows as `system_name` ("KUVx_T_V002.DLL") from `folder`
  // (absolute; empty: the program's folder). A library loaded before is freed first.
  // False with error() telling why.
  bool load(std::string_view system_name, const std::string& folder = {});

  // Loads the library file at an absolute path.
  bool load_file(const std::string& absolute_path);

  // Frees the library; nothing when none is loaded.
  void free();

  bool is_loaded() const { return m_handle != nullptr; }
  const std::string& path() const { return m_path; }
  const std::string& error() const { return m_error; }
  // How the last load or get_proc went: Loaded, or why not (FileMissing, LoaderRefused with
  // the dynamic loader's message, ExportMissing with the name asked for).
  const LoadStatus& status() const { return m_status; }

  // The entry point the system knows as `name`: from the module's zov_exports table, else,
  // for a plain C name, the symbol of that name defined in this module itself. Nullptr
  // (and error()) when the module does not export it.
  void* get_proc(std::string_view name);

  template <class Function>
  Function get_proc_as(std::string_view name) {
    return reinterpret_cast<Function>(get_proc(name));
  }

private:
  bool fail(std::string message, LoadState state, std::string detail);
  void* own_symbol(const char* name) const;
  void* find_in_export_table(std::string_view name) const;

  void* m_handle = nullptr;
  const zov_export* m_exports = nullptr;
  std::string m_path;
  std::string m_error;
  LoadStatus m_status;
};

} // namespace zov
