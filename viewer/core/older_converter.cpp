/*
 * Copies the result a converter library filled into a recorder's channels and frees the library's
 * arrays. deliver reads through the addresses in the result, so it has to run before release,
 * which frees those arrays and clears the two record addresses. Analog and binary channels are
 * handled separately, each kind with its own interval, sample count and trigger.
 */
#include "viewer/core/older_converter.h"

#include <cstdlib>
#include <cstring>
#include <string>

namespace viewer::older {
namespace {

// Going through uintptr_t fits the 64-bit field to the build's pointer width. An address of 0
// becomes a null pointer, which the callers test for.
template <class T>
T* address(uint64_t value) {
  return reinterpret_cast<T*>(static_cast<uintptr_t>(value));
}

// A text field of the library, cut at its end when it holds no terminator.
template <size_t Size>
std::string field_text(const char (&field)[Size]) {
  return std::string(field, strnlen(field, Size));
}

} // namespace

void deliver(const result& filled, CRecorderCallback& recorder) {
  if (const auto* records = address<const analog_record>(filled.analog_records)) {
    for (int32_t c = 0; c < filled.analog_count; ++c) {
      const analog_record& r = records[c];
      const std::string name = field_text(r.name), unit = field_text(r.unit), further = field_text(r.further);
      const int32_t index = recorder.AddAnalogChannel(name.c_str(), unit.c_str(), further.c_str(), r.reserved2,
                                                      r.colour, r.offset_ns, filled.analog_interval_ns,
                                                      filled.analog_samples, filled.analog_trigger);
      // The recorder's own index is used, not c, since the two may differ. A negative index means
      // no channel to fill; a record without samples still gets its channel.
      if (const auto* samples = address<const double>(r.samples); index >= 0 && samples)
        for (int32_t s = 0; s < filled.analog_samples; ++s)
          recorder.SetAnalogSample(index, s, samples[s]);
    }
  }
  const auto* tracks = address<const binary_record>(filled.binary_records);
  if (filled.binary_count == 0 || !tracks)
    return;
  for (int32_t t = 0; t < filled.binary_count; ++t) {
    const binary_record& r = tracks[t];
    const std::string name = field_text(r.name), further = field_text(r.further);
    const int32_t index = recorder.AddBinaryTrack(name.c_str(), further.c_str(), r.reserved2, r.colour, r.offset_ns,
                                                  filled.binary_interval_ns, filled.binary_samples,
                                                  filled.binary_trigger);
    if (const auto* states = address<const int32_t>(r.states); index >= 0 && states)
      for (int32_t s = 0; s < filled.binary_samples; ++s)
        recorder.SetBinaryState(index, s, states[s]);
  }
}

// The sample arrays are freed first because their addresses lie inside the records. Records whose
// channel the recorder refused are freed too, and free ignores a null address.
void release(result& filled) {
  if (auto* records = address<analog_record>(filled.analog_records)) {
    for (int32_t c = 0; c < filled.analog_count; ++c)
      std::free(address<void>(records[c].samples));
    std::free(records);
  }
  if (auto* tracks = address<binary_record>(filled.binary_records)) {
    for (int32_t t = 0; t < filled.binary_count; ++t)
      std::free(address<void>(tracks[t].states));
    std::free(tracks);
  }
  // With both addresses 0, a second release frees nothing and a later deliver adds no channels,
  // although the counts keep their values.
  filled.analog_records = 0;
  filled.binary_records = 0;
}

} // namespace viewer::older
