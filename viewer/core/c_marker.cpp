/*
 * Sets up the ruler's time scale and turns a sample into the marker's rectangle.
 */
#include "viewer/core/c_marker.h"

namespace viewer {

CMarker::CMarker() : CChannel(1) { ResetDefaults(); }

void CMarker::ResetDefaults() {
  m_time_labels = 1;
  m_pixels_per_sample = 1.0;
  m_interval = 1.0;
  m_time_scale_index = -1;
  m_window_start = 0;
  m_window_end = 1000;
  m_trigger = 500;
  m_count = 1000;
  m_marker_rect = {};
  m_previous_marker_rect = {};
  m_marker_colour = default_marker_colour;
  m_marker_sample = -1;
}

void CMarker::SetMarker(int sample) {
  m_marker_sample = sample;
  if (sample < m_window_start || sample >= m_window_end) {
    m_marker_rect = {};
    return;
  }
  // With the plot at 100, a window start of 200 and 2 pixels per sample, sample 250 gives x = 200
  // and a rectangle from 198 to 202.
  const int x = m_plot_left + static_cast<int>((static_cast<double>(sample) - m_window_start) * m_pixels_per_sample);
  m_marker_rect = {x - 2, m_baseline - 14, x + 2, m_baseline + 2};
}

} // namespace viewer
