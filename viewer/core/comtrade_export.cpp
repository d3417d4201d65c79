#include "viewer/core/comtrade_export.h"

#include "interfaces/c_recorder_callback.h"

#include "platform/core/resource_scope_port.h"
#include "platform/text/plain_numbers.h"
#include "viewer/core/c_analog_channel.h"
#include "viewer/core/c_digital_channel.h"
#include "viewer/core/c_recorder.h"
#include "viewer/core/comtrade_time.h"
#include "viewer/core/export_file.h"
#include "viewer/core/viewer_ids.h"
#include "viewer/core/viewer_texts.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <optional>
#include <strings.h>

namespace viewer {
namespace {

constexpr char line_end[] = "\r\n";
constexpr size_t max_text = 64;

struct analog_export {
  CAnalogChannel* channel;
  double multiplier;
  double minimum;
  double maximum;
};

struct selection {
  std::vector<analog_export> analog;
  std::vector<CDigitalChannel*> digital;
  std::vector<CChannel*> in_order; // analog and digital in list order
};

// A text as one field: no field or line separator inside, at most max_text characters.
std::string field(std::string text) {
  for (char& c : text)
    if (c == ',' || c == '\r' || c == '\n')
      c = ' ';
  if (text.size() > max_text)
    text.resize(max_text);
  return text;
}

std::string trim(const std::string& text) {
  const size_t first = text.find_first_not_of(' ');
  if (first == std::string::npos)
    return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// The multiplier as written and read back: "%.10f", with more decimals where ten would lose
// the multiplier's digits.
std::string multiplier_text(double multiplier, double& written) {
  std::string text;
  for (int decimals = 10; decimals <= 40; decimals += 2) {
    text = zov::fixed(multiplier, decimals);
    written = zov::leading_double(text);
    if (std::fabs(written - multiplier) <= multiplier * 1e-9)
      break;
  }
  return text;
}

analog_export measure(CAnalogChannel& channel) {
  double low = 0, high = 0;
  bool first = true;
  for (int s = 0; s < channel.GetCount(); ++s) {
    const double v = channel.GetSample(s);
    if (!std::isfinite(v))
      continue;
    low = first ? v : std::min(low, v);
    high = first ? v : std::max(high, v);
    first = false;
  }
  const double m = std::fabs(low);
  double a = high == m ? (high + m) / 199997 : high > m ? high / 99998 : m / 99999;
  // An all-zero channel would divide by zero; any multiplier writes its zeros.
  if (!(a > 0) || !std::isfinite(a))
    a = 1.0;
  return {&channel, a, low, high};
}

selection select(CRecorder& model, const std::vector<int>& flags) {
  selection chosen;
  const std::vector<CChannel*>& all = model.AllChannels();
  for (size_t i = 1; i < all.size() && i - 1 < flags.size(); ++i) {
    if (!flags[i - 1])
      continue;
    if (all[i]->GetKind() == CChannel::Analog) {
      chosen.analog.push_back(measure(*static_cast<CAnalogChannel*>(all[i])));
      chosen.in_order.push_back(all[i]);
    } else if (all[i]->GetKind() == CChannel::Digital) {
      chosen.digital.push_back(static_cast<CDigitalChannel*>(all[i]));
      chosen.in_order.push_back(all[i]);
    }
  }
  return chosen;
}

// The device name: header text 2 without its label, cut before its first blank.
std::string device_name(const std::string& header) {
  std::string text = header;
  for (const char* label : {"DEVICE :", "Ger\xE4t :", "Ger\xC3\xA4t :"})
    if (text.rfind(label, 0) == 0) {
      text = text.substr(std::strlen(label));
      text.erase(0, std::min(text.find_first_not_of(' '), text.size()));
      break;
    }
  return field(text.substr(0, text.find(' ')));
}

// The channel name: cut before its first "[" and trimmed, when it has one.
std::string channel_name(const std::string& name) {
  const size_t bracket = name.find('[');
  return field(bracket == std::string::npos ? name : trim(name.substr(0, bracket)));
}

void analog_line(std::string& out, int number, analog_export& a) {
  double written = 0;
  const std::string multiplier = multiplier_text(a.multiplier, written);
  a.multiplier = written > 0 ? written : a.multiplier;
  zov::append_int(out, number);
  out += "," + channel_name(a.channel->GetName()) + ",,,";
  std::string unit = a.channel->GetUnit();
  unit.erase(0, std::min(unit.find_first_not_of(' '), unit.size()));
  out += field(unit) + "," + multiplier + ",0," + zov::fixed(a.channel->GetOffset() * 1000.0, 4) + ",";
  out += zov::fixed(std::max(a.minimum / a.multiplier, -99999.0), 0) + ",";
  out += zov::fixed(std::min(a.maximum / a.multiplier, 99999.0), 0) + ",1,1,P" + line_end;
}

// From the first digit on: "." becomes "/", a blank ","; the date is the part before the first
// ","; the time the rest without "," and with "/" back to ".". Day and month get two digits.
void first_sample(const std::string& record_date, std::string& date, std::string& time) {
  const size_t digit = record_date.find_first_of("0123456789");
  std::string text = digit == std::string::npos ? std::string() : record_date.substr(digit);
  std::replace(text.begin(), text.end(), '.', '/');
  std::replace(text.begin(), text.end(), ' ', ',');
  const size_t comma = text.find(',');
  date = text.substr(0, comma);
  time = comma == std::string::npos ? std::string() : text.substr(comma + 1);
  time.erase(std::remove(time.begin(), time.end(), ','), time.end());
  std::replace(time.begin(), time.end(), '/', '.');
  const size_t first = date.find('/');
  const size_t second = first == std::string::npos ? first : date.find('/', first + 1);
  if (second != std::string::npos && second - first == 2)
    date.insert(first + 1, "0");
  if (first == 1)
    date.insert(0, "0");
}

// The record's time as the record converter shows it in header text 3: "dd.mm.yyyy  h:mm.ss"
// (the seconds after a "."); its time of day becomes "hh:mm:ss".
std::string time_of_day(std::string time) {
  const size_t colon = time.find(':');
  if (colon == std::string::npos || time.find(':', colon + 1) != std::string::npos)
    return time;
  const size_t point = time.find('.', colon);
  if (point != std::string::npos)
    time[point] = ':';
  if (colon == 1)
    time.insert(0, "0");
  return time;
}

// An instant in microseconds since 1970 of a text "date time" in the record's words (from its
// first digit on; see first_sample); nothing when it names no date and time of day.
std::optional<int64_t> instant_of(const std::string& text) {
  std::string date, time;
  first_sample(text, date, time);
  time = time_of_day(time);
  return time.empty() ? std::nullopt : comtrade_microseconds(date, time);
}

// The trigger's own instant where header text index carries it (see recorder_header).
std::optional<int64_t> trigger_text_instant(CRecorder& model, int index) {
  const std::string& text = model.GetHeaderText(index);
  if (text.rfind(recorder_header::trigger_time_label, 0) != 0)
    return std::nullopt;
  return instant_of(text.substr(std::strlen(recorder_header::trigger_time_label)));
}

struct record_instants {
  int64_t first = 0;
  int64_t trigger = 0;
};

// The instants of the first sample and of the trigger, in this order of what the record has:
// the trigger instant its converter gave (the first sample is the trigger less the samples
// before it); the record date text with a time of day (a COMTRADE import's first sample) and
// the trigger's own line of that import, else the first sample plus the samples before the
// trigger; the record time of header text 3, whole seconds, taken as the trigger. Without any
// time the trigger still needs a start to count from.
record_instants record_times(CRecorder& model) {
  constexpr int comtrade_trigger_text = 5;
  const int64_t pre_trigger_us = std::llround(model.GetRecordTrigger() * model.GetRecordInterval() * 1000.0);
  if (const std::optional<int64_t> trigger = trigger_text_instant(model, recorder_header::trigger_time_text))
    return {*trigger - pre_trigger_us, *trigger};
  if (const std::optional<int64_t> first = instant_of(model.GetRecordDate()))
    return {*first, trigger_text_instant(model, comtrade_trigger_text).value_or(*first + pre_trigger_us)};
  if (const std::optional<int64_t> trigger = instant_of(model.GetHeaderText(3)))
    return {*trigger - pre_trigger_us, *trigger};
  return {0, pre_trigger_us};
}

// The record's line frequency as the shortest decimal; 50 Hz when the record names none.
std::string frequency_text(double hertz) {
  if (!(hertz > 0) || !(hertz < 1e6))
    return "50";
  std::string text = zov::fixed(hertz, 6);
  text.erase(text.find_last_not_of('0') + 1);
  if (text.back() == '.')
    text.pop_back();
  return text;
}

void timing_lines(std::string& out, CRecorder& model) {
  const double interval = model.GetRecordInterval();
  out += frequency_text(model.GetLineFrequency()) + line_end + "1" + line_end;
  out += (interval > 0 ? zov::fixed(1000.0 / interval, 0) : std::string("0")) + ",";
  zov::append_int(out, model.GetRecordSampleCount());
  out += line_end;
  const record_instants at = record_times(model);
  out += comtrade_microsecond_text(at.first) + line_end;
  out += comtrade_microsecond_text(at.trigger) + line_end;
  out += std::string("ASCII") + line_end + "1" + line_end;
}

int32_t count_of(double value, double multiplier) {
  const double counts = std::round(value / multiplier);
  if (!std::isfinite(counts))
    return 0;
  return static_cast<int32_t>(std::clamp(counts, double{std::numeric_limits<int32_t>::min()},
                                         double{std::numeric_limits<int32_t>::max()}));
}

std::string data_rows(CRecorder& model, const selection& chosen) {
  std::string out;
  const double interval_us = model.GetRecordInterval() * 1000.0;
  std::string text;
  for (int s = 0; s < model.GetRecordSampleCount(); ++s) {
    zov::append_int(out, int64_t{s} + 1);
    out += "," + zov::fixed(s * interval_us, 0);
    size_t a = 0;
    for (CChannel* channel : chosen.in_order) {
      out += ",";
      if (s >= channel->GetCount()) {
        out += "??";
      } else if (channel->GetKind() == CChannel::Analog) {
        const analog_export& e = chosen.analog[a++];
        zov::append_int(out, count_of(e.channel->GetSample(s), e.multiplier));
      } else {
        channel->RawValueText(s, text);
        out += text;
      }
    }
    out += line_end;
  }
  return out;
}

} // namespace

comtrade_texts build_comtrade_export(CRecorder& model, const std::vector<int>& flags) {
  selection chosen = select(model, flags);
  comtrade_texts files;
  std::string& cfg = files.cfg;
  cfg = "," + device_name(model.GetHeaderText(2)) + ",1999" + line_end;
  const auto analog = static_cast<int64_t>(chosen.analog.size());
  const auto digital = static_cast<int64_t>(chosen.digital.size());
  zov::append_int(cfg, analog + digital);
  cfg += ",";
  zov::append_int(cfg, analog);
  cfg += "A,";
  zov::append_int(cfg, digital);
  cfg += std::string("D") + line_end;
  for (size_t i = 0; i < chosen.analog.size(); ++i)
    analog_line(cfg, static_cast<int>(i + 1), chosen.analog[i]);
  for (size_t i = 0; i < chosen.digital.size(); ++i) {
    zov::append_int(cfg, static_cast<int64_t>(i + 1));
    cfg += "," + channel_name(chosen.digital[i]->GetName()) + ",,,0" + line_end;
  }
  timing_lines(cfg, model);
  files.dat = data_rows(model, chosen);
  return files;
}

std::string comtrade_data_path(const std::string& cfg_path) {
  const size_t slash = cfg_path.find_last_of('/');
  const size_t point = cfg_path.find_last_of('.');
  const bool has_extension = point != std::string::npos && (slash == std::string::npos || point > slash + 1);
  if (!has_extension || strcasecmp(cfg_path.c_str() + point, ".dat") == 0)
    return cfg_path + ".dat";
  const bool capitals = std::isupper(static_cast<unsigned char>(cfg_path[point + 1])) != 0;
  return cfg_path.substr(0, point) + (capitals ? ".DAT" : ".dat");
}

int export_comtrade(CRecorder& model, CExportChooser& chooser) {
  const auto chosen = choose_export(model, chooser, ids::ComtradeExportFilter, ids::CmdExportComtrade, "cfg");
  if (!chosen)
    return 0;
  const std::string data_path = comtrade_data_path(chosen->path);
  if (!may_write_export(model, {chosen->path, data_path}))
    return 0;
  const comtrade_texts files = build_comtrade_export(model, chosen->flags);
  return write_export_pair({chosen->path, files.cfg}, {data_path, files.dat}) ? 1 : 0;
}

} // namespace viewer
