// Shows the panel view with a small drawing, to look at it (screenshots):
//   pentrix_kuv2_panel_view [de]
// Prints how the dialog ended ("accepted" or "rejected") and whether the drawing came back in
// design mode and unmodified. The dialog keeps its place in the registry store ZOV_REGISTRY names.
#include "devicelib/panel/c_qvd_view_dlg.h"
#include "devicelib/panel/tests/panel_test_support.h"
#include "editor/view/panel_drawing.h"

#include <cstdio>
#include <cstring>

int main(int argc, char** argv) {
  using namespace devicelib;
  const bool german = argc > 1 && std::strcmp(argv[1], "de") == 0;
  testing::use_panel_texts(german ? testing::Language::german : testing::Language::english); // makes the application
  pentrix::CExtDataModel model;
  testing::draw_small_panel(model);
  pentrix::ModelPanelDrawing drawing(model);
  CQvdViewDlg dialog(drawing, nullptr);
  const int result = dialog.exec();
  std::printf("%s, design mode %s, %s\n", result == QDialog::Accepted ? "accepted" : "rejected",
              model.design_mode() ? "on" : "off", model.is_modified() ? "modified" : "unmodified");
  return 0;
}
