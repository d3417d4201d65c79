/*
 * Wraps the offline client's calls for the profile tests, so that a call that does not complete
 * shows up as a test failure at the helper. Set transfers take their keys from the plug-in's
 * connect table, so a value's index in a vector is its position in that table. The tests put
 * uploads and downloads between begin_transfer and finish_transfer, and writes between begin_edit
 * and finish_edit.
 */
#include "offline/tests/t_device_fixture.h"

#include "offline/firmware/profiles.h"

#include <stdexcept>

namespace tprofile_test {

const fw::par_profile& t_profile() {
  const fw::par_profile* profile = fw::find_profile("T_3.00");
  if (!profile)
    throw std::runtime_error("the T_3.00 profile is not compiled in");
  return *profile;
}

// GoogleTest builds a new fixture for each test, so edits start from the default sets. The port is
// cleared last because tests count its message boxes.
TDeviceTest::TDeviceTest() {
  device.clear_busy();
  device.engine().load_default_sets();
  port.clear();
}

// Leaves valid unchecked, since many tests expect a refused read.
description TDeviceTest::describe(int32_t code, uint16_t set, uint16_t element) {
  description d;
  EXPECT_EQ(
      client.read_parameter_info(code, set, element, &d.valid, &d.type, &d.value, &d.minimum, &d.maximum, &d.factor),
      rpc_result::done);
  return d;
}

usage TDeviceTest::usage_of(int32_t code) {
  usage u;
  EXPECT_EQ(client.get_parameter_usage(code, &u.known, &u.flags, &u.elements, 0), rpc_result::done);
  return u;
}

std::vector<dt_kuv_upload_item> TDeviceTest::system_keys() const {
  std::vector<dt_kuv_upload_item> keys;
  for (int p = 0; p < c_connect_table::system_entry_count; ++p) {
    const dt_connect_entry* entry = connect_table.get_system_entry(p);
    keys.push_back({entry->parameter, entry->element});
  }
  return keys;
}

std::vector<dt_kuv_upload_item> TDeviceTest::protection_keys() const {
  std::vector<dt_kuv_upload_item> keys;
  for (int p = 0; p < c_connect_table::protection_entry_count; ++p) {
    const dt_connect_entry* entry = connect_table.get_protection_entry(p);
    keys.push_back({entry->parameter, entry->element});
  }
  return keys;
}

std::vector<int32_t> TDeviceTest::upload(uint16_t set) {
  const std::vector<dt_kuv_upload_item> keys = set == 0 ? system_keys() : protection_keys();
  // Starting at -1 keeps an unanswered call from passing as result 0.
  std::vector<int32_t> values(keys.size(), -1);
  int32_t result = -1;
  EXPECT_EQ(
      client.upload_values_checked(user, set, static_cast<uint16_t>(keys.size()), keys.data(), values.data(), &result),
      rpc_result::done);
  EXPECT_EQ(result, 0) << "set " << set;
  return values;
}

// Returns the device's result for the caller to judge. A vector shorter than the table throws in
// at(); surplus values are ignored.
int32_t TDeviceTest::download(uint16_t set, const std::vector<int32_t>& values) {
  const std::vector<dt_kuv_upload_item> keys = set == 0 ? system_keys() : protection_keys();
  std::vector<dt_kuv_download_item> items;
  for (size_t i = 0; i < keys.size(); ++i)
    items.push_back({keys[i].code, keys[i].element, values.at(i)});
  int32_t result = -1;
  EXPECT_EQ(client.download_values_checked(user, set, static_cast<uint16_t>(items.size()), items.data(), &result),
            rpc_result::done);
  return result;
}

// Index 0 is the system set, 1 to 4 the protection sets. It opens and ends its own transfer, so
// call it outside one.
std::vector<std::vector<int32_t>> TDeviceTest::upload_all_sets() {
  begin_transfer();
  std::vector<std::vector<int32_t>> sets;
  for (uint16_t set = 0; set <= 4; ++set)
    sets.push_back(upload(set));
  finish_transfer(0);
  return sets;
}

void TDeviceTest::begin_edit(uint16_t set) {
  int32_t ok = 0;
  // A failed ASSERT leaves only this helper; the test itself runs on.
  ASSERT_EQ(client.begin_edit(set, user, &ok), rpc_result::done);
  ASSERT_EQ(ok, 1);
}

void TDeviceTest::finish_edit(int32_t save) {
  int32_t ok = 0;
  ASSERT_EQ(client.finish_edit(save, user, &ok), rpc_result::done);
  ASSERT_EQ(ok, 1);
}

void TDeviceTest::begin_transfer() {
  int32_t ok = 0;
  ASSERT_EQ(client.begin_transfer(user, &ok), rpc_result::done);
  ASSERT_EQ(ok, 1);
}

void TDeviceTest::finish_transfer(int32_t save) {
  int32_t ok = 0;
  ASSERT_EQ(client.finish_transfer(save, user, &ok), rpc_result::done);
  ASSERT_EQ(ok, 1);
}

// Returns {written, corrected}: asking 20000 for code 205, whose maximum is 16000, gives {1, 1},
// and an implausible value gives {0, 0}.
std::pair<int32_t, int32_t> TDeviceTest::write(int32_t code, uint16_t element, int32_t value) {
  int32_t written = -1, corrected = -1;
  EXPECT_EQ(client.write_parameter(user, code, element, value, &written, &corrected), rpc_result::done);
  return {written, corrected};
}

void TDeviceTest::load_defaults() {
  device.engine().load_default_sets();
}

} // namespace tprofile_test
