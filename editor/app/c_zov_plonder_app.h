#pragma once
// The editor program: language, one instance per user (a second start raises the first
// window), the command line, the first drawing (the new-drawing dialog, whose Cancel ends
// the program, or the drawing named on the command line), the frame at its stored place
// (maximised at the first start) and the event loop.

#include "editor/app/c_zov_plonder_doc.h"

#include <QWidget>

#include <functional>
#include <string>
#include <vector>

namespace pentrix {

class CMainFrame;

// The document's ports for the windows: the new-drawing dialog, the drawing file with the
// write-lock prompt, the password of a locked save and the version information dialog.
// prepare_window, when set, runs once while the new-drawing dialog is up (after its first
// paint, so the dialog is not held back by it) or, at the latest, as the dialog closes.
class WindowDocumentPorts : public DocumentPorts {
public:
  std::optional<NewDrawingChoice> ask_new_drawing() override;
  bool has_file_layer() const override { return true; }
  bool read_drawing(const std::string& path, CExtDataModel& model) override;
  bool write_drawing(const std::string& path, CExtDataModel& model) override;
  std::optional<std::int32_t> ask_protection_check() override;
  std::optional<std::string> ask_version_comment(CExtDataModel& model) override;
  /// Runs prepare_window now unless it ran already.
  void run_prepare_window();
  QWidget* parent = nullptr;
  std::function<void()> prepare_window;
};

/// Gives the frame's commands and its view the dialogs and the export of the editor's other
/// parts.
void install_editor_hooks(CMainFrame& frame);

/// What the program installs into its frame at start: the editor's hooks and the device
/// library's (install_device_library with the library of the run).
void install_at_start(CMainFrame& frame);

/// The folder of the symbol toolbox's index and pages below the program's folder, those of the
/// language the program speaks.
std::string toolbox_folder(const std::string& program_folder, bool german);

// The program's texts, the device library's and Qt's own (the buttons of boxes, the file
// dialogs, the docks' buttons) in German or English.
void use_pentrix_language(bool german);

/// Opens the drawing the command line's arguments (the program's name left out) name, as the
/// program does at start; false when they name none or it cannot be opened.
bool open_named_drawing(const std::vector<std::string>& args, CZOV_PlonderDoc& doc);

/// Shows frame at its stored place, whole on the screen it opens on; maximised at the first
/// start (no place stored).
void place_and_show(QWidget& frame);

int pentrix_main(int argc, char** argv);

} // namespace pentrix
