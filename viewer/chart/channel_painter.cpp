/*
 * Draws one row of the chart onto a canvas and gives back the tick and grid positions it used. The
 * row is laid out first, and the baseline, half height and plot position are stored in the
 * channel, from which the later steps read them. Then come the data, drawn by the channel's kind,
 * and after them the time axis, whose labels keep clear of the row name drawn with the data.
 * Scales still marked -1 are chosen on the way, so drawing and measuring can both change the
 * channel. The measuring functions at the end use the same fonts and gaps as the drawing.
 */
#include "viewer/chart/channel_painter.h"

#include "platform/gui/canvas.h"
#include "platform/text/cp1252.h"
#include "platform/text/plain_numbers.h"
#include "viewer/core/c_analog_channel.h"
#include "viewer/core/c_digital_channel.h"
#include "viewer/core/c_logical_channel.h"
#include "viewer/core/c_marker.h"
#include "viewer/core/step_table.h"

#include <algorithm>
#include <cmath>

namespace viewer {
namespace {

using zov::gui::BkMode;
using zov::gui::Canvas;
using zov::gui::ColorRef;
using zov::gui::LogFont;
using zov::gui::Pen;
using zov::gui::PenStyle;
using zov::gui::Rect;

constexpr Pen axis_pen{0x000000, 1, PenStyle::Solid};
// Below this many samples per pixel the trace goes through every sample.
constexpr double summary_threshold = 2.0;

// Sizes of the chart's drawing are pixels of a 96 dpi screen; a canvas of another resolution
// (a printer's page) gets them as long, so that a printed row looks as the row on screen.
int screen_pixels(const Canvas& canvas, int pixels) { return pixels * std::max(canvas.dpi_y(), 1) / 96; }

// Converting a double outside the range of int is undefined, so the value is clamped first. The
// limit of 1e9 also leaves room to add pixel offsets without overflowing. The fraction is cut
// towards zero: 2.7 gives 2 and -2.7 gives -2.
int truncated(double value) {
  constexpr double limit = 1.0e9;
  return static_cast<int>(std::clamp(value, -limit, limit));
}

// Holds the parameters by reference and the marks being collected, so it must not outlive the call
// that made it.
class channel_drawing {
public:
  channel_drawing(CChannel& channel, const paint_params& params, const Rect& rect)
      : m_channel(channel), m_params(params), m_canvas(params.canvas), m_rect(rect) {}

  // The order matters: the baseline and the place in the row come before any drawing, and
  // draw_data comes before the time axis because it can set the label end that major_tick checks.
  // A row without height or with an empty window returns no marks.
  axis_marks run() {
    if (m_rect.bottom - m_rect.top < 1)
      return {};
    int usable = m_rect.bottom - m_rect.top;
    const int th = text_height(m_channel, m_canvas, m_params.font);
    // Room for text comes off the height before it is halved. With a height of 120, a factor of
    // 1.5 and text 16 high, 24 go, 96 stay and half is 48.
    if (th > 0)
      usable -= truncated(m_channel.HeightFactor() * th);
    if (usable <= 0 || m_channel.GetWindowStart() >= m_channel.GetWindowEnd())
      return {};
    const int half = usable / 2;
    // An axis in the middle is raised by half a text height as well. With the bottom at 120, half
    // 48 and text 16 high the baseline is 120 - 48 - 8 = 64, so the plot spans 16 to 112.
    const int baseline =
        m_channel.GetAxisAtBottom() ? m_rect.bottom - px(6) : m_rect.bottom - half - truncated(th * 0.5);
    m_channel.SetBaseline(baseline, half);
    m_channel.PlaceInRow(m_rect.left, m_rect.right);
    draw_data();
    // The first pass over the time axis collects the ticks that draw_grid needs for its vertical
    // lines; the pass after the grid puts the axis and its labels on top of the dotted lines.
    if (m_channel.GetGrid()) {
      draw_time_axis();
      draw_grid();
    }
    draw_time_axis();
    return std::move(m_marks);
  }

private:
  int plot_left() const { return m_channel.GetPlotLeft(); }
  int plot_right() const { return m_channel.GetPlotLeft() + m_channel.GetPlotWidth(); }
  int baseline() const { return m_channel.GetBaseline(); }
  double pps() const { return m_channel.GetPixelsPerSample(); }
  int px(int pixels) const { return screen_pixels(m_canvas, pixels); }

