/*
 * Answers the recorder operations from public fields: the flags choose between an answer and a
 * refusal, while trigger and remove only log the call and leave records as they are.
 */
#pragma once
// The disturbance recorder operations of a relay whose records, answers and refusals a test
// sets.

#include "plugin/core/c_dist_recorder_poll.h"

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace plugin_test {

class scripted_recorder final : public c_dist_recorder_device {
public:
  std::vector<record> records;
  bool count_fails = false;
  std::map<uint16_t, bool> read_fails;
  bool trigger_answer = true;
  bool remove_answer = true;
  std::vector<std::string> removed;
  int triggers = 0;

  std::optional<uint16_t> record_count() override {
    if (count_fails)
      return std::nullopt;
    return static_cast<uint16_t>(records.size());
  }
  std::optional<record> read_record(uint16_t index) override {
    // The range check comes first, so read_fails is looked up only for a record that exists; for
    // an index no test has set, the lookup inserts false and the record is read.
    if (index >= records.size() || read_fails[index])
      return std::nullopt;
    return records[index];
  }
  bool trigger() override {
    ++triggers;
    return trigger_answer;
  }
  bool remove(const std::string& name) override {
    removed.push_back(name);
    return remove_answer;
  }
  std::optional<std::string> status() override { return "Bereit"; }

  void add(std::string name, int32_t value) { records.push_back({dt_kuv_clock{}, value, std::move(name)}); }
};

} // namespace plugin_test
