/*
 * Carries the editor's calls into the device library through one object. The calls that show or
 * change a dialog open a LibraryScope inside guard_boundary, then use either a modal dialog that
 * lives for the call or the one status window, which is made on first need and reused.
 * Init_KUV2_DLL loads the host's exports; Exit_KUV2_DLL releases them and frees the status window.
 */
#include "devicelib/ui/c_plonder_kuv2_f5_interface.h"

#include "devicelib/core/library_state.h"
#include "devicelib/ui/c_single_line_info_prop_sheet.h"
#include "devicelib/ui/companion_dialogs.h"
#include "devicelib/ui/library_texts.h"
#include "devicelib/ui/swg_status_view_dlg.h"
#include "platform/core/boundary_guard.h"
#include "platform/gui/application.h"
#include "platform/gui/modal_script.h"
#include "platform/gui/ui_handles.h"

#include <QApplication>

#include <utility>

using devicelib::LibraryScope;
using devicelib::library;

namespace {

// The parent of the library's dialogs: the main window of the program.
QWidget* owner() {
  // Null without an application object; the dialogs then get no parent.
  zov::gui::Application* application = zov::gui::Application::instance();
  return application ? application->main_window() : nullptr;
}

} // namespace

void devicelib::use_library_language(bool german) { set_library_language(german); }

devicelib::CDeviceLibraryInterface& devicelib::device_library_object() {
  // Built on the first call and destroyed when the process ends.
  static CPlonder_KUV2_F5Interface object;
  return object;
}

CPlonder_KUV2_F5Interface::CPlonder_KUV2_F5Interface() {
  library().host.release();
  Init_KUV2_DLL();
}

// This can run after the application object is gone; Exit_KUV2_DLL then leaves the window alone.
CPlonder_KUV2_F5Interface::~CPlonder_KUV2_F5Interface() { Exit_KUV2_DLL(); }

// Forgets a status window without freeing it, so Exit_KUV2_DLL, which frees it, comes before
// another Init_KUV2_DLL.
void CPlonder_KUV2_F5Interface::Init_KUV2_DLL(devicelib::HostExports editor) {
  m_status_shown = 0;
  m_status_dialog = nullptr;
  library().host.load(std::move(editor));
}

void CPlonder_KUV2_F5Interface::Exit_KUV2_DLL() {
  library().host.release();
  m_status_shown = 0;
  // The dialog is freed here while the program's windows still exist; the owner frees it
  // itself when it goes first.
  if (QApplication::instance())
    delete m_status_dialog.data();
  // Makes a repeated call harmless for the window, as deleting null does nothing.
  m_status_dialog = nullptr;
}

devicelib::SWGStatusViewDlg* CPlonder_KUV2_F5Interface::status_dialog() const {
  // The cast holds because status_dialog_made stores nothing but an SWGStatusViewDlg here. Null
  // stays null, so callers check the result.
  return static_cast<devicelib::SWGStatusViewDlg*>(m_status_dialog.data());
}

zov::WindowHandle CPlonder_KUV2_F5Interface::status_window() const {
  return zov::gui::handle(status_dialog());
}

devicelib::SWGStatusViewDlg& CPlonder_KUV2_F5Interface::status_dialog_made() {
  if (!m_status_dialog) {
    auto* dialog = new devicelib::SWGStatusViewDlg(owner());
    dialog->set_interlocking_editor(&devicelib::run_interlocking_editor);
    m_status_dialog = dialog;
  }
  return *status_dialog();
}

// Replaces what the window shows, since the old contents are cleared first. The caller's list
// comes back empty.
int CPlonder_KUV2_F5Interface::AddStatusInfoOfSwgToViewDlg(std::vector<pentrix::dt_swg_objects_info>& list) {
  return zov::guard_boundary("AddStatusInfoOfSwgToViewDlg", [&] {
    LibraryScope scope;
    devicelib::SWGStatusViewDlg& dialog = status_dialog_made();
    dialog.clear_contents();
    dialog.Show(0);
    m_status_shown = 1;
    dialog.take_switchgear_list(list);
    list.clear();
    return 1;
  }, 1);
}

int CPlonder_KUV2_F5Interface::DoQvdViewDlg(devicelib::PanelDrawing* drawing) {
  return zov::guard_boundary("DoQvdViewDlg", [&] {
    LibraryScope scope;
    // Without a drawing no dialog opens and the answer is 2.
    return drawing ? devicelib::run_panel_view(*drawing, owner()) : 2;
  }, 2);
}

int CPlonder_KUV2_F5Interface::DoLogicMatrixDialog(int, int, pentrix::dt_binfile_logic*,
                                                   std::vector<std::string>& texts) {
  // Only the texts matter here: the position and the matrix are not used.
  return DoReadOnlySheet(texts);
}

int CPlonder_KUV2_F5Interface::DoReadOnlySheet(std::vector<std::string>& texts) {
  return zov::guard_boundary("DoReadOnlySheet", [&] {
    LibraryScope scope;
    devicelib::CSingleLineInfoPropSheet sheet(texts, owner());
    // The page has to be added before run_modal, which returns only when the sheet has ended.
    devicelib::add_interlocking_page(sheet, texts);
    zov::gui::run_modal(sheet, devicelib::CSingleLineInfoPropSheet::dialog_id);
    return 1;
  }, 1);
}

int CPlonder_KUV2_F5Interface::DoSwgStatusViewDlg(int show) {
  return zov::guard_boundary("DoSwgStatusViewDlg", [&] {
    LibraryScope scope;
    if (show == 0) {
      // Hiding keeps the emptied window for the next showing, and does not make one just to hide
      // it.
      if (devicelib::SWGStatusViewDlg* dialog = status_dialog()) {
        dialog->Hide();
        dialog->clear_contents();
      }
      return 1;
    }
    status_dialog_made().Show(0);
    m_status_shown = 1;
    return 1;
  }, 1);
}

int CPlonder_KUV2_F5Interface::GetDataFromLogicMatrixDialog(pentrix::dt_binfile_logic* matrix) {
  return zov::guard_boundary("GetDataFromLogicMatrixDialog", [&] {
    // A null matrix is accepted: nothing is copied and the answer is still 1.
    if (matrix)
      library().copy_codes_to(*matrix);
    return 1;
  }, 1);
}

int CPlonder_KUV2_F5Interface::SelectRowsOfSwgStatusViewDlg(std::string composite_name) {
  return zov::guard_boundary("SelectRowsOfSwgStatusViewDlg", [&] {
    LibraryScope scope;
    // Without a status window there are no rows to select, and the call still answers 1.
    if (devicelib::SWGStatusViewDlg* dialog = status_dialog())
      dialog->select_rows(composite_name);
    return 1;
  }, 1);
}

void CPlonder_KUV2_F5Interface::SetSwgDisplayString(std::string composite_name, std::string display_name) {
  zov::guard_boundary("SetSwgDisplayString", [&] {
    LibraryScope scope;
    // A name that arrives before the window exists is not kept here, so names have to be set after
    // the window is made.
    if (devicelib::SWGStatusViewDlg* dialog = status_dialog())
      dialog->set_display_name(composite_name, display_name);
  });
}
