#pragma once
// The interlocking editor: the ON and OFF conditions of every switchgear that wants
// interlocking, edited in the library's matrix. "Save" stores the grids into the matrix and
// ends with Accepted; Cancel ends with Rejected and stores nothing.

#include "devicelib/core/ilock_host.h"
#include "devicelib/core/window_position.h"

#include <QDialog>

#include <optional>

class QPoint;

namespace devicelib {

class IlockConditionsView;

// The registry key whose "top" and "left" place the editor (where the status dialog was).
inline constexpr const char* status_dialog_place_key = status_view_place_key;

// The stored top left corner under status_dialog_place_key, when both values read and lie on
// any sensible screen. A missing key is created.
std::optional<QPoint> read_editor_place();

class CilockEditDlg : public QDialog {
  Q_OBJECT

public:
  enum { dialog_id = 238 };
  // The picture of the Save button (the status window's Save button shows it too).
  static constexpr const char* save_picture = ":/pentrix_kuv2/button_save.svg";

  CilockEditDlg(pentrix::dt_binfile_logic& matrix, IlockHost& host, const RowPairs& pairs, QWidget* parent);

  IlockConditionsView* conditions() const { return m_view; }

private:
  void save();

  IlockConditionsView* m_view;
};

} // namespace devicelib
