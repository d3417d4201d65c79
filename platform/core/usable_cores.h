#pragma once
// How many cores this process may run on: the ones its affinity allows (taskset, a container's
// cpuset), which may be fewer than the machine has.

#include <cstddef>

namespace zov {

// At least 1.
size_t usable_cores();

} // namespace zov
