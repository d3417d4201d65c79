#pragma once
// The view's rules as plain functions of the model and the selection: zoom steps and their
// bounds, when rotate, copy, handles and resizing by key are allowed, aligning, hit testing,
// handle dragging and what the status panes show. The view (c_zov_plonder_view.h) asks them.

#include "editor/draw/draw_model.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace pentrix::view_rules {

inline constexpr int min_zoom = 100;
inline constexpr int max_zoom = 400;
inline constexpr int zoom_step = 25;
inline constexpr int initial_zoom = 200;

// Zoom in and out are allowed while the resulting scale stays within 100 %..400 %.
bool can_zoom_in(int zoom);
bool can_zoom_out(int zoom);
int clamp_zoom(int zoom);
// The zoom at which a window room_width x room_height pixels shows area (page units) whole,
// within the zoom's bounds; an area without width or height counts as one unit wide or high.
int zoom_to_show(const draw::Rect& area, int room_width, int room_height);

using Selection = std::vector<draw::ShapeId>;

// Rotating: design mode, at least one selected shape without rotation protection and not
// locked, and the last selected shape is not a text.
bool can_rotate(const draw::DrawModel& model, const Selection& selection);
// The selected shapes that rotate (the others stay).
Selection rotatable(const draw::DrawModel& model, const Selection& selection);
// Copying: at least one selected shape lacks copy protection; only those are copied.
bool can_copy(const draw::DrawModel& model, const Selection& selection);
Selection copyable(const draw::DrawModel& model, const Selection& selection);
// Moving: the shapes without position protection and not locked.
Selection movable(const draw::DrawModel& model, const Selection& selection);
// Handles: in design mode with the select tool, for shapes that are neither composites nor
// size-protected (nor locked).
bool offers_handles(bool design_mode, bool select_tool, const draw::Shape& shape);
// Shift+arrow resizing of the single selected shape: not a composite, not size-protected, not
// locked, at least 2 units wide.
bool can_resize_by_key(const draw::Shape& shape);
// Grouping: two shapes or more in design mode; ungrouping: a selected group that is not a
// switchgear symbol.
bool can_group(const draw::DrawModel& model, const Selection& selection);
bool can_ungroup(const draw::DrawModel& model, const Selection& selection);

enum class Side { left, top, right, bottom };
// The offset of each selected shape that lines it up with the selection's outermost edge on
// side, by the edges the shapes show; shapes already there are left out.
std::vector<std::pair<draw::ShapeId, draw::Point>> align_offsets(const draw::DrawModel& model,
                                                                 const Selection& selection, Side side);

// The topmost top-level shape whose shown outline holds p, or whose outline's pen lies within
// tolerance units of it (draw::shows_at).
const draw::Shape* hit(const draw::DrawModel& model, draw::Point p, int tolerance = 1);
// The top-level shapes all of whose shown outline lies inside band (draw::shown_within).
Selection inside(const draw::DrawModel& model, const draw::Rect& band);

// Port snapping: the port point nearest to p within reach units on both axes (the centre of a
// port of any shape, its children's or a port shape's), leaving out the ports of the top-level
// shape except (the one being reshaped); nothing when none is in reach.
std::optional<draw::Point> nearest_port(const draw::DrawModel& model, draw::Point p, double reach,
                                        draw::ShapeId except = 0);

// Status pane 3: the object name of the last text child of the composite at p; nothing when
// p is over no composite or the composite has no text child.
std::optional<std::string> hover_label(const draw::DrawModel& model, draw::Point p);
// Status pane 4: the first two characters and the last character of a caption.
std::string caption_excerpt(const std::string& caption);

// The eight handles of a box, clockwise from the top left: corners and edge middles.
enum class Handle { top_left, top, top_right, right, bottom_right, bottom, bottom_left, left };
draw::Point handle_point(const draw::Rect& r, Handle handle);
// The rectangle after dragging handle to p (normalized).
draw::Rect drag_handle(const draw::Rect& r, Handle handle, draw::Point p);
// The rectangle from anchor to p made square (the side is the larger extent), growing from
// anchor towards p: circles and semicircles are as wide as high.
draw::Rect square_from(draw::Point anchor, draw::Point p);
// The box a shape's handles stand on: what it shows (a turned rectangle upright, a circle as its
// circle), a text's frame as turned.
draw::Rect handle_box(const draw::Shape& shape);
// Resizes shape (by scaling its frame or points) so that its handle box becomes target.
void fit_to(draw::Shape& shape, const draw::Rect& target);

} // namespace pentrix::view_rules
