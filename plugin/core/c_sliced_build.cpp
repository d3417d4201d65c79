#include "plugin/core/c_sliced_build.h"

#include <utility>

void c_sliced_build::start(std::vector<slice> slices) {
  m_slices = std::move(slices);
  m_next = 0;
}

bool c_sliced_build::tick() {
  if (!running())
    return false;
  // The slice may stop the build (or start another): take it before running it.
  const slice current = m_slices[m_next++];
  current();
  return running();
}

void c_sliced_build::stop() {
  m_slices.clear();
  m_next = 0;
}
