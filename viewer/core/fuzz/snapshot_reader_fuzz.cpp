// libFuzzer target: the fuzzer's bytes are a snapshot file. It is read against the record the
// seeds were made for and against the record its own summary names; a small record of that
// summary is built and the snapshot applied to it. A crash, a sanitizer report, a broken
// promise (trap) or a time-out is a finding.

#include "binfile/dt_file_object_memory.h"
#include "platform/core/fuzz/fuzz_support.h"
#include "viewer/core/c_recorder.h"
#include "viewer/core/fuzz/snapshot_seed_record.h"
#include "viewer/core/snapshot_file.h"

#include <cstddef>
#include <cstdint>

namespace {

using zov::fuzz::require;

viewer::snapshot_content read(const std::uint8_t* data, std::size_t size, const viewer::snapshot_summary& expected) {
  dt_file_object_memory file(std::span<const uint8_t>(data, size));
  viewer::dt_block_file_reader reader;
  if (reader.attach(&file) != 0)
    return {};
  viewer::snapshot_content content = viewer::read_snapshot(reader, expected, static_cast<int64_t>(size));
  reader.detach();
  require(!content.rows || content.rows->size() <= viewer::max_snapshot_rows);
  return content;
}

// What a snapshot applied to model promises: rows of the model's own channels, groups of at
// most ten, a window inside the record.
void check_applied(viewer::CRecorder& model) {
  for (const viewer::CChartRow& row : model.Rows()) {
    require(row.group.size() <= static_cast<size_t>(viewer::CChartRow::max_group));
    for (const viewer::CAnalogChannel* channel : row.group) {
      bool known = false;
      for (const auto& owned : model.AnalogChannels())
        known = known || owned.get() == channel;
      require(known && channel->GetFactor() > 0.0);
    }
  }
  require(model.GetWindowStart() >= 0 && model.GetWindowStart() < model.GetWindowEnd());
  require(model.GetWindowEnd() <= model.GetRecordSampleCount());
}

void apply_to(viewer::CRecorder& model, const viewer::snapshot_content& content) {
  const int applied = viewer::apply_snapshot(model, content);
  require(applied == 0 || model.GetWorkspaceChanged() == 0);
  if (!applied)
    require(model.Rows().empty());
  check_applied(model);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  viewer::CRecorder seeded;
  viewer::fuzz::make_seed_record(seeded, viewer::fuzz::seed_summary);
  apply_to(seeded, read(data, size, viewer::fuzz::seed_summary));

  const viewer::snapshot_content first = read(data, size, viewer::fuzz::seed_summary);
  if (!first.summary)
    return 0;
  const viewer::snapshot_summary named = *first.summary;
  const viewer::snapshot_content content = read(data, size, named);
  if (content.rows)
    for (const viewer::snapshot_row& row : *content.rows)
      require(row.analog.size() <= static_cast<size_t>(viewer::CChartRow::max_group) && row.analog.size() == row.factors.size());
  const bool small = named.analog >= 0 && named.digital >= 0 && named.logical >= 0 && named.analog < 40 &&
                     named.digital < 40 && named.logical < 40 && named.samples > 0 && named.samples < 2000 &&
                     named.trigger >= 0 && named.trigger < named.samples && named.interval_ms > 0.0 &&
                     named.interval_ms < 1000.0;
  if (small) {
    viewer::CRecorder model;
    if (viewer::fuzz::make_seed_record(model, named))
      apply_to(model, content);
  }
  return 0;
}
