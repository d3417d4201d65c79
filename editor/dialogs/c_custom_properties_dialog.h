#pragma once
// The master mode's "Custom Properties": the first selected shape's own properties (its name
// and kind to read; caption, line width, font size and lock to change). OK applies what was
// changed to every selected shape as one undoable step.

#include "editor/draw/draw_model.h"
#include "platform/gui/dialog.h"

#include <string>
#include <vector>

class QCheckBox;
class QLineEdit;
class CNumEdit;

namespace pentrix {

class CCustomPropertiesDialog : public zov::gui::Dialog {
  Q_OBJECT

public:
  static constexpr int dialog_id = 41031;
  static constexpr int IdcName = 1100;
  static constexpr int IdcKind = 1101;
  static constexpr int IdcCaption = 1102;
  static constexpr int IdcLineWidth = 1103;
  static constexpr int IdcFontSize = 1104;
  static constexpr int IdcLocked = 1105;
  static constexpr int min_line_width = 1, max_line_width = 10;
  static constexpr int min_font_size = 1, max_font_size = 72;

  // The values shown are the shape's; the dialog keeps them as its starting point.
  explicit CCustomPropertiesDialog(const draw::Shape& shape, QWidget* parent = nullptr);

  // After OK: the properties whose values differ from the shape's.
  const std::vector<std::pair<draw::PropertyId, draw::PropertyValue>>& changes() const { return m_changes; }

protected:
  void on_ok() override;

private:
  const draw::ShapeProperties m_before;
  std::vector<std::pair<draw::PropertyId, draw::PropertyValue>> m_changes;
  QLineEdit* m_caption;
  CNumEdit* m_line_width;
  CNumEdit* m_font_size;
  QCheckBox* m_locked;
};

// Runs the dialog for the selected shapes (the first one's values); false when nothing changed.
bool run_custom_properties_dialog(draw::DrawModel& model, const std::vector<draw::ShapeId>& selection,
                                  QWidget* parent = nullptr);

} // namespace pentrix
