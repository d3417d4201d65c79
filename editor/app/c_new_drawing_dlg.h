#pragma once
// The "New" dialog: the relay model a new drawing is made for, chosen from a page of large
// icons, and the device software version the drawing will carry. Enter, a double click and
// the right mouse button act as OK anywhere in the dialog.

#include "editor/app/c_zov_plonder_doc.h"

#include <QDialog>

#include <string>

class QListWidget;

namespace pentrix {

/// The device software version a drawing of device type carries.
std::string device_software_version(std::int32_t device_type);

class CNewDrawingDlg final : public QDialog {
  Q_OBJECT

public:
  explicit CNewDrawingDlg(QWidget* parent = nullptr);

  /// After OK: the chosen type (1..4) and version.
  NewDrawingChoice choice() const { return m_choice; }
  QListWidget& models() const { return *m_models; }
  QListWidget& versions() const { return *m_versions; }

  void accept() override;

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  void refresh_versions();

  QListWidget* m_models = nullptr;
  QListWidget* m_versions = nullptr;
  NewDrawingChoice m_choice;
};

} // namespace pentrix
