/*
 * Turns mouse gestures on the chart into cursor moves, zooms, pans and dropped channels. A button
 * press or SetDragging sets the flag of a gesture, OnMouseMove advances the gestures whose flags
 * are set, and a release or a cancel ends them. A rubber-band zoom takes effect in two steps:
 * EndBand stores the new magnification and marks the layout pending, and once the rows are placed
 * again AfterLayout scrolls to the spot remembered before. Conversions between x and sample go
 * through the recorder's reference channel, so without one no cursor can be hit or dragged.
 */
#include "viewer/chart/chart_interaction.h"

#include "platform/core/resource_scope_port.h"
#include "viewer/core/c_prefs.h"
#include "viewer/core/c_recorder.h"
#include "viewer/core/viewer_ids.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace viewer {
namespace {

using zov::gui::Rect;

Rect inflated(const Rect& r, int by) { return {r.left - by, r.top - by, r.right + by, r.bottom + by}; }

bool in_group(const CChartRow& row, const CChannel* channel) {
  return std::find(row.group.begin(), row.group.end(), channel) != row.group.end();
}

} // namespace

chart_interaction::chart_interaction(CRecorder& recorder, chart_painter& chart, CPrefs& prefs)
    : m_recorder(recorder), m_chart(chart), m_prefs(prefs) {}

void chart_interaction::Reset() {
  // A pan ends through EndBand too, since that gives back the mouse capture and the arrow shape.
  // This has to come before the flags are cleared below, because the test reads them.
  if (m_zoom_active || m_panning)
    EndBand(false);
  m_cursor_drag = m_values_drag = m_panning = m_tree_drag = m_zoom_active = m_apply_zoom = 0;
  m_dragged = nullptr;
  m_drop_row = m_drop_index = -1;
  m_scroll_pending = false;
  m_zoom_stack.clear();
  m_zoom_factor = 1.0;
  m_prefs.ResetZoom();
}

CChannel* chart_interaction::Reference() const { return m_recorder.ReferenceChannel(); }

// Falls back to the window's first sample when there is no reference channel or it finds no sample
// at x, so callers get an index in either case.
int chart_interaction::SampleAt(int x) const {
  int sample = 0;
  const CChannel* reference = Reference();
  if (!reference || !reference->XToSample(x, sample))
    return m_recorder.GetWindowStart();
  return sample;
}

bool chart_interaction::CursorX(int sample, int& x) const {
  const CChannel* reference = Reference();
  return reference && reference->SampleToX(sample, x);
}

void chart_interaction::SetShape(int shape) {
  if (m_view)
    m_view->SetCursorShape(shape);
}

// Repaints only a strip five pixels wide over the height of the rows. The line's x is a chart
// coordinate, so the scroll position is taken off: x 500 in a view scrolled by 300 gives 198 to
// 203.
void chart_interaction::InvalidateLine(int sample) {
  int x = 0;
  if (!m_view || !CursorX(sample, x))
    return;
  const zov::gui::Point scroll = m_view->ScrollPosition();
  m_view->Invalidate({x - 2 - scroll.x, m_chart.GetRowsTop() - scroll.y, x + 3 - scroll.x,
                      m_chart.GetRowsBottom() - scroll.y});
}

// --- cursors ---

void chart_interaction::SetCursors(int on) {
  m_chart.ShowCursors(on);
  m_cursor_drag = 0;
  // The window's end is exclusive, so a window from 0 to 1000 puts the cursors on samples 0 and
  // 999. Before any row is laid out the cursors keep their former samples.
  if (on && !m_chart.RowRects().empty())
    m_chart.SetCursors(m_recorder.GetWindowStart(), m_recorder.GetWindowEnd() - 1);
  if (m_view) {
    m_view->CursorsMoved();
    m_view->Repaint();
  }
}

