#pragma once
// The brush-type picker of the Fill dialog: two cells, "no fill" (brush type 0) and "filled"
// (brush type 2), drawn in the picker window (titled with its accessible name), with an optional "Custom..."
// button below them. CExBrushTypeControl is the picker's state and rules (layout, which cell
// a point or an arrow key reaches); CBrushTypeWnd is the window that draws it, takes the mouse
// and keys and reports a choice (1274), a cancel (1275) or the custom button (1276) as
// signals. CFillSampleButton shows a fill in the dialog's colours.

#include "platform/gui/accessible_parts.h"
#include "platform/gui/gdi_types.h"

#include <QAbstractButton>
#include <QRect>
#include <QWidget>

#include <array>
#include <optional>

namespace pentrix {

// The picker's messages to its owner.
namespace picker_message {
inline constexpr int chosen = 1274;
inline constexpr int cancelled = 1275;
inline constexpr int custom = 1276;
} // namespace picker_message

class CExBrushTypeControl {
public:
  static constexpr std::array<int, 2> cell_types{0, 2};
  static constexpr int custom_height = 18;

  enum class Arrow { left, right, up, down };

  void create(int current_type, const QRect& frame, bool popup);
  // Cells and the custom button inside the frame.
  void lay_out(const QRect& frame);
  const std::array<QRect, 2>& cells() const { return m_cells; }
  QRect custom_rect() const { return m_custom_rect; }

  int current_type() const { return m_current_type; }
  void set_current_type(int type) { m_current_type = type; }
  // The cell that shows the current type, or none (a type the picker has no cell for).
  std::optional<int> current_cell() const;
  // The cell under a point, or none.
  std::optional<int> cell_at(const QPoint& point) const;
  bool custom_shown() const { return m_custom_shown; }
  void show_custom(bool on) { m_custom_shown = on; }
  bool is_popup() const { return m_popup; }
  int border_style() const { return m_border_style; }
  void set_border_style(int style) { m_border_style = style; }

  // The cell an arrow key leads to, starting from the current type's cell (cell 0 when the
  // type has none). Moves stay within the two cells: Left stops at cell 0, Right wraps from
  // the last cell to cell 0, Up and Down keep the cell (the other rows are empty).
  int step(Arrow arrow) const;

private:
  std::array<QRect, 2> m_cells{};
  QRect m_custom_rect;
  int m_current_type = 0;
  bool m_popup = false;
  bool m_custom_shown = false;
  int m_margin = 4;
  int m_border_style = 2;
};

class CBrushTypeWnd : public QWidget, public zov::gui::AccessibleParts {
  Q_OBJECT

public:
  // parent: the owner that hears the picker's signals.
  CBrushTypeWnd(const QRect& rect, QWidget* parent, int id, int type, bool popup);

  CExBrushTypeControl& control() { return m_control; }
  // The colours both cells draw the fill in.
  void set_colours(zov::gui::ColorRef fore, zov::gui::ColorRef back);
  void select_type(int type);

  std::vector<zov::gui::AccessiblePart> accessible_parts() const override;

signals:
  void type_chosen(int type);    // 1274
  void choice_cancelled(int type); // 1275
  void custom_pressed(int type); // 1276

protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

private:
  void choose(int type);
  void after_choice();

  CExBrushTypeControl m_control;
  zov::gui::ColorRef m_fore = 0;
  zov::gui::ColorRef m_back = 0xFFFFFF;
  bool m_tracking = false;
};

// Draws a brush type in the fill colours into rect (type 0: no fill, only the frame).
void paint_brush_sample(QPainter& painter, const QRect& rect, int brush_type, zov::gui::ColorRef fore,
                        zov::gui::ColorRef back);

class CFillSampleButton : public QAbstractButton {
  Q_OBJECT

public:
  explicit CFillSampleButton(QWidget* parent = nullptr);
  void set_sample(zov::gui::ColorRef fore, zov::gui::ColorRef back, int brush_type);
  int brush_type() const { return m_brush_type; }
  QSize sizeHint() const override { return {80, 40}; }

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  zov::gui::ColorRef m_fore = 0;
  zov::gui::ColorRef m_back = 0xFFFFFF;
  int m_brush_type = 0;
};

} // namespace pentrix
