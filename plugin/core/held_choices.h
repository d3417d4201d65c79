#pragma once
// Which choices a routing element holds as chosen. The relay may store another value than the
// one written (its rules map some functions of some elements to others), and only it knows its
// rules; so the plug-in asks it, the same way online and offline: each value in question is
// written into the user's open edit session and read back, and the value the element held
// before is written back at the end. The plug-in's changed flag is left alone: the session
// holds what it held before. Without an open edit session nothing can be asked, and every
// value counts as held (the write of a choice still refuses what the relay does not hold,
// c_parameter::write_choice). Every exchange holds the communication lock.

#include <algorithm>
#include <cstdint>
#include <vector>

// A parameter's element that a choice is written to.
struct choice_target {
  uint32_t parameter = 0;
  uint16_t element = 1;
};

/// Of values, those the target holds as chosen, in their order.
std::vector<int32_t> held_values(const choice_target& target, const std::vector<int32_t>& values);
/// Leaves in entries only those whose value (value_of(entry)) the target holds as chosen.
template <class Entry, class ValueOf>
void keep_held(const choice_target& target, std::vector<Entry>& entries, ValueOf value_of) {
  std::vector<int32_t> values;
  for (const Entry& entry : entries)
    values.push_back(value_of(entry));
  const std::vector<int32_t> held = held_values(target, values);
  std::erase_if(entries, [&](const Entry& entry) { return std::ranges::find(held, value_of(entry)) == held.end(); });
}
