// libFuzzer target: the fuzzer's bytes are a disturbance record, converted into a chart model
// as the viewer does it (header, converter, window, alignment and summaries), then every
// channel is read back. The model has the sample budget the viewer gives it, so a record that
// claims more samples than its file holds must be refused by the converter itself. A crash, a
// sanitizer report, a broken promise (trap), a time-out or running out of memory is a finding.

#include "converter/kuv_record_converter.h"
#include "platform/core/fuzz/fuzz_support.h"
#include "platform/core/tests/scripted_ui_port.h"
#include "binfile/dt_file_object_memory.h"
#include "viewer/core/c_recorder.h"
#include "viewer/core/dt_block_file_reader.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace {

using zov::fuzz::require;

void read_back(viewer::CRecorder& model) {
  std::string text;
  for (const viewer::CChannel* channel : model.AllChannels()) {
    require(channel->GetWindowStart() == model.GetWindowStart() && channel->GetWindowEnd() == model.GetWindowEnd());
    for (int sample : {-1, 0, channel->GetCount() / 2, channel->GetCount() - 1, channel->GetCount()})
      const_cast<viewer::CChannel*>(channel)->RawValueText(sample, text);
  }
  for (const auto& analog : model.AnalogChannels()) {
    std::string value;
    analog->ValueText(0, value);
    analog->GetAutoScale();
    // Values may be infinite or NaN (a scale exponent far from 128): no order is promised then.
    const auto all = analog->Samples().envelope(0, analog->Samples().size());
    require(!(all.min > all.max));
  }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static zov::ScriptedUiPort boxes; // the converter's messages go nowhere
  static zov::ScopedUiPort installed(boxes);
  boxes.clear();

  dt_file_object_memory file(std::span<const uint8_t>(data, size));
  viewer::dt_block_file_reader reader;
  if (reader.attach(&file) != 0)
    return 0;
  viewer::CRecorder model;
  if (kuv_converter::read_data_for_ombrel(&model, &reader) == 1) {
    model.InitWindow();
    model.FinishLoad();
    read_back(model);
  }
  reader.detach();
  return 0;
}
