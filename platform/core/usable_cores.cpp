/*
 * Counts the cores in the calling thread's affinity mask, or answers 1 when reading it fails.
 */
#include "platform/core/usable_cores.h"

#include <sched.h>

#include <algorithm>

namespace zov {

size_t usable_cores() {
  cpu_set_t cores;
  CPU_ZERO(&cores);
  if (::sched_getaffinity(0, sizeof cores, &cores) != 0)
    return 1;
  return static_cast<size_t>(std::max(1, CPU_COUNT(&cores)));
}

} // namespace zov