int chart_interaction::HitCursor(int x) const {
  const bool cursors = m_chart.GetCursorsShown() != 0;
  const bool values = m_chart.GetValuesCursorShown() != 0;
  if ((!cursors && !values) || !Reference())
    return 0;
  // The limit itself is outside: with a hit distance of 5 the mouse may be up to 4 pixels away on
  // either side.
  const auto near = [&](int sample) {
    int at = 0;
    return CursorX(sample, at) && std::abs(x - at) < hit_distance;
  };
  if (cursors && (near(m_chart.GetCursor1()) || near(m_chart.GetCursor2())))
    return 1;
  return values && near(m_chart.GetValuesCursor()) ? 1 : 0;
}

// Moves a cursor's sample to x within the window; true when it moved.
bool chart_interaction::MoveCursor(int& sample, int x) {
  // The upper bound is the last sample of the window, and at least 0 so that an empty window
  // starting at 0 still gives clamp a valid range.
  const int moved = std::clamp(SampleAt(x), m_recorder.GetWindowStart(), std::max(m_recorder.GetWindowEnd() - 1, 0));
  if (moved == sample)
    return false;
  // Both places are invalidated, the old one before sample changes; otherwise the old line would
  // stay on the screen. The caller still has to hand the new sample to the chart.
  InvalidateLine(sample);
  sample = moved;
  InvalidateLine(sample);
  return true;
}

// --- zoom ---

double chart_interaction::ChartWidth() const { return m_chart.GetScrollSize().cx; }

// The room of the y labels left of the plot, which no zoom widens.
int chart_interaction::LabelWidth() const {
  const CChannel* reference = Reference();
  return reference ? std::max(reference->GetPlotLeft() - chart_painter::row_left, 0) : 0;
}

// Takes off again what chart_painter::GetScrollSize adds to the rows' width.
double chart_interaction::RowWidth() const { return ChartWidth() - chart_painter::row_left - 10; }

// The rows' width that shows the plot factor times as wide beside the labels.
double chart_interaction::ZoomedRowWidth(double factor) const {
  // Only the plot is multiplied: rows 1000 wide with 100 for labels and a factor of 2 give 900 * 2
  // + 100 = 1900, not 2000.
  return (RowWidth() - LabelWidth()) * factor + LabelWidth();
}

// Both directions must stay within max_chart_pixels. The height test multiplies the whole chart
// height, header and gaps included, so a chart 8000 high allows a factor of 4 at most.
int chart_interaction::CanZoom(double factor) const {
  return ZoomedRowWidth(factor) + chart_painter::row_left + 10 <= max_chart_pixels &&
                 m_chart.GetChartHeight() * factor <= max_chart_pixels
             ? 1
             : 0;
}

// Narrows the recorder's sample window instead of changing the magnification. It adds no zoom
// step, so ZoomBack does not undo it; Unzoom does, by restoring the full window.
void chart_interaction::ZoomToCursors() {
  if (!m_chart.GetCursorsShown() || !Reference())
    return;
  const int first = std::min(m_chart.GetCursor1(), m_chart.GetCursor2());
  const int last = std::max(m_chart.GetCursor1(), m_chart.GetCursor2());
  // At least three samples must remain: cursors at 10 and 11 are ignored, 10 and 12 give the
  // window from 10 up to, but not including, 13.
  if (last + 1 - first <= 2)
    return;
  m_recorder.SetWindow(first, last + 1);
  m_recorder.SetWorkspaceChanged(1);
  m_chart.SetLayoutPending();
  if (m_view) {
    m_view->Repaint();
    m_view->CursorsMoved();
  }
}

// Needs at least one channel, because the record's length is read from the first one.
void chart_interaction::Unzoom() {
  m_recorder.SetWindow(0, m_recorder.AllChannels().front()->GetCount());
  m_zoom_factor = 1.0;
  m_prefs.ResetZoom();
  m_recorder.SetWorkspaceChanged(1);
  m_chart.SetLayoutPending();
  // With an empty rectangle, no band start and no top row, AfterLayout works out (0, 0) and so
  // scrolls to the chart's upper left corner.
  m_apply_zoom = 1;
  m_zoom_rect = {};
  m_band_start.reset();
  m_top_row = -1;
  m_offset_in_row = 0;
  // The steps hold scroll positions and zooms of the state given up here, so none may be gone back
  // to.
  m_zoom_stack.clear();
  if (m_view)
    m_view->Repaint();
}

