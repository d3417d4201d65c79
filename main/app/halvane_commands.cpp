// CHalvaneApp: the main program's menu, tool bar and accelerator commands. Each command's
// update handler applies its rule (command_rules.h) to the program's situation.

#include "main/app/halvane_app.h"

#include "common/prefs/prefs_names.h"
#include "common/registry/registry.h"
#include "interfaces/c_dll_interface.h"
#include "language/c_dlg_language.h"
#include "main/app/c_folder_dialog.h"
#include "main/app/c_info_dlg.h"
#include "main/app/c_printer_settings_dialog.h"
#include "main/app/c_prog_tree.h"
#include "main/app/halvane_ids.h"
#include "main/app/halvane_main_frame.h"
#include "main/app/password_prompts.h"
#include "main/companions/c_program_starter.h"
#include "main/ui/app_messages.h"
#include "platform/core/resource_scope_port.h"
#include "platform/gui/application.h"
#include "platform/gui/command_manager.h"
#include "platform/gui/doc_template.h"
#include "platform/text/text_fill.h"

#include <QAction>
#include <QKeySequence>

namespace {

// Both texts are fixed in the code, unlike those of report_start, which are loaded by number.
constexpr char InPreparationText[] = "In Vorbereitung ";
constexpr char LanguageNotSet[] = "Failed to set language!";

// A companion that is missing or does not start is named in a message.
void report_start(start_result result, std::string_view program) {
  // Zero stands for "nothing to tell": any result other than missing or failed leaves it at zero,
  // and the function returns without a message.
  unsigned text = 0;
  if (result == start_result::missing)
    text = halvane::ids::ProgramMissing;
  else if (result == start_result::failed)
    text = halvane::ids::ProgramNotStarted;
  if (!text)
    return;
  // The program's name takes the place of the %s in the loaded string, as in "Das Programm %s
  // wurde nicht gefunden."
  halvane::app_message(zov::fill_placeholders(zov::load_string(text), {program}));
}

// Accelerator table 126: the framework's standard commands.
struct accelerator {
  // The second key stays empty for a command with a single shortcut; install_accelerators skips
  // empty ones.
  unsigned id;
  QKeySequence keys[2];
};
const accelerator accelerators[] = {
    {halvane::cmd::FileNew, {QKeySequence(Qt::CTRL | Qt::Key_N), {}}},
    {halvane::cmd::FileOpen, {QKeySequence(Qt::CTRL | Qt::Key_O), {}}},
    {halvane::cmd::FileSave, {QKeySequence(Qt::CTRL | Qt::Key_S), {}}},
    {halvane::cmd::EditUndo, {QKeySequence(Qt::CTRL | Qt::Key_Z), QKeySequence(Qt::ALT | Qt::Key_Backspace)}},
    {halvane::cmd::EditCut, {QKeySequence(Qt::CTRL | Qt::Key_X), QKeySequence(Qt::SHIFT | Qt::Key_Delete)}},
    {halvane::cmd::EditCopy, {QKeySequence(Qt::CTRL | Qt::Key_C), QKeySequence(Qt::CTRL | Qt::Key_Insert)}},
    {halvane::cmd::EditPaste, {QKeySequence(Qt::CTRL | Qt::Key_V), QKeySequence(Qt::SHIFT | Qt::Key_Insert)}},
    {halvane::cmd::NextPane, {QKeySequence(Qt::Key_F6), {}}},
    {halvane::cmd::PreviousPane, {QKeySequence(Qt::SHIFT | Qt::Key_F6), {}}},
};

// Gives an empty string both when the key cannot be opened and when the value cannot be read, so a
// caller cannot tell the two apart.
std::string stored_language() {
  CRegistry registry;
  CString text;
  if (!registry.Open(HKEY_LOCAL_MACHINE, prefs::key_path) || !registry.Read(prefs::language, text))
    return {};
  return std::string(text);
}

// Creates the key if need be, then writes the value. If the key cannot be opened, the write is not
// tried; either failure gives the same message.
void store_language(const char* language) {
  CRegistry registry;
  if (!registry.OpenOrCreate(HKEY_LOCAL_MACHINE, prefs::key_path) || !registry.Write(prefs::language, language))
    halvane::app_message(LanguageNotSet);
}

} // namespace

