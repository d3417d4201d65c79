/*
 * Draws lines from a remembered position and a one-unit 3-D frame.
 */
#include "platform/gui/canvas.h"

namespace zov::gui {

void Canvas::line_to(Point p) {
  draw_line(m_position, p);
  m_position = p;
}

void Canvas::draw_3d_rect(const Rect& r, ColorRef top_left, ColorRef bottom_right) {
  const int cx = r.width();
  const int cy = r.height();
  // The top and left strips stop one unit short, so both shared corners belong to bottom_right.
  fill_rect({r.left, r.top, r.left + cx - 1, r.top + 1}, top_left);
  fill_rect({r.left, r.top, r.left + 1, r.top + cy - 1}, top_left);
  fill_rect({r.right - 1, r.top, r.right, r.bottom}, bottom_right);
  fill_rect({r.left, r.bottom - 1, r.right, r.bottom}, bottom_right);
}

} // namespace zov::gui