  zov::gui::Size extent(const std::string& text) { return m_canvas.text_extent(text); }

  // Draws with the font, colour and background mode already set on the canvas, so callers set
  // these first. The rectangle is measured from the text itself, and NoPrefix keeps an ampersand
  // in a name as a character.
  void text_out(int x, int y, const std::string& text) {
    const zov::gui::Size size = extent(text);
    Rect where{x, y, x + size.cx, y + size.cy};
    m_canvas.draw_text(text, where, zov::gui::dt::SingleLine | zov::gui::dt::NoClip | zov::gui::dt::NoPrefix);
  }

  void tick(int x) { m_canvas.draw_line({x, baseline() - px(3)}, {x, baseline() + px(3)}); }

  // The casts rely on GetKind() matching the object's real class. Any kind without a case of its
  // own is treated as a CMarker, so a new kind needs its case here.
  void draw_data() {
    switch (m_channel.GetKind()) {
    case CChannel::Analog: draw_analog(static_cast<CAnalogChannel&>(m_channel)); break;
    case CChannel::Digital: draw_digital(static_cast<CDigitalChannel&>(m_channel)); break;
    case CChannel::Logical: draw_logical(static_cast<CLogicalChannel&>(m_channel)); break;
    default: draw_marker(static_cast<CMarker&>(m_channel)); break;
    }
  }

  // --- time axis and grid ---

  void draw_time_axis() {
    // The font has to be set before the scale is chosen, because the choice depends on the width
    // of ten letters in it.
    m_canvas.set_font(m_params.font);
    m_canvas.set_pen(axis_pen);
    m_canvas.set_bk_mode(BkMode::Transparent);
    m_canvas.set_text_color(0x000000);
    if (m_channel.GetTimeScaleIndex() == -1)
      m_channel.ChooseTimeScale(extent("XXXXXXXXXX").cx);
    const int index = m_channel.GetTimeScaleIndex();
    // The index is still negative when no scale could be chosen; it must not reach the step table.
    if (index < 0)
      return;
    m_canvas.draw_line({plot_left(), baseline()}, {plot_right(), baseline()});
    int right_limit = plot_right();
    // The unit stands at the right end below the axis, and the limit moves left by its width so
    // that no time label runs into it.
    if (m_channel.GetTimeLabels()) {
      const int unit_width = extent(m_channel.GetTimeUnit()).cx;
      text_out(right_limit - unit_width, baseline() + px(3), m_channel.GetTimeUnit());
      right_limit -= unit_width;
    }
    const scale_step& entry = step_table()[static_cast<size_t>(index)];
    // The step in samples times the pixels per sample: a step of 0.1 at an interval of 0.00025 is
    // 400 samples, which at 0.2 pixels each makes 80 pixels.
    const double step_pixels = entry.step / m_channel.GetInterval() * pps();
    // Written as a negation so that a NaN is turned away too; a plain "less than 1" would let it
    // through.
    if (!(step_pixels >= 1.0)) // a scale not laid out for this canvas: no ticks to walk
      return;
    // Time zero is the trigger sample, which may lie outside the window. With the plot at 100, the
    // trigger at 500 and 0.5 pixels per sample, a window from 300 puts it at 200, and one from 700
    // at 0, left of the plot.
    const double zero_x = plot_left() + (static_cast<double>(m_channel.GetTrigger()) - m_channel.GetWindowStart()) * pps();
    std::vector<int> drawn;
    for (const axis_tick& t : time_axis_ticks(zero_x, step_pixels, plot_left(), right_limit))
      major_tick(truncated(t.x), t.multiple * entry.step, entry.decimals, t.negative, right_limit, drawn);
    // Minor ticks stand halfway between neighbouring major ones: 100 and 181 give 140. Sorting
    // makes neighbours in the vector neighbours on screen, whatever order the walk delivered them
    // in.
    if (m_channel.GetMinorTicks()) {
      std::sort(drawn.begin(), drawn.end());
      for (size_t i = 1; i < drawn.size(); ++i) {
        const int m = (drawn[i - 1] + drawn[i]) / 2;
        if (m > plot_left() && m < right_limit)
          tick(m);
      }
    }
  }

