/*
 * Keeps event texts sorted by sample and finds the one in force at a sample by binary search,
 * which relies on AddEvent inserting in order.
 */
#include "viewer/core/c_logical_channel.h"

#include "platform/text/cp1252.h"

#include <algorithm>

namespace viewer {
namespace {

constexpr char event_separator[] = ";     ";

bool before(int sample, const CLogicalChannel::Event& event) { return sample < event.sample; }

} // namespace

int CLogicalChannel::AddEvent(int sample, const std::string& text) {
  const auto after = std::upper_bound(m_events.begin(), m_events.end(), sample, before);
  // With events at 10 and 20, adding at 20 finds the event before the bound at 20 and extends it;
  // adding at 15 finds 10 there and inserts between them.
  if (after != m_events.begin() && std::prev(after)->sample == sample) {
    std::prev(after)->text += event_separator + text;
    return 1;
  }
  m_events.insert(after, Event{sample, text});
  return 1;
}

int CLogicalChannel::RawValueText(int sample, std::string& out) {
  const auto after = std::upper_bound(m_events.begin(), m_events.end(), sample, before);
  out = after == m_events.begin() ? std::string() : std::prev(after)->text;
  return 1;
}

int CLogicalChannel::ValueText(int sample, std::string& out) {
  RawValueText(sample, out);
  out = zov::cp1252_to_utf8(out);
  return 1;
}

int64_t CLogicalChannel::MemoryBytes() const {
  int64_t bytes = static_cast<int64_t>(m_events.capacity() * sizeof(Event));
  for (const Event& event : m_events)
    bytes += static_cast<int64_t>(event.text.capacity());
  return bytes;
}

} // namespace viewer
