#pragma once
// The editor program: language, one instance per user (a second start raises the first
// window), the command line, the first drawing (the new-drawing dialog, whose Cancel ends
// the program, or the drawing named on the command line), the frame at its stored place
// (maximised at the first start) and the event loop.

#include "editor/app/c_zov_plonder_doc.h"

#include <QWidget>

namespace pentrix {

// The document's ports for the windows: the new-drawing dialog. The drawing file layer joins
// here (has_file_layer, read_drawing, write_drawing, the password and version dialogs).
class WindowDocumentPorts : public DocumentPorts {
public:
  std::optional<NewDrawingChoice> ask_new_drawing() override;
  QWidget* parent = nullptr;
};

/// The folder of the symbol toolbox's index and pages below the program's folder.
std::string toolbox_folder(const std::string& program_folder);

int pentrix_main(int argc, char** argv);

} // namespace pentrix