  // The tick is drawn and recorded even when its label is left out. A label 30 wide at x = 400 is
  // written only if the right limit is above 415 and the row name ends before 385.
  void major_tick(int x, double time, int decimals, bool negative, int right_limit, std::vector<int>& drawn) {
    tick(x);
    m_marks.ticks.push_back(x);
    drawn.push_back(x);
    if (!m_channel.GetTimeLabels())
      return;
    const std::string label = scale_label(time, decimals, negative);
    const int width = extent(label).cx;
    if (x + width / 2 < right_limit && x - width / 2 > m_channel.GetLabelEnd())
      text_out(x - width / 2, baseline() + px(3), label);
  }

  // Works from the marks collected so far: levels come from draw_y_axis, so only analog rows have
  // horizontal lines, and the vertical ones need an earlier draw_time_axis.
  void draw_grid() {
    m_canvas.set_pen({m_params.grid_colour, 1, PenStyle::Dot});
    m_canvas.set_bk_mode(BkMode::Transparent);
    for (const int y : m_marks.grid_levels)
      m_canvas.draw_line({plot_left(), y}, {plot_right(), y});
    const int half = m_channel.GetHalfHeight();
    for (const int x : m_marks.ticks)
      m_canvas.draw_line({x, baseline() - half}, {x, baseline() + half});
  }

  // --- analog ---

  void draw_analog(CAnalogChannel& channel) {
    // The scale must be chosen before it is used as an index into the step table.
    if (channel.GetScale() == -1)
      channel.AutoScale();
    const scale_step& entry = step_table()[static_cast<size_t>(channel.GetScale())];
    const int half = channel.GetHalfHeight();
    // Pixels per shown unit: half 60 and a step of 2 give 30. The trace multiplies this by the
    // channel's factor, so with a factor of 0.001 a sample of 1000 lies 30 pixels above the
    // baseline.
    const double per_unit = half < 0 ? 0.0 : half / entry.step;
    draw_y_axis(channel, entry, per_unit);
    draw_trace(channel, per_unit * channel.GetFactor());
    // The name comes after the trace, on an opaque background, so that it stays readable where the
    // two cross.
    m_canvas.set_font(m_params.font);
    m_canvas.set_text_color(channel.GetColour());
    m_canvas.set_bk_color(m_params.window_colour);
    m_canvas.set_bk_mode(BkMode::Opaque);
    text_out(channel.GetNameX(), m_rect.top, channel.DisplayName());
  }

  void draw_y_axis(const CAnalogChannel& channel, const scale_step& entry, double per_unit) {
    m_canvas.set_font(m_params.font);
    m_canvas.set_pen(axis_pen);
    m_canvas.set_bk_mode(BkMode::Transparent);
    m_canvas.set_text_color(0x000000);
    const int half = channel.GetHalfHeight();
    m_canvas.draw_line({plot_left(), baseline() - half}, {plot_left(), baseline() + half});
    const std::string zero = "0 " + channel.ShownUnit();
    const zov::gui::Size zero_size = extent(zero);
    text_out(plot_left() - zero_size.cx - px(12), baseline() - zero_size.cy / 2, zero);
    m_canvas.draw_line({plot_left() - px(6), baseline()}, {plot_left(), baseline()});
    const int n = entry.subdivisions;
    // The same levels are walked above and below the baseline. A step of 2 in 4 subdivisions gives
    // 0.5, 1, 1.5 and 2, which with half 60 lie 15, 30, 45 and 60 pixels away. Zero is not among
    // the grid levels, as j starts at 1.
    for (const bool below : {false, true}) {
      for (int j = 1; j <= n; ++j) {
        const double value = j * entry.step / n;
        const double distance = value * per_unit;
        const int y = truncated(below ? baseline() + distance : baseline() - distance);
        m_canvas.draw_line({plot_left() - px(6), y}, {plot_left(), y});
        m_marks.grid_levels.push_back(y);
        const std::string label = scale_label(value, entry.decimals, below);
        const zov::gui::Size size = extent(label);
        // Labels are right-aligned, ending 12 screen pixels left of the axis; label_width counts
        // the same gap, so the two must change together.
        text_out(plot_left() - px(12) - size.cx, y - size.cy / 2, label);
      }
    }
  }