void chart_interaction::ZoomBack() {
  if (!m_view || m_zoom_stack.empty())
    return;
  // Copied, since pop_back destroys the element that is still read below.
  const CZoomStep step = m_zoom_stack.back();
  m_zoom_stack.pop_back();
  m_recorder.SetWorkspaceChanged(1);
  m_zoom_factor = step.zoom;
  m_prefs.SetZoom(step.zoom);
  m_prefs.SetWidthZoom(step.width_zoom);
  m_chart.SetLayoutPending();
  // Sends AfterLayout into its other branch, which uses the stored scroll position as it is. The
  // scrolling waits for the layout because the chart's size changes with the zoom.
  m_apply_zoom = 0;
  m_scroll_pending = true;
  m_pending_scroll = {step.scroll_x, step.scroll_y};
  m_view->Repaint();
  m_view->CursorsMoved();
}

void chart_interaction::AfterLayout() {
  if (!m_view)
    return;
  // A new zoom goes before a pending scroll. Its target is computed from the fresh layout, so this
  // must not run before the rows have been placed.
  if (m_apply_zoom) {
    m_apply_zoom = 0;
    const double factor = m_zoom_factor;
    const CChannel* reference = Reference();
    // Finds the x at which the band's starting time now lies: with the plot at 110, the window
    // starting at 0, a band start of 250.5 and 2 pixels per sample, that is 110 + 501 = 611.
    // Without a band start the old pixel is just multiplied by the factor.
    const int x = reference && m_band_start
                      ? reference->GetPlotLeft() + static_cast<int>(std::lround(
                                                       (*m_band_start - reference->GetWindowStart()) *
                                                       reference->GetPixelsPerSample()))
                      : static_cast<int>(m_zoom_rect.left * factor);
    const auto& rects = m_chart.RowRects();
    // Anchoring to a row keeps the header and the gaps, which need not grow by the factor, from
    // shifting the view. A row now at 400 with an old offset of 30 and a factor of 2 gives 460.
    const int y = m_top_row >= 0 && static_cast<size_t>(m_top_row) < rects.size()
                      ? rects[static_cast<size_t>(m_top_row)].top + static_cast<int>(m_offset_in_row * factor)
                      : static_cast<int>(m_zoom_rect.top * factor);
    m_view->ScrollTo(std::max(x, 0), std::max(y, 0));
  } else if (m_scroll_pending) {
    m_view->ScrollTo(m_pending_scroll.x, m_pending_scroll.y);
  }
  // Cleared in either case, so that later layouts leave the user's scroll position alone.
  m_scroll_pending = false;
}

// Shapes the band like the client area, so that magnified it fills the view. In a client of 800 by
// 400 a drag of 100 by 100 gives fx 8 and fy 4; the smaller one wins, and the band becomes 200 by
// 100 with a factor of 4.
void chart_interaction::MoveBand(int x, int y) {
  const int dx = std::abs(x - m_anchor.x);
  const int dy = std::abs(y - m_anchor.y);
  // Avoids a division by zero; the last band and factor stay in force.
  if (dx == 0 || dy == 0)
    return;
  const double fx = static_cast<double>(m_client_width) / dx;
  const double fy = static_cast<double>(m_client_height) / dy;
  int width = 0, height = 0;
  if (fx > fy) {
    height = dy;
    width = static_cast<int>(dy * m_aspect);
    m_zoom_factor = fy;
  } else {
    width = dx;
    height = static_cast<int>(width / m_aspect);
    m_zoom_factor = fx;
  }
  Rect band;
  // The anchor stays a corner of the band, which grows towards the side the mouse is on.
  band.left = x < m_anchor.x ? m_anchor.x - width : m_anchor.x;
  band.right = band.left + width;
  band.top = y < m_anchor.y ? m_anchor.y - height : m_anchor.y;
  band.bottom = band.top + height;
  m_zoom_rect = band;
  m_zoom_allowed = CanZoom(m_zoom_factor);
  SetShape(m_zoom_allowed ? ShapeZoom : ShapeRefused);
  m_chart.ShowZoomBand(1, band);
  if (m_view) {
    const zov::gui::Point scroll = m_view->ScrollPosition();
    const auto to_client = [&](Rect r) {
      r = inflated(r, 2);
      return Rect{r.left - scroll.x, r.top - scroll.y, r.right - scroll.x, r.bottom - scroll.y};
    };
    // The former band is invalidated as well, or its outline would remain. The two extra pixels
    // cover the lines drawn on the edges.
    m_view->Invalidate(to_client(m_previous_rect));
    m_view->Invalidate(to_client(band));
  }
  m_previous_rect = band;
}

