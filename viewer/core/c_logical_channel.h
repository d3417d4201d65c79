#pragma once
// An event track: texts at sample positions, kept sorted by sample, one per sample.

#include "viewer/core/c_channel.h"

#include <vector>

namespace viewer {

class CLogicalChannel final : public CChannel {
public:
  struct Event {
    int sample;
    std::string text;
  };

  CLogicalChannel() { m_kind = Logical; }

  /// The text of the last event at or before sample; empty when there is none. Answers 1.
  int ValueText(int sample, std::string& out) override;
  /// The event text in the record's own bytes (ValueText decodes it).
  int RawValueText(int sample, std::string& out) override;
  int64_t MemoryBytes() const override;

  /// Adds text at sample; a text already there gets ";     " and the new one appended.
  int AddEvent(int sample, const std::string& text);
  void ClearEvents() { m_events.clear(); }
  const std::vector<Event>& Events() const { return m_events; }

private:
  std::vector<Event> m_events;
};

} // namespace viewer
