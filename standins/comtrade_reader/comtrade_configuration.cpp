#include "standins/comtrade_reader/comtrade_configuration.h"

#include "standins/comtrade_reader/comtrade_data.h"
#include "standins/comtrade_reader/host_texts.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <optional>
#include <strings.h>

namespace comtrade_reader {
namespace {

namespace text = comtrade::text;

std::string trimmed(const char* text) {
  std::string s(text);
  const size_t first = s.find_first_not_of(" \t");
  if (first == std::string::npos)
    return {};
  return s.substr(first, s.find_last_not_of(" \t") - first + 1);
}

// text as a whole number of the 32-bit range.
bool whole_integer(const std::string& text, int32_t& value) {
  double number = 0;
  if (!whole_number(text, number) || number != std::trunc(number) || number < INT32_MIN || number > INT32_MAX)
    return false;
  value = static_cast<int32_t>(number);
  return true;
}

bool number_or_empty(const std::string& text) {
  double number = 0;
  return text.empty() || whole_number(text, number);
}

class configuration_reader {
public:
  configuration_reader(CComtradeFile& file, record_plan& plan) : m_file(file), m_plan(plan) {}

  bool run() {
    return read_counts() && read_channels() && read_rates() && read_instants() && read_type() && read_data_name();
  }

private:
  int32_t line(int delta) const { return static_cast<int32_t>(m_station.total_channels + delta); }

  bool faulty_line(int64_t number) { return tell(m_file, text::configuration, {std::to_string(number)}); }

  // The first count fields of line, and in m_held how many it has; false (and nothing told)
  // for a line that is not there.
  bool fields(int32_t number, int count) {
    m_fields.assign(static_cast<size_t>(count), {});
    m_held = m_file.ReadFields(number, reinterpret_cast<comtrade::field_text*>(m_fields.data()), count);
    return m_held >= 0;
  }
  std::string field(size_t i) const { return trimmed(m_fields[i].text); }

  bool read_counts() {
    if (m_file.ReadStationLines(&m_station) != 0)
      return faulty_line(1);
    const comtrade::station_record& s = m_station;
    if (s.analog_channels < 0 || s.digital_channels < 0 ||
        int64_t{s.analog_channels} + s.digital_channels != s.total_channels)
      return faulty_line(2);
    if (s.total_channels > max_channels)
      return tell(m_file, text::too_many_channels, {std::to_string(s.total_channels), std::to_string(max_channels)});
    return true;
  }

  bool read_channels() {
    for (int32_t c = 0; c < m_station.analog_channels; ++c) {
      comtrade::analog_channel_record r{};
      double multiplier = 0, offset = 0;
      if (m_file.ReadAnalogLine(&r, 3 + c) != 0 || !analog_line_sound(3 + c, multiplier, offset))
        return faulty_line(3 + c);
      double factor = 1.0;
      if ((r.primary_secondary[0] == 'S' || r.primary_secondary[0] == 's') && r.primary > 0 && r.secondary > 0)
        factor = r.primary / r.secondary;
      const int64_t skew_ns = int64_t{r.skew} * 1000;
      m_plan.analog.push_back({name_of(r.id, r.phase), trimmed(r.unit), multiplier * factor, offset * factor,
                               static_cast<int32_t>(std::clamp<int64_t>(skew_ns, INT32_MIN, INT32_MAX))});
    }
    for (int32_t c = 0; c < m_station.digital_channels; ++c) {
      comtrade::digital_channel_record r{};
      const int32_t number = 3 + m_station.analog_channels + c;
      if (m_file.ReadDigitalLine(&r, number) != 0 || !digital_line_sound(number))
        return faulty_line(number);
      m_plan.digital.push_back(name_of(r.id, r.phase));
    }
    return true;
  }

