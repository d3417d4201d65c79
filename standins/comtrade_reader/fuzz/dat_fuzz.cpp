// libFuzzer target: the fuzzer's bytes are a shape header (dat_shape.h) and a COMTRADE data
// file, read as the reader library reads it into the chart model's channels. A crash, a
// sanitizer report, a broken promise (trap) or a time-out is a finding.

#include "platform/core/fuzz/fuzz_support.h"
#include "standins/comtrade_reader/comtrade_data.h"
#include "standins/comtrade_reader/fuzz/dat_shape.h"
#include "viewer/core/c_recorder.h"

#include <cmath>
#include <cstdio>
#include <memory>

namespace {

using zov::fuzz::require;

struct file_closer {
  void operator()(std::FILE* file) const { std::fclose(file); }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < comtrade_fuzz::shape_size)
    return 0;
  comtrade_reader::record_plan plan;
  plan.format = static_cast<comtrade_reader::data_format>(data[0] & 3);
  plan.analog.resize(data[1]);
  plan.digital.resize(data[2]);
  plan.samples = data[3] + 1;
  plan.interval_ns = 250'000;
  for (size_t c = 0; c < plan.analog.size(); ++c)
    plan.analog[c].multiplier = 0.5 + static_cast<double>(c);
  viewer::CRecorder model;
  comtrade_reader::data_targets targets;
  for (size_t c = 0; c < plan.analog.size(); ++c)
    require(model.AddAnalogChannel("A", "V", "", 0, -1, 0, plan.interval_ns, plan.samples, 0) >= 0);
  for (size_t d = 0; d < plan.digital.size(); ++d)
    require(model.AddBinaryTrack("D", "", 0, -1, 0, plan.interval_ns, plan.samples, 0) >= 0);
  // fmemopen refuses a buffer of no bytes; an empty data file is one byte short anyway.
  static const char empty = 0;
  const size_t rest = size - comtrade_fuzz::shape_size;
  std::unique_ptr<std::FILE, file_closer> file(
      rest ? fmemopen(const_cast<std::uint8_t*>(data + comtrade_fuzz::shape_size), rest, "rb")
           : fmemopen(const_cast<char*>(&empty), 1, "rb"));
  require(file != nullptr);
  comtrade_reader::data_problem problem;
  const bool read = comtrade_reader::read_data(file.get(), plan, targets, model, problem);
  require(read == (problem.kind == comtrade_reader::data_problem::none) && (read || problem.sample >= 1));
  for (const auto& channel : model.AnalogChannels())
    require(channel->GetCount() == plan.samples);
  return 0;
}
