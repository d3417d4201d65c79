#pragma once
// Entry points for the tests alone, in a namespace of their own: no program calls them. The
// library defines them because they reach its inner state (the memory a load may take).

#include <cstdint>

namespace viewer::test_seam {

// Caps what available_sample_memory answers (0: no cap), to show a machine with less memory.
void set_sample_memory_cap(uint64_t bytes);

} // namespace viewer::test_seam
