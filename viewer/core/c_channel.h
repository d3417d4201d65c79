#pragma once
// A signal of a record as the viewer holds it: CAnalogChannel (a double per sample),
// CDigitalChannel (a state per sample), CLogicalChannel (texts at sample positions) and
// CMarker (the time scale of the ruler). The channel knows its time base (interval and offset
// in milliseconds, trigger sample, visible window) and, once placed in a row, maps between x
// and sample. Time 0 is the trigger sample. Drawing is the business of the views.

#include "viewer/core/sample_array.h"

#include <cstdint>
#include <span>
#include <string>

namespace viewer {

class CChannel {
public:
  enum Kind : int { TimeScale = 0, Analog = 1, Digital = 2, Logical = 3 };

  explicit CChannel(int minor_ticks = 0) : m_minor_ticks(minor_ticks) {}
  virtual ~CChannel() = default;
  CChannel(const CChannel&) = delete;
  CChannel& operator=(const CChannel&) = delete;

  /// Shifts the data by whole intervals so that the offset lies in [0, interval).
  virtual void AlignToOffset() {}
  /// The value text of sample as a person sees it (with unit where the channel has one;
  /// UTF-8, the record's texts decoded, see ShownName); 0 when there is none.
  virtual int ValueText(int sample, std::string& out);
  /// The value text of the sample at x of the row the channel was placed in.
  virtual int ValueTextAtX(int x, int y, std::string& out);
  /// The plain value of sample (no unit); 0 when there is none.
  virtual int RawValueText(int sample, std::string& out);
  /// How many text heights the channel needs beside its plot.
  virtual double HeightFactor() const { return 1.0; }
  /// Interpolate value texts to the reference offset instead of the tip's offset.
  virtual void SetUseReference(int) {}
  virtual void SetReferenceOffset(double) {}
  /// Gives every sample a loader left out its zero value.
  virtual void CompleteSamples() {}
  /// Builds what drawing reads besides the data (summaries); false when memory ran out.
  virtual bool BuildSummary() { return true; }
  /// Bytes held for the channel's data.
  virtual int64_t MemoryBytes() const { return 0; }

  int GetKind() const { return m_kind; }

  void SetTimeLabels(int on) { m_time_labels = on; }
  int GetTimeLabels() const { return m_time_labels; }
  void SetAxisAtBottom(int on) { m_axis_at_bottom = on; }
  int GetAxisAtBottom() const { return m_axis_at_bottom; }
  void SetPoints(int on) { m_points = on; }
  int GetPoints() const { return m_points; }
  void SetGrid(int on) { m_grid = on; }
  int GetGrid() const { return m_grid; }
  void SetColour(uint32_t colour) { m_colour = colour; }
  uint32_t GetColour() const { return m_colour; }
  void SetLabelWidth(int width) { m_label_width = width; }
  int GetLabelWidth() const { return m_label_width; }
  int GetMinorTicks() const { return m_minor_ticks; }

  /// The name without trailing blanks; a name of blanks keeps its first one.
  void SetName(const std::string& name);
  const std::string& GetName() const { return m_name; }
  void SetUnit(const std::string& unit) { m_unit = unit; }
  const std::string& GetUnit() const { return m_unit; }
  /// Name and unit as a person sees them: the record's Windows-1252 bytes as UTF-8. What the
  /// viewer writes (exports, snapshots) keeps the bytes of GetName and GetUnit.
  std::string ShownName() const;
  std::string ShownUnit() const;
  const std::string& GetTimeUnit() const { return m_time_unit; }

  // Each of these also forgets the time-scale choice.
  void SetCount(int count);
  void SetTrigger(int trigger);
  void SetWindowStart(int start);
  void SetWindowEnd(int end);
  void SetInterval(double interval_ms);
  void SetWindow(int start, int end);
  int GetCount() const { return m_count; }
  int GetTrigger() const { return m_trigger; }
  int GetWindowStart() const { return m_window_start; }
  int GetWindowEnd() const { return m_window_end; }
  double GetInterval() const { return m_interval; }

