// Writes the seeds of the drawing reader's fuzz target: a new drawing with its information
// shapes, switchgear symbols and every tool's shape; a clipboard content; a toolbox page.
// Usage: <program> <folder>

#include "editor/draw/serializer.h"
#include "editor/draw/shapes.h"
#include "editor/model/c_ext_data_model.h"
#include "platform/core/fuzz/fuzz_support.h"

#include <string>
#include <string_view>

namespace {

// Builds a composite with a label, an insertion point and a port. For n = 1 the label's name ends
// in "#S1SFCQ0,3" and the point's name starts with "1SFCQ0,3", the same text without the "#" and
// the letter after it, as insertion_point_text derives it.
std::unique_ptr<draw::CompositeShape> symbol(int n) {
  auto composite = std::make_unique<draw::CompositeShape>();
  composite->props().name = "Q" + std::to_string(n);
  auto label = std::make_unique<draw::TextShape>(draw::Rect{10 * n, 60, 10 * n + 8, 70}, "Q");
  label->props().name = "SWG,ConfigStatus=2,#S" + std::to_string(n) + "SFCQ0,3";
  composite->add(std::move(label));
  auto point = std::make_unique<draw::LineShape>(std::vector<draw::Point>{{10 * n, 80}, {10 * n, 90}});
  point->props().caption = "INSERT_POINT";
  // Fifty digits are 25 codes of two digits, so each ON code reads as 11 and each OFF code as 22.
  point->props().name = std::to_string(n) + "SFCQ0,3$ON" + std::string(50, '1') + "$OFF" + std::string(50, '2');
  composite->add(std::move(point));
  composite->add_default_port(0.5, 0.5);
  return composite;
}

// The view borrows the bytes, so the vector must outlive it.
std::string_view as_text(const std::vector<std::uint8_t>& bytes) {
  return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

} // namespace

int main(int argc, char** argv) {
  return zov::fuzz::write_seeds(argc, argv, [](const std::string& folder) {
    zov::fuzz::quiet_ui();
    pentrix::CExtDataModel model;
    model.AddInformationShapes();
    model.insert(symbol(1));
    model.insert(symbol(2));
    // Type 103 is missing here because CreateLine makes it below from a list of points.
    for (std::int32_t type : {101, 102, 104, 105})
      model.DoCreateShapeByType(type, {20, 100, 60, 140});
    model.CreateLine(103, {{0, 150}, {50, 150}, {50, 170}});
    std::vector<std::uint8_t> drawing, clip, page_bytes;
    draw::StreamWriter drawing_writer(drawing);
    draw::write_drawing(model, drawing_writer);

    // These pointers are borrowed from the model, which must keep its shapes until write_shapes is
    // done.
    std::vector<const draw::Shape*> chosen;
    for (const auto& shape : model.shapes())
      chosen.push_back(shape.get());
    draw::StreamWriter clip_writer(clip);
    draw::write_shapes(chosen, clip_writer);

    draw::ToolboxPage page{"Switchgears", {}};
    page.items.push_back(symbol(3));
    draw::StreamWriter page_writer(page_bytes);
    draw::write_toolbox_page(page, page_writer);

    // The names are appended to folder as it stands, and the first failed write skips the rest.
    return zov::fuzz::write_file(folder + "drawing.bin", as_text(drawing)) &&
           zov::fuzz::write_file(folder + "clipboard.bin", as_text(clip)) &&
           zov::fuzz::write_file(folder + "toolbox.bin", as_text(page_bytes));
  });
}