  void draw_trace(const CAnalogChannel& channel, double y_scale) {
    m_canvas.set_pen({channel.GetColour(), 1, PenStyle::Solid});
    m_canvas.set_bk_mode(BkMode::Transparent);
    // The window may reach beyond the record on either side; only samples that exist are read. The
    // check on pps() also protects the division below.
    const int start = std::max(0, channel.GetWindowStart());
    const int end = std::min<int>(channel.GetWindowEnd(), static_cast<int>(channel.Samples().size()));
    if (start >= end || pps() <= 0)
      return;
    const auto y_of = [&](double value) { return truncated(baseline() - value * y_scale); };
    // 0.6 pixels per sample is about 1.7 samples per pixel and draws each sample; 0.1 is 10 per
    // pixel and draws columns.
    if (1.0 / pps() < summary_threshold)
      draw_samples(channel, start, end, y_of);
    else
      draw_columns(channel, start, end, y_of);
  }

  template <class YOf>
  void draw_samples(const CAnalogChannel& channel, int start, int end, const YOf& y_of) {
    // Starts at the first existing sample's own place, which is right of the plot's edge when the
    // window begins before sample 0.
    double x = plot_left() + (start - channel.GetWindowStart()) * pps();
    zov::gui::Point previous{truncated(x), y_of(channel.Samples().get(start))};
    channel.Samples().for_each(start + 1, end, [&](double value) {
      x += pps();
      const zov::gui::Point point{truncated(x), y_of(value)};
      m_canvas.draw_line(previous, point);
      if (channel.GetPoints()) {
        m_canvas.set_brush(0x000000);
        m_canvas.rectangle({point.x - 2, point.y - 2, point.x + 3, point.y + 3});
      }
      previous = point;
    });
  }

  // One vertical bar per pixel column from the smallest to the largest sample that falls on
  // it, stretched to meet the neighbouring bar so that steep edges leave no gap.
  template <class YOf>
  void draw_columns(const CAnalogChannel& channel, int start, int end, const YOf& y_of) {
    const double samples_per_pixel = 1.0 / pps();
    const auto& samples = channel.Samples();
    // The level is asked for with half a column's samples. A negative answer makes column_range
    // read the samples themselves.
    const int level = samples.level_for(samples_per_pixel / 2);
    int previous_top = 0, previous_bottom = 0;
    bool first = true;
    for (int column = 0;; ++column) {
      // Computed from the column number rather than summed up, so rounding does not build up. One
      // column ends where the next begins: from sample 100 at 2.5 per pixel they are 100 to 102,
      // 102 to 105 and 105 to 107, each end excluded.
      const int64_t from = start + static_cast<int64_t>(column * samples_per_pixel);
      if (from >= end)
        break;
      const int64_t to = std::min<int64_t>(end, start + static_cast<int64_t>((column + 1) * samples_per_pixel));
      const min_max<double> range = column_range(samples, level, from, std::max(to, from + 1));
      int top = y_of(range.max), bottom = y_of(range.min);
      if (!first) {
        // y grows downwards. After a bar from 40 to 50, one from 70 to 80 gets its top pulled up
        // to 50, so the two meet.
        top = std::min(top, previous_bottom);
        bottom = std::max(bottom, previous_top);
      }
      const int x = plot_left() + column;
      // A bar of one pixel's width: a fill costs less than a line with a pen.
      m_canvas.fill_rect({x, top, x + 1, bottom + 1}, channel.GetColour());
      // The bar's own range is kept, not the stretched one; otherwise each stretch would be handed
      // on to the next column.
      previous_top = y_of(range.max);
      previous_bottom = y_of(range.min);
      first = false;
    }
  }

  // The smallest and largest sample of [from, to): from the summary level's blocks that
  // overlap the range (so a column may take in part of a block beside it), or from the
  // samples where there is no level.
  static min_max<double> column_range(const analog_samples& samples, int level, int64_t from, int64_t to) {
    if (level < 0)
      return samples.envelope(from, to);
    const int64_t block = analog_samples::block_size(level);
    // The last block is inclusive, hence to - 1. With blocks of 4 samples, the range 10 to 18
    // takes blocks 2 to 4, which hold samples 8 to 19. The number of entries caps it at the end of
    // the level.
    const int64_t last = std::min<int64_t>((to - 1) / block, samples.level_entries(level) - 1);
    return samples.level_range(level, from / block, last);
  }

  // --- digital ---

