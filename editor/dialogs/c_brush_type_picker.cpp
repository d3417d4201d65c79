/*
 * Lets the user pick a brush type by mouse or keyboard and draws samples of fills. The window
 * passes its geometry and input points to the control, which holds the current type and the cell
 * rectangles; painting, hit tests and accessible parts all read that one state. A final choice
 * goes through choose, which stores the type before it emits the signal, and after_choice then
 * hides a popup. The same sample painter serves the cells and the separate sample button.
 */
#include "editor/dialogs/c_brush_type_picker.h"

#include "editor/dialogs/dialog_parts.h"
#include "editor/dialogs/dialog_texts.h"
#include "platform/gui/control_ids.h"
#include "platform/gui/qt_convert.h"
#include "platform/gui/texts.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

namespace pentrix {

void CExBrushTypeControl::create(int current_type, const QRect& frame, bool popup) {
  m_current_type = current_type;
  m_popup = popup;
  // The popup flag must be set before this call, because the layout reads it.
  lay_out(frame);
}

// Also reads the custom flag, so after show_custom the rectangles change only when this runs
// again. For a 100 by 60 frame at (0, 0) the margin leaves x 4 to 95 and y 4 to 55.
void CExBrushTypeControl::lay_out(const QRect& frame) {
  QRect area = frame.adjusted(m_margin, m_margin, -m_margin, -m_margin);
  if (m_custom_shown) {
    // QRect's bottom is inclusive, hence the + 1: with bottom 55 the button takes rows 38 to 55.
    // The cells then end at row 35, which leaves a gap of two rows.
    m_custom_rect = QRect(area.left(), area.bottom() - custom_height + 1, area.width(), custom_height);
    area.setBottom(area.bottom() - custom_height - 2);
  } else {
    m_custom_rect = QRect();
  }
  if (m_popup)
    area.setTop(area.top() + 10);
  // Each cell takes a third of the width though there are two: a width of 92 gives 30 each, and
  // the strip to their right belongs to no cell.
  const int third = area.width() / 3;
  for (std::size_t i = 0; i < m_cells.size(); ++i)
    m_cells[i] = QRect(area.left() + static_cast<int>(i) * third, area.top(), third, area.height());
}

std::optional<int> CExBrushTypeControl::current_cell() const {
  for (std::size_t i = 0; i < cell_types.size(); ++i)
    if (cell_types[i] == m_current_type)
      return static_cast<int>(i);
  return std::nullopt;
}

std::optional<int> CExBrushTypeControl::cell_at(const QPoint& point) const {
  for (std::size_t i = 0; i < m_cells.size(); ++i)
    if (m_cells[i].contains(point))
      return static_cast<int>(i);
  return std::nullopt;
}

int CExBrushTypeControl::step(Arrow arrow) const {
  // A type without a cell counts as cell 0, so with type 3 even Up leads to cell 0, and
  // keyPressEvent then chooses type 0.
  const int from = current_cell().value_or(0);
  const int last = static_cast<int>(cell_types.size()) - 1;
  switch (arrow) {
  case Arrow::left: return std::max(0, from - 1);
  case Arrow::right: return from == last ? 0 : from + 1;
  case Arrow::up:
  case Arrow::down: return from;
  }
  return from;
}

CBrushTypeWnd::CBrushTypeWnd(const QRect& rect, QWidget* parent, int id, int type, bool popup)
    : QWidget(parent), AccessibleParts(QAccessible::List) {
  // A popup picker shows a title where a window manager decorates it: the list's own name.
  setWindowTitle(zov::gui::text(texts::brush_types));
  zov::gui::set_control_id(this, id);
  setAccessibleName(zov::gui::text(texts::brush_types));
  setFocusPolicy(Qt::StrongFocus);
  setGeometry(rect);
  // The control works in the widget's own coordinates, so its frame starts at (0, 0) whatever the
  // position of rect.
  m_control.create(type, QRect(QPoint(0, 0), rect.size()), popup);
  if (popup)
    setWindowFlags(Qt::Popup);
}

void CBrushTypeWnd::set_colours(zov::gui::ColorRef fore, zov::gui::ColorRef back) {
  m_fore = fore;
  m_back = back;
  update();
}

// Changes the selection silently: unlike choose, it emits no signal and sends no accessibility
// notice.
void CBrushTypeWnd::select_type(int type) {
  m_control.set_current_type(type);
  update();
}

std::vector<zov::gui::AccessiblePart> CBrushTypeWnd::accessible_parts() const {
  std::vector<zov::gui::AccessiblePart> parts;
  // Indexed in step with cell_types, so a new cell type needs its name at the same position.
  const unsigned names[] = {texts::brush_no_fill, texts::brush_filled};
  const std::optional<int> current = m_control.current_cell();
  for (std::size_t i = 0; i < m_control.cells().size(); ++i) {
    zov::gui::AccessiblePart part;
    part.rect = m_control.cells()[i];
    part.role = QAccessible::ListItem;
    part.name = zov::gui::text(names[i]);
    part.value = current == static_cast<int>(i) ? part.name : QString();
    parts.push_back(part);
  }
  // Appended after the cells, so a cell's index is also its part index, which choose relies on
  // when it notifies.
  if (m_control.custom_shown())
    parts.push_back({m_control.custom_rect(), QAccessible::Button, zov::gui::text(texts::custom), {}, {}, nullptr});
  return parts;
}

void CBrushTypeWnd::resizeEvent(QResizeEvent*) { m_control.lay_out(rect()); }

void CBrushTypeWnd::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), palette().color(QPalette::Button));
  if (m_control.border_style() != 0) {
    p.setPen(palette().color(QPalette::Dark));
    // With a one-pixel pen drawRect reaches one pixel past the rectangle's width and height; the
    // -1 keeps the right and bottom edges visible.
    p.drawRect(rect().adjusted(0, 0, -1, -1));
  }
  if (m_control.is_popup())
    p.fillRect(QRect(0, 0, width(), 3), palette().color(QPalette::Mid));
  const std::optional<int> current = m_control.current_cell();
  for (std::size_t i = 0; i < m_control.cells().size(); ++i) {
    const QRect cell = m_control.cells()[i];
    if (current == static_cast<int>(i)) {
      p.fillRect(cell, palette().color(QPalette::Highlight));
      if (hasFocus()) {
        p.setPen(QPen(palette().color(QPalette::HighlightedText), 1, Qt::DotLine));
        p.drawRect(cell.adjusted(1, 1, -2, -2));
      }
    }
    // Drawn over the highlight and inset by 5, so the selected cell keeps a highlighted border. A
    // "no fill" sample paints only its frame, and the highlight shows through inside it.
    paint_brush_sample(p, cell.adjusted(5, 5, -5, -5), CExBrushTypeControl::cell_types[i], m_fore, m_back);
  }
  if (m_control.custom_shown()) {
    const QRect custom = m_control.custom_rect();
    p.setPen(palette().color(QPalette::Dark));
    p.drawRect(custom.adjusted(0, 0, -1, -1));
    p.setPen(palette().color(QPalette::ButtonText));
    p.drawText(custom, Qt::AlignCenter, zov::gui::text(texts::custom));
  }
}

