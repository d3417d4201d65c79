#pragma once
// How a long load shows its progress and is stopped. Every sample a loader stores goes through
// the chart model's store entry points, which count it (CRecorder::CountStored); every
// poll_samples samples the model asks the load's progress port whether to go on, so the
// port can show how far the load is and let the windows answer. Once the port answers no,
// the model refuses every further sample (the store operations answer 0) and the load ends
// as a stopped one: the loader shows no message and leaves an empty chart.

#include <cstdint>
#include <string>

namespace viewer {

class CLoadProgress {
public:
  virtual ~CLoadProgress() = default;
  /// A load of path begins.
  virtual void Started(const std::string& /*path*/) {}
  /// stored of the declared samples (those of every channel added so far) are in; false
  /// stops the load. Called again after a stop while the loader winds down.
  virtual bool Continue(int64_t stored, int64_t declared) = 0;
  /// The load ended, loaded, failed or stopped.
  virtual void Ended() {}
};

} // namespace viewer
