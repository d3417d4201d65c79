/*
 * Sits between callers and the sample store of an analog channel: checks indexes, moves samples
 * with the offset, chooses the y scale and makes value texts. The count must be set before
 * InitSamples, which sizes the store from it. Value texts use the stored values without the
 * display factor; here that factor enters only the y scale choice and the shown name.
 */
#include "viewer/core/c_analog_channel.h"

#include "viewer/core/step_table.h"

#include <algorithm>
#include <cmath>

namespace viewer {

bool CAnalogChannel::InitSamples(sample_width width, const sample_scale& scale) {
  m_y_scale_index = -1;
  return m_samples.allocate(std::max(m_count, 0), width, scale);
}

double CAnalogChannel::GetSample(int index) const {
  return index >= 0 && index < m_samples.size() ? m_samples.get(index) : 0.0;
}

double CAnalogChannel::GetPeak() const {
  const min_max<double> range = m_samples.envelope(0, m_samples.size());
  return std::max(std::fabs(range.min), std::fabs(range.max));
}

void CAnalogChannel::AlignToOffset() {
  const long long shift = AlignmentShift();
  // The offset moves only once the samples have, so both keep describing the same times: interval
  // 1 and offset 2.5 shift by 2 and leave 0.5, and old sample 2, now sample 0, still lies at -0.5.
  if (shift != 0 && m_samples.shift(shift))
    m_offset -= static_cast<double>(shift) * m_interval;
}

int CAnalogChannel::AutoScale() {
  const auto& table = step_table();
  const double peak = GetPeak();
  // Stays when no step exceeds the scaled peak; the comparison is strict, so a peak equal to a
  // step passes that entry by.
  m_y_scale_index = scale_step_count - 1;
  for (int i = 0; i < scale_step_count; ++i) {
    if (peak * m_factor < table[static_cast<size_t>(i)].step) {
      m_y_scale_index = i;
      break;
    }
  }
  return 1;
}

int CAnalogChannel::GetAutoScale() {
  AutoScale();
  return m_y_scale_index;
}

void CAnalogChannel::SetFactor(double factor) {
  m_factor = factor;
  m_y_scale_index = -1;
}

std::string CAnalogChannel::DisplayName() const {
  if (m_factor == 1.0)
    return ShownName();
  return TrimmedNumber(m_factor) + " * " + ShownName();
}

double CAnalogChannel::InterpolatedValue(int i) {
  const double reference = m_use_reference ? m_reference_offset : m_tip_reference_offset;
  const double d = m_offset - reference;
  const double interval = m_interval;
  const int last = static_cast<int>(m_samples.size()) - 1;
  // Sample 0 has no earlier neighbour to read, so it is never interpolated.
  if (d == 0.0 || i == 0 || !(interval > 0.0))
    return At(i);
  const double e = std::fabs(d);
  const double half = interval / 2;
  const auto next = [&] { return i == last ? At(i) : At(i + 1); };
  // Whether the value lies between samples i - 1 and i (else between i and i + 1).
  bool towards_earlier = false;
  if (e == half) {
    // The tie goes once the other way when the flag asks for it.
    towards_earlier = (d > 0) == (m_interpolation_flag != 0);
    // Cleared on use, so asking again for the same tie can give a different value.
    m_interpolation_flag = 0;
  } else {
    towards_earlier = (d > 0) == (e > half);
  }
  const double a = towards_earlier ? At(i - 1) : At(i);
  const double b = towards_earlier ? At(i) : next();
  // Measured forward from a or back from b: with interval 1, a = 10 and b = 20, d = 0.25 gives
  // 12.5 and d = -0.25 gives 17.5.
  return d > 0 ? a + (b - a) * e / interval : b - (b - a) * e / interval;
}

int CAnalogChannel::ValueText(int sample, std::string& out) {
  if (sample < 0 || sample >= m_samples.size())
    return 0;
  out = TrimmedNumber(InterpolatedValue(sample)) + " " + ShownUnit();
  return 1;
}

int CAnalogChannel::RawValueText(int sample, std::string& out) {
  if (sample < 0 || sample >= m_samples.size())
    return 0;
  out = TrimmedNumber(At(sample));
  return 1;
}

} // namespace viewer