// Emits even when the type is unchanged, so a click on the selected cell still reports a choice.
void CBrushTypeWnd::choose(int type) {
  m_control.set_current_type(type);
  update();
  zov::gui::AccessibleParts::notify_part_changed(this, m_control.current_cell().value_or(0));
  emit type_chosen(type);
}

void CBrushTypeWnd::after_choice() {
  if (m_control.is_popup())
    hide();
}

void CBrushTypeWnd::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton)
    return;
  // A press chooses nothing yet; it only arms the move and release handlers, which ignore events
  // until then.
  m_tracking = true;
  setFocus(Qt::MouseFocusReason);
}

void CBrushTypeWnd::mouseMoveEvent(QMouseEvent* event) {
  if (!m_tracking)
    return;
  const std::optional<int> cell = m_control.cell_at(event->position().toPoint());
  if (!cell || CExBrushTypeControl::cell_types[static_cast<std::size_t>(*cell)] == m_control.current_type())
    return;
  const int type = CExBrushTypeControl::cell_types[static_cast<std::size_t>(*cell)];
  // While dragging, a popup only previews the cell and reports on release. An embedded picker
  // reports each change at once, and the release over a cell reports again.
  if (m_control.is_popup())
    select_type(type);
  else
    choose(type);
}

void CBrushTypeWnd::mouseReleaseEvent(QMouseEvent* event) {
  if (!m_tracking || event->button() != Qt::LeftButton)
    return;
  m_tracking = false;
  const QPoint at = event->position().toPoint();
  if (const std::optional<int> cell = m_control.cell_at(at)) {
    choose(CExBrushTypeControl::cell_types[static_cast<std::size_t>(*cell)]);
    after_choice();
  } else if (m_control.custom_shown() && m_control.custom_rect().contains(at)) {
    emit custom_pressed(m_control.current_type());
    after_choice();
  }
}

