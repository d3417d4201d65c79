#pragma once
// The version information dialog (211): who saved a drawing and when, for which device type,
// file format version and device software version it was made, and the drawing's comment in
// a property tree, editable unless the dialog runs read-only. OK writes saved-by, date, time
// and comment back into the drawing's model. The dialog keeps its place on the screen under
// HKEY_CURRENT_USER "Software\ZOV\pentrix\VersionInfoDialog" ("top", "left", "right",
// "bottom").

#include "editor/model/c_ext_data_model.h"
#include "common/proptree/property_tree.h"
#include "platform/gui/dialog.h"
#include "platform/gui/gdi_types.h"

#include <QRect>

#include <optional>
#include <string>

class QLabel;

namespace zov::controls {
class CPropertyTreeCtrl;
}

namespace pentrix {

class CCaptionStatic;
using zov::controls::CPropertyTreeCtrl;

inline constexpr const char* version_dialog_key = "Software\\ZOV\\pentrix\\VersionInfoDialog";

// The stored place of the dialog: none unless all four values are there and make a
// rectangle of a sane size.
std::optional<QRect> read_version_dialog_place();
bool write_version_dialog_place(const QRect& rect);

// The name of a device type (1 .. 4), else the text for an invalid one.
std::string device_type_name(int type);

class CVersionInfoDialog : public zov::gui::Dialog, private proptree::NotifyTarget {
  Q_OBJECT

public:
  static constexpr int dialog_id = 211;
  static constexpr int IdcSavedBy = 1059;
  static constexpr int IdcDateTime = 1060;
  static constexpr int IdcCaption = 1062;
  static constexpr int IdcDeviceType = 1064;
  static constexpr int IdcDeviceVersion = 1068;
  static constexpr int IdcTree = 101;
  static constexpr int IdcPicture = 205;

  explicit CVersionInfoDialog(QWidget* parent = nullptr);
  ~CVersionInfoDialog() override;

  // Copies the drawing's information; OK writes it back there.
  void SetModel(CExtDataModel& model);
  // Runs the dialog; read_only keeps the comment from being edited.
  int DoModal(bool read_only);
  void set_read_only(bool on) { m_read_only = on; }

  const std::string& comment() const { return m_comment; }
  CPropertyTreeCtrl* tree() const { return m_tree; }
  proptree::CPropertyTreeEditItem* comment_item() const { return m_comment_item; }
  CCaptionStatic* caption() const { return m_caption; }

protected:
  void on_init_dialog() override;
  void on_ok() override;
  void on_cancel() override;

private:
  long on_tree_notify(int, int, proptree::CPropertyTreeItem*) override { return 0; }
  void fill_tree();
  void save_place();

  CExtDataModel* m_model = nullptr;
  CExtDataModel::VersionInfo m_info;
  std::string m_comment;
  std::string m_format_version;
  std::string m_device_version;
  int m_device_type = 0;
  bool m_read_only = false;
  CCaptionStatic* m_caption;
  CPropertyTreeCtrl* m_tree = nullptr;
  proptree::CPropertyTreeItem* m_category = nullptr;
  proptree::CPropertyTreeEditItem* m_comment_item = nullptr;
};

// The about box (100): the program's icon, name and version, and its picture drawn with the
// mask colour 0xC0C0C0 left out.
class CAboutDialog : public zov::gui::Dialog {
  Q_OBJECT

public:
  static constexpr int dialog_id = 100;
  static constexpr int IdcPicture = 1071;
  static constexpr zov::gui::ColorRef mask_colour = 0xC0C0C0;

  explicit CAboutDialog(QWidget* parent = nullptr);
};

} // namespace pentrix