void chart_interaction::EndBand(bool apply) {
  m_zoom_active = 0;
  m_chart.ShowZoomBand(0, {});
  if (m_view)
    m_view->SetCapture(false);
  SetShape(ShapeArrow);
  if (apply && m_zoom_allowed) {
    const zov::gui::Point scroll = m_view ? m_view->ScrollPosition() : zov::gui::Point{};
    const double channel_width = std::max(m_prefs.GetChannelWidth(), 1);
    // Saved before the preferences change. The width is stored relative to the channel width, so
    // rows 900 wide and a channel width of 600 give 1.5; this also holds when the rows were fitted
    // to the window.
    m_zoom_stack.push_back({scroll.x, scroll.y, m_prefs.GetZoom(), RowWidth() / channel_width});
    // The row the band's top lies in (or last above it) keeps its place in the zoomed chart.
    m_top_row = -1;
    const auto& rects = m_chart.RowRects();
    // The rows are ordered from top to bottom, so the last match is the row sought.
    for (size_t i = 0; i < rects.size(); ++i)
      if (rects[i].top <= m_zoom_rect.top)
        m_top_row = static_cast<int>(i);
    m_offset_in_row = m_top_row >= 0 ? m_zoom_rect.top - rects[static_cast<size_t>(m_top_row)].top : 0;
    // The zoomed view starts at the time the band started at.
    const CChannel* reference = Reference();
    m_band_start.reset();
    if (reference && reference->GetPixelsPerSample() > 0)
      m_band_start = reference->GetWindowStart() +
                     (m_zoom_rect.left - reference->GetPlotLeft()) / reference->GetPixelsPerSample();
    // Must be computed before the preferences are changed, because the row width is read from
    // them.
    const double zoomed_width = ZoomedRowWidth(m_zoom_factor);
    m_apply_zoom = 1;
    m_prefs.MultiplyZoom(m_zoom_factor);
    m_prefs.SetWidthZoom(zoomed_width / channel_width);
    m_chart.SetLayoutPending();
    // While the width is fitted, RowWidth ignores the scaled width, and the zoom would not widen
    // the rows.
    if (m_chart.GetFitWidth()) {
      m_chart.SetFitWidth(0, m_view ? m_view->ClientSize().cx : 0);
      if (m_view)
        m_view->FitWidthSwitchedOff();
    }
  }
  if (m_view)
    m_view->Repaint();
}

// --- mouse ---

