#pragma once
// The time scale of the ruler, with the marker that follows the mouse.

#include "viewer/core/c_channel.h"

namespace viewer {

struct rect {
  int left = 0, top = 0, right = 0, bottom = 0;
  bool operator==(const rect&) const = default;
};

class CMarker final : public CChannel {
public:
  static constexpr uint32_t default_marker_colour = 0x0000FF; // red

  CMarker();

  /// Back to the defaults: time labels on, window 0..1000, trigger 500, count 1000, interval
  /// 1 ms, no marker.
  void ResetDefaults();
  /// Moves the marker to sample; outside the window its rectangle is empty.
  void SetMarker(int sample);
  int GetMarker() const { return m_marker_sample; }
  const rect& MarkerRect() const { return m_marker_rect; }
  const rect& PreviousMarkerRect() const { return m_previous_marker_rect; }
  /// The marker was drawn in r: it becomes the marker's and the previous rectangle.
  void SetDrawnRect(const rect& r) {
    m_marker_rect = r;
    m_previous_marker_rect = r;
  }
  uint32_t GetMarkerColour() const { return m_marker_colour; }

private:
  rect m_marker_rect;
  rect m_previous_marker_rect;
  int m_marker_sample = -1;
  uint32_t m_marker_colour = default_marker_colour;
};

} // namespace viewer
