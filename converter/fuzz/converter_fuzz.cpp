// libFuzzer target: the fuzzer's bytes are a disturbance record, converted into a chart model
// as the viewer does it (header, converter, window, alignment and summaries), then every
// channel is read back. It is converted twice, the samples handed over value by value and in
// columns kept as the record's counts: both must agree in their result and in every value to
// the last bit. The model has the sample budget the viewer gives it, so a record that
// claims more samples than its file holds must be refused by the converter itself. A crash, a
// sanitizer report, a broken promise (trap), a time-out or running out of memory is a finding.

#include "converter/kuv_record_converter.h"
#include "platform/core/fuzz/fuzz_support.h"
#include "platform/core/tests/scripted_ui_port.h"
#include "binfile/dt_file_object_memory.h"
#include "viewer/core/c_recorder.h"
#include "viewer/core/dt_block_file_reader.h"

#include <bit>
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

// The record converted into a model of its own; 1 when delivered.
int32_t convert(const std::uint8_t* data, std::size_t size, viewer::CRecorder& model, bool columns) {
  dt_file_object_memory file(std::span<const uint8_t>(data, size));
  viewer::dt_block_file_reader reader;
  if (reader.attach(&file) != 0)
    return -1;
  const int32_t result = columns ? kuv_converter::read_data_with_blocks(&model, &model, &reader)
                                 : kuv_converter::read_data_for_ombrel(&model, &reader);
  if (result == 1) {
    model.InitWindow();
    model.FinishLoad();
    read_back(model);
  }
  reader.detach();
  return result;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static zov::ScriptedUiPort boxes; // the converter's messages go nowhere
  static zov::ScopedUiPort installed(boxes);
  boxes.clear();

  viewer::CRecorder values, columns;
  const int32_t result = convert(data, size, values, false);
  require(convert(data, size, columns, true) == result);
  if (result != 1)
    return 0;
  require(values.AnalogChannels().size() == columns.AnalogChannels().size());
  for (size_t c = 0; c < values.AnalogChannels().size(); ++c)
    for (int s = 0; s < values.AnalogChannels()[c]->GetCount(); ++s)
      require(std::bit_cast<uint64_t>(values.AnalogChannels()[c]->GetSample(s)) ==
              std::bit_cast<uint64_t>(columns.AnalogChannels()[c]->GetSample(s)));
  return 0;
}
