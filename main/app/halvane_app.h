#pragma once
// CHalvaneApp: the main program's application object. It brings the program up in a fixed
// order (language library, single instance, profile, document templates, main frame), keeps
// the state every command, the main frame and the host services read (connection state,
// continuous measuring, parameter mode), drives the plug-in's idle refresh, opens the
// program-tree items of the main program itself, and tears down in a fixed order.
//
// It stands beside the GUI layer's application (zov::gui::Application), which must exist
// first; one object per process, reachable through instance().

#include "main/app/c_single_instance_app.h"
#include "main/app/command_rules.h"
#include "main/app/halvane_app_port.h"
#include "main/connect/c_connection_watch.h"
#include "main/hostservices/c_host_ui.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class CMainFrame;
class c_dll_loader;
class c_rpc_loader;
class c_dll_interface_v01;
class c_dll_interface_v02;
class c_exe_interface;
class c_plugin_source;

namespace zov::gui {
class CommandUi;
class DocTemplate;
class Document;
} // namespace zov::gui

class CHalvaneApp : public c_single_instance_app, public c_host_ui, public halvane_app_port {
public:
  // Connection states.
  enum { NotConnected = 0, Online = 1, Offline = 2 };

  // Writes the supported device software versions (at every start). host: the process's
  // host-services object, which from now on reaches the user interface through this object.
  explicit CHalvaneApp(c_exe_interface& host);
  ~CHalvaneApp() override;

  static CHalvaneApp* instance();

  // Start-up; false ends the program. args: the command line (program name first).
  bool InitInstance(const std::vector<std::string>& args);
  int ExitInstance();
  // Idle processing: non-zero while the plug-in wants more idle rounds.
  bool OnIdle(int idle_count);

  // The program tree chose an item: item data > 0 goes to the plug-in, < 0 are the main
  // program's own items, 0 does nothing.
  void open_program_item(int code, int item_data) override;
  // Opens the connection overview (path: the file the open command chose, empty from the menu),
  // or brings the one that is open to the front: the program keeps one, which closing all
  // windows closes.
  void open_connection_overview(const std::string& path = {});
  void forget_connection_overview() override { m_connection_overview = nullptr; }
  zov::gui::Document* connection_overview() const { return m_connection_overview; }
  // The plug-in's windows, then the connection overview, close without a question.
  void close_all_windows();
  // The device left parameter mode by itself (the status poll saw it).
  void device_left_parameter_mode() override;
  // A status poll while online, outside parameter mode and any dialog: a relay found again
  // (after a restart, on the identifiers of its new CAN device number) is connected anew; one
  // silent for long is told, naming it.
  void watch_connection() override;
  // The parameter-mode command: enters behind the password, or leaves.
  void OnTbPara();
  // "KUVButtons_nr", the relay slot the bus scan chose last; -1 when it cannot be read.
  static int read_device_slot();
  // The set chosen when parameter mode was entered (0 system set, 1 to 4 protection sets).
  int16_t chosen_set() const { return m_chosen_set; }

  // Where the logged-in plug-in is found (the plug-in loader); null: no plug-in.
  void set_plugin_source(c_plugin_source* source) { m_plugins = source; }
  // The process's loaders, with which the program connects; the plug-in loader also becomes
  // the plug-in source.
  void set_loaders(c_rpc_loader* rpc, c_dll_loader* plugins);
  // Started after a failed online connect when the stored CAN identifiers are not those of
  // the first slot, so that the user can pick a relay on the bus.
  void set_bus_scan(std::function<void()> start) { m_bus_scan = std::move(start); }
  // The bus scan command: the scan library's dialog; when the user chose a relay, the online
  // connection (if any) ends and the program connects to the chosen one.
  void run_bus_scan();

  // Connects through the connect dialog (online, or offline with the model code and data
  // version) and, when the plug-in is logged in, fills the program tree; new_state is the
  // state of the connection, plugin_offline_mode goes to the plug-in. Answers the connected
  // flag. Without a version-2 plug-in (or after a failed or cancelled sequence) nothing stays
  // loaded and the state is 0.
  int Connect(int online, int model_code, int new_state, int plugin_offline_mode, int tree_code, int version_index);
  // Ends the connection: the plug-in closes its windows (it may ask and refuse), the device
  // clients and communication libraries go, then the plug-in is logged out. Refused in
  // parameter mode.
  void Disconnect();
  int connected() const { return m_connected; }
  c_dll_interface_v01* plugin_v01() const override;
  c_dll_interface_v02* plugin_v02() const override;

