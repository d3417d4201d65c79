#pragma once
// A sampled analog quantity: one double per sample, raw as the loader stored it; the display
// factor multiplies the values for drawing only.

#include "viewer/core/c_channel.h"
#include "viewer/core/sample_array.h"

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

  /// count samples of 0.0, scale chosen anew; false when they cannot be held.
  bool InitSamples();
  /// Stores value at index; 0 for an index outside the samples.
  int SetSample(int index, double value) {
    if (static_cast<uint64_t>(index) >= static_cast<uint64_t>(m_samples.size()))
      return 0;
    m_samples.set(index, value);
    return 1;
  }
  /// The value at index; 0.0 outside the samples.
  double GetSample(int index) const;
  /// The largest magnitude of the samples (from the summary once it is built).
  double GetPeak() const;
  const sample_array<double>& Samples() const { return m_samples; }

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

  sample_array<double> m_samples;
  int m_y_scale_index = -1;
  double m_factor = 1.0;
  int m_name_x = 0;
  double m_tip_reference_offset = 0.0;
  int m_use_reference = 0;
  double m_reference_offset = 0.0;
};

} // namespace viewer
