#pragma once
// c_dll_loader: the device plug-in library. It loads the library the connect sequence named,
// logs it in through "_LOG_IN@8" with the host services, keeps the plug-in interface it
// receives and, on unload, logs it out through "_LOG_OUT@0" (after a 100 ms pause) before
// freeing the library. Version-1 operations are offered when the plug-in answers a version
// above 0, version-2 operations only above 1. A load that fails leaves nothing loaded.
//
// Libraries are looked for in one folder: the program's folder unless set_folder names
// another.

#include "interfaces/c_dll_interface.h"
#include "main/loaders/c_plugin_source.h"
#include "platform/loader/library.h"

#include <chrono>
#include <functional>
#include <string>

namespace zov::gui {
class MdiFrame;
}

// What a log-in hands the plug-in.
struct c_plugin_login {
  c_exe_interface_v00* host = nullptr;     // the host services (must not be null)
  zov::gui::MdiFrame* main_frame = nullptr; // the parent of the plug-in's windows
  std::string language_extension;          // passed on when not empty
};

class c_dll_loader final : public c_plugin_source {
public:
  static constexpr unsigned LogOutDelayMs = 100;
  // The longest library name (the system's buffer holds 260 characters with the end).
  static constexpr std::size_t MaxNameLength = 259;

  c_dll_loader() = default;
  ~c_dll_loader();
  c_dll_loader(const c_dll_loader&) = delete;
  c_dll_loader& operator=(const c_dll_loader&) = delete;

  // The absolute folder the plug-ins are loaded from; empty: the program's folder.
  void set_folder(std::string folder) { m_folder = std::move(folder); }

  // What makes the pause before a log-out: the thread sleeps unless a test records it.
  using Pause = std::function<void(std::chrono::milliseconds)>;
  void set_pause(Pause pause) { m_pause = std::move(pause); }

  // Loads the plug-in name and logs it in. 1 logged in; 0 when the library or an entry point
  // is missing, the name is too long, or the plug-in hands over no interface or one of
  // version 0 or less (it is then logged out and freed again). load_status() says which.
  int load(const char* name, const c_plugin_login& login);
  // Logs the plug-in out and frees it; nothing when none is loaded.
  void unload();
  bool is_loaded() const { return m_loaded; }
  // Loaded, or why the last load failed: FileMissing, LoaderRefused (the dynamic loader's
  // message), ExportMissing (the entry point), LogInRefused (no interface handed over),
  // VersionMismatch (the version the interface answered), InvalidRequest.
  const zov::LoadStatus& load_status() const { return m_status; }

  c_dll_interface_v01* get_interface_v01() override { return m_v01; }
  c_dll_interface_v02* get_interface_v02() override { return m_v02; }

private:
  bool log_in(const c_plugin_login& login);
  int fail(zov::LoadState state, std::string detail);

  std::string m_folder;
  Pause m_pause;
  zov::Library m_library;
  int m_loaded = 0;
  LOG_IN_fn m_log_in = nullptr;
  LOG_OUT_fn m_log_out = nullptr;
  c_dll_interface_v00* m_interface = nullptr;
  c_dll_interface_v01* m_v01 = nullptr;
  c_dll_interface_v02* m_v02 = nullptr;
  zov::LoadStatus m_status;
};
