#pragma once
// CKUVParameter: one complete parameter image of the connected relay (the system set and the
// four protection sets), moved between the device, through a transfer session of its client,
// and an offline parameter file (.kuv, common/kuv_file). An object lives for one operation.
//
// The keys (parameter number and element of every position) come from the connect table;
// a file is taken only when it is sound and its entries carry those keys, so a damaged or
// foreign file never reaches the image, and the image never reaches the device in part: a
// transfer that was granted is always finished, keeping the values only when every step
// succeeded.

#include "common/kuv_file/kuv_file.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

class dt_rpc_kuv;

/// The connect table's parameter number and element at every position of the sets.
void fill_connect_table_keys(kuv_file::keys& keys);

class CKUVParameter {
public:
  // The pause between two requests to begin a transfer; tests replace it.
  using pause = std::function<void(unsigned milliseconds)>;
  /// @return the pause installed before.
  static pause set_pause(pause wait);

  // Binds the image to the host's device client; says so when there is none.
  CKUVParameter();
  virtual ~CKUVParameter();
  CKUVParameter(const CKUVParameter&) = delete;
  CKUVParameter& operator=(const CKUVParameter&) = delete;

  /// Writes the image to path (through a temporary file). 1 on success, else 0 with errno the
  /// system's reason (0 when it gave none).
  int save(const std::string& path);
  /// Reads the file at path into the image; 1 on success, else 0 with the image unchanged
  /// (load_result() tells why).
  int load(const std::string& path);
  kuv_file::read_result load_result() const { return m_load_result; }

  /// Reads the system set and the four protection sets from the device. 1 or 0.
  int read_from_device();
  /// Writes the flagged sets (system, protection 1 to 4) in one transfer. 1 or 0.
  int write_to_device(int system, int set1, int set2, int set3, int set4);
  int write_all_to_device() { return write_to_device(1, 1, 1, 1, 1); }

  /// Stores the device type of the last loaded file (0 before a load) at type.
  uint32_t* get_result(uint32_t* type) const;

  const kuv_file::values& values() const { return *m_values; }
  kuv_file::values& values() { return *m_values; }

private:
  // 1 when the relay's software has the system range (3.0.0 and later), else 0.
  static int range_count();
  void copy_keys();
  kuv_file::ident query_ident() const;
  bool begin_transfer();
  bool finish_transfer(bool keep);
  bool upload(uint16_t set, uint16_t count, const kuv_file::key* keys, int32_t* values);
  bool download(uint16_t set, uint16_t count, const kuv_file::key* keys, const int32_t* values);

  std::unique_ptr<kuv_file::keys> m_keys;
  std::unique_ptr<kuv_file::values> m_values;
  uint32_t m_file_device_type = 0;
  dt_rpc_kuv* m_client = nullptr; // borrowed from the host
  uint16_t m_system_count = 0;
  uint16_t m_protection_count = 0;
  kuv_file::read_result m_load_result = kuv_file::read_result::done;
};
