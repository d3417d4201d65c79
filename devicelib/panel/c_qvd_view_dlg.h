#pragma once
// CQvdViewDlg: the editor's drawing as the relay's control and display panel will show it. A
// modal dialog shows a picture of the panel and, over the panel's display, a read-only view of
// the editor's drawing (the PanelDrawing the editor hands over). While it is shown the drawing
// is in run mode; closing gives it back with its design mode and modified flag as they were and
// tells its observers. The close box
// keeps the dialog's place for the next time; Enter and Esc end it without keeping it.

#include "devicelib/core/window_position.h"
#include "interfaces/device_library.h"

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

  // drawing: the editor's, borrowed; it must outlive the dialog.
  CQvdViewDlg(PanelDrawing& drawing, QWidget* parent);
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

  PanelDrawing& m_drawing;
  XDVView* m_view = nullptr;
  // While the dialog is shown: the drawing's own design mode and modified flag.
  bool m_holding_model = false;
  bool m_saved_design_mode = true;
  bool m_saved_modified = false;
};

} // namespace devicelib
