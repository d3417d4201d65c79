/*
 * Decides which commands a selection allows and does the geometry for zooming, aligning, hit
 * testing and dragging handles. Selections are lists of ids that are looked up in the model, and
 * ids it does not hold are skipped. For rotating and copying, one predicate serves both the
 * enabling of the command and the choice of shapes it acts on, so the two agree. A handle drag
 * goes from handle_box through drag_handle to fit_to, which is the one function here that changes
 * a shape; the others return what the caller should apply.
 */
#include "editor/model/view_rules.h"

#include "editor/draw/outline.h"
#include "editor/draw/shapes.h"
#include "editor/model/switchgear.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace pentrix::view_rules {
namespace {

// The result keeps the order of the selection. Each id in it was found in the model, which lets a
// caller look it up again without a null check as long as the model has not changed.
template <class Keep>
Selection filter(const draw::DrawModel& model, const Selection& selection, Keep keep) {
  Selection out;
  out.reserve(selection.size());
  for (draw::ShapeId id : selection)
    if (const draw::Shape* shape = model.find(id); shape && keep(*shape))
      out.push_back(id);
  return out;
}

// How many selected shapes in the model keep, counted up to at most: the enabling of a
// command asks whether there are any (or two) and stops there.
template <class Keep>
std::size_t count_up_to(const draw::DrawModel& model, const Selection& selection, std::size_t at_most, Keep keep) {
  std::size_t count = 0;
  for (auto it = selection.begin(); it != selection.end() && count < at_most; ++it)
    if (const draw::Shape* shape = model.find(*it); shape && keep(*shape))
      ++count;
  return count;
}

// Rotation is stopped by its protection or by the lock, whereas copying looks at the protection
// alone, so a locked shape can still be copied.
bool rotates(const draw::Shape& s) { return !s.is_protected(draw::protect::rotation) && !s.props().locked; }
bool copies(const draw::Shape& s) { return !s.is_protected(draw::protect::copy); }

} // namespace

bool can_zoom_in(int zoom) { return zoom + zoom_step <= max_zoom; }
bool can_zoom_out(int zoom) { return zoom - zoom_step >= min_zoom; }
int clamp_zoom(int zoom) { return std::clamp(zoom, min_zoom, max_zoom); }

// The smaller of the two percentages is taken, so the area fits both ways: 300 by 100 in a room of
// 600 by 400 gives 200 and 400, hence 200. The floor of 1 keeps a flat or empty area from dividing
// by zero. Taking max_zoom into the minimum before the cast keeps the value within the range of
// int, and the cast rounds down, so the area still fits.
int zoom_to_show(const draw::Rect& area, int room_width, int room_height) {
  const double across = std::max(1, room_width) * 100.0 / std::max(1, area.width());
  const double down = std::max(1, room_height) * 100.0 / std::max(1, area.height());
  return clamp_zoom(static_cast<int>(std::min({across, down, double(max_zoom)})));
}

Selection rotatable(const draw::DrawModel& model, const Selection& selection) {
  return filter(model, selection, rotates);
}

// The empty selection must be turned away first, because back() on an empty list is undefined. A
// last id that is not in the model refuses the command even if other shapes could turn.
bool can_rotate(const draw::DrawModel& model, const Selection& selection) {
  if (!model.design_mode() || selection.empty())
    return false;
  const draw::Shape* last = model.find(selection.back());
  if (!last || last->kind() == draw::ShapeKind::text)
    return false;
  return count_up_to(model, selection, 1, rotates) > 0;
}

Selection copyable(const draw::DrawModel& model, const Selection& selection) { return filter(model, selection, copies); }

bool can_copy(const draw::DrawModel& model, const Selection& selection) {
  return count_up_to(model, selection, 1, copies) > 0;
}

Selection movable(const draw::DrawModel& model, const Selection& selection) {
  return filter(model, selection,
                [](const draw::Shape& s) { return !s.is_protected(draw::protect::position) && !s.props().locked; });
}

bool offers_handles(bool design_mode, bool select_tool, const draw::Shape& shape) {
  return design_mode && select_tool && shape.kind() != draw::ShapeKind::composite &&
         !shape.is_protected(draw::protect::size) && !shape.props().locked;
}

// Unlike offers_handles, this does not ask for design mode or the select tool, so the caller has
// to check those. The width is that of the frame, not of the shape as it is shown.
bool can_resize_by_key(const draw::Shape& shape) {
  return shape.kind() != draw::ShapeKind::composite && !shape.is_protected(draw::protect::size) &&
         !shape.props().locked && shape.rect().width() >= 2;
}

