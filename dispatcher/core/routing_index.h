#pragma once
// CRoutingIndex: the records that take frames of a routing identifier (the clients that
// declared it as a receive identifier, the active monitors that watch it), so a frame is
// handed to them without a look at every registered record: what routing one frame costs does
// not grow with the callers that are registered. Each record stands at most once under an
// identifier. The core changes it under its lock held exclusively and reads it shared.

#include <algorithm>
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace dispatcher {

template <class Record>
class CRoutingIndex {
public:
  void add(uint32_t routing, Record* record) {
    std::vector<Record*>& records = m_records[routing];
    if (std::find(records.begin(), records.end(), record) == records.end())
      records.push_back(record);
  }

  void remove(uint32_t routing, const Record* record) {
    const auto found = m_records.find(routing);
    if (found == m_records.end())
      return;
    std::erase(found->second, record);
    if (found->second.empty())
      m_records.erase(found);
  }

  // The records under the identifier; null when there are none.
  const std::vector<Record*>* find(uint32_t routing) const {
    const auto found = m_records.find(routing);
    return found == m_records.end() ? nullptr : &found->second;
  }

  void clear() { m_records.clear(); }

private:
  std::unordered_map<uint32_t, std::vector<Record*>> m_records;
};

} // namespace dispatcher
