#pragma once
// c_sliced_build: a long build cut into slices that a window timer runs one per tick, so the
// user interface stays responsive between them and the window can close in the middle. The
// owner binds tick() to its timer; stop() (for example when the window closes) ends the build
// before its next slice, and no slice runs after it.

#include <cstddef>
#include <functional>
#include <vector>

class c_sliced_build {
public:
  using slice = std::function<void()>;

  /// Replaces any build in progress by slices, to run in order, the first at the next tick.
  void start(std::vector<slice> slices);
  /// Runs the next slice. @return true while slices remain after it.
  bool tick();
  /// Ends the build; no further slice runs.
  void stop();
  bool running() const { return m_next < m_slices.size(); }
  std::size_t slices_run() const { return m_next; }

private:
  std::vector<slice> m_slices;
  std::size_t m_next = 0;
};
