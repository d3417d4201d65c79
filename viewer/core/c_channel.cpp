/*
 * Holds the time base of a channel and converts between x, sample and time text. Changing the
 * count, trigger, window or interval clears the time-scale index, and XToSample and SampleToX then
 * answer 0 until ChooseTimeScale finds a step. PlaceInRow has to come before that choice, since it
 * derives the pixels per sample from the window and the row. Time texts at an x go through
 * XToSample and then FormatTime.
 */
#include "viewer/core/c_channel.h"

#include "platform/text/cp1252.h"
#include "platform/text/plain_numbers.h"
#include "viewer/core/step_table.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace viewer {
namespace {

// The interval of the whole sampling rate whose interval, rounded to whole nanoseconds as the
// interface carries it, is interval_ms (1,200 Hz: 833,333 ns), so that shown times come out as
// the rate makes them (15 samples are 12.5 ms, not 12.499995); any other interval as it is.
double interval_of_rate(double interval_ms) {
  constexpr double ns_per_second = 1e9;
  const double ns = std::round(interval_ms * 1e6);
  // Left alone: intervals outside 1 ns to 1 s or not a number, those more than 0.001 ns off a
  // whole nanosecond, and those that divide a second evenly and so are exact already.
  if (!(ns >= 1 && ns <= ns_per_second) || std::fabs(ns - interval_ms * 1e6) > 1e-3 || std::fmod(ns_per_second, ns) == 0)
    return interval_ms;
  const double rate = std::round(ns_per_second / ns);
  // The rate counts only if it rounds back to the same nanoseconds: 300,000 ns gives 3,333 Hz,
  // which gives 300,030 ns, so 0.3 ms stays as it is.
  return std::round(ns_per_second / rate) == ns ? 1000.0 / rate : interval_ms;
}

// The "%lf" form (six decimals) without its trailing zeros and then without a trailing point.
std::string without_trailing_zeros(double value) {
  std::string text = zov::fixed(value, 6);
  // The point ends the search, so zeros before it survive: 100.000000 becomes "100." and then
  // "100".
  const size_t last = text.find_last_not_of('0');
  text.erase(last + 1);
  if (!text.empty() && text.back() == '.')
    text.pop_back();
  return text;
}

} // namespace

int CChannel::ValueText(int, std::string&) { return 0; }

int CChannel::RawValueText(int, std::string&) { return 0; }

int CChannel::ValueTextAtX(int x, int, std::string& out) {
  int sample = 0;
  return XToSample(x, sample) ? ValueText(sample, out) : 0;
}

void CChannel::SetName(const std::string& name) {
  const size_t last = name.find_last_not_of(' ');
  m_name = last == std::string::npos ? name.substr(0, 1) : name.substr(0, last + 1);
}

void CChannel::SetCount(int count) {
  m_count = count;
  ResetTimeScale();
}

void CChannel::SetTrigger(int trigger) {
  m_trigger = trigger;
  ResetTimeScale();
}

void CChannel::SetWindowStart(int start) {
  m_window_start = start;
  ResetTimeScale();
}

void CChannel::SetWindowEnd(int end) {
  m_window_end = end;
  ResetTimeScale();
}

void CChannel::SetInterval(double interval_ms) {
  m_interval = interval_ms;
  ResetTimeScale();
}

void CChannel::SetWindow(int start, int end) {
  SetWindowStart(start);
  SetWindowEnd(end);
}

void CChannel::PlaceInRow(int left, int right) {
  m_plot_left = left + m_label_width;
  m_plot_width = right - m_plot_left;
  m_label_end = m_plot_left;
  // An empty or reversed window keeps the previous pixels per sample, which avoids a division by
  // zero. The window setters do not update this value, so a changed window needs placing again.
  if (m_window_end > m_window_start)
    m_pixels_per_sample = static_cast<double>(m_plot_width) / (static_cast<double>(m_window_end) - m_window_start);
}

void CChannel::ChooseTimeScale(int label_pixels) {
  m_time_scale_index = -1;
  if (!(m_interval > 0.0))
    return;
  const auto& table = step_table();
  for (int i = 0; i < scale_step_count; ++i) {
    // Pixels per millisecond times the step: 2 pixels per sample at 0.5 ms make 4 per millisecond,
    // so 60 label pixels need a step of at least 15.
    if (std::trunc(m_pixels_per_sample / m_interval * table[static_cast<size_t>(i)].step) >= label_pixels) {
      m_time_scale_index = i;
      return;
    }
  }
}

