#pragma once
// c_connect_steps: the timer-driven sequence of the connect dialog, without the dialog. Each
// tick of the step timer (id 34, every 500 ms) runs one step and appends a progress line:
//   0 load the communication library and create the device client,
//   1 name the device plug-in (online: from the device, with the software version check),
//   2 log the plug-in in;
// then 3 ends the dialog with OK. A failed step appends its line in red, unloads what the
// sequence loaded and stops (4); the dialog then waits for Cancel. Cancel during the waits
// takes effect at the next tick, at once while no timer runs, and not after step 2 succeeded.
//
// The dialog shows the lines and runs the timer through the window interface; the line
// texts are string ids with one "%s" argument. A library that does not load gets a second
// red line below its own that says why (file missing, the dynamic loader's message, wrong
// interface version, missing entry point), so the person fixing the installation can act.

#include "main/connect/device_language_write.h"
#include "main/loaders/c_dll_loader.h"
#include "platform/core/boundary_guard.h"
#include "platform/loader/load_state.h"

#include <functional>
#include <string>
#include <vector>

class c_rpc_loader;

class c_connect_steps {
public:
  enum : int { LoadLibrary = 0, NamePlugin = 1, LogIn = 2, Finished = 3, Stopped = 4 };
  static constexpr unsigned TimerId = 34;
  static constexpr unsigned TimerMs = 500;
  static constexpr char OnlineLibrary[] = "RPC_KUV_002.DLL";

  // Progress lines (string ids).
  enum : unsigned {
    Querying = 61270,            // "Erfrage Gerätetyp"
    LibraryUnsupported = 61266,  // "Die DLL %s unterstützt die benötigten Funktionen nicht! ..."
    NoDeviceType = 61276,        // "Kann Gerätetyp nicht festellen"
    NoSupportedVersion = 61316,  // "Es kann man die DXN Version Nummer nicht lesen"
    DeviceTooNew = 61317,        // "KUV2 Offline Datei Softwareversion ist DXN nicht bekannt, ..."
    PluginNamed = 61272,         // "Geräteabhängige DLL: %s"
    InternalError = zov::InternalErrorText, // "Interner Fehler!"
    Connected = 61274,           // "Verbunden"
    PluginNotLoaded = 61275,     // "Kann geräteabhängige DLL nicht laden: %s"
  };
  // Why a library did not load: the red line below the one that names the library.
  enum : unsigned {
    ReasonFileMissing = 64300,     // "Datei nicht gefunden: %s"
    ReasonLoaderRefused = 64301,   // "Das System kann die Datei nicht laden: %s"
    ReasonVersionMismatch = 64302, // "Die DLL meldet eine falsche Schnittstellenversion: %s"
    ReasonExportMissing = 64303,   // "Der DLL fehlt der Einsprungpunkt %s"
    ReasonLogInRefused = 64304,    // "Die DLL hat die Anmeldung abgelehnt"
    ReasonInvalidRequest = 64305,  // "Ungültiger Name der DLL"
  };

  struct line {
    unsigned string_id;
    std::string argument; // fills the line's "%s"
    bool red;

    friend bool operator==(const line&, const line&) = default;
  };

  // What connecting asks for: online, or offline with the model code (2 F3, 3 F5, 4 L, 6 T)
  // and the data version (1..3).
  struct request {
    int online = 1;
    int model_code = 0;
    int version_index = 1;
  };

  // What the dialog does for the sequence.
  class window {
  public:
    /// Appends a line to the progress list (red: a failed step).
    virtual void add_line(const line& l) = 0;
    /// Starts (run) or stops the step timer.
    virtual void set_step_timer(bool run) = 0;
    /// Disables the Cancel button.
    virtual void disable_cancel() = 0;
    /// Ends the dialog with IdOk or IdCancel.
    virtual void end(int result) = 0;

  protected:
    ~window() = default;
  };

  // write_device_language runs before an offline library is loaded, which reads the language
  // of its texts from the preferences, with the rule of that library (may be empty).
  c_connect_steps(window& w, c_rpc_loader& rpc, c_dll_loader& plugins, request r, c_plugin_login login,
                  std::function<void(device_language_write)> write_device_language = {});

  // The line that tells why a library did not load; string id 0 for a status that is no failure.
  static line reason_line(const zov::LoadStatus& status);

  // The dialog opened: the first line, and the step timer.
  void start();
  // The step timer fired.
  void tick();
  // The Cancel button (or Escape).
  void cancel();

  int step() const { return m_step; }
  bool timer_running() const { return m_timer_running; }
  bool cancel_requested() const { return m_cancel_requested; }
  const std::string& plugin_name() const { return m_plugin_name; }
  const std::string& library_name() const { return m_library_name; }
  const std::vector<line>& lines() const { return m_lines; }

private:
  int run_step();
  int load_library();
  int name_plugin();
  int name_plugin_online();
  int log_in();
  int fail(unsigned string_id, std::string argument = {});
  int fail_to_load(unsigned string_id, const std::string& library, zov::LoadStatus why);
  void add_line(unsigned string_id, std::string argument = {}, bool red = false);
  void set_timer(bool run);

  window& m_window;
  c_rpc_loader& m_rpc;
  c_dll_loader& m_plugins;
  request m_request;
  c_plugin_login m_login;
  std::function<void(device_language_write)> m_write_device_language;
  int m_step = LoadLibrary;
  bool m_timer_running = false;
  bool m_cancel_requested = false;
  std::string m_plugin_name;
  std::string m_library_name;
  std::vector<line> m_lines;
};
