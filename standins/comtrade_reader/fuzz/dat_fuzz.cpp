// libFuzzer target: the fuzzer's bytes are a shape header (dat_shape.h) and a COMTRADE data
// file, read as the reader library reads it into the chart model's channels: value by value,
// and in columns kept in the file's width. Both must agree in their result, where they stopped
// and in every value to the last bit. A crash, a sanitizer report, a broken promise (trap) or a
// time-out is a finding.

#include "platform/core/fuzz/fuzz_support.h"
#include "standins/comtrade_reader/comtrade_data.h"
#include "standins/comtrade_reader/fuzz/dat_shape.h"
#include "viewer/core/c_recorder.h"

#include <bit>
#include <cmath>
#include <cstdio>
#include <memory>

namespace {

using zov::fuzz::require;

struct file_closer {
  void operator()(std::FILE* file) const { std::fclose(file); }
};

// The data file read into a model of its own; columns: as the viewer's column side takes them.
struct reading {
  viewer::CRecorder model;
  comtrade_reader::data_problem problem;
  bool read = false;

  reading(const comtrade_reader::record_plan& plan, const std::uint8_t* bytes, size_t size, bool columns) {
    comtrade_reader::data_targets targets;
    const bool raw = columns && plan.format != comtrade_reader::data_format::ascii;
    for (size_t c = 0; c < plan.analog.size(); ++c) {
      const raw_analog_format format = comtrade_reader::raw_format(plan, plan.analog[c]);
      require((raw ? model.AddRawAnalogChannel("A", "V", -1, 0, plan.interval_ns, plan.samples, 0, &format)
                   : model.AddAnalogChannel("A", "V", "", 0, -1, 0, plan.interval_ns, plan.samples, 0)) >= 0);
    }
    for (size_t d = 0; d < plan.digital.size(); ++d)
      require(model.AddBinaryTrack("D", "", 0, -1, 0, plan.interval_ns, plan.samples, 0) >= 0);
    // fmemopen refuses a buffer of no bytes; an empty data file is one byte short anyway.
    static const char empty = 0;
    std::unique_ptr<std::FILE, file_closer> file(size ? fmemopen(const_cast<std::uint8_t*>(bytes), size, "rb")
                                                      : fmemopen(const_cast<char*>(&empty), 1, "rb"));
    require(file != nullptr);
    read = comtrade_reader::read_data(file.get(), plan, targets, model, columns ? &model : nullptr, problem);
    require(read == (problem.kind == comtrade_reader::data_problem::none) && (read || problem.sample >= 1));
    for (const auto& channel : model.AnalogChannels())
      require(channel->GetCount() == plan.samples);
  }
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
  const std::uint8_t* file = data + comtrade_fuzz::shape_size;
  const size_t rest = size - comtrade_fuzz::shape_size;
  const reading values(plan, file, rest, false), columns(plan, file, rest, true);
  require(values.read == columns.read && values.problem.kind == columns.problem.kind &&
          values.problem.sample == columns.problem.sample);
  if (!values.read)
    return 0;
  for (size_t c = 0; c < plan.analog.size(); ++c)
    for (int s = 0; s < plan.samples; ++s)
      require(std::bit_cast<uint64_t>(values.model.AnalogChannels()[c]->GetSample(s)) ==
              std::bit_cast<uint64_t>(columns.model.AnalogChannels()[c]->GetSample(s)));
  for (size_t d = 0; d < plan.digital.size(); ++d)
    for (int s = 0; s < plan.samples; ++s)
      require(values.model.DigitalChannels()[d]->GetState(s) == columns.model.DigitalChannels()[d]->GetState(s));
  return 0;
}
