/*
 * Runs the connect sequence as a state machine: start() arms the window's step timer, and each
 * tick() disarms it, runs the step in m_step and arms it again unless that step failed. The step
 * functions return the next state, so tick() alone moves m_step. Failures pass through fail(),
 * which unloads both loaders and returns Stopped. Progress lines are kept in m_lines and handed to
 * the window at the same time.
 */
#include "main/connect/c_connect_steps.h"

#include "main/connect/offline_library_table.h"
#include "common/device_prefs/c_sw_version.h"
#include "main/loaders/c_rpc_loader.h"
#include "platform/core/ui_port.h"

c_connect_steps::c_connect_steps(window& w, c_rpc_loader& rpc, c_dll_loader& plugins, request r,
                                 c_plugin_login login,
                                 std::function<void(device_language_write)> write_device_language)
    : m_window(w), m_rpc(rpc), m_plugins(plugins), m_request(r), m_login(std::move(login)),
      m_write_device_language(std::move(write_device_language)) {}

void c_connect_steps::start() {
  add_line(Querying);
  set_timer(true);
}

void c_connect_steps::tick() {
  // Stopped before the step runs, so the wait until the next tick counts from the end of a step,
  // however long a library takes to load.
  set_timer(false);
  // Tested before the step, so the pending step does not run. Nothing is unloaded here: what an
  // earlier step loaded stays in the caller's loaders.
  if (m_cancel_requested) {
    m_window.end(zov::IdCancel);
    return;
  }
  switch (m_step) {
  case LoadLibrary:
  case NamePlugin:
  case LogIn:
    m_step = run_step();
    // After a failure no timer runs any more, so Cancel closes the dialog at once.
    if (m_step != Stopped)
      set_timer(true);
    return;
  case Finished:
    m_window.end(zov::IdOk);
    return;
  default:
    return;
  }
}

void c_connect_steps::cancel() {
  // Without this return the flag would win, because tick() tests it before it looks at Finished.
  if (m_step == Finished)
    return; // logged in: the dialog ends with OK at the next tick
  m_cancel_requested = true;
  if (!m_timer_running)
    m_window.end(zov::IdCancel);
}

int c_connect_steps::run_step() {
  switch (m_step) {
  case LoadLibrary: return load_library();
  case NamePlugin: return name_plugin();
  default: return log_in();
  }
}

int c_connect_steps::load_library() {
  if (m_request.online) {
    m_library_name = OnlineLibrary;
    return m_rpc.load_online(OnlineLibrary) ? NamePlugin
                                            : fail_to_load(LibraryUnsupported, m_library_name, m_rpc.load_status());
  }
  const char* name = offline_library_table::library_name(m_request.model_code, m_request.version_index);
  // A pair without a library still gets a red line, with an empty argument: model 6, version 2
  // finds a null entry and reports LibraryUnsupported with "".
  m_library_name = name ? name : "";
  if (!name)
    return fail(LibraryUnsupported, m_library_name);
  // Called after the name is known, so a pair without a library writes nothing, and before
  // load_offline(), which brings in the code that reads the value. Model 4, version 2 gives
  // always; model 6, version 1 gives when_missing.
  if (m_write_device_language)
    m_write_device_language(
        offline_library_table::needs_language_preference(m_request.model_code, m_request.version_index)
            ? device_language_write::always
            : device_language_write::when_missing);
  return m_rpc.load_offline(name) ? NamePlugin
                                  : fail_to_load(LibraryUnsupported, m_library_name, m_rpc.load_status());
}

int c_connect_steps::name_plugin() {
  if (m_request.online)
    return name_plugin_online();
  const char* name = offline_library_table::plugin_name(m_request.model_code);
  if (!name)
    return fail(NoDeviceType);
  m_plugin_name = name;
  add_line(PluginNamed, m_plugin_name);
  return LogIn;
}

// The relay's model must have a supported version stored, and its software must not be newer.
int c_connect_steps::name_plugin_online() {
  std::string name;
  int type = 0;
  dt_sw_version device;
  if (!m_rpc.make_device_dll_name(name, type, device))
    return fail(NoDeviceType);
  const std::optional<dt_sw_version> supported = c_sw_version().stored(type);
  if (!supported)
    return fail(NoSupportedVersion);
  if (!c_sw_version::supports(supported, device))
    return fail(DeviceTooNew);
  // Set only after both version checks, so a refused relay leaves plugin_name() empty.
  m_plugin_name = name;
  add_line(PluginNamed, m_plugin_name);
  return LogIn;
}

int c_connect_steps::log_in() {
  // The offline table holds no empty names, so an empty one can only come from
  // make_device_dll_name().
  if (m_plugin_name.empty())
    return fail(InternalError);
  if (!m_plugins.load(m_plugin_name.c_str(), m_login))
    return fail_to_load(PluginNotLoaded, m_plugin_name, m_plugins.load_status());
  add_line(Connected);
  m_window.disable_cancel();
  // Finished is not Stopped, so tick() arms the timer once more and the last line stays visible
  // for one interval before the dialog ends.
  return Finished;
}

// A failed step leaves nothing loaded: neither the communication library nor the plug-in.
int c_connect_steps::fail(unsigned string_id, std::string argument) {
  m_rpc.unload();
  m_plugins.unload();
  add_line(string_id, std::move(argument), true);
  return Stopped;
}

// why is a copy: failing unloads the loader that holds the status.
int c_connect_steps::fail_to_load(unsigned string_id, const std::string& library, zov::LoadStatus why) {
  fail(string_id, library);
  if (const line reason = reason_line(why); reason.string_id)
    add_line(reason.string_id, reason.argument, true);
  return Stopped;
}

c_connect_steps::line c_connect_steps::reason_line(const zov::LoadStatus& status) {
  using zov::LoadState;
  switch (status.state) {
  case LoadState::FileMissing: return {ReasonFileMissing, status.detail, true};
  case LoadState::LoaderRefused: return {ReasonLoaderRefused, status.detail, true};
  case LoadState::VersionMismatch: return {ReasonVersionMismatch, status.detail, true};
  case LoadState::ExportMissing: return {ReasonExportMissing, status.detail, true};
  case LoadState::LogInRefused: return {ReasonLogInRefused, {}, true};
  case LoadState::InvalidRequest: return {ReasonInvalidRequest, {}, true};
  case LoadState::NotLoaded:
  case LoadState::Loaded: break;
  }
  return {0, {}, true};
}

void c_connect_steps::add_line(unsigned string_id, std::string argument, bool red) {
  // The window gets a reference into m_lines, which the next push_back may invalidate; a window
  // that keeps the line must copy it.
  m_lines.push_back({string_id, std::move(argument), red});
  m_window.add_line(m_lines.back());
}

void c_connect_steps::set_timer(bool run) {
  m_timer_running = run;
  m_window.set_step_timer(run);
}
