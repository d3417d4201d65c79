#include "main/app/halvane_app.h"

#include "interfaces/c_dll_interface.h"
#include "language/builtin_strings.h"
#include "language/c_dlg_language.h"
#include "language/c_language_dll.h"
#include "main/ui/app_messages.h"
#include "main/app/c_info_dlg.h"
#include "main/app/c_printer_settings_dialog.h"
#include "main/app/c_prog_tree.h"
#include "main/app/c_splash_wnd.h"
#include "main/app/halvane_documents.h"
#include "main/app/halvane_ids.h"
#include "main/app/halvane_main_frame.h"
#include "main/app/halvane_pictures.h"
#include "main/app/password_prompts.h"
#include "common/device_prefs/c_sw_version.h"
#include "main/hostservices/c_exe_interface.h"
#include "main/loaders/c_plugin_source.h"
#include "common/prefs/c_locale_language.h"
#include "common/prefs/c_prefs.h"
#include "common/prefs/prefs_names.h"
#include "platform/gui/application.h"
#include "platform/gui/command_manager.h"
#include "platform/gui/doc_template.h"
#include "platform/gui/document.h"
#include "platform/gui/child_frame.h"
#include "platform/gui/view.h"
#include "platform/gui/idle_processor.h"
#include "platform/gui/resource_chain.h"
#include "platform/registry/reg_file_store.h"

#include <QTreeWidget>

#include <algorithm>
#include <cctype>

namespace {

CHalvaneApp* g_app = nullptr;

constexpr char ChildFrameClass[] = "ChildFrame";

zov::gui::Application& gui_app() { return *zov::gui::Application::instance(); }


} // namespace

CHalvaneApp::CHalvaneApp(c_exe_interface& host) : m_host(host) {
  g_app = this;
  install(this);
  m_host.set_host_ui(this);
}

CHalvaneApp::~CHalvaneApp() {
  remove_commands();
  m_main_frame.reset();
  m_host.set_host_ui(nullptr);
  zov::gui::ResourceChain::remove(&halvane_pictures::instance());
  zov::gui::ResourceChain::remove(&zov::language::halvane_strings());
  c_language_dll("Halvane").end_run();
  if (g_app == this) {
    g_app = nullptr;
    install(nullptr);
  }
}

CHalvaneApp* CHalvaneApp::instance() { return g_app; }

bool CHalvaneApp::InitInstance(const std::vector<std::string>& args) {
  // The program's own resources, behind the language library that the manager makes current.
  zov::gui::ResourceChain::add(&zov::language::halvane_strings());
  zov::gui::ResourceChain::add(&halvane_pictures::instance());

  if (!check_single_instance() && !c_locale_language().is_developer_mode())
    return false;
  m_splash_enabled = splash_wanted(args);
  // The main window's object first, so that its splash screen shows while the start goes on.
  // The splash screen has no text, and language libraries carry texts only: the language
  // library (with Qt's own texts of its language) is loaded while it shows.
  m_main_frame = std::make_unique<CMainFrame>(*this);
  if (m_splash_enabled)
    c_splash_wnd::show_splash_screen(m_main_frame.get());
  c_language_dll("Halvane").load_at_start();
  register_templates();
  m_language_extension.clear();
  register_commands();
  if (!create_main_frame())
    return false;
  gui_app().set_main_window(m_main_frame.get());
  c_splash_wnd::paint_if_shown(); // the splash screen's picture before the main window
  m_main_frame->show_as_placed();
  // The store's writes once the main window is on the screen (its twenty supported-version
  // values each lock and read the store), yet before any plug-in can read them: a plug-in
  // loads only when a command connects, and no command runs before the event loop.
  c_sw_version::write_supported_versions();
  write_connection_state(prefs::dx_verbindung_off);
  m_main_title = m_main_frame->windowTitle().toStdString() + "  ";
  m_idle_hook = gui_app().idle().add_hook([this](int count) { return OnIdle(count); });
  return true;
}

int CHalvaneApp::ExitInstance() {
  m_templates.clear(); // the entries; the templates belong to the document manager
  if (m_idle_hook)
    gui_app().idle().remove_hook(m_idle_hook);
  m_idle_hook = 0;
  return 0;
}

bool CHalvaneApp::OnIdle(int) {
  if (!m_continuous_measuring)
    return false;
  c_dll_interface_v01* plugin = plugin_v01();
  return plugin && plugin->idle_update(0, 0) != 0;
}

