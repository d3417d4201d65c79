// libFuzzer target: the fuzzer's bytes are opened as a drawing file, its write lock answered
// by opening read-only. A refused or cancelled load leaves the model as it was; a load that
// succeeds saves a file that loads again to the same bytes. A crash, a sanitizer report, a
// broken promise (trap) or a time-out is a finding.

#include "editor/draw/shapes.h"
#include "editor/files/drawing_file.h"
#include "platform/core/fuzz/fuzz_support.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace {

using zov::fuzz::require;

struct ReadOnlyPrompt : pentrix::WriteLockPrompt {
  Answer ask(std::uint32_t) override { return read_only; }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool quiet = (zov::fuzz::quiet_ui(), zov::fuzz::numbered_texts(), true);
  (void)quiet;
  ReadOnlyPrompt prompt;
  pentrix::CExtDataModel model;
  model.insert(std::make_unique<draw::RectShape>(draw::Rect{0, 0, 1, 1}));
  model.set_device_type(3);
  const pentrix::LoadOutcome outcome = pentrix::LoadDrawing(model, {data, size}, prompt);
  if (outcome.status == pentrix::LoadStatus::refused || outcome.status == pentrix::LoadStatus::cancelled) {
    require(model.shapes().size() == 1 && model.device_type() == 3);
    require(outcome.status == pentrix::LoadStatus::cancelled || !outcome.message.empty());
    return 0;
  }
  const std::vector<std::uint8_t> first = pentrix::DrawingFileBytes(model);
  pentrix::CExtDataModel again;
  require(pentrix::LoadDrawing(again, first, prompt).status != pentrix::LoadStatus::refused);
  require(pentrix::DrawingFileBytes(again) == first);
  return 0;
}
