#pragma once
// The interactive side of the chart: the two measuring cursors and the values cursor, zoom to
// the cursors and back to the whole record, the rubber-band zoom of the magnification with
// its stack of steps, panning with the right button, channels dragged from the channel tree
// into the chart, and the lines of the value tip. The chart view hands its mouse messages
// here in chart coordinates (client point + scroll position); what the model asks of the
// view goes through chart_view_port, which tests fake.

#include "platform/gui/gdi_types.h"
#include "viewer/chart/chart_painter.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace viewer {

class CChannel;
class CRecorder;
class CPrefs;

// Mouse cursor shapes the chart view shows.
enum cursor_shape : int {
  ShapeArrow = 0,
  ShapeJoinGroup = 1, // a dragged analog channel would join the group under the mouse
  ShapeNewRow = 2,    // a dragged channel would become a new row
  ShapeRefused = 3,   // no drop or zoom here
  ShapeZoom = 4,      // a rubber band is drawn and allowed
  ShapePan = 5,
  ShapeCursorLine = 6 // over a cursor line
};

// What the interaction needs of the chart view and of the windows around it.
class chart_view_port {
public:
  virtual ~chart_view_port() = default;
  virtual zov::gui::Size ClientSize() const = 0;
  virtual zov::gui::Point ScrollPosition() const = 0;
  virtual void ScrollTo(int x, int y) = 0;
  virtual void SetCapture(bool on) = 0;
  virtual void SetCursorShape(int shape) = 0;
  /// Paints a rectangle in client coordinates again.
  virtual void Invalidate(const zov::gui::Rect& client_rect) = 0;
  virtual void Repaint() = 0;
  /// The cursors' samples changed (status pane).
  virtual void CursorsMoved() {}
  /// The values cursor moved ("Values" bar).
  virtual void ValuesCursorMoved(int /*sample*/) {}
  /// The display rows changed ("Display" folder, "Values" bar).
  virtual void RowsChanged() {}
  /// The ruler's marker moved.
  virtual void MarkerMoved() {}
  /// The tree's drag image follows the mouse; the tree ends its drag.
  virtual void MoveDragImage(int /*x*/, int /*y*/) {}
  virtual void EndTreeDrag() {}
  /// A zoom switched the chart's "Max width" off.
  virtual void FitWidthSwitchedOff() {}
};

// One step of the rubber-band zoom: where the view stood, the magnification before it and the
// width zoom of the rows' width then.
struct CZoomStep {
  int scroll_x = 0;
  int scroll_y = 0;
  double zoom = 1.0;
  double width_zoom = 1.0;
};

class chart_interaction {
public:
  static constexpr int max_chart_pixels = 32000;
  static constexpr int hit_distance = 5;

  chart_interaction(CRecorder& recorder, chart_painter& chart, CPrefs& prefs);

  /// A new record: no drag, band, pan or zoom step; magnification 1.
  void Reset();
  /// The view; null while there is none (every operation that needs it then does nothing).
  void SetView(chart_view_port* view) { m_view = view; }

  // --- cursors ---
  void SetCursors(int on);
  int HitCursor(int x) const;
  int GetCursorDrag() const { return m_cursor_drag; }

  // --- zoom ---
  void ZoomToCursors();
  void Unzoom();
  void ZoomBack();
  int CanZoomBack() const { return m_zoom_stack.empty() ? 0 : 1; }
  int CanZoom(double factor) const;
  const std::vector<CZoomStep>& ZoomStack() const { return m_zoom_stack; }
  /// After a layout: scrolls the view where a zoom or a zoom back wants it.
  void AfterLayout();
  int GetZoomActive() const { return m_zoom_active; }
  const zov::gui::Rect& GetZoomRect() const { return m_zoom_rect; }
  double GetPendingZoomFactor() const { return m_zoom_factor; }

  // --- mouse ---
  void OnLButtonDown(int x, int y);
  void OnLButtonUp(int x, int y);
  void OnMouseMove(int x, int y);
  void OnRButtonDown(int x, int y);
  void OnRButtonUp(int x, int y);
  /// Escape: a tree drag or a rubber band ends without effect.
  void CancelAction();
  int GetPanning() const { return m_panning; }

  // --- channels dragged from the tree ---
  /// The tree starts (1) or ends (0) a drag of channel (null: an item that is no channel).
  void SetDragging(int on, CChannel* channel = nullptr);
  int GetTreeDrag() const { return m_tree_drag; }
  int GetDropRow() const { return m_drop_row; }
  int GetDropIndex() const { return m_drop_index; }

  /// The lines of the value tip at (x, y) and their colours (tip_text_colour for the time
  /// lines); 0 when there is no tip.
  int BuildValueTip(int x, int y, std::vector<std::string>& lines, std::vector<uint32_t>& colours);
  uint32_t tip_text_colour = 0x000000;

private:
  CChannel* Reference() const;
  int SampleAt(int x) const;
  bool CursorX(int sample, int& x) const;
  void InvalidateLine(int sample);
  void SetShape(int shape);
  bool MoveCursor(int& sample, int x);
  void MoveBand(int x, int y);
  void TrackTreeDrag(int x, int y);
  void Drop();
  void EndBand(bool apply);
  double ChartWidth() const;
  double RowWidth() const;
  int LabelWidth() const;
  double ZoomedRowWidth(double factor) const;

  CRecorder& m_recorder;
  chart_painter& m_chart;
  CPrefs& m_prefs;
  chart_view_port* m_view = nullptr;

  int m_cursor_drag = 0;
  int m_values_drag = 0;
  int m_panning = 0;
  zov::gui::Point m_pan_point;

  int m_tree_drag = 0;
  CChannel* m_dragged = nullptr;
  int m_drop_row = -1;
  int m_drop_index = -1;

  int m_zoom_active = 0;
  zov::gui::Rect m_zoom_rect;
  zov::gui::Point m_anchor;
  double m_aspect = 1.0;
  double m_zoom_factor = 1.0;
  int m_client_width = 0;
  int m_client_height = 0;
  int m_zoom_allowed = 1;
  int m_apply_zoom = 0;
  int m_top_row = -1;
  int m_offset_in_row = 0;
  std::optional<double> m_band_start; // the sample (with its fraction) at the band's left edge
  zov::gui::Rect m_previous_rect;
  bool m_scroll_pending = false;
  zov::gui::Point m_pending_scroll;
  std::vector<CZoomStep> m_zoom_stack;
};

} // namespace viewer
