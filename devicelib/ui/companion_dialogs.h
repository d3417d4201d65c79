#pragma once
// The library's dialogs that the interface and the status dialog open beside the
// configuration: the interlocking editor, the information sheet's interlocking page and the
// panel view.

#include "devicelib/core/ilock_host.h"

#include <string>
#include <vector>

class QWidget;

namespace devicelib {

class CSingleLineInfoPropSheet;
class PanelDrawing;

// Runs the interlocking editor on the library's matrix; true when the user saved.
bool run_interlocking_editor(const RowPairs& pairs, QWidget* parent);
// Adds the interlocking page of the configuration texts to the sheet.
void add_interlocking_page(CSingleLineInfoPropSheet& sheet, const std::vector<std::string>& texts);
// Runs the panel view of the editor's drawing; answers 1 (OK) or 2 (Cancel).
int run_panel_view(PanelDrawing& drawing, QWidget* parent);

} // namespace devicelib
