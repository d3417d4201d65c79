/*
 * Starts the editor, runs its event loop, and supplies the dialogs that the document and the frame
 * ask for. pentrix_main sets the language, ends if the single-instance check fails, and then opens
 * the named drawing or asks for a new one. The frame is built by prepare_window, either before a
 * named drawing is opened or while the first dialog is up, and receives its hooks there.
 * WindowDocumentPorts turns a cancelled dialog into nullopt and a failed file step into false.
 */
#include "editor/app/c_zov_plonder_app.h"

#include "editor/app/c_main_frame.h"
#include "editor/app/c_new_drawing_dlg.h"
#include "editor/app/command_line.h"
#include "editor/app/device_library.h"
#include "editor/app/frame_placement.h"
#include "editor/app/toolbox_symbols.h"
#include "editor/dialogs/c_version_info_dialog.h"
#include "editor/dialogs/style_commands.h"
#include "editor/file_dialogs/write_lock_dialogs.h"
#include "editor/files/drawing_file.h"
#include "editor/files/files_ids.h"
#include "editor/files/write_lock.h"
#include "editor/model/sl_export.h"
#include "editor/view/c_zov_plonder_view.h"
#include "editor/view/pentrix_texts.h"
#include "language/c_language_dll.h"
#include "platform/core/resource_scope_port.h"
#include "platform/core/ui_port.h"
#include "platform/gui/after_first_paint.h"
#include "platform/gui/application.h"
#include "platform/gui/qt_language.h"
#include "platform/gui/window_on_screen.h"
#include "platform/loader/module_path.h"
#include "platform/text/text_fill.h"

#include <QGuiApplication>
#include <QScreen>

#include <cstring>
#include <memory>
#include <utility>

