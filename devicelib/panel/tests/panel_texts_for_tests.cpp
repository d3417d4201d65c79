/*
 * Sets up what the panel tests start from: the application with the texts of one language, and a
 * model holding a small drawing.
 */
#include "devicelib/panel/tests/panel_test_support.h"

#include "editor/draw/shapes.h"

namespace zov::language {
zov::gui::StringTable& panel_test_strings_de();
zov::gui::StringTable& panel_test_strings_en();
} // namespace zov::language

namespace devicelib::testing {

void use_panel_texts(Language language) {
  zov::gui::testing::test_app();
  zov::gui::use_texts(language, zov::language::panel_test_strings_de(), zov::language::panel_test_strings_en());
}

void draw_small_panel(pentrix::CExtDataModel& model) {
  model.InitPage();
  auto line = std::make_unique<draw::LineShape>(std::vector<draw::Point>{{64, 40}, {64, 200}});
  line->props().line_width = 2;
  model.insert(std::move(line));
  // Centred on the line above: (52 + 76) / 2 = 64.
  const draw::ShapeId breaker = model.DoCreateShapeByType(pentrix::tool_type::rectangle, {52, 110, 76, 134});
  model.set_property({breaker}, draw::PropertyId::brush_type, 1);
  // Colours are 0xBBGGRR, so 0x8C0000 is RGB (0, 0, 140), which the dialog's picture test reads
  // back.
  model.set_property({breaker}, draw::PropertyId::fill_colour, 0x8C0000);
  model.DoCreateShapeByType(pentrix::tool_type::circle, {54, 150, 74, 170});
  model.DoCreateShapeByType(pentrix::tool_type::text, {80, 116, 120, 128});
  // Cleared last, because the steps above are edits to the model.
  model.set_modified_flag(false);
}

} // namespace devicelib::testing
