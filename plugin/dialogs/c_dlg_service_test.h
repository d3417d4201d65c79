#pragma once
// c_dlg_service_test: service functions of the relay's flash disk: "Disk Info" shows the disk's
// information and "Parameter Copy " copies protection set 1's file through a PC file into set
// 2's (service_test). The five other copy buttons of the layout have no function and stay
// disabled. OK and Cancel close the dialog.

#include "platform/gui/dialog.h"

#include <filesystem>

class c_dlg_service_test : public zov::gui::Dialog {
  Q_OBJECT

public:
  static constexpr int IdcDiskInfo = 769;
  static constexpr int IdcCopyDeviceToPc = 770;
  static constexpr int IdcCopyPcToDevice = 771;
  static constexpr int IdcCopyPcToDeviceRepeated = 772;
  static constexpr int IdcCopyDeviceToPcRepeated = 773;
  static constexpr int IdcCopyRoundTrip = 774;
  static constexpr int IdcParameterCopy = 788;

  /// temp_folder: where the parameter copy puts its PC file.
  explicit c_dlg_service_test(std::filesystem::path temp_folder = std::filesystem::temp_directory_path(),
                              QWidget* parent = nullptr);

protected:
  void on_init_dialog() override;

private:
  std::filesystem::path m_temp_folder;
};
