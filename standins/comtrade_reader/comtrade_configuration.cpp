#include "standins/comtrade_reader/comtrade_configuration.h"

#include "viewer/core/comtrade_time.h"
#include "viewer/core/plain_numbers.h"
#include "viewer/core/viewer_ids.h"
#include "viewer/core/viewer_texts.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <strings.h>

namespace comtrade_reader {
namespace {

namespace ids = viewer::ids;
using viewer::show_message;

std::string trimmed(const char* text) {
  std::string s(text);
  const size_t first = s.find_first_not_of(" \t");
  if (first == std::string::npos)
    return {};
  return s.substr(first, s.find_last_not_of(" \t") - first + 1);
}

bool faulty_line(int64_t line) {
  show_message(ids::ComtradeConfiguration, {std::to_string(line)});
  return false;
}

class configuration_reader {
public:
  configuration_reader(CComtradeFile& file, record_plan& plan) : m_file(file), m_plan(plan) {}

  bool run() {
    return read_counts() && read_channels() && read_rates() && read_instants() && read_type() && read_data_name();
  }

private:
  int32_t line(int delta) const { return static_cast<int32_t>(m_station.total_channels + delta); }

  // The fields of line; false (and nothing told) for a line that is not there.
  bool fields(int32_t number, int count) {
    m_fields.assign(static_cast<size_t>(count), {});
    return m_file.ReadFields(number, reinterpret_cast<comtrade::field_text*>(m_fields.data()), count) >= 0;
  }
  std::string field(size_t i) const { return trimmed(m_fields[i].text); }

  bool read_counts() {
    if (m_file.ReadStationLines(&m_station) != 0)
      return faulty_line(1);
    const comtrade::station_record& s = m_station;
    if (s.analog_channels < 0 || s.digital_channels < 0 ||
        int64_t{s.analog_channels} + s.digital_channels != s.total_channels)
      return faulty_line(2);
    if (s.total_channels > max_channels) {
      show_message(ids::ComtradeTooManyChannels, {std::to_string(s.total_channels), std::to_string(max_channels)});
      return false;
    }
    return true;
  }

  bool read_channels() {
    for (int32_t c = 0; c < m_station.analog_channels; ++c) {
      comtrade::analog_channel_record r{};
      if (m_file.ReadAnalogLine(&r, 3 + c) != 0 || !std::isfinite(r.multiplier) || !std::isfinite(r.offset))
        return faulty_line(3 + c);
      double factor = 1.0;
      if ((r.primary_secondary[0] == 'S' || r.primary_secondary[0] == 's') && r.primary > 0 && r.secondary > 0)
        factor = r.primary / r.secondary;
      const int64_t skew_ns = int64_t{r.skew} * 1000;
      m_plan.analog.push_back({name_of(r.id, r.phase), trimmed(r.unit), r.multiplier * factor, r.offset * factor,
                               static_cast<int32_t>(std::clamp<int64_t>(skew_ns, INT32_MIN, INT32_MAX))});
    }
    for (int32_t c = 0; c < m_station.digital_channels; ++c) {
      comtrade::digital_channel_record r{};
      const int32_t number = 3 + m_station.analog_channels + c;
      if (m_file.ReadDigitalLine(&r, number) != 0)
        return faulty_line(number);
      m_plan.digital.push_back(name_of(r.id, r.phase));
    }
    return true;
  }

  static std::string name_of(const char* id, const char* phase) {
    const std::string name = trimmed(id);
    return name.empty() ? trimmed(phase) : name;
  }

  bool read_rates() {
    if (!fields(line(4), 1))
      return faulty_line(line(4));
    const int32_t rates = viewer::leading_int(field(0));
    if (rates > 1) {
      show_message(ids::ComtradeSeveralRates, {std::to_string(rates)});
      return false;
    }
    if (!fields(line(5), 2))
      return faulty_line(line(5));
    double rate = 0;
    if (rates < 1 || !viewer::whole_double(field(0), rate) || !(rate > 0)) {
      show_message(ids::ComtradeNoRate);
      return false;
    }
    const double interval = std::round(1e9 / rate);
    const int32_t samples = viewer::leading_int(field(1));
    if (!(interval >= 1 && interval <= UINT32_MAX) || samples < 1)
      return faulty_line(line(5));
    m_plan.interval_ns = static_cast<uint32_t>(interval);
    m_plan.samples = samples;
    m_rate = rate;
    return true;
  }

  // The trigger sample: how far the trigger lies after the first sample, at the one rate.
  bool read_instants() {
    if (!fields(line(6), 2))
      return faulty_line(line(6));
    const auto start = viewer::comtrade_microseconds(field(0), field(1));
    if (!fields(line(7), 2))
      return faulty_line(line(7));
    const auto trigger = viewer::comtrade_microseconds(field(0), field(1));
    if (start && trigger) {
      const double sample = std::round(static_cast<double>(*trigger - *start) * m_rate / 1e6);
      m_plan.trigger = static_cast<int32_t>(std::clamp(sample, 0.0, static_cast<double>(m_plan.samples)));
    }
    return true;
  }

  bool read_type() {
    if (!fields(line(8), 1))
      return faulty_line(line(8));
    const std::string type = field(0);
    static constexpr struct {
      const char* name;
      data_format format;
    } types[] = {{"ASCII", data_format::ascii},
                 {"BINARY", data_format::binary16},
                 {"BINARY32", data_format::binary32},
                 {"FLOAT32", data_format::float32}};
    const auto known = std::find_if(std::begin(types), std::end(types),
                                    [&](const auto& t) { return strcasecmp(type.c_str(), t.name) == 0; });
    if (known == std::end(types)) {
      show_message(ids::ComtradeFileType, {type});
      return false;
    }
    m_plan.format = known->format;
    // The 2013 edition's lines after the multiplier: time code and local code, time quality
    // and leap second. Kept as header text 7.
    std::string codes[4];
    bool any = false;
    if (fields(line(10), 2)) {
      codes[0] = field(0), codes[1] = field(1);
      any = true;
    }
    if (fields(line(11), 2)) {
      codes[2] = field(0), codes[3] = field(1);
      any = true;
    }
    if (any)
      m_plan.time_code = viewer::viewer_text(ids::ComtradeTimeCode, {codes[0], codes[1], codes[2], codes[3]});
    return true;
  }

  bool read_data_name() {
    char name[comtrade::max_line_length + 16] = {};
    const int32_t length = m_file.GetText(name, sizeof name);
    if (length <= 1 || length > static_cast<int32_t>(sizeof name)) {
      show_message(ids::ComtradeDataMissing, {name});
      return false;
    }
    m_plan.data_path = name;
    return true;
  }

  struct field_buffer {
    comtrade::field_text text;
  };

  CComtradeFile& m_file;
  record_plan& m_plan;
  comtrade::station_record m_station{};
  std::vector<field_buffer> m_fields;
  double m_rate = 0;
};

} // namespace

bool read_configuration(CComtradeFile& file, record_plan& plan) {
  plan = {};
  return configuration_reader(file, plan).run();
}

} // namespace comtrade_reader
