/*
 * Moves each edge of a rectangle by its own rounded fraction of a size change.
 */
#include "plugin/dialogs/flex_constraint.h"

#include <algorithm>
#include <cmath>

namespace {

int moved(int edge, double fraction, int change) { return edge + int(std::lround(fraction * change)); }

} // namespace

zov::gui::Rect flex_geometry(const zov::gui::Rect& start, const flex_constraint& constraint, zov::gui::Size change) {
  zov::gui::Rect out;
  out.left = moved(start.left, constraint.horizontal.near_edge, change.cx);
  // With left 10, right 50, fractions (0, 1) and a change of -60, right would be -10 and is held
  // at 10.
  out.right = std::max(out.left, moved(start.right, constraint.horizontal.far_edge, change.cx));
  out.top = moved(start.top, constraint.vertical.near_edge, change.cy);
  out.bottom = std::max(out.top, moved(start.bottom, constraint.vertical.far_edge, change.cy));
  return out;
}
