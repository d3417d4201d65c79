/*
 * Derives the recorder state from record names and values alone. Names are compared by the number
 * their digits form, so text around the digits has no influence.
 */
#include "plugin/core/c_dist_record_list.h"

#include <limits>

uint32_t c_dist_record_list::number_of(const std::string& name) {
  constexpr uint32_t largest = std::numeric_limits<uint32_t>::max();
  uint32_t number = 0;
  for (const char c : name) {
    if (c < '0' || c > '9')
      continue;
    const auto digit = static_cast<uint32_t>(c - '0');
    // Tests before multiplying: 429496729 followed by 5 still fits, followed by 6 it gives the
    // largest value, which further digits leave unchanged.
    number = number > (largest - digit) / 10 ? largest : number * 10 + digit;
  }
  return number;
}

bool c_dist_record_list::is_newest(const std::string& name) const {
  const uint32_t number = number_of(name);
  if (number == 0)
    return false;
  // Only a larger number rules the name out, so records with equal numbers all count as newest.
  for (const auto& record : m_records)
    if (number_of(record.first) > number)
      return false;
  return true;
}

dist_recorder::state c_dist_record_list::evaluate(dist_recorder::state current) const {
  int unfinished = 0;
  const std::string* last_unfinished = nullptr;
  for (const auto& record : m_records)
    if (record.second == 0) {
      ++unfinished;
      last_unfinished = &record.first;
    }
  if (unfinished == 0)
    return dist_recorder::state::idle;
  if (unfinished > 1)
    return dist_recorder::state::stopped;
  return is_newest(*last_unfinished) ? dist_recorder::state::recording : current;
}
