/*
 * Turns tool input into named shapes, decides which shapes may enter the drawing, and keeps
 * switchgear symbols in step with their configuration. The tool functions build a shape, set its
 * defaults and hand it to insert_named; accept_new_shape judges an entering shape and sends
 * labelled symbols on to the count against the maximum. Switchgear state sits in the names of a
 * symbol's label and insertion point, so the Save functions rewrite those names and
 * GatherInterlockingData reads the matrix back from them. The name lists in m_export double as
 * scratch space for the status view.
 */
#include "editor/model/c_ext_data_model.h"

#include "editor/draw/shapes.h"
#include "editor/model/c_plonder_circe_shape.h"
#include "editor/model/editor_ids.h"
#include "platform/core/resource_scope_port.h"
#include "platform/core/ui_port.h"
#include "platform/text/text_fill.h"

#include <algorithm>
#include <optional>

namespace pentrix {

namespace {

// A rectangle drawn without dragging (or hardly) becomes the tool's default size around its
// first corner; half width and half height by tool.
draw::Rect tool_rect(std::int32_t type, const draw::Rect& drawn) {
  // Size is judged on the normalized rectangle, but the place comes from the raw one, whose left
  // and top are still the corner where drawing began. A drag from (50, 60) back to (45, 55) is 5 x
  // 5, so a circle gets (40, 50)-(60, 70).
  const draw::Rect r = drawn.normalized();
  // Both limits must hold: 10 x 19 is replaced, while 11 x 5 stays as drawn. An empty rectangle is
  // replaced whatever its length.
  const bool small = r.is_empty() || (r.width() <= 10 && r.height() <= 19);
  if (!small)
    return r;
  const std::int32_t x = drawn.left, y = drawn.top;
  switch (type) {
  case tool_type::text: return {x - 35, y - 10, x + 35, y + 10};
  case tool_type::rectangle: return {x - 15, y - 10, x + 15, y + 10};
  default: return {x - 10, y - 10, x + 10, y + 10};
  }
}

void set_outline(draw::Shape& shape) {
  shape.props().line_width = 2;
  shape.props().brush_type = 0;
}

void set_single_port(draw::Shape& shape, double fx, double fy) {
  shape.remove_all_ports();
  shape.add_default_port(fx, fy);
}

std::unique_ptr<draw::TextShape> comment_text(const draw::Rect& frame, const std::string& text, const char* face) {
  auto shape = std::make_unique<draw::TextShape>(frame, text);
  shape->props().name = std::string(comment_text_name);
  shape->props().font = {face, 8, 400, 0};
  return shape;
}

} // namespace

CExtDataModel::CExtDataModel() { InitPage(); }

const draw::ShapeClasses& CExtDataModel::shape_classes() {
  static const draw::ShapeClasses classes = [] {
    // The semicircle is registered under stored_name, the same string its class_name() returns, so
    // the name it gives for itself leads to this factory.
    draw::ShapeClasses c = draw::ShapeClasses::standard();
    c.add(std::string(CPlonderCirceShape::stored_name),
          []() -> std::unique_ptr<draw::Shape> { return std::make_unique<CPlonderCirceShape>(); });
    return c;
  }();
  return classes;
}

void CExtDataModel::InitPage() {
  set_snap_to_grid(true);
  set_page({0, 0, page_width, page_height});
}

// Keyed by the type id stored in the shape, not by the tool: a circle arrives as the kit's
// ellipse, while semicircle and text carry the tool numbers 104 and 105.
std::string CExtDataModel::CreateBaseName(std::int32_t type) const {
  switch (type) {
  case draw::shape_type::ellipse: return "CIRCLE";
  case semicircle_type: return "ARC";
  case tool_type::text: return "TEXT";
  default: return draw::kit_base_name(type);
  }
}

std::string CExtDataModel::CreateBaseCaption(std::int32_t type) const {
  switch (type) {
  case draw::shape_type::ellipse: return "Circle";
  case semicircle_type: return "Arc";
  case tool_type::text: return "Text";
  default: return draw::kit_base_name(type);
  }
}

// The shape's type id must be final before this call, since name and caption derive from it. Pass
// give_caption as false when the caption is already chosen, or it would be replaced.
draw::ShapeId CExtDataModel::insert_named(std::unique_ptr<draw::Shape> shape, bool give_caption) {
  const std::int32_t type = shape->props().type_id;
  shape->props().name = unique_name(CreateBaseName(type));
  if (give_caption)
    shape->props().caption = unique_caption(CreateBaseCaption(type));
  return insert(std::move(shape));
}

// Tool 103 falls to the default and yields 0; lines are made from their points by CreateLine.
draw::ShapeId CExtDataModel::DoCreateShapeByType(std::int32_t type, const draw::Rect& drawn) {
  const draw::Rect rect = tool_rect(type, drawn);
  switch (type) {
  case tool_type::circle: {
    auto circle = create_rotated_ellipse(rect, unique_caption(CreateBaseCaption(draw::shape_type::ellipse)));
    set_outline(*circle);
    circle->set_protection(draw::protect::rotation);
    set_single_port(*circle, 0.1, 0.1);
    return insert_named(std::move(circle), false);
  }
  case tool_type::rectangle: {
    auto box = std::make_unique<draw::RectShape>(rect);
    set_outline(*box);
    box->set_protection(draw::protect::rotation);
    set_single_port(*box, 0.5, 0.5);
    return insert_named(std::move(box), true);
  }
  case tool_type::semicircle: {
    auto arc = std::make_unique<CPlonderCirceShape>();
    arc->Create(rect, unique_caption(CreateBaseCaption(semicircle_type)));
    set_outline(*arc);
    return insert_named(std::move(arc), false);
  }
  case tool_type::text: {
    // A text shows its caption, so the caption stays the text "Text".
    auto text = std::make_unique<draw::TextShape>(rect, "Text");
    // Set before insert_named, which needs this type id to arrive at the base name TEXT.
    text->props().type_id = tool_type::text;
    set_single_port(*text, 1.0, 0.5);
    text->props().font = {"Lucida Console", 8, 400, 0};
    text->set_protection(draw::protect::rotation);
    return insert_named(std::move(text), false);
  }
  default: return 0;
  }
}

draw::ShapeId CExtDataModel::CreateLine(std::int32_t, const std::vector<draw::Point>& points) {
  if (points.size() < 2)
    return 0;
  auto line = std::make_unique<draw::LineShape>(points);
  line->props().line_width = 2;
  return insert_named(std::move(line), true);
}

bool CExtDataModel::accept_new_shape(draw::Shape& shape, const std::vector<draw::Shape*>& batch) {
  if (shape.kind() == draw::ShapeKind::port && m_port_defaults.set)
    static_cast<draw::PortShape&>(shape).set_form(m_port_defaults.type, m_port_defaults.width, m_port_defaults.height);
  if (m_host)
    m_host->end_text_editing();
  // Cleared for each shape, so switchgear_refused() speaks of the last one checked, not of a whole
  // paste.
  m_swg_refused = false;
  // A composite that already has size protection enters without the switchgear count. Of the
  // others, one with a label must pass that count, and one without is accepted and protected here.
  if (shape.is_protected(draw::protect::size) || shape.kind() != draw::ShapeKind::composite)
    return true;
  if (first_label(shape))
    return accept_switchgear(shape, batch);
  shape.set_protection(draw::protect::size);
  for (draw::Shape* child : shape.children())
    if (child->kind() == draw::ShapeKind::text && child->props().name == protect_rotate_name)
      shape.set_protection(draw::protect::rotation);
  return true;
}

// A switchgear symbol enters only while the drawing holds fewer than the maximum; the
// symbols of the same paste or drop that entered before it count too.
bool CExtDataModel::accept_switchgear(draw::Shape& symbol, const std::vector<draw::Shape*>& batch) {
  // Relies on accept_new_shape having found a label, as the result is dereferenced at once. Its
  // name and caption are remembered even if the symbol is then refused.
  draw::Shape& label = *first_label(symbol);
  m_swg_label_name = label.props().name;
  m_swg_label_caption = label.props().caption;
  // Collects the labels the drawing does not list yet. With 3 in the drawing, a maximum of 5 and
  // three one-label symbols pasted, the totals tried are 4, 5 and 6, so the third is refused.
  std::vector<dt_swg_objects_info> extra;
  for (draw::Shape* entering : batch)
    for (draw::Shape* l : switchgear_labels(*entering))
      extra.push_back({l->props().name, entering->props().name, l->props().caption});
  for (draw::Shape* l : switchgear_labels(symbol))
    extra.push_back({l->props().name, symbol.props().name, l->props().caption});
  if (!UpdateSwgStatusView(extra)) {
    // Symbols of the same paste were announced; the status view gets the drawing's list back.
    if (extra.size() > switchgear_labels(symbol).size())
      UpdateSwgStatusView();
    return false;
  }
  if (m_host)
    m_host->switchgear_accepted();
  symbol.set_protection(draw::protect::size | draw::protect::rotation | draw::protect::copy);
  SetSwgTextColour(symbol, unconfigured_colour);
  return true;
}

// dx and dy come in as the wanted offsets and go out corrected; on false they are unchanged. A
// single shape that is no composite lets the whole set through with the offsets as given.
bool CExtDataModel::PlacementCheck(const std::vector<const draw::Shape*>& shapes, std::int32_t& dx, std::int32_t& dy) {
  const std::int32_t width = settings().page.width();
  const std::int32_t height = settings().page.height() - bottom_reserve;
  std::optional<draw::Rect> united;
  for (const draw::Shape* shape : shapes) {
    if (shape->kind() != draw::ShapeKind::composite)
      return true;
    const draw::Rect r = shape->rect().moved(dx, dy);
    united = united ? united->united(r) : r;
  }
  if (!united)
    return true;
  // On the 128 x 240 page the limits are 128 and 240 - 35 = 205.
  if (united->width() > width || united->height() > height)
    return false;
  draw::Rect r = *united;
  // Right and bottom are corrected first, then left and top on the moved rectangle, so the latter
  // win. A union from 120 to 150 across gets -22 and ends at 128; one whose top is then at 30 gets
  // +10 down.
  std::int32_t ddx = 0, ddy = 0;
  if (r.right > width)
    ddx -= r.right - width;
  if (r.bottom > height)
    ddy -= r.bottom - height;
  r = r.moved(ddx, ddy);
  if (r.left < 0)
    ddx -= r.left;
  if (r.top < usable_top)
    ddy += usable_top - r.top;
  dx += ddx;
  dy += ddy;
  set_modified_flag(true);
  return true;
}


std::vector<draw::Shape*> CExtDataModel::top_composites() const {
  // The pointers are borrowed and hold only while these shapes stay in the model. Composites
  // nested inside others are not listed.
  std::vector<draw::Shape*> out;
  for (const auto& shape : shapes())
    if (shape->kind() == draw::ShapeKind::composite)
      out.push_back(shape.get());
  return out;
}

void CExtDataModel::AddInformationShapes() {
  struct Line {
    draw::Rect bounds;
    std::vector<std::unique_ptr<draw::TextShape>> texts;
  };
  std::vector<Line> lines(4);
  // The operating line and the info bar fill the page's foot, a little wider than the page.
  constexpr std::int32_t foot = page_height - 33, bar = page_height - 16, wide = page_width + 1;
  // The foot starts at 240 - 33 = 207, just below the usable area, which ends at 205.
  lines[0].bounds = {-10, foot, wide, page_height};
  lines[0].texts.push_back(comment_text({-4, foot, page_width - 4, foot + 13}, "Operate ........................>", "Arial"));
  auto info = comment_text({-10, bar, wide, page_height}, "< INFO .................. DATA >", "Arial");
  info->props().brush_type = 1;
  info->props().fill_colour = 0;
  info->props().pen_style = 0;
  info->props().pen_colour = 0;
  info->props().font.colour = 0xFFFFFF;
  lines[0].texts.push_back(std::move(info));
  const char* currents[] = {"IL1            0  A", "IL2            0  A", "IL3            0  A"};
  for (int i = 0; i < 3; ++i) {
    // Rows are 10 high and 11 apart: 5 to 15, 16 to 26 and 27 to 37, all above usable_top at 40.
    const draw::Rect bounds{-6, 5 + 11 * i, page_width, 15 + 11 * i};
    lines[i + 1].bounds = bounds;
    lines[i + 1].texts.push_back(comment_text(bounds, currents[i], "Lucida Console"));
  }
  for (Line& line : lines) {
    auto composite = std::make_unique<draw::CompositeShape>();
    for (auto& text : line.texts)
      composite->add(std::move(text));
    composite->set_frame(line.bounds);
    composite->add_default_port(0.5, 0.5);
    composite->set_protection(draw::protect::all);
    insert_named(std::move(composite), true);
  }
  // A new drawing starts with an empty history: its information shapes cannot be undone.
  clear_undo_history();
}

// Appends without clearing, and adds to m_export.composite_names whichever lists are passed, so
// that list must be emptied beforehand to stay parallel to the other two. Labels are counted, not
// composites: one with two labels is listed twice.
int CExtDataModel::CollectSwgObjects(std::vector<std::string>& label_names, std::vector<std::string>& captions) {
  int count = 0;
  for (draw::Shape* composite : top_composites())
    for (draw::Shape* label : switchgear_labels(*composite)) {
      label_names.push_back(label->props().name);
      captions.push_back(label->props().caption);
      m_export.composite_names.push_back(composite->props().name);
      ++count;
    }
  return count;
}

bool CExtDataModel::UpdateSwgStatusView(const std::vector<dt_swg_objects_info>& extra) {
  // Emptied because CollectSwgObjects appends. Whatever these three lists held before, for
  // instance for an export, is lost by this call.
  m_export.swg_label_names.clear();
  m_export.composite_names.clear();
  m_export.swg_label_captions.clear();
  const int count = CollectSwgObjects(m_export.swg_label_names, m_export.swg_label_captions);
  // Reaching the maximum is allowed: 4 present and 1 extra pass at 5. The check also runs without
  // a host.
  if (count + static_cast<int>(extra.size()) > m_max_switchgears) {
    zov::message_box(zov::fill_placeholders(zov::load_string(ids::switchgears_exceeded),
                                            {m_device_name, std::to_string(m_max_switchgears)}),
                     "", zov::mb::Ok);
    // A later success here does not reset this, so the refusal outlasts the repeated call in
    // accept_switchgear, until accept_new_shape takes up another shape.
    m_swg_refused = true;
    m_export.swg_label_names.clear();
    return false;
  }
  std::vector<dt_swg_objects_info> list;
  for (std::size_t i = 0; i < m_export.swg_label_names.size(); ++i)
    list.push_back({m_export.swg_label_names[i], m_export.composite_names[i], m_export.swg_label_captions[i]});
  list.insert(list.end(), extra.begin(), extra.end());
  if (m_host)
    m_host->AddStatusInfoOfSwgToViewDlg(list);
  m_export.swg_label_names.clear();
  m_export.composite_names.clear();
  m_export.swg_label_captions.clear();
  return true;
}

void CExtDataModel::SaveSwgConfigData(const std::vector<swg_config>& configs,
                                      const std::vector<std::string>& composite_names) {
  // configs[i] belongs to composite_names[i]; the surplus of the longer list is ignored. Case does
  // not matter in the match, and each composite bearing the name is updated, not just the first.
  for (draw::Shape* composite : top_composites())
    for (std::size_t i = 0; i < composite_names.size() && i < configs.size(); ++i) {
      if (!equal_no_case(composite_names[i], composite->props().name))
        continue;
      const swg_config& config = configs[i];
      draw::Shape* label = first_label(*composite);
      // Replaces the whole name, so it has to come before SetSwgConfigStatus, which works on that
      // name.
      if (label)
        label->props().name = config.text;
      SetInsertPointName(*composite, config.text, false);
      if (config.interlocking) {
        if (label && SetSwgConfigStatus(label->props().name, 1) != -1)
          SetSwgTextColour(*composite, unconfigured_colour);
      } else {
        if (label)
          SetSwgConfigStatus(label->props().name, 3);
        // Without interlocking, the point's old name is discarded for interlock_reset_name. That
        // also overwrites what the call above stored, so the text is set a second time.
        if (draw::Shape* point = insertion_point(*composite)) {
          point->props().name = std::string(interlock_reset_name);
          SetInsertPointName(*composite, config.text, false);
        }
        SetSwgTextColour(*composite, 0);
      }
      notify_observer(draw::notice::shape_changed, composite);
    }
  // Set even when no composite matched.
  set_modified_flag(true);
}

void CExtDataModel::SaveInterlockingData(const std::vector<std::string>& composite_names,
                                         const dt_binfile_logic& edited) {
  // Only the on and off codes are taken over; the rest of m_interlocking stays. This must come
  // first, because codes_text below reads the model's matrix, not edited.
  for (int b = 0; b < switchgear_blocks; ++b) {
    std::copy(std::begin(edited.blocks[b].on), std::end(edited.blocks[b].on), m_interlocking.blocks[b].on);
    std::copy(std::begin(edited.blocks[b].off), std::end(edited.blocks[b].off), m_interlocking.blocks[b].off);
  }
  for (draw::Shape* composite : top_composites())
    for (const std::string& name : composite_names) {
      if (!equal_no_case(name, composite->props().name))
        continue;
      const std::string point_name = GetInsertPointName(*composite);
      // The first character of the point's name serves as a number: '1' - '0' gives 1. An empty
      // name has no such digit and yields no codes.
      const std::string codes = point_name.empty() ? std::string() : codes_text(m_interlocking, point_name[0] - '0');
      draw::Shape* label = first_label(*composite);
      if (label) {
        // The point receives the label's name as it stands before status 2 is set.
        SetInsertPointName(*composite, label->props().name + codes, true);
        if (SetSwgConfigStatus(label->props().name, 2) != 0)
          SetSwgTextColour(*composite, 0);
      }
      notify_observer(draw::notice::shape_changed, composite);
    }
  set_modified_flag(true);
}

// Goes the opposite way to SaveInterlockingData, from point names to matrix. The first failure
// ends the walk, and what earlier composites contributed stays in the matrix.
bool CExtDataModel::GatherInterlockingData() {
  for (draw::Shape* composite : top_composites()) {
    const std::string name = GetInsertPointName(*composite);
    if (name.empty())
      continue;
    if (!gather_insertion_point(name, m_interlocking))
      return false;
    set_modified_flag(true);
  }
  return true;
}

void CExtDataModel::set_protection(std::int32_t flag, std::int32_t check_value) {
  m_protect_flag = flag;
  m_check_value = check_value;
}

void CExtDataModel::ClearInterlockingAndVersionInfo() {
  m_interlocking.clear_codes();
  m_version_info = {};
}

} // namespace pentrix
