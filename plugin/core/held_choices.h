#pragma once
// Which choices a routing element holds as chosen. The relay may store another value than the
// one written (its rules map some functions of some elements to others); its parameter engine
// knows those rules, and so does the same engine on the PC. Looking at a list never writes to
// the relay: online the offline device library of the relay's model and parameter version is
// asked (c_pc_parameter_engine), in an edit session of its own; offline the host's client is
// that engine, and the user's open edit session is asked, the value the element held before
// written back at the end (the plug-in's changed flag is left alone). Each value in question
// is written and read back. Where no engine answers (no library for the relay, offline no open
// session) every value counts as held, and the write of a choice still refuses what the relay
// does not hold (c_parameter::write_choice).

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
