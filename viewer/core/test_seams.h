#pragma once
// Entry points for the tests alone, in a namespace of their own: no program calls them. The
// library defines them because they reach its inner state (the memory a load may take, the
// steps of writing an export pair).

#include "viewer/core/export_file.h"

#include <cstdint>

namespace viewer::test_seam {

// Caps what available_sample_memory answers (0: no cap), to show a machine with less memory.
void set_sample_memory_cap(uint64_t bytes);

// The steps of writing a pair after both files were written whole beside their targets.
enum class pair_step { remove_opened, place_companion, place_opened };

// Asked before each step; false stops the writing there as if the process had been killed
// (the hidden files stay, unlocked, as a killed writer leaves them).
class CPairStepGate {
public:
  virtual ~CPairStepGate() = default;
  virtual bool Before(pair_step step) = 0;
};

// write_export_pair with gate asked before each step; false also when the gate stopped it
// (the tests of what a reader finds after each step of a killed writing).
bool write_export_pair_gated(const export_part& opened, const export_part& companion, CPairStepGate& gate);

} // namespace viewer::test_seam
