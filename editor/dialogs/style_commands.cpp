/*
 * Connects the style dialogs with the shapes of a drawing. Each run function looks up its shape,
 * fills the dialog from it and waits for the modal run to end. Unless the dialog ends with OK and
 * a changed value, the function returns false before it reaches the model's setters. A change is
 * written with a single call, whose result is the answer.
 */
#include "editor/dialogs/style_commands.h"

#include "editor/dialogs/c_style_dialogs.h"

#include <variant>

namespace pentrix {
namespace {

using draw::PropertyId;
using draw::PropertyValue;

// Gives otherwise both when the shape lacks the property and when the property holds another type
// than a 32-bit integer.
std::int32_t number(const draw::Shape& shape, PropertyId id, std::int32_t otherwise) {
  const std::optional<PropertyValue> value = shape.property(id);
  return value && std::holds_alternative<std::int32_t>(*value) ? std::get<std::int32_t>(*value) : otherwise;
}

} // namespace

bool run_fill_dialog(draw::DrawModel& model, draw::ShapeId shape_id, QWidget* parent) {
  const draw::Shape* shape = model.find(shape_id);
  if (!shape)
    return false;
  // A reference to the shape's properties, not a copy: it serves to fill the dialog and, after the
  // modal run, to tell whether something changed.
  const draw::ShapeProperties& before = shape->props();
  CFillDialog dialog(parent);
  dialog.back_colour = before.fill_colour;
  dialog.fore_colour = before.pattern_colour;
  dialog.brush_type = before.brush_type;
  if (dialog.do_modal() != zov::IdOk)
    return false;
  if (dialog.brush_type == before.brush_type && dialog.back_colour == before.fill_colour &&
      dialog.fore_colour == before.pattern_colour)
    return false;
  // The colours are cast because the property values carry numbers as std::int32_t, the type that
  // number reads as well.
  return model.set_properties({shape_id},
                              {{PropertyId::fill_colour, static_cast<std::int32_t>(dialog.back_colour)},
                               {PropertyId::pattern_colour, static_cast<std::int32_t>(dialog.fore_colour)},
                               {PropertyId::brush_type, dialog.brush_type}});
}

bool run_line_width_dialog(draw::DrawModel& model, draw::ShapeId line, QWidget* parent) {
  const draw::Shape* shape = model.find(line);
  if (!shape)
    return false;
  CLineWidthDialog dialog(parent);
  dialog.line_width = shape->props().line_width;
  if (dialog.do_modal() != zov::IdOk ||
      dialog.line_width == shape->props().line_width)
    return false;
  return model.set_property({line}, PropertyId::line_width, dialog.line_width);
}

bool run_port_dialog(draw::DrawModel& model, const std::vector<draw::ShapeId>& ports, PortDefaults& defaults,
                     QWidget* parent) {
  // An empty selection and a first id that the model does not find both give null and end the
  // function. The other ids are not looked up here; they go to set_properties as they are.
  const draw::Shape* first = ports.empty() ? nullptr : model.find(ports.front());
  if (!first)
    return false;
  CPortDialog dialog(defaults, parent);
  // The height comes before the width here, while the list below names the width first. Both are
  // plain integers, so the compiler would not notice a swap. A first shape without a port type
  // shows as -1.
  dialog.set_values(number(*first, PropertyId::port_type, -1), number(*first, PropertyId::port_height, 0),
                    number(*first, PropertyId::port_width, 0));
  if (dialog.do_modal() != zov::IdOk || !dialog.changed())
    return false;
  return model.set_properties(ports, {{PropertyId::port_type, dialog.port_type()},
                                      {PropertyId::port_width, dialog.port_width()},
                                      {PropertyId::port_height, dialog.port_height()}});
}

} // namespace pentrix
