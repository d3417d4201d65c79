// libFuzzer target: the fuzzer's bytes are a COMTRADE configuration file, read through the
// viewer's parser slot by slot and then as the reader library reads it (its data file is
// missing, so a configuration that passes ends at that refusal). A crash, a sanitizer
// report, a broken promise (trap) or a time-out is a finding.

#include "platform/core/fuzz/fuzz_support.h"
#include "standins/comtrade_reader/comtrade_configuration.h"
#include "binfile/dt_file_object_memory.h"
#include "viewer/core/c_comtrade_cfg_file.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

using zov::fuzz::require;

template <size_t Size>
void require_terminated(const char (&field)[Size]) {
  require(std::memchr(field, 0, Size) != nullptr);
}

void read_slots(viewer::CComtradeCfgFile& cfg) {
  comtrade::station_record station{};
  if (cfg.ReadStationLines(&station) != 0)
    return;
  require_terminated(station.station_name);
  require_terminated(station.revision_year);
  comtrade::record_information info{};
  if (cfg.ReadTimingLines(&info, station) == 0) {
    require_terminated(info.line_frequency);
    require_terminated(info.trigger_time);
    comtrade::date_time_record when{};
    cfg.ParseDateTime(info.first_date, info.first_time, &when);
    int64_t microseconds = 0;
    cfg.GetMicroseconds(info.trigger_date, info.trigger_time, &microseconds);
  }
  const int32_t last = std::clamp(station.total_channels, 0, 300) + 12;
  for (int32_t line = 1; line <= last; ++line) {
    comtrade::analog_channel_record analog{};
    if (cfg.ReadAnalogLine(&analog, line) == 0) {
      require_terminated(analog.unit);
      require_terminated(analog.primary_secondary);
    }
    comtrade::digital_channel_record digital{};
    if (cfg.ReadDigitalLine(&digital, line) == 0)
      require_terminated(digital.phase);
    comtrade::field_text fields[3];
    const int32_t held = cfg.ReadFields(line, fields, 3);
    require(held >= -1);
  }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool quiet = (zov::fuzz::quiet_ui(), zov::fuzz::numbered_texts(), true);
  (void)quiet;
  dt_file_object_memory file(std::span<const std::uint8_t>(data, size));
  viewer::CComtradeCfgFile cfg;
  cfg.SetText("/nonexistent/comtrade-fuzz.dat");
  if (cfg.Attach(&file) != 0)
    return 0;
  read_slots(cfg);
  comtrade_reader::record_plan plan;
  if (comtrade_reader::read_configuration(cfg, plan)) {
    require(plan.interval_ns >= 1 && plan.samples >= 1);
    require(plan.trigger >= 0 && plan.trigger <= plan.samples);
    require(plan.analog.size() <= comtrade_reader::max_channels && plan.digital.size() <= comtrade_reader::max_channels);
  }
  cfg.Detach();
  return 0;
}