void chart_interaction::OnLButtonDown(int x, int y) {
  int at = 0;
  if (m_chart.GetCursorsShown() && Reference()) {
    // Where several lines are within reach, the first cursor goes before the second and both
    // before the values cursor. A rubber band starts only when none of them was hit.
    if (CursorX(m_chart.GetCursor1(), at) && std::abs(x - at) < hit_distance)
      m_cursor_drag = 1;
    else if (CursorX(m_chart.GetCursor2(), at) && std::abs(x - at) < hit_distance)
      m_cursor_drag = 2;
  }
  if (m_chart.GetValuesCursorShown() && Reference() && !m_cursor_drag &&
      CursorX(m_chart.GetValuesCursor(), at) && std::abs(x - at) < hit_distance)
    m_values_drag = 1;
  if (m_chart.RowRects().empty() || m_cursor_drag || m_values_drag || !m_view)
    return;
  const zov::gui::Size client = m_view->ClientSize();
  // The aspect ratio divides by the height.
  if (client.cy == 0)
    return;
  m_aspect = static_cast<double>(client.cx) / client.cy;
  m_anchor = {x, y};
  m_zoom_active = 1;
  // With the capture held, moves and the release still arrive when the mouse leaves the view.
  m_view->SetCapture(true);
  m_client_width = client.cx;
  m_client_height = client.cy;
  m_zoom_rect = {x, y, x, y};
  m_previous_rect = m_zoom_rect;
  m_top_row = -1;
  m_offset_in_row = 0;
  m_zoom_allowed = 1;
  m_zoom_factor = 1.0;
  SetShape(ShapeZoom);
}

void chart_interaction::OnMouseMove(int x, int y) {
  if (CChannel* reference = Reference()) {
    int sample = 0;
    // -1 takes the marker away where the reference channel has no sample at x.
    m_recorder.TimeScale().SetMarker(reference->XToSample(x, sample) ? sample : -1);
    if (m_view)
      m_view->MarkerMoved();
  }
  if (m_chart.GetCursorsShown() && !m_tree_drag && Reference()) {
    if (m_cursor_drag) {
      // MoveCursor works on copies; SetCursors stores both back, one of them unchanged.
      int first = m_chart.GetCursor1(), second = m_chart.GetCursor2();
      if (MoveCursor(m_cursor_drag == 1 ? first : second, x)) {
        m_chart.SetCursors(first, second);
        if (m_view)
          m_view->CursorsMoved();
      }
    } else {
      SetShape(HitCursor(x) ? ShapeCursorLine : ShapeArrow);
    }
  }
  if (m_chart.GetValuesCursorShown()) {
    if (m_values_drag) {
      int sample = m_chart.GetValuesCursor();
      if (MoveCursor(sample, x)) {
        m_chart.ShowValuesCursor(1, sample);
        if (m_view)
          m_view->ValuesCursorMoved(sample);
      }
    } else if (!m_chart.GetCursorsShown()) {
      SetShape(HitCursor(x) ? ShapeCursorLine : ShapeArrow);
    }
  }
  if (m_tree_drag)
    TrackTreeDrag(x, y);
  if (m_panning && m_view) {
    const zov::gui::Point scroll = m_view->ScrollPosition();
    const zov::gui::Size client = m_view->ClientSize();
    // The points are compared in client coordinates, because scrolling shifts the chart under the
    // mouse. From scroll 300, a move from client x 120 to 100 gives 300 + 20 = 320.
    const zov::gui::Point point{x - scroll.x, y - scroll.y};
    int new_x = std::max(scroll.x - (point.x - m_pan_point.x), 0);
    int new_y = std::max(scroll.y - (point.y - m_pan_point.y), 0);
    // A step that would show space beyond the chart's edge is dropped for that direction only; the
    // other one still scrolls.
    if (ChartWidth() < client.cx + new_x)
      new_x = scroll.x;
    if (m_chart.GetChartHeight() < client.cy + new_y)
      new_y = scroll.y;
    m_view->ScrollTo(new_x, new_y);
    m_pan_point = point;
  }
  if (m_zoom_active)
    MoveBand(x, y);
}