  void draw_digital(const CDigitalChannel& channel) {
    // Consecutive samples of equal state are gathered into one stretch and drawn as one box, so
    // the cost of drawing follows the changes of state and not the samples.
    const int h = text_height(channel, m_canvas, m_params.font);
    // A positive offset moves the row left: 0.001 at an interval of 0.00025 is 4 samples, 8 pixels
    // at 2 pixels per sample.
    const double shift = channel.GetOffset() == 0.0 ? 0.0 : -(channel.GetOffset() / channel.GetInterval()) * pps();
    double x = plot_left() + shift;
    const int end = channel.GetWindowEnd();
    double stretch_start = x;
    int stretch_state = channel.GetState(channel.GetWindowStart());
    const auto* states = channel.States().data();
    const int count = static_cast<int>(channel.States().size());
    m_canvas.set_pen(axis_pen);
    for (int i = channel.GetWindowStart() + 1; i < end; ++i) {
      // The window may run past the stored states, and an index outside them counts as Unknown.
      const int state = i >= 0 && i < count ? int{states[i]} : int{CDigitalChannel::Unknown};
      if (state != stretch_state) {
        draw_stretch(stretch_start, x, stretch_state, h);
        stretch_start = x;
        stretch_state = state;
      }
      x += pps();
    }
    // The loop draws a stretch only when the state changes, so the last one is still open here.
    draw_stretch(stretch_start, x, stretch_state, h);
    draw_row_name(channel, h + px(3));
  }

  // The height tells the state: with text 16 high, On is 16, Off 8 and anything else 4. Without
  // show_all_states only On is drawn.
  void draw_stretch(double from, double to, int state, int h) {
    if (state != CDigitalChannel::On && !m_params.show_all_states)
      return;
    const int height = state == CDigitalChannel::On ? h : state == CDigitalChannel::Off ? h / 2 : h / 4;
    const int x0 = truncated(from), x1 = truncated(to);
    const int top = baseline() - height;
    m_canvas.fill_rect({x0, top, x1, baseline()}, digital_box_colour);
    m_canvas.draw_line({x0, baseline()}, {x0, top});
    m_canvas.draw_line({x0, top}, {x1, top});
    m_canvas.draw_line({x1, top}, {x1, baseline()});
  }

  // The name of a digital or logical row; its foot `above` over the axis when the axis sits
  // at the bottom (a binary track's name clear of its boxes), below the axis otherwise.
  void draw_row_name(const CChannel& channel, int above) {
    m_canvas.set_font(m_params.font);
    m_canvas.set_text_color(0x000000);
    m_canvas.set_bk_color(m_params.window_colour);
    m_canvas.set_bk_mode(BkMode::Opaque);
    const std::string name = channel.ShownName();
    const zov::gui::Size size = extent(name);
    const int y = channel.GetAxisAtBottom() ? baseline() - size.cy - above : baseline() + px(3);
    text_out(m_rect.left, y, name);
    // Time labels and event texts start after this position, so the name has to be drawn before
    // either of them.
    m_channel.SetLabelEnd(m_rect.left + size.cx + px(6));
  }

  // --- logical ---

  void draw_logical(const CLogicalChannel& channel) {
    draw_row_name(channel, px(3));
    m_canvas.set_pen({channel.GetColour(), 1, PenStyle::Solid});
    m_canvas.set_bk_mode(BkMode::Transparent);
    m_canvas.set_text_color(channel.GetColour());
    const int h = text_height(channel, m_canvas, m_params.font);
    const int w = extent("U").cx;
    const double shift = channel.GetOffset() == 0.0 ? 0.0 : -(channel.GetOffset() / channel.GetInterval()) * pps();
    const int window_start = channel.GetWindowStart();
    const auto x_of = [&](int sample) {
      return truncated((static_cast<double>(sample) - window_start) * pps() + plot_left() + shift);
    };
    const auto& events = channel.Events();
    // The search needs the events in ascending order of sample.
    auto first = std::lower_bound(events.begin(), events.end(), window_start,
                                  [](const CLogicalChannel::Event& e, int s) { return e.sample < s; });
    // An event lasts until the next one, so the one before the window may still hold at its start.
    // With events at 0, 50 and 120 and a window from 60, the search finds 120 and this steps back
    // to 50.
    if (first != events.begin())
      --first;
    const int right_edge = m_rect.right;
    for (auto event = first; event != events.end(); ++event) {
      // A slanted side marks a real change. An event that began before the window, or one that
      // runs on past the right edge, gets a straight side there.
      bool bevel_start = event->sample >= window_start;
      int start = bevel_start ? x_of(event->sample) : plot_left();
      const auto next = std::next(event);
      bool bevel_end = next != events.end();
      int end = bevel_end ? x_of(next->sample) : right_edge;
      if (end > right_edge) {
        end = right_edge;
        bevel_end = false;
      }
      if (start >= right_edge)
        break;
      // Two slopes of width w would cross in a narrower box, so it gets straight sides.
      if (end - start < 2 * w)
        bevel_start = bevel_end = false;
      draw_event_box(start, end, bevel_start, bevel_end, h, w, zov::cp1252_to_utf8(event->text),
                     channel.GetAxisAtBottom());
    }
  }

