#pragma once
// The window ports with the drawing file layer for the program's tests: the new-drawing
// dialog answers a KUV2-F5 of version 03.00.01, the version dialog is cancelled.

#include "editor/app/c_zov_plonder_app.h"

namespace pentrix::testing {

class ScriptedWindowPorts final : public WindowDocumentPorts {
public:
  std::optional<NewDrawingChoice> ask_new_drawing() override { return NewDrawingChoice{2, "03.00.01"}; }
  std::optional<std::string> ask_version_comment(CExtDataModel&) override { return std::nullopt; }
};

} // namespace pentrix::testing