// Counting stops at two, the least that makes a group; which kinds of shape may go together is not
// checked here.
bool can_group(const draw::DrawModel& model, const Selection& selection) {
  return model.design_mode() && count_up_to(model, selection, 2, [](const draw::Shape&) { return true; }) >= 2;
}

bool can_ungroup(const draw::DrawModel& model, const Selection& selection) {
  if (!model.design_mode())
    return false;
  // A composite with a label is a switchgear symbol and stays whole. first_label takes a non-const
  // shape, hence the cast; its result is just tested for null.
  return count_up_to(model, selection, 1, [](const draw::Shape& s) {
           return s.kind() == draw::ShapeKind::composite && !s.props().locked &&
                  !first_label(const_cast<draw::Shape&>(s));
         }) > 0;
}

std::vector<std::pair<draw::ShapeId, draw::Point>> align_offsets(const draw::DrawModel& model,
                                                                 const Selection& selection, Side side) {
  // Locked and position-protected shapes are dropped before the edge is sought, so they neither
  // move nor set the line for the others. Fewer than two remaining shapes give no offsets.
  const Selection shapes = movable(model, selection);
  if (shapes.size() < 2)
    return {};
  auto edge = [side](const draw::Rect& r) {
    switch (side) {
    case Side::left: return r.left;
    case Side::top: return r.top;
    case Side::right: return r.right;
    case Side::bottom: return r.bottom;
    }
    return r.left;
  };
  const bool low_side = side == Side::left || side == Side::top;
  // Starting at the far extreme makes the first shape's edge replace it, whatever its value.
  std::int32_t target = low_side ? std::numeric_limits<std::int32_t>::max() : std::numeric_limits<std::int32_t>::min();
  for (draw::ShapeId id : shapes) {
    // The same measure has to be used here and for the shift below; otherwise the outermost shape
    // would not come out at zero and would move too.
    const std::int32_t e = edge(draw::shown_bounds(*model.find(id)));
    target = low_side ? std::min(target, e) : std::max(target, e);
  }
  std::vector<std::pair<draw::ShapeId, draw::Point>> out;
  for (draw::ShapeId id : shapes) {
    // With bottom edges at 50 and 80 the target is 80: the first shape gets {0, 30} and the second
    // is left out.
    const std::int32_t shift = target - edge(draw::shown_bounds(*model.find(id)));
    if (shift == 0)
      continue;
    const bool horizontal = side == Side::left || side == Side::right;
    out.emplace_back(id, horizontal ? draw::Point{shift, 0} : draw::Point{0, shift});
  }
  return out;
}

// The search runs from the end of the list, so where shapes overlap the later one is found. The
// pointer belongs to the model and is valid only while the shape stays in it.
const draw::Shape* hit(const draw::DrawModel& model, draw::Point p, int tolerance) {
  const auto& shapes = model.shapes();
  for (auto it = shapes.rbegin(); it != shapes.rend(); ++it)
    if (draw::shows_at(**it, {double(p.x), double(p.y)}, tolerance))
      return it->get();
  return nullptr;
}

Selection inside(const draw::DrawModel& model, const draw::Rect& band) {
  Selection out;
  for (const auto& shape : model.shapes())
    if (draw::shown_within(*shape, band))
      out.push_back(shape->id());
  return out;
}

namespace {

// Three places can hold a port: the shape may be one itself, it may carry some, or its children
// may, at any depth.
template <typename Visit> void visit_port_points(const draw::Shape& shape, const Visit& visit) {
  if (shape.kind() == draw::ShapeKind::port)
    visit(static_cast<const draw::PortShape&>(shape).centre());
  for (const auto& port : shape.ports())
    visit(port->centre());
  for (const draw::Shape* child : shape.children())
    visit_port_points(*child, visit);
}

} // namespace

// The shape named by except is skipped with all its ports and children, so a shape being moved
// does not find itself. Only ids at the top level are compared.
std::optional<draw::Point> nearest_port(const draw::DrawModel& model, draw::Point p, double reach,
                                        draw::ShapeId except) {
  std::optional<draw::Point> best;
  double best_distance = std::numeric_limits<double>::max();
  for (const auto& shape : model.shapes()) {
    if (shape->id() == except)
      continue;
    visit_port_points(*shape, [&](draw::Point port) {
      const double dx = std::abs(port.x - p.x), dy = std::abs(port.y - p.y);
      // The reach is a square, not a circle: with a reach of 5, a port 4 across and 5 down counts
      // although it is 6.4 away, and one 6 across does not. Among the ports left the straight
      // distance decides, and on a tie the first one found stays.
      if (dx > reach || dy > reach)
        return;
      if (const double distance = std::hypot(dx, dy); distance < best_distance) {
        best_distance = distance;
        best = port;
      }
    });
  }
  return best;
}