namespace pentrix {
namespace {

constexpr std::uint16_t german_language = 7;

} // namespace

void place_and_show(QWidget& frame) {
  const std::optional<StoredFrame> stored = read_frame();
  if (!stored) {
    frame.showMaximized(); // the first start
    return;
  }
  // The stored top left corner picks the screen. If no screen holds that point now, for example
  // after a monitor was unplugged, the primary one serves, and a fixed 1024 by 768 area stands in
  // when there is none at all.
  const QScreen* screen = QGuiApplication::screenAt(QPoint(stored->left, stored->top));
  if (!screen)
    screen = QGuiApplication::primaryScreen();
  const QRect area = screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
  const FrameRect r = clamp_frame(*stored, zov::gui::place_of(area));
  frame.setGeometry(r.left, r.top, r.width, r.height);
  zov::gui::keep_on_screen(frame);
  frame.show();
}

std::optional<NewDrawingChoice> WindowDocumentPorts::ask_new_drawing() {
  CNewDrawingDlg dialog(parent);
  if (prepare_window)
    zov::gui::after_first_paint(dialog, [this] { run_prepare_window(); });
  const int answer = dialog.exec();
  // Also covers a dialog that closed before its first paint, and runs on Cancel too; after an
  // earlier run it does nothing.
  run_prepare_window();
  if (answer != QDialog::Accepted)
    return std::nullopt;
  return dialog.choice();
}

void WindowDocumentPorts::run_prepare_window() {
  // exchange empties the member before the function is called, so a second call, even one made
  // while the first is running, finds nothing to do.
  if (prepare_window)
    std::exchange(prepare_window, {})();
}

bool WindowDocumentPorts::read_drawing(const std::string& path, CExtDataModel& model) {
  DialogUnlockPrompt prompt(parent);
  const LoadStatus status = OpenDrawing(model, path, prompt).status;
  return status == LoadStatus::opened || status == LoadStatus::opened_read_only;
}

bool WindowDocumentPorts::write_drawing(const std::string& path, CExtDataModel& model) {
  const int error = SaveDrawing(model, path);
  if (error != 0)
    report_unwritable(path, error);
  return error == 0;
}

// A cancelled entry cancels the save, as the write lock's rules say.
std::optional<std::int32_t> WindowDocumentPorts::ask_protection_check() {
  DialogPasswordEntry entry(parent);
  const std::optional<std::uint32_t> check = locked_save_check_value(WriteLockStore(), read_save_settings(), entry);
  if (!check)
    return std::nullopt; // Cancel cancels the save
  return static_cast<std::int32_t>(*check);
}

std::optional<std::string> WindowDocumentPorts::ask_version_comment(CExtDataModel& model) {
  CVersionInfoDialog dialog(parent);
  dialog.SetModel(model);
  if (dialog.DoModal(false) != zov::IdOk)
    return std::nullopt;
  return dialog.comment();
}

void install_editor_hooks(CMainFrame& frame) {
  EditorHooks& hooks = frame.hooks;
  hooks.export_device = [](CExtDataModel& model) { ExportToDeviceFormat(model); };
  hooks.write_protect_options = [&frame](CExtDataModel&) {
    WriteLockStore store;
    c_dlg_write_lock_options(store, &frame).do_modal();
  };
  hooks.file_info = [&frame](CExtDataModel& model) {
    CVersionInfoDialog dialog(&frame);
    dialog.SetModel(model);
    dialog.DoModal(true);
  };
  // Held by shared_ptr because copying a std::function copies its lambda: all copies then share
  // one set of defaults, and what one port dialog leaves here is handed to the next.
  auto port_defaults = std::make_shared<PortDefaults>();
  hooks.port_properties = [&frame, port_defaults](CExtDataModel& model, const std::vector<draw::ShapeId>& ports) {
    run_port_dialog(model, ports, *port_defaults, &frame);
    model.set_port_defaults(*port_defaults);
  };
  hooks.about = [&frame](CExtDataModel&) { CAboutDialog(&frame).do_modal(); };
  CZOV_PlonderView& view = frame.view();
  view.edit_line_width = [&frame, &view](draw::ShapeId line) { run_line_width_dialog(view.model(), line, &frame); };
  view.edit_fill = [&frame, &view](const view_rules::Selection& shapes) {
    if (!shapes.empty())
      run_fill_dialog(view.model(), shapes.front(), &frame);
  };
  // A command with an empty hook is disabled, so the states are worked out again now that the
  // hooks are set.
  frame.update_commands();
}

void install_at_start(CMainFrame& frame) {
  install_editor_hooks(frame);
  install_device_library(frame, device_library());
}

std::string toolbox_folder(const std::string& program_folder, bool german) {
  return program_folder + "/" + toolbox_language_folder(german);
}

void use_pentrix_language(bool german) {
  use_texts(german ? text_language::german : text_language::english);
  devicelib::use_library_language(german);
  zov::gui::use_qt_language(german ? "de" : "en");
}

bool open_named_drawing(const std::vector<std::string>& args, CZOV_PlonderDoc& doc) {
  const PentrixCommandLine line = parse_command_line(args);
  return !line.file.empty() && doc.can_open() && doc.OnOpenDocument(line.file);
}

int pentrix_main(int argc, char** argv) {
  zov::gui::Application application(argc, argv, "ZOV_Pentrix");
  const bool german = c_language_dll("Pentrix").get_language_id() == german_language;
  // The language must be chosen before the first dialog or frame is built, because constructors
  // such as CNewDrawingDlg's read their texts once.
  use_pentrix_language(german);
  if (!application.check_single_instance())
    return 0;
  const std::vector<std::string> args(argv + 1, argv + argc);
  const PentrixCommandLine line = parse_command_line(args);
  WindowDocumentPorts ports;
  // Declared ahead of frame, which keeps a reference to it: locals are destroyed in reverse order,
  // so the frame goes first.
  CZOV_PlonderDoc doc(ports);
  std::unique_ptr<CMainFrame> frame;
  // The first window is the new-drawing dialog, unless a drawing is named: the frame is built
  // behind the dialog while a person reads it, and always before the drawing is made.
  ports.prepare_window = [&] {
    frame = std::make_unique<CMainFrame>(doc, line.master_mode, toolbox_folder(zov::program_folder(), german));
    install_at_start(*frame);
    application.set_main_window(frame.get());
  };
  if (!line.file.empty())
    ports.run_prepare_window();
  // If the named drawing fails to open, the new-drawing dialog follows with the frame already
  // built and prepare_window empty.
  const bool opened = open_named_drawing(args, doc);
  if (!opened && !doc.OnNewDocument())
    return 0; // Cancel in the first New: no window comes into being
  // install_editor_hooks leaves new_drawing unset, so it has to come from install_device_library;
  // calling an empty std::function would throw.
  if (!opened)
    frame->hooks.new_drawing(frame->view().model());
  // Set only now: the frame is not yet shown during the first dialog, which therefore opens
  // without a parent.
  ports.parent = frame.get();
  place_and_show(*frame);
  frame->document_changed();
  const int result = application.exec();
  device_library().Exit_KUV2_DLL(); // its windows go while the program's still exist
  return result;
}

} // namespace pentrix
