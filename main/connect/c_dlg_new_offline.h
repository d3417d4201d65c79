#pragma once
// c_dlg_new_offline: new offline parameters (template 103). The user picks a device type
// (F3, F5, L or T) and a software generation; after OK the caller takes device_type() (2,
// 3, 4 or 6) and data_version() (the 1-based position in the version list). The device-type
// choice is remembered in the preference "OFFLINE_DATAI_TYP_AUSWAHL": read when the dialog
// is made, written when it goes after OK or after the user checked a type (also when he then
// cancels); a dialog that only showed its preselection writes nothing. A choice is served
// when both its offline library and its model's plug-in lie in the program folder, so that
// it can connect. The choice shown first is the remembered type with its newest generation
// when that is served, else the first served type and generation; a type's newest generation
// is chosen when it is served, else its first one that is.

#include "platform/gui/dialog.h"

#include <array>
#include <string>

class QListWidget;
class QRadioButton;

class c_dlg_new_offline : public zov::gui::Dialog {
public:
  static constexpr int DialogId = 103;
  static constexpr int IdcTypeGroup = 95;
  static constexpr int IdcVersionGroup = 97;
  static constexpr int IdcVersions = 98;
  static constexpr std::array<int, 4> IdcTypes = {91, 92, 93, 113}; // F3, F5, L, T
  static constexpr unsigned Caption = 61314;      // "Neue Offline Parameter"
  static constexpr unsigned TypeGroup = 61312;    // "Gerät Typ Auswahl"
  static constexpr unsigned VersionGroup = 61313; // "KUV Software Version Auswahl"

  /// program_folder: where the offline device libraries are looked for.
  explicit c_dlg_new_offline(QWidget* parent = nullptr, std::string program_folder = {});
  ~c_dlg_new_offline() override;

  int device_type() const { return m_device_type; }
  int data_version() const { return m_data_version; }
  int type_index() const { return m_type_index; }
  QListWidget* versions() const { return m_versions; }

protected:
  void on_init_dialog() override;
  void on_ok() override;

private:
  // The radio button of that index became checked.
  void take_type(int index);
  void fill_versions();
  // Whether the offline library of the type's generation in that row and the type's plug-in
  // lie in the program folder.
  bool served(int type_index, int row) const;
  // The row a type's generation list opens on.
  int preselected_row(int type_index) const;
  // The type the dialog opens on.
  int preselected_type() const;

  int m_device_type = 0;
  int m_data_version = 0;
  int m_type_index;
  bool m_type_chosen = false;  // by the user, or taken with OK: remembered when the dialog goes
  bool m_preselecting = false; // the dialog checks its preselected type
  std::array<QRadioButton*, 4> m_types{};
  QListWidget* m_versions;
  std::string m_program_folder;
};