  int state() const { return m_state; }
  void set_state(int state) { m_state = state; }
  bool close_allowed() const override { return m_state == NotConnected; }
  int continuous_measuring() const { return m_continuous_measuring; }
  void set_continuous_measuring(int on) { m_continuous_measuring = on; }
  int parameter_mode() const override { return m_parameter_mode; }
  void set_parameter_mode(int on) { m_parameter_mode = on; }
  // Set while the user leaves parameter mode through the command: the device's own ending
  // of parameter mode is then not reported.
  void set_leaving_parameter_mode(int on) { m_leaving_parameter_mode = on; }
  int16_t wrong_password_count() const { return m_wrong_passwords; }
  void count_wrong_password() override { ++m_wrong_passwords; }
  const std::string& main_title() const { return m_main_title; }
  const std::string& last_offline_file() const { return m_last_offline_file; }
  // The offline parameters hold changes saved from parameter mode that no file holds yet.
  bool offline_changes_unsaved() const { return m_offline_changes_unsaved; }
  void set_last_offline_file(std::string path) { m_last_offline_file = std::move(path); }
  const std::string& language_extension() const { return m_language_extension; }
  bool splash_enabled() const { return m_splash_enabled; }

  CMainFrame* main_frame() const { return m_main_frame.get(); }
  c_exe_interface& host() const { return m_host; }
  // The registered template of id (0, 128, 129, 130), or null.
  zov::gui::DocTemplate* doc_template(int id) const;

  // c_host_ui: the services the plug-in reaches through the host-services object.
  void show_status_text(const char* text) override;
  void show_progress(int16_t value) override;
  void do_wait_cursor(int code) override;

  // Whether the command line leaves the splash screen on.
  static bool splash_wanted(const std::vector<std::string>& args);

private:
  struct template_entry {
    zov::gui::DocTemplate* doc_template;
    int id;
  };

  void register_templates();
  void register_commands();
  // Handles command id globally (removed again with the application object).
  void add_command(unsigned id, std::function<void()> run, std::function<void(zov::gui::CommandUi&)> update);
  /// A modal dialog other than the main frame runs.
  bool modal_dialog_open() const;
  // Handles command id globally, enabled by its rule.
  void add_command(unsigned id, std::function<void()> run);
  void remove_commands();
  bool create_main_frame();
  void register_connection_commands();
  void connect_online();
  // Disconnects without asking about the windows (they show a relay that went) and connects
  // online again.
  void reconnect();
  void new_offline_parameters();
  void close_offline_connection();
  void show_device_text();
  bool enter_parameter_mode(int32_t& save);
  bool leave_parameter_mode(int32_t& save);
  void reconnect_when_slot_changed();
  void refill_program_tree(int tree_code);
  // Offers to save the offline parameters as a .kuv file: first_choice proposed, else
  // "parameter.kuv" in the data folder when that holds anything.
  void offer_offline_save(const std::string& first_choice);
  static std::string proposed_offline_file();
  // Before an offline connection ends: with changes no file holds, asks whether to save them.
  // false keeps the connection (Cancel, or a save that wrote nothing).
  bool offline_changes_settled();
  std::string open_start_folder(const std::string& data_folder) const;
  static bool folder_exists(const std::string& path);
  void register_offline_file_commands();
  void load_offline_file();
  void register_plugin_commands();
  void install_accelerators();
  void toggle_measuring();
  void set_measuring(bool on);
  void open_file();
  // What the command rules read of the program now; the stored language only when asked.
  halvane::command_situation situation(bool with_language) const;
  // The update handler of command id: its rule applied to the situation.
  std::function<void(zov::gui::CommandUi&)> rule(unsigned id);
  void abandon_connection();
  void clear_program_tree();
  static void write_connection_state(const char* value);

  c_exe_interface& m_host;
  c_plugin_source* m_plugins = nullptr;
  c_rpc_loader* m_rpc = nullptr;
  c_dll_loader* m_dll = nullptr;
  std::function<void()> m_bus_scan;
  int m_connected = 0;
  std::vector<template_entry> m_templates;
  int m_state = NotConnected;
  int m_continuous_measuring = 0;
  int m_parameter_mode = 0;
  int m_leaving_parameter_mode = 0;
  int16_t m_wrong_passwords = 0;
  int16_t m_chosen_set = 0;
  int m_slot_before = -1;
  int m_slot_after = -1;
  c_connection_watch m_connection_watch;
  std::string m_device_text; // the connected relay's status text
  zov::gui::Document* m_connection_overview = nullptr;
  std::string m_main_title;
  std::string m_last_offline_file;
  bool m_offline_changes_unsaved = false;
  std::string m_language_extension;
  bool m_splash_enabled = false;
  std::unique_ptr<CMainFrame> m_main_frame;
  std::vector<unsigned> m_commands;
  int m_idle_hook = 0;
};