int CChannel::XToSample(int x, int& sample) const {
  if (m_time_scale_index == -1)
    return 0;
  const double dx = static_cast<double>(x) - m_plot_left;
  if (dx < 0) {
    sample = m_window_start;
    return 1;
  }
  if (dx > m_plot_width) {
    sample = m_window_end - 1;
    return 1;
  }
  const double pps = m_pixels_per_sample;
  if (pps <= 0 || !(m_interval > 0.0))
    return 0;
  // Half a sample is added before truncating, which picks the nearest one: with 10 pixels per
  // sample and no offset, 14 pixels from the plot's left give sample 1 of the window and 15 give
  // sample 2.
  const double steps = std::trunc((dx + (m_offset / m_interval) * pps + 0.5 * pps) / pps);
  // Converting a double outside the range of int is undefined, so such a result is refused before
  // the cast.
  if (!std::isfinite(steps) || std::fabs(steps) > std::numeric_limits<int>::max())
    return 0;
  sample = m_window_start + static_cast<int>(steps);
  return 1;
}

int CChannel::SampleToX(int sample, int& x) const {
  if (m_time_scale_index == -1)
    return 0;
  if (sample < m_window_start) {
    x = m_plot_left;
    return 1;
  }
  if (sample >= m_window_end) {
    x = m_plot_left + m_plot_width - 1;
    return 1;
  }
  if (m_pixels_per_sample <= 0)
    return 0;
  // The offset plays no part here, unlike in XToSample.
  x = m_plot_left + static_cast<int>(m_pixels_per_sample * (static_cast<double>(sample) - m_window_start));
  return 1;
}

double CChannel::TimeDistance(int x, double& offset) const {
  offset = m_offset;
  const double pps = m_pixels_per_sample;
  if (pps <= 0 || !(m_interval > 0.0))
    return 0.0;
  const double dx = static_cast<double>(x) - m_plot_left;
  // The same rounding as in XToSample, but counted from the window start and without needing a
  // time scale: 10 pixels per sample, 1 ms and no offset put x 14 pixels in at 0.4 ms from sample
  // 1.
  const double k = std::trunc((dx + pps * m_offset / m_interval + pps * 0.5) / pps);
  return std::fabs(dx * m_interval / pps - (k * m_interval - m_offset));
}

int CChannel::FormatTime(int sample, std::string& out, int subtract_offset, int decimals) const {
  // Sample 15 with trigger 5 and an interval of 2 ms lies at 20; subtracting an offset of 0.5
  // gives 19.5.
  double t = (static_cast<double>(sample) - m_trigger) * interval_of_rate(m_interval);
  if (subtract_offset)
    t -= m_offset;
  if (decimals < 0) {
    out = without_trailing_zeros(t);
  } else {
    out = zov::fixed(t, decimals, size_t(decimals) + 4);
  }
  out += ' ';
  out += m_time_unit;
  return 1;
}

int CChannel::TimeTextAtX(int x, std::string& out) const {
  int sample = 0;
  if (!XToSample(x, sample))
    return 0;
  return FormatTime(sample, out, 1, -1);
}

std::string CChannel::TrimmedNumber(double value) { return without_trailing_zeros(value); }

long long CChannel::AlignmentShift() const {
  if (m_offset == 0.0 || !(m_interval > 0.0) || std::fabs(m_offset / m_interval) < 1.0)
    return 0;
  // Rounding down rather than towards zero makes a negative offset come out positive: -2.5
  // intervals shift by -3 and leave 0.5.
  const double k = std::floor(m_offset / m_interval);
  // Beyond the largest record every sample leaves the data; the clamp keeps the conversion defined.
  constexpr double limit = 4.0e18;
  return static_cast<long long>(std::clamp(k, -limit, limit));
}

std::string CChannel::ShownName() const { return zov::cp1252_to_utf8(m_name); }

std::string CChannel::ShownUnit() const { return zov::cp1252_to_utf8(m_unit); }

} // namespace viewer
