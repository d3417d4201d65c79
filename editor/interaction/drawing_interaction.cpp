/*
 * Turns mouse input and edit commands into changes of the drawing model and tells the view what to
 * show. A drag runs from press through move to release: press_at or pick_handle sets m_drag, move
 * updates m_current, and release hands over to the matching finish step. Tool, selection, drag and
 * text editing are shared state, so many entry points call end_text_editing first to bring typed
 * text into the model before they act. The model reports back through on_model_notice, which can
 * clear the selection in the middle of a command.
 */
#include "editor/interaction/drawing_interaction.h"

#include "editor/draw/serializer.h"
#include "editor/draw/shapes.h"
#include "editor/model/switchgear.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <unordered_set>
#include <utility>

namespace pentrix {
namespace {

using view_rules::Handle;
using view_rules::Selection;
using Drag = DrawingInteraction::Drag;

constexpr Handle all_handles[] = {Handle::top_left,     Handle::top,    Handle::top_right,   Handle::right,
                                  Handle::bottom_right, Handle::bottom, Handle::bottom_left, Handle::left};
constexpr std::int32_t insert_gap = 5;     // between symbols inserted one after another
constexpr std::int32_t default_length = 20; // of a line made by a click without dragging
constexpr std::int32_t editor_min_width = 30, editor_min_height = 8;

// The object name of the top-level composite that holds the shape id (empty when none does).
std::string composite_name_of(const CExtDataModel& model, draw::ShapeId id) {
  // Compares the direct children of the top-level shapes and not those shapes themselves, so a
  // text that stands alone in the drawing gives an empty name.
  for (const auto& shape : model.shapes())
    for (const draw::Shape* child : shape->children())
      if (child->id() == id)
        return shape->props().name;
  return {};
}

// Needs at least one shape, because the first one's rectangle starts the union; the callers turn
// away an empty list beforehand.
draw::Rect union_of(const std::vector<std::unique_ptr<draw::Shape>>& shapes) {
  draw::Rect r = shapes.front()->rect();
  for (const auto& shape : shapes)
    r = r.united(shape->rect());
  return r;
}

// All or nothing: when reading fails part of the way, the shapes read so far are dropped too, and
// callers see the same empty list as for empty contents.
std::vector<std::unique_ptr<draw::Shape>> read_copied(std::span<const std::uint8_t> contents) {
  std::vector<std::unique_ptr<draw::Shape>> shapes;
  draw::StreamReader reader(contents.data(), contents.size());
  if (!draw::read_shapes(reader, CExtDataModel::shape_classes(), shapes).ok())
    shapes.clear();
  return shapes;
}

} // namespace

// The object registers itself with the model in two roles, as observer and as host, and the
// destructor takes both back. The model must therefore outlive this object.
DrawingInteraction::DrawingInteraction(CExtDataModel& model, DrawingViewPort& view) : m_model(model), m_view(view) {
  m_model.add_observer(this);
  m_model.set_host(this);
}

DrawingInteraction::~DrawingInteraction() {
  m_model.remove_observer(this);
  m_model.set_host(nullptr);
}

void DrawingInteraction::initial_update() {
  m_selection.clear();
  m_model.InitPage();
  m_model.set_page({0, 0, CExtDataModel::page_width, CExtDataModel::page_height});
  m_model.set_snap_to_grid(true);
  m_model.set_margins({0, CExtDataModel::usable_top, 0, CExtDataModel::bottom_reserve});
  m_model.set_grid(5, 5);
}

void DrawingInteraction::changed() {
  m_view.show_changes();
  m_view.state_changed();
}

void DrawingInteraction::on_model_notice(int code, draw::Shape*) {
  m_view.drawing_changed(code);
  // After a reset the selected ids may no longer belong to anything, so the selection goes.
  // Editing ends first; if the edited shape is gone, end_text_editing finds nothing under its id
  // and discards the text.
  if (code == draw::notice::content_reset) {
    end_text_editing();
    m_selection.clear();
  }
  if (code == draw::notice::settings_changed)
    m_view.page_changed();
  changed();
}

// Tools and zoom.

std::int32_t DrawingInteraction::type_of_tool() const {
  switch (m_tool) {
  case Tool::line: return tool_type::line;
  case Tool::circle: return tool_type::circle;
  case Tool::semicircle: return tool_type::semicircle;
  case Tool::rectangle: return tool_type::rectangle;
  case Tool::text: return tool_type::text;
  case Tool::select:
  case Tool::zoom:
  case Tool::dimension: break;
  }
  return 0;
}

void DrawingInteraction::set_tool(Tool tool) {
  end_text_editing(); // ending the editing sets the select tool: the chosen one follows
  m_tool = tool;
  m_drag = Drag::none;
  update_pointer(std::nullopt);
  changed();
}

void DrawingInteraction::set_port_snapping(bool on) {
  m_port_snapping = on;
  m_view.state_changed();
}

std::optional<draw::Point> DrawingInteraction::port_in_reach(draw::Point p) const {
  // The answer depends on m_drag as well as on the tool: with the select tool, ports attract the
  // pointer only while a handle or a line end is being dragged. Callers must have m_drag set
  // before they ask.
  const bool reshaping = m_drag == Drag::handle || m_drag == Drag::line_end;
  const bool drawing = m_tool != Tool::select && m_tool != Tool::zoom;
  if (!m_port_snapping || !(drawing || reshaping))
    return std::nullopt;
  // A reshaped shape does not catch its own ports.
  const draw::ShapeId except = reshaping && !m_selection.empty() ? m_selection.front() : 0;
  return view_rules::nearest_port(m_model, p, port_reach(), except);
}

draw::Point DrawingInteraction::snap_end(draw::Point p) const {
  if (const std::optional<draw::Point> port = port_in_reach(p))
    return *port;
  return m_model.snap(p);
}

void DrawingInteraction::update_pointer(std::optional<draw::Point> over) {
  Pointer pointer = Pointer::drawing;
  if (over && port_in_reach(*over))
    pointer = Pointer::port;
  else if (m_tool == Tool::text)
    pointer = Pointer::text;
  else if (m_tool == Tool::semicircle)
    pointer = Pointer::semicircle;
  else if (m_tool == Tool::select)
    pointer = Pointer::arrow;
  // exchange stores the new pointer and returns the old one, so the view is told only when the
  // shape of the pointer really changes, not on each mouse move.
  if (std::exchange(m_pointer, pointer) != pointer)
    m_view.show_pointer(pointer);
}

void DrawingInteraction::set_zoom(int percent) {
  m_zoom = view_rules::clamp_zoom(percent);
  end_text_editing();
  changed();
}

// Selection.

void DrawingInteraction::select(Selection ids) {
  // Ids the model does not know are dropped here. Shapes can still vanish afterwards, which is why
  // users of m_selection look their ids up again.
  std::erase_if(ids, [this](draw::ShapeId id) { return !m_model.find(id); });
  m_selection = std::move(ids);
  show_caption();
  changed();
}

void DrawingInteraction::select_for_menu(draw::Point p) {
  end_text_editing();
  const draw::Shape* shape = view_rules::hit(m_model, p);
  // A menu opened on a shape that is already selected keeps the whole selection, so its commands
  // act on all of it. On another shape or on empty ground the selection is replaced or cleared.
  if (shape && std::find(m_selection.begin(), m_selection.end(), shape->id()) != m_selection.end())
    return;
  select(shape ? Selection{shape->id()} : Selection{});
}

void DrawingInteraction::select_all() {
  Selection all;
  all.reserve(m_model.shapes().size());
  for (const auto& shape : m_model.shapes())
    all.push_back(shape->id());
  select(std::move(all));
}

void DrawingInteraction::select_switchgears(Selection ids) {
  select(std::move(ids));
  // The marks stay on until the next press, which clears them.
  m_switchgear_marks = true;
  m_view.show_changes();
}

void DrawingInteraction::show_caption() {
  if (m_selection.empty())
    return;
  if (const draw::Shape* first = m_model.find(m_selection.front()))
    m_view.show_caption(view_rules::caption_excerpt(first->props().caption));
}

void DrawingInteraction::hover(draw::Point p) { m_view.show_label(view_rules::hover_label(m_model, p)); }

void DrawingInteraction::AddStatusInfoOfSwgToViewDlg(const std::vector<dt_swg_objects_info>& list) {
  if (!library.add_status_info)
    return;
  std::vector<dt_swg_objects_info> lent = list;
  library.add_status_info(lent);
}

// Commands.

bool DrawingInteraction::rotate(std::int32_t tenths) {
  if (!can_rotate())
    return false;
  const Selection ids = view_rules::rotatable(m_model, m_selection);
  // All shapes turn about one common centre, that of the rectangle around them, so they keep their
  // arrangement instead of each spinning in place. Dividing by 2.0 keeps halves: left 10 and width
  // 25 give cx 22.5.
  draw::Rect around = m_model.find(ids.front())->rect();
  for (draw::ShapeId id : ids)
    around = around.united(m_model.find(id)->rect());
  const double cx = around.left + around.width() / 2.0, cy = around.top + around.height() / 2.0;
  return m_model.reshape(ids, [&](draw::Shape& s) { s.rotate(tenths, cx, cy); });
}

bool DrawingInteraction::nudge(std::int32_t dx, std::int32_t dy) {
  const Selection ids = view_rules::movable(m_model, m_selection);
  return m_model.design_mode() && !ids.empty() && m_model.move(ids, dx, dy);
}

bool DrawingInteraction::align(view_rules::Side side) {
  if (!m_model.design_mode())
    return false;
  const auto offsets = view_rules::align_offsets(m_model, m_selection, side);
  if (offsets.empty())
    return false;
  std::vector<draw::ShapeId> ids;
  // reshape hands over one shape at a time, so the offsets are looked up by id. The ids passed to
  // it come from the same list as the map, which keeps at() from throwing.
  std::map<draw::ShapeId, draw::Point> by_id(offsets.begin(), offsets.end());
  for (const auto& [id, offset] : offsets)
    ids.push_back(id);
  return m_model.reshape(ids, [&by_id](draw::Shape& s) {
    const draw::Point d = by_id.at(s.id());
    s.move_by(d.x, d.y);
  });
}

bool DrawingInteraction::resize_by(std::int32_t dw, std::int32_t dh) {
  if (!m_model.design_mode() || m_selection.size() != 1)
    return false;
  const draw::Shape* shape = m_model.find(m_selection.front());
  if (!shape || !view_rules::can_resize_by_key(*shape))
    return false;
  // Only the right and bottom edges move, so the top left corner stays put. The smallest result
  // accepted is width 1 and height 0: a box 10 wide with dw -9 still passes, with dw -10 it is
  // refused.
  draw::Rect target = view_rules::handle_box(*shape);
  target.right += dw;
  target.bottom += dh;
  if (target.width() < 1 || target.height() < 0)
    return false;
  return m_model.reshape(m_selection, [&](draw::Shape& s) { view_rules::fit_to(s, target); });
}

bool DrawingInteraction::group() {
  if (!can_group())
    return false;
  auto composite = std::make_unique<draw::CompositeShape>();
  // The shapes are gathered in the model's order, not in the order they were selected, so their
  // order inside the composite follows the drawing. Clones go in, which leaves the originals
  // untouched until replace swaps them for the composite.
  const std::unordered_set<draw::ShapeId> selected(m_selection.begin(), m_selection.end());
  for (const auto& shape : m_model.shapes())
    if (selected.contains(shape->id()))
      composite->add(shape->clone());
  composite->props().name = m_model.unique_name(draw::kit_base_name(draw::shape_type::composite));
  std::vector<std::unique_ptr<draw::Shape>> replacements;
  replacements.push_back(std::move(composite));
  Selection made;
  if (!m_model.replace(m_selection, std::move(replacements), &made))
    return false;
  select(made);
  return true;
}

bool DrawingInteraction::ungroup() {
  if (!can_ungroup())
    return false;
  Selection made;
  bool done = false;
  // The loop runs over a copy, because replace can send a notice that changes m_selection while
  // the loop is under way.
  for (draw::ShapeId id : Selection(m_selection)) {
    auto* group = dynamic_cast<draw::CompositeShape*>(m_model.find(id));
    // Anything that is not a composite, composites with a label and locked ones are passed over;
    // the other groups in the selection are still taken apart.
    if (!group || first_label(*group) || group->props().locked)
      continue;
    std::vector<std::unique_ptr<draw::Shape>> parts;
    for (const auto& child : group->shapes())
      parts.push_back(child->clone());
    // replace stands on the left of || so that it runs for this group even when an earlier one has
    // already set done.
    done = m_model.replace({id}, std::move(parts), &made) || done;
  }
  select(made);
  return done;
}

bool DrawingInteraction::set_locked(bool locked) {
  return m_model.design_mode() && !m_selection.empty() &&
         m_model.set_property(m_selection, draw::PropertyId::lock, std::int32_t{locked ? 1 : 0});
}

bool DrawingInteraction::delete_selection() {
  if (!m_model.design_mode() || m_selection.empty())
    return false;
  Selection removable;
  for (draw::ShapeId id : m_selection)
    if (const draw::Shape* s = m_model.find(id); s && !s->is_protected(draw::protect::removal) && !s->props().locked)
      removable.push_back(id);
  // This has to be found out before the removal, since afterwards find would no longer return
  // these shapes. The answer decides whether the status view is refreshed below.
  const bool had_switchgear = std::any_of(removable.begin(), removable.end(), [this](draw::ShapeId id) {
    return first_label(*m_model.find(id)) != nullptr;
  });
  if (removable.empty() || !m_model.remove(removable))
    return false;
  select({});
  if (had_switchgear)
    m_model.UpdateSwgStatusView();
  return true;
}

bool DrawingInteraction::clear_all() {
  // Going through delete_selection keeps its rules: locked and protected shapes survive. When
  // nothing at all can be removed, the result is false and everything stays selected.
  select_all();
  return delete_selection();
}

bool DrawingInteraction::undo() { return step_history(&draw::DrawModel::undo); }

bool DrawingInteraction::redo() { return step_history(&draw::DrawModel::redo); }

bool DrawingInteraction::step_history(bool (draw::DrawModel::*step)()) {
  // Typed text goes into the model before the step is taken, so an open editor cannot later write
  // its text over the result.
  end_text_editing();
  const bool done = (m_model.*step)();
  // Selecting the current selection again looks pointless, but select drops the ids of shapes that
  // the step has taken out of the model and refreshes the caption.
  select(m_selection);
  if (m_status_view_shown)
    m_model.UpdateSwgStatusView();
  return done;
}

// Copies and insertions.

std::vector<std::uint8_t> DrawingInteraction::copied() const {
  return contents_of(view_rules::copyable(m_model, m_selection));
}

std::vector<std::uint8_t> DrawingInteraction::contents_of(const Selection& ids) const {
  std::vector<const draw::Shape*> shapes;
  for (draw::ShapeId id : ids)
    if (const draw::Shape* shape = m_model.find(id))
      shapes.push_back(shape);
  std::vector<std::uint8_t> out;
  // With nothing to copy the result has no bytes at all, rather than a stream that holds zero
  // shapes.
  if (shapes.empty())
    return out;
  draw::StreamWriter writer(out);
  draw::write_shapes(shapes, writer);
  return out;
}

bool DrawingInteraction::insert_copied(std::span<const std::uint8_t> contents, draw::Point target, bool at_target) {
  std::vector<std::unique_ptr<draw::Shape>> shapes = read_copied(contents);
  return !shapes.empty() && insert_shapes(std::move(shapes), target, at_target);
}

bool DrawingInteraction::insert_shapes(std::vector<std::unique_ptr<draw::Shape>> shapes, draw::Point target,
                                       bool at_target) {
  // Expects at least one shape. Target is where the top left corner of the common rectangle goes:
  // with bounds.left 40 and target.x 100, dx starts at 60. Without at_target the shapes keep the
  // coordinates they came with.
  const draw::Rect bounds = union_of(shapes);
  std::int32_t dx = at_target ? target.x - bounds.left : 0;
  std::int32_t dy = at_target ? target.y - bounds.top : 0;
  std::vector<const draw::Shape*> view;
  view.reserve(shapes.size());
  for (const auto& shape : shapes)
    view.push_back(shape.get());
  // The check takes the shapes at their old place together with the offset. Shapes are moved and
  // handed to the model only after it agrees, so a refusal leaves the drawing as it was.
  if (!m_model.PlacementCheck(view, dx, dy))
    return false;
  for (auto& shape : shapes)
    shape->move_by(dx, dy);
  Selection made;
  if (!m_model.insert_all(std::move(shapes), &made))
    return false;
  select(made);
  return true;
}

bool DrawingInteraction::insert_next(std::span<const std::uint8_t> contents) {
  std::vector<std::unique_ptr<draw::Shape>> shapes = read_copied(contents);
  if (shapes.empty())
    return false;
  const draw::Rect& page = m_model.settings().page;
  // The starting point when no earlier insertion is left: the top left corner of the new shapes,
  // not their middle, lands on the centre of the page.
  draw::Point target{page.left + page.width() / 2, page.top + page.height() / 2};
  std::optional<draw::Rect> last;
  // Shapes deleted since the last insertion are skipped. If none remains, last stays empty and the
  // row starts again from the page centre.
  for (draw::ShapeId id : m_inserted_last)
    if (const draw::Shape* shape = m_model.find(id))
      last = last ? last->united(shape->rect()) : shape->rect();
  if (last) {
    // Beside the last one; where the row is full, below it from the page's left edge.
    const std::int32_t width = union_of(shapes).width();
    // With last->right 50, a gap of 5 and page.right 100, a symbol 45 wide starts at 55 and ends
    // at 100, which still fits; one 46 wide goes to the next row.
    target = {last->right + insert_gap, last->top};
    if (target.x + width > page.right)
      target = {page.left, last->bottom + insert_gap};
  }
  if (!insert_shapes(std::move(shapes), target, true))
    return false;
  // insert_shapes has just selected what it inserted, so m_selection holds the ids the model gave
  // the new shapes.
  m_inserted_last = m_selection;
  return true;
}

// In-place text editing.

void DrawingInteraction::begin_text_edit(draw::ShapeId id) {
  end_text_editing();
  draw::Shape* shape = m_model.find(id);
  // For a composite the last text among its direct children is edited. One without a text leaves
  // shape null, and the call ends with no editor opened.
  if (shape && shape->kind() == draw::ShapeKind::composite) {
    draw::Shape* last_text = nullptr;
    for (draw::Shape* child : shape->children())
      if (child->kind() == draw::ShapeKind::text)
        last_text = child;
    shape = last_text;
  }
  if (!shape || shape->kind() != draw::ShapeKind::text || !m_model.design_mode())
    return;
  m_editing = true;
  m_edited = shape->id();
  const draw::Rect r = shape->rect();
  // The editor covers the text but is at least 30 by 8, so a very short or empty caption still
  // leaves room to type: a text 12 wide and 20 high opens an editor of 30 by 20.
  m_view.open_text_editor({r.left, r.top, r.left + std::max(r.width(), editor_min_width),
                           r.top + std::max(r.height(), editor_min_height)},
                          shape->props().caption, shape->props().font);
}

void DrawingInteraction::end_text_editing() {
  // The flag is cleared before anything else happens because set_tool at the end calls this method
  // again. That second call must return here, or the two would call each other without end.
  if (!std::exchange(m_editing, false))
    return;
  const draw::ShapeId id = std::exchange(m_edited, 0);
  const std::string text = m_view.close_text_editor();
  // An unchanged caption is not written back, so opening and closing the editor alone does not
  // mark the drawing as modified.
  if (const draw::Shape* shape = m_model.find(id); shape && shape->props().caption != text) {
    m_model.set_property({id}, draw::PropertyId::caption, text);
    m_model.set_modified_flag(true);
    if (library.set_display_string)
      library.set_display_string(composite_name_of(m_model, id), text);
  }
  set_tool(Tool::select);
}

// The mouse.

bool DrawingInteraction::pick_handle(draw::Point p) {
  // Handles belong to a single selected shape. On a hit this sets m_drag and the handle or point
  // index that finish_handle uses later; on a miss it leaves them alone. Where handles of a small
  // shape overlap, the first in all_handles order wins, starting with the top left.
  if (m_selection.size() != 1)
    return false;
  const draw::Shape* shape = m_model.find(m_selection.front());
  if (!shape || !view_rules::offers_handles(m_model.design_mode(), m_tool == Tool::select, *shape))
    return false;
  const double reach = handle_reach();
  auto near = [&](draw::Point q) { return std::abs(q.x - p.x) <= reach && std::abs(q.y - p.y) <= reach; };
  if (shape->kind() == draw::ShapeKind::line) {
    const auto& points = static_cast<const draw::LineShape*>(shape)->points();
    for (std::size_t i = 0; i < points.size(); ++i)
      if (near(points[i])) {
        m_drag = Drag::line_end;
        m_line_end = i;
        return true;
      }
    return false;
  }
  for (Handle handle : all_handles)
    if (near(view_rules::handle_point(view_rules::handle_box(*shape), handle))) {
      m_drag = Drag::handle;
      m_handle = handle;
      return true;
    }
  return false;
}

void DrawingInteraction::press(draw::Point p, bool adding) {
  end_text_editing();
  m_switchgear_marks = false;
  press_at(p, adding);
  // After the click's own handling the library selects the rows of the first selected symbol.
  if (!m_status_view_shown || m_selection.empty() || !library.select_rows)
    return;
  if (const draw::Shape* first = m_model.find(m_selection.front()))
    library.select_rows(first->props().name);
}

void DrawingInteraction::press_at(draw::Point p, bool adding) {
  m_anchor = m_current = p;
  if (m_tool == Tool::zoom) {
    m_drag = Drag::zoom_band;
    return;
  }
  if (m_tool != Tool::select) {
    m_anchor = m_current = snap_end(p);
    m_drag = Drag::create;
    return;
  }
  // Handles are tried before shapes, so a handle of the selected shape can be grabbed even where
  // another shape lies under it.
  if (pick_handle(p))
    return;
  if (const draw::Shape* shape = view_rules::hit(m_model, p)) {
    const draw::ShapeId id = shape->id();
    const bool selected = std::find(m_selection.begin(), m_selection.end(), id) != m_selection.end();
    Selection next = m_selection;
    // With {1, 2} selected, an adding press on 2 leaves {1} and one on 3 gives {1, 2, 3}. A plain
    // press on 3 gives {3}, but on 2 it keeps {1, 2}, so that several shapes can be dragged
    // together.
    if (adding && selected)
      std::erase(next, id);
    else if (adding)
      next.push_back(id);
    else if (!selected)
      next = {id};
    select(next);
    m_drag = m_model.design_mode() && !adding ? Drag::move : Drag::none;
    return;
  }
  if (!adding)
    select({});
  m_drag = Drag::band;
}

bool DrawingInteraction::move(draw::Point p) {
  hover(p);
  update_pointer(p);
  if (m_drag == Drag::none)
    return false;
  // New and reshaped shapes show their snapped point during the drag. A move follows the raw
  // pointer and meets the grid only in finish_move.
  m_current = (m_drag == Drag::create || m_drag == Drag::handle || m_drag == Drag::line_end) ? snap_end(p) : p;
  if (m_auto_pan)
    m_view.keep_in_sight(p);
  m_view.show_changes();
  return true;
}

void DrawingInteraction::cancel_drag() {
  m_drag = Drag::none;
  m_view.show_changes();
}

bool DrawingInteraction::release(draw::Point p) {
  if (m_drag == Drag::none)
    return false;
  m_current = p;
  // The drag is over before its result is applied, so calls made by the finish steps, such as
  // set_tool and model notices, already see Drag::none.
  const Drag drag = std::exchange(m_drag, Drag::none);
  switch (drag) {
  case Drag::create:
    m_current = snap_end(m_current);
    finish_create();
    break;
  case Drag::move: finish_move(); break;
  case Drag::band: select(view_rules::inside(m_model, {m_anchor.x, m_anchor.y, m_current.x, m_current.y})); break;
  case Drag::zoom_band:
    set_tool(Tool::select);
    m_view.zoom_to(draw::Rect{m_anchor.x, m_anchor.y, m_current.x, m_current.y}.normalized());
    break;
  case Drag::handle:
  case Drag::line_end:
    // The drag kind is put back for a moment because snap_end, through port_in_reach, and
    // finish_handle both read m_drag. Without it no port would be caught, and a line end would be
    // treated as a box handle.
    m_drag = drag;
    m_current = snap_end(m_current);
    finish_handle();
    m_drag = Drag::none;
    break;
  case Drag::none: break;
  }
  m_view.show_changes();
  return true;
}

draw::Rect DrawingInteraction::create_rect() const {
  if (m_tool == Tool::circle || m_tool == Tool::semicircle)
    return view_rules::square_from(m_anchor, m_current);
  return draw::Rect{m_anchor.x, m_anchor.y, m_current.x, m_current.y}.normalized();
}

void DrawingInteraction::finish_create() {
  // A click without dragging makes a line of a default length; the other tools hand the
  // click on, and the model's factory makes the tool's default size around it.
  draw::ShapeId id = 0;
  const bool line_tool = m_tool == Tool::line || m_tool == Tool::dimension;
  if (line_tool) {
    // A click at (40, 30) gives a horizontal line to (60, 30).
    const draw::Point end = m_current == m_anchor ? draw::Point{m_anchor.x + default_length, m_anchor.y} : m_current;
    id = m_tool == Tool::line ? m_model.CreateLine(tool_type::line, {m_anchor, end})
                              : m_model.CreateDimensionLine(m_anchor, end);
  } else {
    id = m_model.DoCreateShapeByType(type_of_tool(), create_rect());
  }
  // set_tool resets m_tool to select, so the text tool has to be remembered before that call. The
  // tool goes back to select even when no shape was made.
  const bool text_tool = m_tool == Tool::text;
  set_tool(Tool::select);
  if (id == 0)
    return;
  select({id});
  if (text_tool)
    begin_text_edit(id);
}

void DrawingInteraction::finish_move() {
  const Selection ids = view_rules::movable(m_model, m_selection);
  if (ids.empty())
    return;
  std::int32_t dx = m_current.x - m_anchor.x, dy = m_current.y - m_anchor.y;
  if (dx == 0 && dy == 0)
    return;
  // With snapping, the first shape's corner lands on the grid.
  const draw::Rect first = m_model.find(ids.front())->rect();
  // If the corner is at 12, the pointer moved by 7 and snap turns 19 into 20, dx becomes 8. All
  // the shapes move by this one offset and keep their distances. A short drag can snap back to the
  // start, and then nothing is moved.
  const draw::Point snapped = m_model.snap({first.left + dx, first.top + dy});
  dx = snapped.x - first.left;
  dy = snapped.y - first.top;
  if (dx != 0 || dy != 0)
    m_model.move(ids, dx, dy);
}

void DrawingInteraction::finish_handle() {
  // Relies on the selection still holding the shape that pick_handle accepted at the press; the
  // cast to LineShape below rests on the same step, which sets line_end for lines alone.
  const draw::ShapeId id = m_selection.front();
  if (m_drag == Drag::line_end) {
    const std::size_t end = m_line_end;
    const draw::Point to = m_current;
    m_model.reshape({id}, [end, to](draw::Shape& s) {
      auto& line = static_cast<draw::LineShape&>(s);
      std::vector<draw::Point> points = line.points();
      if (end < points.size())
        points[end] = to;
      line.set_points(std::move(points));
    });
    return;
  }
  const draw::Rect target = view_rules::drag_handle(view_rules::handle_box(*m_model.find(id)), m_handle, m_current);
  // A box dragged to less than 1 in either direction is ignored, and the shape keeps its old size.
  if (target.width() >= 1 && target.height() >= 1)
    m_model.reshape({id}, [target](draw::Shape& s) { view_rules::fit_to(s, target); });
}

bool DrawingInteraction::double_click() {
  if (m_selection.empty())
    return false;
  const draw::Shape* shape = m_model.find(m_selection.front());
  // True means the double click landed on a selection, not that something opened: outside design
  // mode it is used up without effect.
  if (!shape || !m_model.design_mode())
    return true;
  switch (shape->kind()) {
  case draw::ShapeKind::line: m_view.open_line_width_dialog(shape->id()); break;
  case draw::ShapeKind::ellipse:
  case draw::ShapeKind::rectangle: m_view.open_fill_dialog(m_selection); break;
  // Texts and composites end up here; begin_text_edit itself turns away kinds that hold no text.
  default: begin_text_edit(shape->id()); break;
  }
  return true;
}

// What the view draws for the drag and the selection.

DrawingInteraction::Outline DrawingInteraction::outline() const {
  Outline out;
  if (m_drag == Drag::create && (m_tool == Tool::line || m_tool == Tool::dimension)) {
    out.kind = Outline::Kind::line;
    out.from = m_anchor;
    out.to = m_current;
  } else if (m_drag == Drag::band || m_drag == Drag::zoom_band) {
    out.kind = Outline::Kind::rectangle;
    out.rect = draw::Rect{m_anchor.x, m_anchor.y, m_current.x, m_current.y}.normalized();
  } else if (m_drag == Drag::create) {
    // The text tool shares the plain rectangle. Moves and handle drags match no branch and return
    // the outline in its default state.
    const bool round = m_tool == Tool::circle || m_tool == Tool::semicircle;
    out.kind = round ? Outline::Kind::ellipse : Outline::Kind::rectangle;
    out.rect = create_rect();
  }
  return out;
}

draw::Point DrawingInteraction::move_offset() const {
  if (m_drag != Drag::move)
    return {};
  // This is the raw pointer distance, before the grid correction in finish_move, so the shapes may
  // settle slightly away from where the drag showed them.
  return {m_current.x - m_anchor.x, m_current.y - m_anchor.y};
}

std::vector<draw::Point> DrawingInteraction::handles() const {
  if (m_selection.size() != 1)
    return {};
  const draw::Shape* shape = m_model.find(m_selection.front());
  // The same test as in pick_handle, so the handles drawn are the ones a press can grab.
  if (!shape || !view_rules::offers_handles(m_model.design_mode(), m_tool == Tool::select, *shape))
    return {};
  if (shape->kind() == draw::ShapeKind::line)
    return static_cast<const draw::LineShape*>(shape)->points();
  std::vector<draw::Point> points;
  for (Handle handle : all_handles)
    points.push_back(view_rules::handle_point(view_rules::handle_box(*shape), handle));
  return points;
}

} // namespace pentrix