void CBrushTypeWnd::keyPressEvent(QKeyEvent* event) {
  using Arrow = CExBrushTypeControl::Arrow;
  std::optional<Arrow> arrow;
  switch (event->key()) {
  case Qt::Key_Left: arrow = Arrow::left; break;
  case Qt::Key_Right: arrow = Arrow::right; break;
  case Qt::Key_Up: arrow = Arrow::up; break;
  case Qt::Key_Down: arrow = Arrow::down; break;
  case Qt::Key_Return:
  case Qt::Key_Enter:
    // Outside a popup, Return and Escape leave arrow empty and go on to QWidget, whose default
    // handling ignores them so that the parent, such as a dialog, can act on them.
    if (!m_control.is_popup())
      break;
    choose(m_control.current_type());
    after_choice();
    return;
  case Qt::Key_Escape:
    if (!m_control.is_popup())
      break;
    emit choice_cancelled(m_control.current_type());
    after_choice();
    return;
  default: break;
  }
  if (!arrow) {
    QWidget::keyPressEvent(event);
    return;
  }
  // An arrow key reports its choice at once and leaves a popup open, as after_choice is not
  // called.
  choose(CExBrushTypeControl::cell_types[static_cast<std::size_t>(m_control.step(*arrow))]);
}

void paint_brush_sample(QPainter& painter, const QRect& rect, int brush_type, zov::gui::ColorRef fore,
                        zov::gui::ColorRef back) {
  painter.save();
  // Type 0 leaves the background as it is, types 1 and 2 fill with the back colour, and higher
  // types add the hatching. The picker's own cells, 0 and 2, therefore never show the fore colour.
  if (brush_type > 0) {
    painter.fillRect(rect, zov::gui::to_qcolor(back));
    if (brush_type > 2) // the kit's patterns: hatched in the fore colour
      painter.fillRect(rect, QBrush(zov::gui::to_qcolor(fore), Qt::BDiagPattern));
  }
  painter.setPen(Qt::black);
  painter.setBrush(Qt::NoBrush);
  painter.drawRect(rect.adjusted(0, 0, -1, -1));
  painter.restore();
}

CFillSampleButton::CFillSampleButton(QWidget* parent) : QAbstractButton(parent) {
  setAccessibleName(zov::gui::text(texts::fill_sample));
  // The button stays out of the tab order, and a click on it leaves the keyboard focus where it
  // was.
  setFocusPolicy(Qt::NoFocus);
}

void CFillSampleButton::set_sample(zov::gui::ColorRef fore, zov::gui::ColorRef back, int brush_type) {
  m_fore = fore;
  m_back = back;
  m_brush_type = brush_type;
  setAccessibleDescription(zov::gui::text(brush_type > 0 ? texts::brush_filled : texts::brush_no_fill));
  update();
}

void CFillSampleButton::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), palette().color(QPalette::Button));
  paint_brush_sample(p, rect().adjusted(4, 4, -4, -4), m_brush_type, m_fore, m_back);
}

} // namespace pentrix
