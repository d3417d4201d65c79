#pragma once
// CRecordTable: the registered clients or the registered monitors of the core. The records
// stay in the order they came (frames are handed out in that order), are found by id through
// an index, and are counted per owner: no caller holds more than MaxRecordsPerOwner of a
// kind, and all callers together no more than MaxRecordsOfAllOwners, so neither one caller
// nor many (one user's programs, each within its own bound) can make the dispatcher grow
// without bound.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace dispatcher {

// The clients (and, apart, the monitors) one caller may hold at a time: far more than a
// program registers (one client per device connection or tool, a monitor or two), few
// enough that every caller's frame storage stays small (each record's ring takes 21 frames
// once it is sent one).
inline constexpr size_t MaxRecordsPerOwner = 64;

// The clients (and, apart, the monitors) of all callers together: the suite's programs
// register a few each; at this bound the rings of both kinds take at most 22 MB.
inline constexpr size_t MaxRecordsOfAllOwners = 512;

template <class Record>
class CRecordTable {
public:
  using List = std::vector<std::unique_ptr<Record>>;

  Record* find(int32_t id) const {
    const auto it = m_byId.find(id);
    return it == m_byId.end() ? nullptr : it->second;
  }

  // Whether a record of that id and owner may be added: the id is free, the owner holds
  // fewer than MaxRecordsPerOwner and the table fewer than MaxRecordsOfAllOwners.
  bool can_add(int32_t id, const std::string& owner) const {
    if (m_byId.count(id) || m_list.size() >= MaxRecordsOfAllOwners)
      return false;
    const auto held = m_perOwner.find(owner);
    return held == m_perOwner.end() || held->second < MaxRecordsPerOwner;
  }

  // Appends a record that can_add allowed.
  Record& add(std::unique_ptr<Record> record) {
    Record& added = *record;
    m_byId.emplace(added.id, &added);
    ++m_perOwner[added.owner];
    m_list.push_back(std::move(record));
    return added;
  }

  // Takes a record out (the others keep their order) and hands it over.
  std::unique_ptr<Record> take(const Record* record) {
    const auto it = std::find_if(m_list.begin(), m_list.end(), [&](const auto& r) { return r.get() == record; });
    std::unique_ptr<Record> taken = std::move(*it);
    m_list.erase(it);
    m_byId.erase(taken->id);
    if (--m_perOwner[taken->owner] == 0)
      m_perOwner.erase(taken->owner);
    return taken;
  }

  // The records of an owner, in list order.
  std::vector<Record*> owned_by(const std::string& owner) const {
    std::vector<Record*> owned;
    for (const auto& record : m_list)
      if (record->owner == owner)
        owned.push_back(record.get());
    return owned;
  }

  List take_all() {
    m_byId.clear();
    m_perOwner.clear();
    return std::exchange(m_list, {});
  }

  size_t size() const { return m_list.size(); }
  typename List::const_iterator begin() const { return m_list.begin(); }
  typename List::const_iterator end() const { return m_list.end(); }

private:
  List m_list;
  std::unordered_map<int32_t, Record*> m_byId;
  std::unordered_map<std::string, size_t> m_perOwner;
};

} // namespace dispatcher
