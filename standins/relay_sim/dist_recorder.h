#pragma once
// The disturbance recorder of a simulated relay. Its records are files "RECnnnnn.DSB" in the
// root of the relay's flash disk, listed in the order of their names. A trigger starts a
// recording of recording_ms device time: until then the new record is listed with the value
// 0, and the first look at the recorder after that time writes its file. A record's value is
// the size of its file; its time is the trigger time kept in the file (a file the recorder did
// not write shows the time 0).
//
// The recording under way lives only in the relay's memory: a relay that goes away in the
// middle of one leaves no file behind.

#include "interfaces/dt_rpc_kuv.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace relay_sim {

class flash_disk;

class dist_recorder {
public:
  static constexpr int64_t recording_ms = 4000;
  static constexpr uint32_t last_record_number = 99999;
  static constexpr size_t max_record_size = 1024 * 1024; // larger files are not listed

  struct record {
    std::string name; // 8 name and 3 extension characters, blank-padded ("REC00001DSB")
    dt_kuv_clock clock{};
    int32_t value = 0;
  };

  explicit dist_recorder(flash_disk& disk) : m_disk(disk) {}

  // The records at device time device_ms.
  std::vector<record> records(int64_t device_ms);
  // Starts a recording; false while one is under way or when no record number is left.
  bool trigger(int64_t device_ms);
  // Deletes the record file "NAME.EXT"; false when no finished record has that name.
  bool remove(std::string_view file_name, int64_t device_ms);
  // "Bereit" or "Aufzeichnung" (in English for a relay of another language).
  std::string_view status(int64_t device_ms, int32_t language);

private:
  struct recording {
    std::string name;
    int64_t triggered = 0;
  };

  void finish_due(int64_t device_ms);
  std::vector<record> finished_records() const;
  std::optional<record> read_record(const std::string& entry) const;

  flash_disk& m_disk;
  std::optional<recording> m_recording;
};

} // namespace relay_sim
