/*
 * Opens the interlocking editor and the panel view as local dialogs through run_modal and reduces
 * their results to a bool or a number. The interlocking page is not run here but added to a sheet
 * together with its OK action. Editor and page share the library's one matrix and one host object.
 */
#include "devicelib/ui/companion_dialogs.h"

#include "devicelib/core/library_ilock_host.h"
#include "devicelib/interlock/c_ilock_edit_dlg.h"
#include "devicelib/interlock/c_ilock_read_only_page.h"
#include "devicelib/interlock/interlock_texts.h"
#include "devicelib/panel/c_qvd_view_dlg.h"
#include "devicelib/ui/c_single_line_info_prop_sheet.h"
#include "devicelib/ui/library_texts.h"
#include "platform/gui/modal_script.h"
#include "platform/gui/texts.h"

#include <QTabWidget>

namespace devicelib {

namespace {

// The editor as the interlocking dialogs reach it (it keeps nothing of its own).
IlockHost& ilock_host() {
  // Made on first use and kept until the program ends, so the reference given to a dialog or page
  // stays valid.
  static LibraryIlockHost host;
  return host;
}

} // namespace

bool run_interlocking_editor(const RowPairs& pairs, QWidget* parent) {
  CilockEditDlg dialog(library().matrix, ilock_host(), pairs, parent);
  return zov::gui::run_modal(dialog, CilockEditDlg::dialog_id) == QDialog::Accepted;
}

void add_interlocking_page(CSingleLineInfoPropSheet& sheet, const std::vector<std::string>& texts) {
  LibraryScope scope;
  auto* page = new CilockReadOnlyPage(library().matrix, ilock_host(), texts, sheet.pages());
  // The action keeps a plain pointer to the page; the page belongs to the sheet's tabs, and the
  // sheet holds the action, so both go together.
  sheet.add_page({page, zov::gui::text(ilock_texts::page_caption), [page] { page->store_current(); }});
}

int run_panel_view(PanelDrawing& drawing, QWidget* parent) {
  CQvdViewDlg dialog(drawing, parent);
  // Any other way of closing the dialog counts as Cancel.
  return zov::gui::run_modal(dialog, CQvdViewDlg::IddQvdView) == QDialog::Accepted ? 1 : 2;
}

} // namespace devicelib
