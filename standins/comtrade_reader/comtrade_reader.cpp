#include "standins/comtrade_reader/comtrade_reader.h"

#include "platform/core/boundary_guard.h"
#include "standins/comtrade_reader/comtrade_data.h"
#include "viewer/core/viewer_ids.h"
#include "viewer/core/viewer_texts.h"

#include <cstdio>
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

int32_t read_record(CRecorderCallback& recorder, CComtradeFile& file) {
  record_plan plan;
  if (!read_configuration(file, plan))
    return 0;
  const std::unique_ptr<std::FILE, file_closer> data(std::fopen(plan.data_path.c_str(), "rb"));
  if (!data) {
    viewer::show_message(ids::ComtradeDataMissing, {plan.data_path});
    return 0;
  }
  data_targets targets;
  if (!add_channels(plan, recorder, targets))
    return 0;
  std::string problem;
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