  void draw_event_box(int start, int end, bool bevel_start, bool bevel_end, int h, int w, const std::string& text,
                      int axis_at_bottom) {
    const int top = baseline() - h;
    if (bevel_start) {
      m_canvas.draw_line({start, baseline()}, {start + w, top});
      // The ends move inwards past the slopes, so that the top line and the text use only the flat
      // part.
      start += w;
    } else {
      m_canvas.draw_line({start, baseline()}, {start, top});
    }
    if (bevel_end) {
      m_canvas.draw_line({end, baseline()}, {end - w, top});
      end -= w;
    } else {
      m_canvas.draw_line({end, baseline()}, {end, top});
    }
    m_canvas.draw_line({start, top}, {end, top});
    // The text is centred in what the row name leaves free, and left out when it does not fit.
    // From 108 to 192 with the name ending at 120, a text 30 wide starts at 120 + 36 - 15 = 141.
    start = std::max(start, m_channel.GetLabelEnd());
    const zov::gui::Size size = extent(text);
    if (end > start && size.cx < end - start) {
      const int y = axis_at_bottom ? baseline() - px(3) - size.cy : baseline() - px(1) - size.cy;
      text_out(start + (end - start) / 2 - size.cx / 2, y, text);
    }
  }

  // --- time scale ---

  void draw_marker(CMarker& marker) {
    const int sample = marker.GetMarker();
    // The window's end is exclusive, as it is for the traces.
    if (sample < marker.GetWindowStart() || sample >= marker.GetWindowEnd())
      return;
    const int x = plot_left() + truncated((static_cast<double>(sample) - marker.GetWindowStart()) * pps());
    m_canvas.set_pen({marker.GetMarkerColour(), 3, PenStyle::Solid});
    m_canvas.draw_line({x, baseline() - 12}, {x, baseline()});
    // The stored rectangle encloses the line with two pixels to spare above and below.
    marker.SetDrawnRect({x - 2, baseline() - 14, x + 2, baseline() + 2});
  }

  CChannel& m_channel;
  const paint_params& m_params;
  Canvas& m_canvas;
  Rect m_rect;
  axis_marks m_marks;
};

} // namespace

// Besides drawing, this leaves the layout, any newly chosen scale and the label end in the
// channel.
axis_marks layout_and_draw(CChannel& channel, const paint_params& params, const Rect& rect) {
  return channel_drawing(channel, params, rect).run();
}

// The sign comes from the flag alone, so the y axis passes the same magnitude for a level above
// and below zero.
std::string scale_label(double value, int decimals, bool negative) {
  return (negative ? "-" : "") + zov::fixed(value, decimals);
}

// Measures the zero label and the full step with a minus sign, and takes the wider. The scale has
// to be known for that, so an unset one is chosen here, before any drawing. Other kinds have no
// value labels and need no width.
int label_width(CChannel& channel, Canvas& canvas, const LogFont& font) {
  if (channel.GetKind() != CChannel::Analog)
    return 0;
  auto& analog = static_cast<CAnalogChannel&>(channel);
  if (analog.GetScale() == -1)
    analog.AutoScale();
  const scale_step& entry = step_table()[static_cast<size_t>(analog.GetScale())];
  canvas.set_font(font);
  const int zero = canvas.text_extent("0 " + analog.ShownUnit()).cx;
  const int range = canvas.text_extent(scale_label(entry.step, entry.decimals, true)).cx;
  return std::max(zero, range) + screen_pixels(canvas, 12);
}

int name_width(const CAnalogChannel& channel, Canvas& canvas, const LogFont& font) {
  canvas.set_font(font);
  return canvas.text_extent(channel.DisplayName()).cx + screen_pixels(canvas, 6);
}

// An empty name is measured as a space, so the row still gets the height of a line. The font stays
// set on the canvas afterwards.
int text_height(const CChannel& channel, Canvas& canvas, const LogFont& font) {
  canvas.set_font(font);
  return canvas.text_extent(channel.GetName().empty() ? std::string(" ") : channel.ShownName()).cy;
}

} // namespace viewer