// Built afresh on each call from the application's members and the plug-in, so a rule judges the
// present moment and nothing here has to be kept up to date.
halvane::command_situation CHalvaneApp::situation(bool with_language) const {
  halvane::command_situation s;
  s.state = m_state;
  s.parameter_mode = m_parameter_mode != 0;
  s.measuring = m_continuous_measuring != 0;
  s.tool_bar_shown = m_main_frame && m_main_frame->tool_bar_shown();
  // Without a version-2 plug-in the device version keeps the defaults of command_situation.
  if (c_dll_interface_v02* plugin = plugin_v02()) {
    uint16_t major = 0, minor = 0, bugfix = 0;
    plugin->get_device_version(&major, &minor, &bugfix);
    s.device_major = major;
    s.device_minor = minor;
  }
  // Only the two language commands ask for this, which spares the update handlers of all other
  // commands a registry read.
  if (with_language)
    s.stored_language = stored_language();
  return s;
}

// Returns the update handler for one command. Only the id and the language flag are settled now;
// the situation is gathered each time the handler runs. The handler holds a plain pointer to the
// application, which must therefore outlive it.
std::function<void(zov::gui::CommandUi&)> CHalvaneApp::rule(unsigned id) {
  const bool with_language = id == halvane::cmd::LanguageEnglish || id == halvane::cmd::LanguageGerman;
  return [this, id, with_language](zov::gui::CommandUi& ui) {
    const halvane::command_state state = halvane::command_rule(id, situation(with_language));
    ui.enable(state.enabled);
    // A rule without a check value leaves the command's check mark untouched, which differs from a
    // rule that clears it.
    if (state.check)
      ui.set_check(*state.check);
  };
}

// Short form for commands whose update handler is nothing more than their rule; Measure uses the
// long form because its handler does more.
void CHalvaneApp::add_command(unsigned id, std::function<void()> run) {
  add_command(id, std::move(run), rule(id));
}

// The commands of the main program's own windows and dialogs.
void CHalvaneApp::register_commands() {
  using namespace halvane::cmd;
  // Wraps a main frame method without arguments as a command. The frame is tested when the command
  // runs, not when it is registered, so a command without a frame does nothing.
  const auto frame_do = [this](void (CMainFrame::*op)()) {
    return [this, op] {
      if (m_main_frame)
        (m_main_frame.get()->*op)();
    };
  };
  // Separate from frame_do because CMainFrame::tile takes an argument, which the method pointer
  // type there does not allow.
  const auto tile = [this](bool horizontal) {
    return [this, horizontal] {
      if (m_main_frame)
        m_main_frame->tile(horizontal);
    };
  };
  add_command(Overview, [this] { open_connection_overview(); });
  add_command(ChangePassword, [] { password_prompts::change_password(); });
  add_command(Info, [this] { c_info_dlg(m_main_frame.get()).do_modal(); });
  add_command(Languages, [this] { c_dlg_language(m_main_frame.get()).do_modal(); });
  add_command(PrinterSettings, [this] { c_printer_settings_dialog(m_main_frame.get()).do_modal(); });
  add_command(Folders, [this] { c_folder_dialog::choose_data_folder(m_main_frame.get()); });
  add_command(Exit, [this] {
    if (m_main_frame)
      m_main_frame->close();
  });
  // Here and in the loops below, two ids share one action: 33023 and 33007 both tile horizontally.
  // Each id still gets an update handler of its own through rule(id).
  for (unsigned id : {TileHorz, TileHorzTool})
    add_command(id, tile(true));
  for (unsigned id : {TileVert, TileVertTool})
    add_command(id, tile(false));
  for (unsigned id : {Cascade, CascadeTool})
    add_command(id, frame_do(&CMainFrame::cascade));
  for (unsigned id : {NextWindow, NextWindowTool})
    add_command(id, frame_do(&CMainFrame::activate_next));
  for (unsigned id : {CloseAll, CloseAllTool})
    add_command(id, [this] { close_all_windows(); });
  add_command(ViewToolBar, frame_do(&CMainFrame::toggle_tool_bar));
  add_command(PrintAll, [] {
    if (c_prog_tree* tree = c_prog_tree::instance())
      tree->print_all_sheets();
  });
  // These two commands are registered with empty actions: they do nothing when run, yet their
  // update handlers still follow the rules.
  add_command(FileNew, [] {});
  add_command(Nothing, [] {});
  add_command(FileOpen, [this] { open_file(); });
  add_command(InPreparation, [] { halvane::app_message(InPreparationText); });
  add_command(OfflineNotAvailable, [] {
    halvane::app_message(halvane::ids::OfflineModeNotAvailable, zov::mb::Ok | zov::mb::IconInformation);
  });
  // The language commands only store the choice in the registry; the check on the language items
  // is worked out from that stored value through situation().
  add_command(LanguageEnglish, [] { store_language(prefs::language_english); });
  add_command(LanguageGerman, [] { store_language(prefs::language_german); });
  add_command(SerialServer, [] {
    report_start(c_program_starter().start_or_activate_session_program(companions::SerialServer,
                                                                       companions::SerialServerBusName),
                 companions::SerialServer);
  });
  add_command(Dispatcher, [] {
    report_start(c_program_starter().start_or_activate_session_program(companions::Dispatcher,
                                                                       companions::DispatcherBusName),
                 companions::Dispatcher);
  });
  // The program is copied into each lambda under a new name: C++17 lambdas cannot capture a
  // structured binding directly, and the list it refers to is gone once the loop ends.
  for (const auto& [id, suite_program] : {std::pair{RecordViewer, companions::RecordViewer},
                                         std::pair{DiagramEditor, companions::DiagramEditor}})
    add_command(id, [program = suite_program] {
      report_start(c_program_starter().open_suite_program(program), program.built_name);
    });
  // A function set before registration is kept; only an empty one gets the default. The command
  // calls through the member, as connect_online does after a failed connection, so both run the
  // same scan.
  if (!m_bus_scan)
    m_bus_scan = [this] { run_bus_scan(); };
  add_command(BusScan, [this] { m_bus_scan(); });
  register_plugin_commands();
  register_connection_commands();
  register_offline_file_commands();
  install_accelerators();
}

