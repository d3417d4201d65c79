#pragma once
// The steps of write_export_pair one by one, for a caller that stops the writing between two
// of them as a killed process would (the tests of what a reader finds after each).

#include "viewer/core/export_file.h"

namespace viewer {

// The steps of writing a pair after both files were written whole beside their targets.
enum class pair_step { remove_opened, place_companion, place_opened };

// Asked before each step; false stops the writing there as if the process had been killed
// (the hidden files stay, unlocked, as a killed writer leaves them).
class CPairStepGate {
public:
  virtual ~CPairStepGate() = default;
  virtual bool Before(pair_step step) = 0;
};

// write_export_pair with gate asked before each step; false also when the gate stopped it.
bool write_export_pair_gated(const export_part& opened, const export_part& companion, CPairStepGate& gate);

} // namespace viewer