  void SetOffset(double offset_ms) { m_offset = offset_ms; }
  double GetOffset() const { return m_offset; }
  void SetInterpolationFlag(int flag) { m_interpolation_flag = flag; }
  int GetInterpolationFlag() const { return m_interpolation_flag; }

  /// Places the plot in a row from left to right: the plot begins after the label width and
  /// the window's samples spread over its width.
  void PlaceInRow(int left, int right);
  int GetPlotLeft() const { return m_plot_left; }
  /// The time axis and the usable half height of the row the channel was laid out in.
  void SetBaseline(int baseline, int half_height) {
    m_baseline = baseline;
    m_half_height = half_height;
  }
  int GetBaseline() const { return m_baseline; }
  int GetHalfHeight() const { return m_half_height; }
  /// x right of the channel's name; time labels left of it are not drawn.
  void SetLabelEnd(int x) { m_label_end = x; }
  int GetLabelEnd() const { return m_label_end; }
  int GetPlotWidth() const { return m_plot_width; }
  double GetPixelsPerSample() const { return m_pixels_per_sample; }

  /// Chooses the time axis step: the first step table entry whose major ticks lie at least
  /// label_pixels apart (-1 when none does, and then no x mapping works).
  void ChooseTimeScale(int label_pixels);
  void ResetTimeScale() { m_time_scale_index = -1; }
  int GetTimeScaleIndex() const { return m_time_scale_index; }

  /// The sample shown at x; 0 when no time scale is chosen or the plot has no width.
  int XToSample(int x, int& sample) const;
  /// The x of sample, clamped to the plot; 0 when no time scale is chosen.
  int SampleToX(int sample, int& x) const;
  /// How far x lies in time from the sample nearest to it; offset receives the channel's.
  double TimeDistance(int x, double& offset) const;
  /// The time of sample relative to the trigger, with the time unit: decimals < 0 trims the
  /// trailing zeros, else a fixed width of decimals + 4. An interval that is a whole sampling
  /// rate's rounded to whole nanoseconds counts as that rate's.
  int FormatTime(int sample, std::string& out, int subtract_offset, int decimals) const;
  /// XToSample, then FormatTime with the offset subtracted and trimmed decimals.
  int TimeTextAtX(int x, std::string& out) const;

protected:
  // The number with six decimals, its trailing zeros and then a trailing point removed; a
  // point whatever the locale (plain_numbers).
  static std::string TrimmedNumber(double value);
  // Shifts values by the whole intervals the offset spans, so that the offset lies in
  // [0, interval); nothing when the offset is 0, smaller than one interval or the interval is
  // not positive.
  template <class T>
  void ShiftToOffset(sample_array<T>& values) {
    const long long shift = AlignmentShift();
    if (shift == 0)
      return; // the samples stay untouched, and so does what was summarised of them
    shift_samples(values.samples(), shift);
    m_offset -= static_cast<double>(shift) * m_interval;
  }
  long long AlignmentShift() const;

  int m_kind = TimeScale;
  int m_time_labels = 0;
  int m_plot_left = 0;
  int m_baseline = 0;
  int m_label_width = 0;
  int m_plot_width = 0;
  int m_half_height = 0;
  uint32_t m_colour = 0;
  double m_pixels_per_sample = 1.0;
  double m_interval = 1.0;
  int m_time_scale_index = -1;
  std::string m_time_unit = "[ms]";
  std::string m_name;
  std::string m_unit;
  int m_window_start = 0;
  int m_window_end = 0;
  int m_trigger = 0;
  int m_count = 0;
  int m_grid = 0;
  int m_axis_at_bottom = 0;
  int m_points = 0;
  int m_label_end = 0;
  double m_offset = 0.0;
  int m_minor_ticks = 0;
  int m_interpolation_flag = 0;
};

} // namespace viewer