void chart_interaction::TrackTreeDrag(int x, int y) {
  // Cleared first, so a refused position leaves no target. Afterwards at most one of the two is
  // set: m_drop_row to join a group, m_drop_index for a new row.
  m_drop_row = -1;
  m_drop_index = -1;
  // Leaves room for one more analog row whatever the kind of the channel.
  if (m_chart.GetChartHeight() + static_cast<int>(m_prefs.GetScaledHeight()) > max_chart_pixels || !m_dragged) {
    SetShape(ShapeRefused);
    return;
  }
  if (m_view)
    m_view->MoveDragImage(x, y);
  int index = 0;
  const int row = m_chart.HitRow(x, y, index);
  if (row < 0) {
    m_drop_index = index;
    SetShape(ShapeNewRow);
    return;
  }
  const CChartRow& target = m_recorder.Rows()[static_cast<size_t>(row)];
  // Only an analog channel can join, and only a group that has analog channels already, does not
  // contain it yet and is not full.
  const bool joins = m_dragged->GetKind() == CChannel::Analog && !target.group.empty() &&
                     !in_group(target, m_dragged) && target.group.size() < static_cast<size_t>(CChartRow::max_group);
  if (joins)
    m_drop_row = row;
  SetShape(joins ? ShapeJoinGroup : ShapeRefused);
}

void chart_interaction::Drop() {
  auto& rows = m_recorder.Rows();
  bool changed = false;
  // A negative index means no new row: the channel joins the group in m_drop_row or, without a
  // target, nothing changes. The conditions are tested again on the rows as they are now.
  if (m_drop_index < 0) {
    if (m_drop_row >= 0 && static_cast<size_t>(m_drop_row) < rows.size() && m_dragged &&
        m_dragged->GetKind() == CChannel::Analog) {
      CChartRow& target = rows[static_cast<size_t>(m_drop_row)];
      if (!target.group.empty() && !in_group(target, m_dragged) && target.group.size() < static_cast<size_t>(CChartRow::max_group)) {
        target.group.push_back(static_cast<CAnalogChannel*>(m_dragged));
        changed = true;
      }
    }
  } else if (m_dragged) {
    CChartRow made;
    switch (m_dragged->GetKind()) {
    case CChannel::Analog: made.group.push_back(static_cast<CAnalogChannel*>(m_dragged)); break;
    case CChannel::Digital: made.digital = static_cast<CDigitalChannel*>(m_dragged); break;
    case CChannel::Logical: made.logical = static_cast<CLogicalChannel*>(m_dragged); break;
    default: break;
    }
    if (!made.group.empty() || made.digital || made.logical) {
      // An index beyond the end appends: 5 in a list of 3 rows inserts at position 3.
      rows.insert(rows.begin() + std::min(static_cast<size_t>(m_drop_index), rows.size()), std::move(made));
      changed = true;
    }
  }
  if (changed) {
    m_chart.SetLayoutPending();
    m_recorder.SetWorkspaceChanged(1);
  }
  m_tree_drag = 0;
  if (m_view) {
    m_view->EndTreeDrag();
    m_view->RowsChanged();
    if (changed)
      m_view->Repaint();
  }
  SetShape(ShapeArrow);
}

void chart_interaction::OnLButtonUp(int, int) {
  if (m_chart.GetCursorsShown() && !m_tree_drag && m_cursor_drag) {
    m_cursor_drag = 0;
    if (m_view)
      m_view->Repaint();
  }
  // The drag flags are cleared even when the cursors were switched off during the drag.
  m_cursor_drag = 0;
  m_values_drag = 0;
  if (m_tree_drag)
    Drop();
  if (m_panning) {
    m_panning = 0;
    if (m_view)
      m_view->SetCapture(false);
    SetShape(ShapeArrow);
  }
  if (m_zoom_active)
    EndBand(true);
}

void chart_interaction::OnRButtonDown(int x, int y) {
  if (!m_view)
    return;
  m_panning = 1;
  m_view->SetCapture(true);
  SetShape(ShapePan);
  const zov::gui::Point scroll = m_view->ScrollPosition();
  // Kept in client coordinates, as OnMouseMove compares it with later client points.
  m_pan_point = {x - scroll.x, y - scroll.y};
}

