#include "editor/app/c_zov_plonder_app.h"

#include "editor/app/c_main_frame.h"
#include "editor/app/c_new_drawing_dlg.h"
#include "editor/app/command_line.h"
#include "editor/app/frame_placement.h"
#include "editor/view/pentrix_texts.h"
#include "language/c_language_dll.h"
#include "platform/gui/application.h"
#include "platform/loader/module_path.h"

#include <QGuiApplication>
#include <QScreen>

namespace pentrix {
namespace {

constexpr std::uint16_t german_language = 7;

void place_and_show(CMainFrame& frame) {
  const std::optional<StoredFrame> stored = read_frame();
  if (!stored) {
    frame.showMaximized(); // the first start
    return;
  }
  const QScreen* screen = QGuiApplication::primaryScreen();
  const QSize size = screen ? screen->size() : QSize(1024, 768);
  const FrameRect r = clamp_frame(*stored, size.width(), size.height());
  frame.setGeometry(r.left, r.top, r.width, r.height);
  frame.show();
}

} // namespace

std::optional<NewDrawingChoice> WindowDocumentPorts::ask_new_drawing() {
  CNewDrawingDlg dialog(parent);
  if (dialog.exec() != QDialog::Accepted)
    return std::nullopt;
  return dialog.choice();
}

std::string toolbox_folder(const std::string& program_folder) { return program_folder + "/PENTRIX_DATA/KUV2/ENG"; }

int pentrix_main(int argc, char** argv) {
  zov::gui::Application application(argc, argv, "ZOV_Pentrix");
  use_texts(c_language_dll("Pentrix").get_language_id() == german_language ? text_language::german
                                                                          : text_language::english);
  if (!application.check_single_instance())
    return 0;
  const PentrixCommandLine line = parse_command_line(std::vector<std::string>(argv + 1, argv + argc));
  WindowDocumentPorts ports;
  CZOV_PlonderDoc doc(ports);
  CMainFrame frame(doc, line.master_mode, toolbox_folder(zov::program_folder()));
  application.set_main_window(&frame);
  const bool opened = !line.file.empty() && doc.can_open() && doc.OnOpenDocument(line.file);
  if (!opened && !doc.OnNewDocument())
    return 0; // Cancel in the first New: no window comes into being
  ports.parent = &frame;
  frame.document_changed();
  place_and_show(frame);
  return application.exec();
}

} // namespace pentrix
