#include "devicelib/ui/companion_dialogs.h"

#include "devicelib/core/library_ilock_host.h"
#include "devicelib/panel/c_qvd_view_dlg.h"
#include "devicelib/ui/c_single_line_info_prop_sheet.h"
#include "platform/gui/modal_script.h"

namespace devicelib {

bool run_interlocking_editor(const RowPairs&, QWidget*) { return false; }

void add_interlocking_page(CSingleLineInfoPropSheet&, const std::vector<std::string>&) {}

int run_panel_view(pentrix::CExtDataModel& model, QWidget* parent) {
  CQvdViewDlg dialog(model, parent);
  return zov::gui::run_modal(dialog, CQvdViewDlg::IddQvdView) == QDialog::Accepted ? 1 : 2;
}

} // namespace devicelib
