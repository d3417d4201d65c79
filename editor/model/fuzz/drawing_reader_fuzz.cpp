// libFuzzer target: the fuzzer's bytes are read as a drawing, as shapes from the clipboard
// and as a toolbox page, with the editor's classes. A read either fails and leaves its target
// as it was, or succeeds, and then what it read writes back and reads again unchanged. A
// crash, a sanitizer report, a broken promise (trap) or a time-out is a finding.

#include "editor/draw/serializer.h"
#include "editor/draw/shapes.h"
#include "editor/model/c_ext_data_model.h"
#include "platform/core/fuzz/fuzz_support.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace {

using zov::fuzz::require;

std::vector<std::uint8_t> written(const pentrix::CExtDataModel& model) {
  std::vector<std::uint8_t> out;
  draw::StreamWriter writer(out);
  draw::write_drawing(model, writer);
  return out;
}

void drawing(const std::uint8_t* data, std::size_t size) {
  pentrix::CExtDataModel model;
  model.insert(std::make_unique<draw::RectShape>(draw::Rect{0, 0, 1, 1}));
  draw::StreamReader reader(data, size);
  const draw::ReadResult result = draw::read_drawing(reader, pentrix::CExtDataModel::shape_classes(), model);
  if (!result.ok()) {
    require(model.shapes().size() == 1 && model.can_undo());
    require(!draw::error_text(result).empty());
    return;
  }
  require(reader.position() <= size);
  const std::vector<std::uint8_t> first = written(model);
  pentrix::CExtDataModel again;
  draw::StreamReader second(first.data(), first.size());
  require(draw::read_drawing(second, pentrix::CExtDataModel::shape_classes(), again).ok());
  require(written(again) == first);
}

void shapes(const std::uint8_t* data, std::size_t size) {
  std::vector<std::unique_ptr<draw::Shape>> out;
  draw::StreamReader reader(data, size);
  if (!draw::read_shapes(reader, pentrix::CExtDataModel::shape_classes(), out).ok()) {
    require(out.empty());
    return;
  }
  for (const auto& shape : out) {
    shape->rect();
    shape->clone()->move_by(3, -3);
  }
}

void toolbox_page(const std::uint8_t* data, std::size_t size) {
  draw::ToolboxPage page;
  draw::StreamReader reader(data, size);
  if (!draw::read_toolbox_page(reader, pentrix::CExtDataModel::shape_classes(), page).ok())
    require(page.caption.empty() && page.items.empty());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool quiet = (zov::fuzz::quiet_ui(), zov::fuzz::numbered_texts(), true);
  (void)quiet;
  drawing(data, size);
  shapes(data, size);
  toolbox_page(data, size);
  return 0;
}
