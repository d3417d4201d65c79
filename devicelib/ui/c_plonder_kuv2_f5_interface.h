#pragma once
// CPlonder_KUV2_F5Interface: the device library's one exported class, through which the editor
// opens the library's windows. Every member the editor calls makes the library's resources
// current for its length and lets no exception out. The editor owns one instance for its
// whole run; it cannot be copied (two copies would share one status dialog).

#include "devicelib/core/host_binding.h"
#include "devicelib/ui/export.h"
#include "interfaces/device_library.h"

#include <QObject>
#include <QPointer>

#include <string>
#include <vector>

namespace devicelib {
class SWGStatusViewDlg;
} // namespace devicelib

class PENTRIX_KUV2_EXPORT CPlonder_KUV2_F5Interface final : public devicelib::CDeviceLibraryInterface {
public:
  CPlonder_KUV2_F5Interface();
  ~CPlonder_KUV2_F5Interface();
  CPlonder_KUV2_F5Interface(const CPlonder_KUV2_F5Interface&) = delete;
  CPlonder_KUV2_F5Interface& operator=(const CPlonder_KUV2_F5Interface&) = delete;

  // Shows the status dialog with the switchgear list and empties the list.
  int AddStatusInfoOfSwgToViewDlg(std::vector<pentrix::dt_swg_objects_info>& list) override;
  // The panel view of the model, modal; 1 (OK) or 2 (Cancel).
  int DoQvdViewDlg(devicelib::PanelDrawing* drawing) override;
  // As DoReadOnlySheet; the first three arguments are not used.
  int DoLogicMatrixDialog(int, int, pentrix::dt_binfile_logic*, std::vector<std::string>& texts);
  // The read-only information sheet of the configuration texts, modal; always 1.
  int DoReadOnlySheet(std::vector<std::string>& texts) override;
  // Shows (show != 0) or hides the status dialog.
  int DoSwgStatusViewDlg(int show) override;
  void Exit_KUV2_DLL() override;
  // The ON and OFF codes of the library's matrix into matrix; its header words stay.
  int GetDataFromLogicMatrixDialog(pentrix::dt_binfile_logic* matrix) override;
  // Forgets the status dialog; the editor's callbacks, bound to its view, become the library's
  // host module unless one is held (the constructor runs it without: no host until the
  // editor hands its callbacks over; see devicelib/core/host_binding.h).
  void Init_KUV2_DLL(devicelib::HostExports editor = {}) override;
  int SelectRowsOfSwgStatusViewDlg(std::string composite_name) override;
  void SetSwgDisplayString(std::string composite_name, std::string display_name) override;
  zov::WindowHandle status_window() const override;

  int status_dialog_shown() const { return m_status_shown; }
  devicelib::SWGStatusViewDlg* status_dialog() const;

private:
  devicelib::SWGStatusViewDlg& status_dialog_made();

  int m_status_shown = 0;
  QPointer<QObject> m_status_dialog; // a SWGStatusViewDlg; null once its owner freed it
};
