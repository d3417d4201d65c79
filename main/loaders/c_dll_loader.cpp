/*
 * Takes a plug-in through load, entry-point lookup and log-in, and undoes exactly the steps
 * reached when one fails. The loaded flag tells unload whether a log-out is due, so it is set
 * before the log-in and cleared again when an entry point is missing. The interface pointers are
 * handed out only between a successful log-in and the next unload.
 */
#include "main/loaders/c_dll_loader.h"

#include <chrono>
#include <cstring>
#include <string>
#include <thread>

c_dll_loader::~c_dll_loader() { unload(); }

int c_dll_loader::load(const char* name, const c_plugin_login& login) {
  // The previous plug-in goes first, so even an invalid request leaves nothing loaded.
  unload();
  if (!name || !login.host || std::strlen(name) > MaxNameLength)
    return fail(zov::LoadState::InvalidRequest, !name ? "no name" : !login.host ? "no host services" : "name too long");
  if (!m_library.load(name, m_folder)) {
    m_status = m_library.status();
    return 0;
  }
  m_loaded = 1;
  m_log_in = m_library.get_proc_as<LOG_IN_fn>(LOG_IN_export);
  m_log_out = m_library.get_proc_as<LOG_OUT_fn>(LOG_OUT_export);
  if (!m_log_in || !m_log_out) {
    // Never logged in: freed without a log-out.
    const zov::LoadStatus missing = m_library.status();
    m_library.free();
    m_loaded = 0;
    m_log_in = nullptr;
    m_log_out = nullptr;
    m_status = missing;
    return 0;
  }
  if (!log_in(login)) {
    // Copied because unload resets the status.
    const zov::LoadStatus refused = m_status;
    unload(); // a refused log-in leaves no half-loaded plug-in behind
    m_status = refused;
    return 0;
  }
  m_status = {zov::LoadState::Loaded, {}};
  return 1;
}

int c_dll_loader::fail(zov::LoadState state, std::string detail) {
  m_status = {state, std::move(detail)};
  return 0;
}

bool c_dll_loader::log_in(const c_plugin_login& login) {
  // The plug-in fills this pointer; starting from null makes a refusal recognisable.
  m_interface = nullptr;
  m_log_in(login.host, &m_interface);
  if (!m_interface)
    return fail(zov::LoadState::LogInRefused, {});
  const int32_t version = m_interface->get_version();
  if (version <= 0)
    return fail(zov::LoadState::VersionMismatch, std::to_string(version));
  m_v01 = static_cast<c_dll_interface_v01*>(m_interface);
  if (!login.language_extension.empty())
    m_v01->set_language_extension(login.language_extension.c_str());
  m_v01->set_main_frame(login.main_frame);
  // Version 1 gets only the first pointer, version 2 and above get both.
  if (version > 1)
    m_v02 = static_cast<c_dll_interface_v02*>(m_interface);
  return true;
}

void c_dll_loader::unload() {
  m_v01 = nullptr;
  m_v02 = nullptr;
  m_interface = nullptr;
  if (!m_loaded)
    return;
  // Cleared before the pause and the log-out, so an unload called from within either returns at
  // once.
  m_loaded = 0;
  m_status = {};
  const std::chrono::milliseconds delay(LogOutDelayMs);
  if (m_pause)
    m_pause(delay);
  else
    std::this_thread::sleep_for(delay);
  if (m_log_out)
    m_log_out();
  // Both point into the library, so they are dropped before it is freed.
  m_log_in = nullptr;
  m_log_out = nullptr;
  m_library.free();
}