std::optional<std::string> hover_label(const draw::DrawModel& model, draw::Point p) {
  const auto& shapes = model.shapes();
  for (auto it = shapes.rbegin(); it != shapes.rend(); ++it) {
    draw::Shape& shape = **it;
    // Shapes that are not composites are passed over, so a line lying on a symbol does not hide
    // its label.
    if (shape.kind() != draw::ShapeKind::composite || !draw::shows_at(shape, {double(p.x), double(p.y)}, 0))
      continue;
    // Stays empty if the composite has no text, and the search ends there all the same: a symbol
    // underneath is not asked.
    std::optional<std::string> label;
    for (const draw::Shape* child : shape.children())
      if (child->kind() == draw::ShapeKind::text)
        label = child->props().name;
    return label;
  }
  return std::nullopt;
}

// Without the early return a single character would come back doubled and an empty caption would
// have no last character to read.
std::string caption_excerpt(const std::string& caption) {
  if (caption.size() <= 2)
    return caption;
  return caption.substr(0, 2) + caption.back();
}

// Halves are rounded down: a width of 21 starting at 10 puts the middle at 20.
draw::Point handle_point(const draw::Rect& r, Handle handle) {
  const std::int32_t cx = r.left + r.width() / 2, cy = r.top + r.height() / 2;
  switch (handle) {
  case Handle::top_left: return {r.left, r.top};
  case Handle::top: return {cx, r.top};
  case Handle::top_right: return {r.right, r.top};
  case Handle::right: return {r.right, cy};
  case Handle::bottom_right: return {r.right, r.bottom};
  case Handle::bottom: return {cx, r.bottom};
  case Handle::bottom_left: return {r.left, r.bottom};
  case Handle::left: return {r.left, cy};
  }
  return {r.left, r.top};
}

draw::Rect drag_handle(const draw::Rect& r, Handle handle, draw::Point p) {
  draw::Rect out = r;
  switch (handle) {
  case Handle::top_left: out.left = p.x; out.top = p.y; break;
  case Handle::top: out.top = p.y; break;
  case Handle::top_right: out.right = p.x; out.top = p.y; break;
  case Handle::right: out.right = p.x; break;
  case Handle::bottom_right: out.right = p.x; out.bottom = p.y; break;
  case Handle::bottom: out.bottom = p.y; break;
  case Handle::bottom_left: out.left = p.x; out.bottom = p.y; break;
  case Handle::left: out.left = p.x; break;
  }
  // Dragging a side past its opposite leaves left above right or top above bottom, and normalizing
  // swaps them back.
  return out.normalized();
}

draw::Rect square_from(draw::Point anchor, draw::Point p) {
  // The larger distance sets the side and each axis keeps its own direction. With no distance on
  // an axis the square goes right or down: from (10, 10) to (10, 3) the side is 7 and the result
  // is 10, 3, 17, 10.
  const std::int32_t side = std::max(std::abs(p.x - anchor.x), std::abs(p.y - anchor.y));
  const std::int32_t x = p.x < anchor.x ? anchor.x - side : anchor.x + side;
  const std::int32_t y = p.y < anchor.y ? anchor.y - side : anchor.y + side;
  return draw::Rect{anchor.x, anchor.y, x, y}.normalized();
}

// Where the handles are drawn and what fit_to measures must be the same box, or a dragged shape
// would miss the pointer.
draw::Rect handle_box(const draw::Shape& shape) {
  return shape.kind() == draw::ShapeKind::text ? draw::turned_bounds(shape) : draw::shown_bounds(shape);
}

void fit_to(draw::Shape& shape, const draw::Rect& target) {
  const draw::Rect box = handle_box(shape);
  // A flat extent (a straight line) stays flat.
  double sx = box.width() > 0 ? static_cast<double>(target.width()) / box.width() : 1.0;
  double sy = box.height() > 0 ? static_cast<double>(target.height()) / box.height() : 1.0;
  // A box turned upright is as wide on the page as its frame is high.
  if (draw::drawn_turned_in_frame(shape) && std::abs(shape.angle()) % 1800 == 900)
    std::swap(sx, sy);
  // The frame's corner is the fixed point of the scaling, so it is read before the shape changes.
  const draw::Rect r = shape.rect();
  shape.scale(sx, sy, {r.left, r.top});
  // Scaling a turned shape about its frame's corner also shifts the box it shows. The box is
  // therefore measured anew, and the move brings its upper left corner onto the target.
  const draw::Rect now = handle_box(shape);
  shape.move_by(target.left - now.left, target.top - now.top);
}

} // namespace pentrix::view_rules
