#pragma once
// The style dialogs of the editor: Fill (177) for the brush type of rectangles and ellipses,
// the line-width dialog (239) and the Port dialog (130) for the form and size of connection
// ports, which may also remember them for new ports. The caller sets the values, runs the
// dialog and reads them back; style_commands.h applies them to the drawing.

#include "editor/model/c_ext_data_model.h"
#include "platform/gui/dialog.h"
#include "platform/gui/gdi_types.h"

class QButtonGroup;
class QCheckBox;
class CNumEdit;

namespace pentrix {

class CBrushTypeWnd;
class CFillSampleButton;

class CFillDialog : public zov::gui::Dialog {
  Q_OBJECT

public:
  static constexpr int dialog_id = 177;
  static constexpr int IdcPickerArea = 1012;
  static constexpr int IdcSample = 1013;

  explicit CFillDialog(QWidget* parent = nullptr);

  zov::gui::ColorRef fore_colour = 0;
  zov::gui::ColorRef back_colour = 0xFFFFFF;
  int brush_type = 0;

  CBrushTypeWnd* picker() const { return m_picker; }
  CFillSampleButton* sample() const { return m_sample; }

protected:
  void on_init_dialog() override;

private:
  void take_type(int type);

  CBrushTypeWnd* m_picker;
  CFillSampleButton* m_sample;
};

class CLineWidthDialog : public zov::gui::Dialog {
  Q_OBJECT

public:
  static constexpr int dialog_id = 239;
  static constexpr int IdcWidth = 1070; // the edit with its spin arrows (1069)
  static constexpr int min_width = 1;
  static constexpr int max_width = 10;

  explicit CLineWidthDialog(QWidget* parent = nullptr);

  int line_width = 1;
  CNumEdit* width_field() const { return m_width; }

protected:
  void on_init_dialog() override;
  void on_ok() override;

private:
  CNumEdit* m_width;
};

class CPortDialog : public zov::gui::Dialog {
  Q_OBJECT

public:
  static constexpr int dialog_id = 130;
  static constexpr int IdcRectangle = 1000; // 1000 .. 1002: port types 0 .. 2
  static constexpr int IdcWidth = 1003;     // with its spin arrows (1004)
  static constexpr int IdcHeight = 1005;    // with its spin arrows (1006)
  static constexpr int IdcDefaultForNew = 1007;
  static constexpr int spin_max = 200;
  static constexpr int min_size = 4;

  // defaults: the program's new-port defaults, which the dialog may set (not owned).
  explicit CPortDialog(PortDefaults& defaults, QWidget* parent = nullptr);

  // The values to show, also taken as the initial ones.
  void set_values(int type, int height, int width);
  int port_type() const { return m_type; }
  int port_height() const { return m_height; }
  int port_width() const { return m_width; }
  // Whether OK ended the dialog with values other than the initial ones.
  bool changed() const { return m_changed; }

protected:
  void on_init_dialog() override;
  void on_ok() override;

private:
  PortDefaults& m_defaults;
  int m_type = -1;
  int m_height = 0;
  int m_width = 0;
  int m_initial_type = -1;
  int m_initial_height = 0;
  int m_initial_width = 0;
  bool m_changed = false;
  QButtonGroup* m_types;
  CNumEdit* m_width_field;
  CNumEdit* m_height_field;
  QCheckBox* m_default_for_new;
};

} // namespace pentrix