void chart_interaction::OnRButtonUp(int, int) {
  if (!m_panning)
    return;
  m_panning = 0;
  if (m_view)
    m_view->SetCapture(false);
  SetShape(ShapeArrow);
}

// Only these two gestures are ended; a pan or a cursor drag goes on.
void chart_interaction::CancelAction() {
  if (m_tree_drag) {
    m_tree_drag = 0;
    m_drop_row = m_drop_index = -1;
    if (m_view)
      m_view->EndTreeDrag();
    SetShape(ShapeArrow);
  }
  if (m_zoom_active)
    EndBand(false);
}

void chart_interaction::SetDragging(int on, CChannel* channel) {
  m_tree_drag = on;
  m_dragged = on ? channel : nullptr;
  // Without a target, a release before the first mouse move drops nothing.
  m_drop_index = -1;
  m_drop_row = -1;
}

// --- value tip ---

int chart_interaction::BuildValueTip(int x, int y, std::vector<std::string>& lines, std::vector<uint32_t>& colours) {
  lines.clear();
  colours.clear();
  CChannel* reference = Reference();
  std::string time;
  if (!reference || !reference->TimeTextAtX(x, time))
    return 0;
  int index = 0;
  const int row = m_chart.HitRow(x, y, index);
  if (row < 0 || static_cast<size_t>(row) >= m_recorder.Rows().size())
    return 1;
  CChartRow& shown = m_recorder.Rows()[static_cast<size_t>(row)];
  const auto add = [&](const std::string& line, uint32_t colour) {
    lines.push_back(line);
    colours.push_back(colour);
  };
  std::string value;
  if (shown.group.empty()) {
    CChannel* single = shown.digital ? static_cast<CChannel*>(shown.digital) : shown.logical;
    if (single && single->ValueTextAtX(x, y, value))
      add(single->ShownName() + " : " + value, single->GetColour());
    return 1;
  }
  // Looks for the channel whose samples lie nearest to x in time; its offset becomes the reference
  // for the whole tip. If none is nearer than 1000, the offset stays 0.
  double nearest = 1000.0;
  double tip_offset = 0.0;
  for (CAnalogChannel* channel : shown.group) {
    double offset = 0.0;
    const double distance = channel->TimeDistance(x, offset);
    if (distance < nearest) {
      nearest = distance;
      tip_offset = offset;
    }
  }
  // The flag ends up as 1 when the channels of the group do not all find the same sample index at
  // x.
  reference->SetInterpolationFlag(0);
  int first_sample = 0;
  for (size_t i = 0; i < shown.group.size(); ++i) {
    CAnalogChannel* channel = shown.group[i];
    channel->SetTipReferenceOffset(tip_offset);
    int sample = 0;
    channel->XToSample(x, sample);
    if (i == 0)
      first_sample = sample;
    else if (sample != first_sample && reference->GetInterpolationFlag() == 0)
      reference->SetInterpolationFlag(1);
  }
  for (CAnalogChannel* channel : shown.group) {
    // A channel without a value at x adds neither of its two lines, so a time line never stands
    // alone.
    if (!channel->ValueTextAtX(x, y, value))
      continue;
    std::string line;
    // In a group, channels with another offset than the chosen one show the interpolation text
    // instead of a time of their own.
    if (shown.group.size() > 1 && channel->GetOffset() != tip_offset)
      line = zov::load_string(ids::TipInterpolated);
    else
      channel->TimeTextAtX(x, line);
    add(line, tip_text_colour);
    add(channel->ShownName() + " : " + value, channel->GetColour());
  }
  // Signs are ignored: offsets of -0.5, 0.2 and 0.3 give 0.2. The search covers the analog
  // channels of the whole record, not just this row.
  double smallest = 100000.0;
  for (const auto& channel : m_recorder.AnalogChannels())
    smallest = std::min(smallest, std::abs(channel->GetOffset()));
  if (!m_recorder.AnalogChannels().empty())
    m_recorder.AnalogChannels().front()->SetReferenceOffset(smallest);
  return 1;
}

} // namespace viewer
