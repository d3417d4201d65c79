#pragma once
// An offline device on the model T 3.00 profile with its client, as the offline library holds
// it once a client exists (every set at its defaults), and the plug-in's connect table.

#include "offline/client/c_offline_device.h"
#include "offline/client/dt_rpc_kuv_offline.h"
#include "platform/core/tests/scripted_ui_port.h"
#include "plugin/core/c_connect_table.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <utility>
#include <vector>

namespace tprofile_test {

inline constexpr int32_t user = 3;

const fw::par_profile& t_profile();

// The description read_parameter_info gives.
struct description {
  int32_t valid = -1;
  int32_t type = -1;
  int32_t value = -1;
  int32_t minimum = -1;
  int32_t maximum = -1;
  uint16_t factor = 0;
};

// What get_parameter_usage reports.
struct usage {
  int32_t known = -1;
  int32_t flags = -1;
  uint16_t elements = 0;
};

class TDeviceTest : public ::testing::Test {
protected:
  TDeviceTest();

  description describe(int32_t code, uint16_t set, uint16_t element);
  usage usage_of(int32_t code);

  // The connect table's keys, in position order.
  std::vector<dt_kuv_upload_item> system_keys() const;
  std::vector<dt_kuv_upload_item> protection_keys() const;

  // The values of set 0 (system keys) or of a protection set (protection keys), read in a
  // transfer session that the caller opened.
  std::vector<int32_t> upload(uint16_t set);
  // Writes the values of one set in a transfer session that the caller opened; the result
  // word of the download.
  int32_t download(uint16_t set, const std::vector<int32_t>& values);
  // The five sets: index 0 the system set, 1 to 4 the protection sets, in a transfer
  // session of its own that it ends without keeping anything.
  std::vector<std::vector<int32_t>> upload_all_sets();

  void begin_edit(uint16_t set);
  void finish_edit(int32_t save);
  void begin_transfer();
  void finish_transfer(int32_t save);
  // Writes in the open edit session; {written, corrected}.
  std::pair<int32_t, int32_t> write(int32_t code, uint16_t element, int32_t value);
  // Every set back to its defaults, as the library does when it creates its client.
  void load_defaults();

  zov::ScriptedUiPort port;
  zov::ScopedUiPort scope{port};
  c_offline_device device{t_profile()};
  dt_rpc_kuv_offline client{device};
  c_connect_table connect_table;
};

} // namespace tprofile_test
