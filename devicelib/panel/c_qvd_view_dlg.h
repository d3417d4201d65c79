#pragma once
// CQvdViewDlg: the editor's drawing as the relay's control and display panel will show it. A
// modal dialog shows a picture of the panel and, over the panel's display, a read-only view of
// the editor's model. While it is shown the model is in run mode; closing gives the model back
// with its design mode and modified flag as they were and tells its observers. The close box
// keeps the dialog's place for the next time; Enter and Esc end it without keeping it.

#include "devicelib/core/window_position.h"
#include "editor/model/c_ext_data_model.h"

#include <QDialog>
#include <QRect>

namespace devicelib {

class XDVView;

class CQvdViewDlg : public QDialog {
public:
  static constexpr int IddQvdView = 217;
  static constexpr int IdcPanelPicture = 1065;
  static constexpr int IdcDisplayView = 59649;
  // The observers' notice at closing: the model is back in its own mode.
  static constexpr int ModeRestoredNotice = 1000;
  // Where the dialog's place is kept (HKEY_CURRENT_USER).
  static constexpr const char* PlaceKey = panel_view_place_key;

  // model: the editor's, borrowed; it must outlive the dialog.
  CQvdViewDlg(pentrix::CExtDataModel& model, QWidget* parent);
  ~CQvdViewDlg() override;

  XDVView* view() const { return m_view; }
  // The display area in the dialog's coordinates.
  static QRect display_area();

  void done(int result) override;

protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

private:
  void build();
  void restore_place();
  void store_place() const;
  void take_model();
  void give_model_back();

  pentrix::CExtDataModel& m_model;
  XDVView* m_view = nullptr;
  // While the dialog is shown: the model's own design mode and modified flag.
  bool m_holding_model = false;
  bool m_saved_design_mode = true;
  bool m_saved_modified = false;
};

} // namespace devicelib
