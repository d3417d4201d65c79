#pragma once
// The set-up tool's side of the no-password-yet marker (common/password: the value the
// installation stores as "PWD" before the set-up tool has run).

namespace brenlow {

// The set-up tool may run only while "PWD" holds the marker (a missing value never does).
bool setup_allowed();

// What the installation's first-run step found and did.
enum class first_run {
  set_up,    // "PWD" holds the marker (stored just now when the value was missing): run the tool
  done,      // "PWD" holds a checksum: nothing was touched
  failed,    // the marker could not be stored
};

// The installation's step before the main program starts: stores the marker when "PWD" does
// not exist, and never changes a stored value.
first_run prepare_first_run();

} // namespace brenlow
