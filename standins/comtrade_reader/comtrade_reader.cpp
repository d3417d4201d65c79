#include "standins/comtrade_reader/comtrade_reader.h"

#include "platform/core/boundary_guard.h"
#include "platform/core/regular_file.h"
#include "platform/text/cp1252.h"
#include "standins/comtrade_reader/comtrade_data.h"
#include "standins/comtrade_reader/host_texts.h"

#include <cerrno>
#include <cstdio>
#include <memory>
#include <sys/stat.h>

namespace comtrade_reader {
namespace {

namespace text = comtrade::text;

struct file_closer {
  void operator()(std::FILE* file) const { std::fclose(file); }
};

// Creates an analog channel: one that takes the binary file's values column by column where
// the viewer offers that, else one of doubles.
int32_t add_analog(const record_plan& plan, const analog_plan& a, CRecorderCallback& recorder, CSampleBlocks* blocks) {
  if (blocks && plan.format != data_format::ascii) {
    const raw_analog_format format = raw_format(plan, a);
    return blocks->AddRawAnalogChannel(a.name.c_str(), a.unit.c_str(), -1, a.skew_ns, plan.interval_ns, plan.samples,
                                       plan.trigger, &format);
  }
  return recorder.AddAnalogChannel(a.name.c_str(), a.unit.c_str(), "", 0, -1, a.skew_ns, plan.interval_ns,
                                   plan.samples, plan.trigger);
}

// Creates every channel of the plan; false when the recorder refuses one.
bool add_channels(const record_plan& plan, CRecorderCallback& recorder, CSampleBlocks* blocks,
                  data_targets& targets) {
  for (size_t c = 0; c < plan.analog.size(); ++c) {
    const int32_t index = add_analog(plan, plan.analog[c], recorder, blocks);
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

// The most samples the data file can hold: a binary record has a fixed size, an ASCII row at
// least one character per field and a line end.
int64_t room_for_samples(std::FILE* data, const record_plan& plan) {
  struct stat status {};
  if (fstat(fileno(data), &status) != 0)
    return 0;
  const int64_t channels = static_cast<int64_t>(plan.analog.size() + plan.digital.size());
  const int64_t smallest = plan.format == data_format::ascii ? channels + 2 : record_bytes(plan);
  return static_cast<int64_t>(status.st_size) / smallest;
}

// Whether the chart model can hold every channel's samples; tells the user why not.
bool fits_the_model(const record_plan& plan, CRecorderCallback& recorder, CComtradeFile& file) {
  const int64_t channels = static_cast<int64_t>(plan.analog.size() + plan.digital.size());
  int64_t per_channel = 0, per_record = 0;
  if (recorder.GetSampleLimits(&per_channel, &per_record) == 1 && plan.samples <= per_channel &&
      channels * plan.samples <= per_record)
    return true;
  return tell(file, text::too_large,
              {std::to_string(channels), std::to_string(plan.samples), std::to_string(per_channel),
               std::to_string(per_record)});
}

bool tell_short_file(CComtradeFile& file, const record_plan& plan, int64_t present) {
  return tell(file, text::data_short, {plan.data_path, std::to_string(plan.samples), std::to_string(present)});
}

bool tell_problem(CComtradeFile& file, const record_plan& plan, const data_problem& problem) {
  if (problem.kind == data_problem::refused)
    return false; // the viewer has told the user, or the load is to stop
  if (problem.kind == data_problem::short_file)
    return tell_short_file(file, plan, problem.sample - 1);
  if (problem.kind == data_problem::lone_cr)
    return tell(file, text::data_line_ends, {plan.data_path});
  // The place is a text made for the record (Windows-1252); the message wants it as a person reads it.
  const std::string place = zov::cp1252_to_utf8(host_text(file, text::sample, {std::to_string(problem.sample)}));
  return tell(file, text::data_damaged, {plan.data_path, place});
}

// The data file opened for reading; null after telling the user why not. What is not a
// regular file (a folder, a FIFO, a device) is refused before it can block the reading.
std::unique_ptr<std::FILE, file_closer> open_data(CComtradeFile& file, const record_plan& plan) {
  std::unique_ptr<std::FILE, file_closer> data(zov::open_regular_stream(plan.data_path));
  if (!data)
    tell(file, errno == EISDIR || errno == EINVAL ? text::data_not_file : text::data_missing, {plan.data_path});
  return data;
}

// Whether the viewer has the memory for the samples; it tells the user when not.
bool memory_suffices(const record_plan& plan, CSampleBlocks* blocks) {
  if (!blocks)
    return true;
  const int32_t sample_bytes = plan.format == data_format::ascii ? 8 : static_cast<int32_t>(value_bytes(plan.format));
  return blocks->ReserveRecord(static_cast<int32_t>(plan.analog.size()), sample_bytes,
                               static_cast<int32_t>(plan.digital.size()), plan.samples) != 0;
}

int32_t read_record(CRecorderCallback& recorder, CSampleBlocks* blocks, CComtradeFile& file) {
  record_plan plan;
  if (!read_configuration(file, plan))
    return 0;
  const auto data = open_data(file, plan);
  if (!data)
    return 0;
  // Checked before any channel takes storage for the samples announced.
  if (const int64_t room = room_for_samples(data.get(), plan); room < plan.samples)
    return tell_short_file(file, plan, room);
  if (!fits_the_model(plan, recorder, file) || !memory_suffices(plan, blocks))
    return 0;
  data_targets targets;
  if (!add_channels(plan, recorder, blocks, targets))
    return tell(file, text::no_memory);
  data_problem problem;
  if (!read_data(data.get(), plan, targets, recorder, blocks, problem))
    return tell_problem(file, plan, problem);
  if (!plan.time_code.empty())
    recorder.SetHeaderText(7, plan.time_code.c_str());
  return 1;
}

} // namespace

int32_t read_data_for_ombrel(CRecorderCallback* recorder, CComtradeFile* file) noexcept {
  return zov::guard_boundary(
      "DR_WUZ_V001", [&]() -> int32_t { return recorder && file ? read_record(*recorder, nullptr, *file) : 0; }, 0);
}

int32_t read_data_with_blocks(CRecorderCallback* recorder, CSampleBlocks* blocks, CComtradeFile* file) noexcept {
  return zov::guard_boundary(
      "DR_WUZ_V001",
      [&]() -> int32_t { return recorder && blocks && file ? read_record(*recorder, blocks, *file) : 0; }, 0);
}

} // namespace comtrade_reader