// The commands that call the plug-in: through its version-1 operations, or behind the
// password through its version-2 ones.
void CHalvaneApp::register_plugin_commands() {
  using namespace halvane::cmd;
  // The plug-in is looked up on each run, because connecting and disconnecting change which one is
  // loaded. With none loaded the command does nothing.
  const auto to_plugin = [this](void (c_dll_interface_v01::*op)()) {
    return [this, op] {
      if (c_dll_interface_v01* plugin = plugin_v01())
        (plugin->*op)();
    };
  };
  for (unsigned id : {SavePositions, SavePositionsTool})
    add_command(id, to_plugin(&c_dll_interface_v01::save_view_settings));
  for (unsigned id : {Print, PrintTool})
    add_command(id, to_plugin(&c_dll_interface_v01::print_active_view));
  // The order matters: a refused password ends the command before a window is closed, and the
  // plug-in is looked up last, after the prompt and the closing.
  const auto guarded = [this](void (c_dll_interface_v02::*op)(), bool close_windows) {
    return [this, op, close_windows] {
      if (!password_prompts::ask_password())
        return;
      if (close_windows)
        close_all_windows();
      if (c_dll_interface_v02* plugin = plugin_v02())
        (plugin->*op)();
    };
  };
  add_command(CopyParameters, guarded(&c_dll_interface_v02::copy_dialog, false));
  add_command(FeederPicture, guarded(&c_dll_interface_v02::feeder_picture_dialog, false));
  add_command(CopyDeviceToPc, guarded(&c_dll_interface_v02::copy_device_sets_to_pc, false));
  // The only guarded command that closes the windows before the plug-in's operation starts.
  add_command(CopyOfflineToDevice, guarded(&c_dll_interface_v02::copy_offline_sets_to_device, true));
  add_command(ParameterMode, [this] { OnTbPara(); });
  // This update handler also changes state: when the rule disables the command while measuring is
  // on, it switches measuring off, so measuring does not run on behind a command the user can no
  // longer choose.
  add_command(Measure, [this] { toggle_measuring(); }, [this](zov::gui::CommandUi& ui) {
    rule(Measure)(ui);
    if (!ui.enabled() && m_continuous_measuring)
      set_measuring(false);
  });
}

void CHalvaneApp::toggle_measuring() { set_measuring(!m_continuous_measuring); }

// Keeps the flag and the frame's animation in step; change measuring through here. Disconnect
// resets both itself. Without a main frame the flag still changes.
void CHalvaneApp::set_measuring(bool on) {
  m_continuous_measuring = on ? 1 : 0;
  if (m_main_frame)
    m_main_frame->animate(on);
}

// The framework's open command: the chosen file opens in the first document template.
void CHalvaneApp::open_file() {
  // No path means that no file was chosen, and everything stays as it is.
  const std::optional<std::string> path = zov::ui_port().choose_open_file({});
  if (!path)
    return;
  open_connection_overview(*path);
}

void CHalvaneApp::install_accelerators() {
  zov::gui::CommandManager& commands = zov::gui::Application::instance()->commands();
  for (const accelerator& entry : accelerators) {
    // Collects the filled keys of an entry: EditUndo gets Ctrl+Z and Alt+Backspace, FileNew only
    // Ctrl+N. In Qt, setShortcuts replaces the action's whole list, so both keys must be passed in
    // one call.
    QList<QKeySequence> keys;
    for (const QKeySequence& key : entry.keys)
      if (!key.isEmpty())
        keys.push_back(key);
    commands.action(entry.id)->setShortcuts(keys);
  }
}
