#pragma once
// The page's dialogs: Page Setting for the drawing's caption and margins, Grid Properties for
// the grid's spacing and snapping. The caller sets the values, runs the dialog and reads them
// back; run_page_setting_dialog and run_grid_dialog apply them to the drawing.

#include "editor/draw/draw_model.h"
#include "platform/gui/dialog.h"

#include <string>

class QCheckBox;
class QLineEdit;
class CNumEdit;

namespace pentrix {

class CPageSettingDialog : public zov::gui::Dialog {
  Q_OBJECT

public:
  static constexpr int dialog_id = 41032;
  static constexpr int IdcCaption = 1100;
  static constexpr int IdcMarginLeft = 1101; // 1101 .. 1104: left, top, right, bottom

  explicit CPageSettingDialog(QWidget* parent = nullptr);

  std::string caption; // Windows-1252, as the drawing stores it
  draw::Margins margins;

protected:
  void on_init_dialog() override;
  void on_ok() override;

private:
  QLineEdit* m_caption;
  CNumEdit* m_margins[4];
};

class CGridDialog : public zov::gui::Dialog {
  Q_OBJECT

public:
  static constexpr int dialog_id = 41058;
  static constexpr int IdcGridX = 1110;
  static constexpr int IdcGridY = 1111;
  static constexpr int IdcSnap = 1112;
  static constexpr int min_grid = 1;
  static constexpr int max_grid = 100;

  explicit CGridDialog(QWidget* parent = nullptr);

  int grid_x = 5;
  int grid_y = 5;
  bool snap = true;

protected:
  void on_init_dialog() override;
  void on_ok() override;

private:
  CNumEdit* m_grid_x;
  CNumEdit* m_grid_y;
  QCheckBox* m_snap;
};

// Page Setting with the drawing's caption and margins; a change is one undoable action of the
// model's properties (2020, 2050 .. 2053), which marks the drawing modified. Answers whether
// the drawing changed.
bool run_page_setting_dialog(draw::DrawModel& model, QWidget* parent = nullptr);

// Grid Properties with the drawing's grid and snapping; a change marks the drawing modified
// (the drawing stores them). Answers whether anything changed.
bool run_grid_dialog(draw::DrawModel& model, QWidget* parent = nullptr);

} // namespace pentrix
