#pragma once
// A sampled analog quantity: one value per sample, kept in the width its source gave it
// (analog_samples) and read as the loader computed it; the display factor multiplies the
// values for drawing only.

#include "viewer/core/analog_samples.h"
#include "viewer/core/c_channel.h"

namespace viewer {

class CAnalogChannel final : public CChannel {
public:
  CAnalogChannel() { m_kind = Analog; }

  void AlignToOffset() override;
  /// The value at sample, interpolated to the reference offset, with a blank and the unit.
  int ValueText(int sample, std::string& out) override;
  int RawValueText(int sample, std::string& out) override;
  double HeightFactor() const override { return 2.0; }
  void SetUseReference(int use) override { m_use_reference = use; }
  void SetReferenceOffset(double offset) override { m_reference_offset = offset; }
  void CompleteSamples() override { m_samples.complete(); }
  bool BuildSummary() override { return m_samples.build_summary(); }
  int64_t MemoryBytes() const override { return m_samples.memory_bytes(); }

  /// count samples of 0.0, kept in width with the scale that makes them values; the y scale
  /// is chosen anew. False when they cannot be held.
  bool InitSamples(sample_width width = sample_width::float64, const sample_scale& scale = {});
  /// How the source hands the samples over (SetBlock): in width, with its mark of no value
  /// or without. Answers true.
  bool SetSource(sample_width width, bool marked) {
    m_source_width = width;
    m_source_marked = marked;
    return true;
  }
  sample_width SourceWidth() const { return m_source_width; }
  bool SourceMarked() const { return m_source_marked; }
  /// Stores value at index; 0 for an index outside the samples or when memory ran out.
  int SetSample(int index, double value) {
    if (static_cast<uint64_t>(index) >= static_cast<uint64_t>(m_samples.size()))
      return 0;
    return m_samples.set(index, value) ? 1 : 0;
  }
  /// Stores count source values from sample first on; 0 for a range outside the samples or
  /// when memory ran out.
  int SetBlock(int64_t first, int64_t count, const raw_column& column) {
    return m_samples.set_block(first, count, column) ? 1 : 0;
  }
  /// The value at index; 0.0 outside the samples.
  double GetSample(int index) const;
  /// The largest magnitude of the samples (from the summary once it is built).
  double GetPeak() const;
  const analog_samples& Samples() const { return m_samples; }

  /// Chooses the y scale: the first step table entry above peak x factor (74 when none).
  int AutoScale();
  int GetAutoScale();
  void SetScale(int index) { m_y_scale_index = index; }
  int GetScale() const { return m_y_scale_index; }
  double GetFactor() const { return m_factor; }
  /// Sets the display factor; the y scale is chosen anew.
  void SetFactor(double factor);
  /// The name, or "<factor> * <name>" when the factor is not exactly 1.
  std::string DisplayName() const;
  void SetNameX(int x) { m_name_x = x; }
  int GetNameX() const { return m_name_x; }
  void SetTipReferenceOffset(double offset) { m_tip_reference_offset = offset; }
  int GetUseReference() const { return m_use_reference; }

  /// The value at sample interpolated to the reference offset (see ValueText).
  double InterpolatedValue(int sample);

private:
  double At(int index) const { return m_samples.get(index); }

  analog_samples m_samples;
  sample_width m_source_width = sample_width::float64;
  bool m_source_marked = false;
  int m_y_scale_index = -1;
  double m_factor = 1.0;
  int m_name_x = 0;
  double m_tip_reference_offset = 0.0;
  int m_use_reference = 0;
  double m_reference_offset = 0.0;
};

} // namespace viewer
