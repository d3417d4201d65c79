#pragma once
// The record the snapshot fuzz target reads its inputs against, and its seeds: a record of
// the given summary, built through the callback side as a converter builds it.

#include "viewer/core/c_recorder.h"
#include "viewer/core/snapshot_file.h"

#include <cmath>
#include <string>

namespace viewer::fuzz {

inline constexpr snapshot_summary seed_summary{1.0, 4, 1, 1, 100, 20};

// False when the model did not come out with exactly the summary (an interval that the
// nanosecond field cannot carry).
inline bool make_seed_record(CRecorder& model, const snapshot_summary& summary) {
  const auto interval_ns = static_cast<uint32_t>(std::llround(summary.interval_ms * 1'000'000.0));
  for (int i = 0; i < summary.analog; ++i)
    model.AddAnalogChannel(("U" + std::to_string(i)).c_str(), "V", "", 0, -1, 0, interval_ns, summary.samples,
                           summary.trigger);
  for (int i = 0; i < summary.digital; ++i)
    model.AddBinaryTrack("Trip", "", 0, -1, 0, interval_ns, summary.samples, summary.trigger);
  for (int i = 0; i < summary.logical; ++i)
    model.AddEventTrack("Events", "", 0, -1, 0, interval_ns, summary.samples, summary.trigger);
  model.InitWindow();
  return summary_of(model) == summary;
}

} // namespace viewer::fuzz
