#include "standins/comtrade_reader/comtrade_reader.h"

#include "platform/core/boundary_guard.h"
#include "standins/comtrade_reader/comtrade_data.h"
#include "viewer/core/viewer_ids.h"
#include "viewer/core/viewer_texts.h"

#include <cstdio>
#include <sys/stat.h>
#include <memory>

namespace comtrade_reader {
namespace {

namespace ids = viewer::ids;

struct file_closer {
  void operator()(std::FILE* file) const { std::fclose(file); }
};

// Creates every channel of the plan; false when the recorder refuses one.
bool add_channels(const record_plan& plan, CRecorderCallback& recorder, data_targets& targets) {
  for (size_t c = 0; c < plan.analog.size(); ++c) {
    const analog_plan& a = plan.analog[c];
    const int32_t index = recorder.AddAnalogChannel(a.name.c_str(), a.unit.c_str(), "", 0, -1, a.skew_ns,
                                                    plan.interval_ns, plan.samples, plan.trigger);
    if (index < 0)
      return false;
    if (c == 0)
      targets.first_analog = index;
  }
  for (size_t d = 0; d < plan.digital.size(); ++d) {
    const int32_t index =
        recorder.AddBinaryTrack(plan.digital[d].c_str(), "", 0, -1, 0, plan.interval_ns, plan.samples, plan.trigger);
    if (index < 0)
      return false;
    if (d == 0)
      targets.first_digital = index;
  }
  return true;
}

// Whether the data file can hold the samples the configuration announces, before any channel
// storage is taken for them: a BINARY record has a fixed size, an ASCII row at least a comma
// between its fields and a line end. problem names the first sample that cannot be there.
bool holds_samples(std::FILE* data, const record_plan& plan, std::string& problem) {
  struct stat status {};
  if (fstat(fileno(data), &status) != 0)
    return false;
  const int64_t channels = static_cast<int64_t>(plan.analog.size() + plan.digital.size());
  const int64_t smallest = plan.binary ? 8 + 2 * static_cast<int64_t>(plan.analog.size()) +
                                             2 * ((static_cast<int64_t>(plan.digital.size()) + 15) / 16)
                                       : channels + 2;
  const int64_t room = static_cast<int64_t>(status.st_size) / smallest;
  if (room >= plan.samples)
    return true;
  problem = "sample " + std::to_string(room + 1);
  return false;
}

int32_t read_record(CRecorderCallback& recorder, CComtradeFile& file) {
  record_plan plan;
  if (!read_configuration(file, plan))
    return 0;
  const std::unique_ptr<std::FILE, file_closer> data(std::fopen(plan.data_path.c_str(), "rb"));
  if (!data) {
    viewer::show_message(ids::ComtradeDataMissing, {plan.data_path});
    return 0;
  }
  std::string problem;
  if (!holds_samples(data.get(), plan, problem)) {
    viewer::show_message(ids::ComtradeDataDamaged, {plan.data_path, problem});
    return 0;
  }
  data_targets targets;
  if (!add_channels(plan, recorder, targets))
    return 0;
  if (!read_data(data.get(), plan, targets, recorder, problem)) {
    viewer::show_message(ids::ComtradeDataDamaged, {plan.data_path, problem});
    return 0;
  }
  if (!plan.time_code.empty())
    recorder.SetHeaderText(7, plan.time_code.c_str());
  return 1;
}

} // namespace

int32_t read_data_for_ombrel(CRecorderCallback* recorder, CComtradeFile* file) noexcept {
  return zov::guard_boundary(
      "DR_WUZ_V001", [&]() -> int32_t { return recorder && file ? read_record(*recorder, *file) : 0; }, 0);
}

} // namespace comtrade_reader
