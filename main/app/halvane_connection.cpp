// CHalvaneApp: connecting to a relay and disconnecting again, and the commands that start
// and end a connection.

#include "main/app/halvane_app.h"

#include "interfaces/c_dll_interface.h"
#include "main/ui/app_messages.h"
#include "main/app/c_prog_tree.h"
#include "main/app/halvane_ids.h"
#include "main/app/halvane_main_frame.h"
#include "main/connect/c_connect_dlg.h"
#include "main/connect/c_dlg_new_offline.h"
#include "common/device_prefs/c_can_id_table.h"
#include "main/hostservices/c_exe_interface.h"
#include "main/loaders/c_dll_loader.h"
#include "main/loaders/c_rpc_loader.h"
#include "common/prefs/prefs_names.h"
#include "platform/gui/application.h"
#include "platform/gui/command_target.h"
#include "platform/gui/ui_handles.h"
#include "platform/core/resource_scope_port.h"
#include "platform/text/text_fill.h"

#include <QTreeWidget>

namespace {

constexpr char NoDevice[] = "-";

class wait_cursor {
public:
  wait_cursor() { zov::gui::Application::do_wait_cursor(1); }
  ~wait_cursor() { zov::gui::Application::do_wait_cursor(-1); }
  wait_cursor(const wait_cursor&) = delete;
  wait_cursor& operator=(const wait_cursor&) = delete;
};

} // namespace

void CHalvaneApp::set_loaders(c_rpc_loader* rpc, c_dll_loader* plugins) {
  m_rpc = rpc;
  m_dll = plugins;
  m_plugins = plugins;
}

int CHalvaneApp::Connect(int online, int model_code, int new_state, int plugin_offline_mode, int tree_code,
                         int version_index) {
  if (m_main_frame)
    m_main_frame->set_device_text(NoDevice);
  m_connected = 0;
  if (!m_rpc || !m_dll)
    return 0;
  std::string plugin_name;
  {
    c_connect_dlg dialog(*m_rpc, *m_dll, {online, model_code, version_index},
                         {&m_host, m_main_frame.get(), m_language_extension}, m_main_frame.get());
    m_connected = dialog.do_modal() == zov::IdOk ? 1 : 0;
    plugin_name = dialog.steps().plugin_name();
  }
  if (!m_connected) {
    abandon_connection();
    return 0;
  }
  m_state = new_state;
  c_dll_interface_v02* plugin = plugin_v02();
  if (!plugin) {
    // A plug-in without the version-2 operations cannot serve the program: rather than a
    // half connection with an empty tree, nothing stays connected.
    halvane::app_message(c_connect_dlg::line_text({c_connect_steps::LibraryUnsupported, plugin_name, false}));
    abandon_connection();
    return 0;
  }
  plugin->set_offline_mode(plugin_offline_mode);
  if (c_prog_tree* tree = c_prog_tree::instance()) {
    plugin->fill_tree(tree_code, zov::gui::handle(tree->tree_ctrl()), zov::gui::handle(tree->root()));
    tree->tree_ctrl()->viewport()->update();
  }
  m_connection_watch.start_over();
  show_device_text();
  return 1;
}

// The plug-in's library is never freed while a modal dialog runs: the dialog may be the
// plug-in's own, whose code and classes would go with it while its event loop still runs
// (Qt's deferred repaint of an assistive tool's press then touched the unloaded dialog).
void CHalvaneApp::Disconnect() {
  if (modal_dialog_open())
    return;
  const wait_cursor waiting;
  if (c_dll_interface_v01* plugin = plugin_v01()) {
    if (m_parameter_mode) {
      halvane::app_message(halvane::ids::StillInParameterMode, zov::mb::Ok | zov::mb::IconError);
      return;
    }
    if (!offline_changes_settled())
      return;
    if (!plugin->close_all_views(1))
      return;
  }
  m_parameter_mode = 0;
  m_continuous_measuring = 0;
  if (m_main_frame)
    m_main_frame->animate(false);
  abandon_connection();
  if (m_main_frame)
    m_main_frame->set_device_text(NoDevice);
  write_connection_state(prefs::dx_verbindung_off);
}

// The device clients and the communication libraries go first, so the plug-in finds no
// device client while it logs out.
void CHalvaneApp::abandon_connection() {
  m_connected = 0;
  m_state = NotConnected;
  m_offline_changes_unsaved = false;
  if (m_rpc)
    m_rpc->unload();
  if (m_dll)
    m_dll->unload();
  clear_program_tree();
}

void CHalvaneApp::clear_program_tree() {
  if (c_prog_tree* tree = c_prog_tree::instance())
    tree->clear();
}

void CHalvaneApp::show_device_text() {
  std::string text;
  if (m_main_frame && m_rpc && m_rpc->make_status_text(text)) {
    m_main_frame->set_device_text(text.c_str());
    m_device_text = text;
  }
}

void CHalvaneApp::watch_connection() {
  if (m_state != Online || m_parameter_mode || !m_rpc || modal_dialog_open())
    return;
  bool moved = false;
  const bool answered = m_rpc->relay_answers(moved);
  switch (m_connection_watch.follow(answered, moved)) {
  case c_connection_watch::verdict::reconnect:
    reconnect();
    break;
  case c_connection_watch::verdict::tell_lost:
    halvane::app_message(zov::fill_placeholders(zov::load_string(halvane::ids::RelayLost), {m_device_text}),
                         zov::mb::Ok | zov::mb::IconWarning);
    break;
  case c_connection_watch::verdict::fine:
  case c_connection_watch::verdict::lost:
    break;
  }
}

void CHalvaneApp::reconnect() {
  if (c_dll_interface_v01* plugin = plugin_v01())
    plugin->close_all_views(0);
  Disconnect();
  if (m_state == NotConnected)
    connect_online();
}

void CHalvaneApp::connect_online() {
  if (Connect(1, 0, Online, 0, 0, 1)) {
    write_connection_state(prefs::dx_verbindung_on);
    return;
  }
  if (c_can_id_table().find_current() != 1 && m_bus_scan)
    m_bus_scan();
}

void CHalvaneApp::new_offline_parameters() {
  int model_code = 0;
  int data_version = 0;
  {
    c_dlg_new_offline dialog(m_main_frame.get());
    if (dialog.do_modal() != zov::IdOk)
      return;
    model_code = dialog.device_type();
    data_version = dialog.data_version();
  }
  m_state = Offline;
  if (!Connect(0, model_code, Offline, 1, halvane::OfflineTreeCode, data_version))
    m_state = NotConnected;
}

// A disconnect the user stops (to keep unsaved changes) keeps the file's name in the title.
void CHalvaneApp::close_offline_connection() {
  Disconnect();
  if (m_state == NotConnected && m_main_frame)
    m_main_frame->set_title(m_main_title);
}

void CHalvaneApp::register_connection_commands() {
  namespace cmd = halvane::cmd;
  for (unsigned id : {cmd::Connect, cmd::ConnectTool})
    add_command(id, [this] { connect_online(); });
  for (unsigned id : {cmd::Disconnect, cmd::DisconnectTool})
    add_command(id, [this] { Disconnect(); });
  for (unsigned id : {cmd::NewOffline, cmd::NewOfflineTool})
    add_command(id, [this] { new_offline_parameters(); });
  for (unsigned id : {cmd::CloseOffline, cmd::CloseOfflineTool})
    add_command(id, [this] { close_offline_connection(); });
}