  // An analog line: "An,ch_id,ph,ccbm,uu,a,b,skew,min,max" and, from the 1999 edition on,
  // ",primary,secondary,PS". The channel number is a whole number, the multiplier a and the
  // offset b are numbers, the other numeric fields numbers or empty. A digital line read in
  // its place has too few fields.
  bool analog_line_sound(int32_t number, double& multiplier, double& offset) {
    constexpr int fields_1991 = 10, fields_1999 = 13;
    int32_t channel = 0;
    if (!fields(number, fields_1999) || m_held < fields_1991 || !whole_integer(field(0), channel) ||
        !whole_number(field(5), multiplier) || !whole_number(field(6), offset))
      return false;
    for (size_t i = 7; i < 12; ++i)
      if (!number_or_empty(field(i)))
        return false;
    const std::string kind = field(12);
    return kind.empty() || kind == "P" || kind == "p" || kind == "S" || kind == "s";
  }

  // A digital line: "Dn,ch_id,ph,ccbm,y" ("Dn,ch_id,y" in the 1991 edition), the channel
  // number a whole number. An analog line read in its place has more fields.
  bool digital_line_sound(int32_t number) {
    constexpr int fields_1991 = 3, fields_1999 = 5, looked_at = 13;
    int32_t channel = 0;
    if (!fields(number, looked_at) || m_held < fields_1991 || !whole_integer(field(0), channel))
      return false;
    for (size_t i = fields_1999; i < looked_at; ++i)
      if (!field(i).empty())
        return false;
    return true;
  }

  static std::string name_of(const char* id, const char* phase) {
    const std::string name = trimmed(id);
    return name.empty() ? trimmed(phase) : name;
  }

  bool read_rates() {
    int32_t rates = 0;
    if (!fields(line(4), 1) || !whole_integer(field(0), rates))
      return faulty_line(line(4));
    if (rates > 1)
      return tell(m_file, text::several_rates, {std::to_string(rates)});
    if (rates < 1)
      return tell(m_file, text::no_rate);
    double rate = 0;
    int32_t samples = 0;
    if (!fields(line(5), 2) || !whole_number(field(0), rate) || !whole_integer(field(1), samples))
      return faulty_line(line(5));
    if (!(rate > 0))
      return tell(m_file, text::no_rate);
    const double interval = std::round(1e9 / rate);
    if (!(interval >= 1 && interval <= UINT32_MAX) || samples < 1)
      return faulty_line(line(5));
    m_plan.interval_ns = static_cast<uint32_t>(interval);
    m_plan.samples = samples;
    m_rate = rate;
    return true;
  }

  // An instant of line: microseconds since 1970, or nothing when it is no valid date and time.
  std::optional<int64_t> instant() {
    int64_t microseconds = 0;
    if (m_file.GetMicroseconds(field(0).c_str(), field(1).c_str(), &microseconds) != 0)
      return std::nullopt;
    return microseconds;
  }

  // The trigger sample: how far the trigger lies after the first sample, at the one rate.
  bool read_instants() {
    if (!fields(line(6), 2))
      return faulty_line(line(6));
    const std::optional<int64_t> start = instant();
    if (!fields(line(7), 2))
      return faulty_line(line(7));
    const std::optional<int64_t> trigger = instant();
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
    if (known == std::end(types))
      return tell(m_file, text::file_type, {type});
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
      m_plan.time_code = host_text(m_file, text::time_code, {codes[0], codes[1], codes[2], codes[3]});
    return true;
  }

  bool read_data_name() {
    char name[comtrade::max_line_length + 16] = {};
    const int32_t length = m_file.GetText(name, sizeof name);
    if (length <= 1 || length > static_cast<int32_t>(sizeof name))
      return tell(m_file, text::data_missing, {name});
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
  int32_t m_held = 0;
  double m_rate = 0;
};

} // namespace

bool read_configuration(CComtradeFile& file, record_plan& plan) {
  plan = {};
  return configuration_reader(file, plan).run();
}

} // namespace comtrade_reader
