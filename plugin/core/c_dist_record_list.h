#pragma once
// c_dist_record_list: the names and values of the disturbance records the relay held at the
// last reading, and what they tell about the recorder. A record with the value 0 is still
// being written; the newest record is the one with the largest number in its name.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace dist_recorder {

enum class state { idle = 0, triggered = 1, recording = 2, stopped = 3 };

} // namespace dist_recorder

class c_dist_record_list {
public:
  void add(std::string name, int32_t value) { m_records.emplace_back(std::move(name), value); }
  void clear() { m_records.clear(); }
  std::size_t size() const { return m_records.size(); }

  /// The digits of name read as one decimal number; 0 without digits. Too many digits give
  /// the largest number rather than wrapping.
  static uint32_t number_of(const std::string& name);
  /// Whether name has a number and no record in the list has a larger one.
  bool is_newest(const std::string& name) const;
  /// The recorder state after a reading: idle without a record of value 0, recording when the
  /// one such record is the newest, stopped with more than one; otherwise current stays.
  dist_recorder::state evaluate(dist_recorder::state current) const;

private:
  std::vector<std::pair<std::string, int32_t>> m_records;
};
