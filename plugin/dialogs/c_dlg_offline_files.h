#pragma once
// The two dialogs that move the connected relay's parameter sets between the device and an
// offline parameter file (.kuv), and the port through which the interface object opens them.
// Their OK runs the steps of plugin/core/c_offline_file_steps: a refusal leaves the dialog
// open with its choices; an attempt that reached the device closes it.

#include "platform/gui/dialog.h"
#include "plugin/core/c_interface_ports.h"

#include <string>

class QCheckBox;
class QLineEdit;

// Reads the device's sets and saves them to the file named in the dialog.
class c_dlg_copy_parameter_to_pc final : public zov::gui::Dialog {
  Q_OBJECT

public:
  static constexpr int DialogId = 970;
  static constexpr int IdcFileName = 988;
  static constexpr int IdcChooseFile = 989;
  static constexpr int IdcPictureDevice = 990;
  static constexpr int IdcPicturePc = 991;

  explicit c_dlg_copy_parameter_to_pc(QWidget* parent = nullptr);

  std::string file_name() const;

protected:
  void on_init_dialog() override;
  void on_ok() override;

private:
  void on_file_name();

  QLineEdit* m_file_name;
};

// Loads the file named in the dialog into the sets the user chooses.
class c_dlg_copy_offline_to_device final : public zov::gui::Dialog {
  Q_OBJECT

public:
  static constexpr int DialogId = 974;
  static constexpr int IdcFileName = 988;
  static constexpr int IdcChooseFile = 992;
  static constexpr int IdcSystem = 993;
  static constexpr int IdcFirstSet = 994; // to 997: protection sets 1 to 4
  static constexpr int IdcPicturePc = 972;
  static constexpr int IdcPictureDevice = 998;
  static constexpr int IdcAll = 999;
  static constexpr int IdcAllText = 1000;

  explicit c_dlg_copy_offline_to_device(QWidget* parent = nullptr);

  /// true after a run that wrote the system set into the device.
  bool system_set_written() const { return m_system_written; }

protected:
  void on_init_dialog() override;
  void on_ok() override;

private:
  void on_file_name();
  void on_all();

  QLineEdit* m_file_name;
  bool m_system_written = false;
};

// The port: each run is one modal dialog in the plug-in's resources.
class c_offline_file_dialogs final : public c_offline_files {
public:
  void run_device_sets_to_pc() override;
  bool run_offline_sets_to_device() override;
};

// Installs the dialogs for the lifetime of the object; puts back what it found when it goes.
class c_offline_file_dialogs_installed {
public:
  c_offline_file_dialogs_installed() : m_previous(c_port<c_offline_files>::install(&m_dialogs)) {}
  ~c_offline_file_dialogs_installed() { c_port<c_offline_files>::install(m_previous); }
  c_offline_file_dialogs_installed(const c_offline_file_dialogs_installed&) = delete;
  c_offline_file_dialogs_installed& operator=(const c_offline_file_dialogs_installed&) = delete;

private:
  c_offline_file_dialogs m_dialogs;
  c_offline_files* m_previous;
};
