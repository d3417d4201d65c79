/*
 * Keeps one on, off or unknown state per sample and names it. GetState turns an index outside the
 * states into unknown, whereas the text methods answer 0 there and leave out alone.
 */
#include "viewer/core/c_digital_channel.h"

#include "platform/core/resource_scope_port.h"
#include "viewer/core/viewer_ids.h"

#include <algorithm>

namespace viewer {

bool CDigitalChannel::InitStates() { return m_states.allocate(std::max(m_count, 0)); }

int CDigitalChannel::GetState(int index) const {
  return index >= 0 && index < m_states.size() ? int{m_states.get(index)} : int{Unknown};
}

void CDigitalChannel::AlignToOffset() {
  ShiftToOffset(m_states);
}

int CDigitalChannel::ValueText(int sample, std::string& out) {
  if (sample < 0 || sample >= m_states.size())
    return 0;
  // Indexed by the State values 0, 1 and 2, so the order must follow that enum.
  static constexpr unsigned names[] = {ids::StateUnknown, ids::StateOff, ids::StateOn};
  out = zov::load_string(names[GetState(sample)]);
  return 1;
}

int CDigitalChannel::RawValueText(int sample, std::string& out) {
  if (sample < 0 || sample >= m_states.size())
    return 0;
  static constexpr const char* raw[] = {"?", "0", "1"};
  out = raw[GetState(sample)];
  return 1;
}

} // namespace viewer