bool CHalvaneApp::splash_wanted(const std::vector<std::string>& args) {
  for (std::size_t i = 1; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (arg.size() < 2 || (arg[0] != '/' && arg[0] != '-'))
      continue;
    std::string flag = arg.substr(1);
    std::transform(flag.begin(), flag.end(), flag.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    if (flag == "embedding" || flag == "automation")
      return false;
  }
  return true;
}

void CHalvaneApp::register_templates() {
  halvane::register_classes();
  struct template_entry {
    int id;
    const char* document_class;
    const char* view_class;
  };
  const template_entry entries[] = {{halvane::doc::Overview, "CHalvaneDoc", "c_v_anschluss"},
                                    {halvane::doc::Measured, "c_d_mess_1", "c_v_mess"},
                                    {halvane::doc::Parameters, "c_d_para", "c_v_para"},
                                    {halvane::doc::DigitalIo, "c_d_dig_io", "c_v_dig_io"}};
  for (const template_entry& s : entries) {
    zov::gui::DocTemplate& added = gui_app().add_doc_template(std::make_unique<zov::gui::DocTemplate>(
        halvane::res::MainFrame, s.document_class, ChildFrameClass, s.view_class));
    m_templates.push_back({&added, s.id});
  }
}

zov::gui::DocTemplate* CHalvaneApp::doc_template(int id) const {
  for (const template_entry& entry : m_templates)
    if (entry.id == id)
      return entry.doc_template;
  return nullptr;
}

bool CHalvaneApp::create_main_frame() {
  if (!m_main_frame)
    m_main_frame = std::make_unique<CMainFrame>(*this);
  if (m_main_frame->create(m_splash_enabled))
    return true;
  m_main_frame.reset();
  return false;
}

void CHalvaneApp::write_connection_state(const char* value) {
  CRegistry registry(HKEY_LOCAL_MACHINE);
  if (!registry.OpenOrCreate(HKEY_LOCAL_MACHINE, prefs::key_path) ||
      !registry.Write(prefs::dx_verbindung, value))
    halvane::app_message("Failed to set Reg!\n" + zov::registry_write_failure());
  registry.Close();
}

c_dll_interface_v01* CHalvaneApp::plugin_v01() const { return m_plugins ? m_plugins->get_interface_v01() : nullptr; }

c_dll_interface_v02* CHalvaneApp::plugin_v02() const { return m_plugins ? m_plugins->get_interface_v02() : nullptr; }

void CHalvaneApp::open_program_item(int code, int item_data) {
  using namespace halvane::item;
  if (item_data > 0) {
    if (c_dll_interface_v01* plugin = plugin_v01())
      plugin->open_item(code, item_data);
    return;
  }
  CMainFrame* frame = m_main_frame.get();
  switch (item_data) {
  case Overview: open_connection_overview(); break;
  case ChangePassword: password_prompts::change_password(); break;
  case PrinterSettings: c_printer_settings_dialog(frame).do_modal(); break;
  case CloseAll:
  case CloseAllToo: close_all_windows(); break;
  case TileHorz: if (frame) frame->tile(true); break;
  case TileVert: if (frame) frame->tile(false); break;
  case Cascade: if (frame) frame->cascade(); break;
  default: break; // 0 and unknown items
  }
}

void CHalvaneApp::open_connection_overview(const std::string& path) {
  if (m_connection_overview) {
    for (zov::gui::View* view : m_connection_overview->views())
      if (auto* frame = dynamic_cast<zov::gui::ChildFrame*>(view->parent_frame()))
        frame->activate();
    return;
  }
  if (zov::gui::DocTemplate* overview = doc_template(halvane::doc::Overview))
    m_connection_overview = overview->open_document_file(path);
}

void CHalvaneApp::close_all_windows() {
  if (c_dll_interface_v01* plugin = plugin_v01())
    plugin->close_all_views(0);
  if (zov::gui::Document* overview = m_connection_overview) {
    m_connection_overview = nullptr;
    overview->on_close_document();
  }
}

void CHalvaneApp::device_left_parameter_mode() {
  c_dll_interface_v01* plugin = plugin_v01();
  if (m_leaving_parameter_mode || !plugin)
    return;
  plugin->close_all_views(0);
  plugin->end_parameter_mode();
  m_parameter_mode = 0;
  halvane::app_message(halvane::ids::DeviceEndedParameterMode);
  refill_program_tree(0);
}

void CHalvaneApp::show_status_text(const char* text) {
  if (m_main_frame)
    m_main_frame->set_message_text(text);
}

void CHalvaneApp::show_progress(int16_t value) {
  if (m_main_frame)
    m_main_frame->set_progress(value);
}

void CHalvaneApp::do_wait_cursor(int code) { zov::gui::Application::do_wait_cursor(code); }

// A modal dialog blocks every command of the window beneath it. Qt keeps the mouse and the
// keys from that window, but an assistive tool presses its buttons all the same; a command
// run then could unload what the dialog still uses (disconnecting under the plug-in's dialog).
void CHalvaneApp::add_command(unsigned id, std::function<void()> run,
                              std::function<void(zov::gui::CommandUi&)> update) {
  const auto unless_blocked = [this, run = std::move(run)] {
    if (!modal_dialog_open())
      run();
  };
  gui_app().on_command(id, unless_blocked, std::move(update));
  m_commands.push_back(id);
}

bool CHalvaneApp::modal_dialog_open() const {
  const QWidget* modal = QApplication::activeModalWidget();
  return modal && modal != m_main_frame.get();
}

void CHalvaneApp::remove_commands() {
  if (zov::gui::Application* app = zov::gui::Application::instance())
    for (unsigned id : m_commands)
      app->commands().remove_handler(id, zov::gui::GlobalContext);
  m_commands.clear();
}
