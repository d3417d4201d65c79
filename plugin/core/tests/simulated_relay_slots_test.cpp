// The simulated relay is the relay its bus row describes, on whichever slot it stands: it names
// that slot's number as its own, names its digital inputs as they are routed, runs with the set
// files the file interface writes onto its flash disk, and saves at the end of a session only
// the sets that session changed.

#include "plugin/core/c_copy_flows.h"
#include "plugin/core/c_para_file.h"

#include "platform/core/tests/scripted_ui_port.h"
#include "plugin/core/tests/device_file_relay.h"
#include "plugin/core/tests/german_texts.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include <sys/stat.h>

namespace plugin_test {
namespace {

constexpr int slots[] = {1, 4, 9};
constexpr int32_t user = plugin_ids::SessionUser;

// Goes ahead wherever a copy flow asks.
struct agreeing_view final : c_copy_flow_view {
  bool confirm_warning(uint16_t, unsigned) override { return true; }
  void animate(bool, bool) override {}
  void run_set_switch(uint16_t, uint16_t) override {}
  bool run_device_reset(int32_t) override { return true; }
  void run_restart() override {}
};

// A model T relay on the slot, with software older than 2.8.0.
relay_sim::relay_description relay_on_slot(int slot) {
  relay_sim::relay_description description = simulated_t_relay();
  description.row = relay_sim::row_of_can_number(slot);
  description.software_words = {0, 2, 7, 0, 0, 2, 7, 0};
  return description;
}

struct read_value {
  int32_t valid = 0;
  int32_t type = 0;
  int32_t value = 0;
};

read_value read(dt_rpc_kuv& client, int32_t code, uint16_t set, uint16_t element) {
  read_value read;
  int32_t minimum = 0, maximum = 0;
  uint16_t factor = 0;
  EXPECT_EQ(client.read_parameter_info(code, set, element, &read.valid, &read.type, &read.value, &minimum, &maximum,
                                       &factor),
            rpc_result::done);
  return read;
}

// The file's inode: a file written again (through a new file renamed over it) gets another.
ino_t identity(const std::string& path) {
  struct stat status {};
  EXPECT_EQ(::stat(path.c_str(), &status), 0) << path;
  return status.st_ino;
}

template <class Call>
std::string device_text(Call call) {
  char buffer[65] = {};
  EXPECT_EQ(call(buffer, uint16_t(64)), rpc_result::done);
  return buffer;
}

TEST(SimulatedRelayOnItsSlot, ItNamesItsSlotAsItsNumberAndItsInputsByTheirRouting) {
  for (const int slot : slots) {
    SCOPED_TRACE("slot " + std::to_string(slot));
    device_file_relay relay{relay_on_slot(slot)};
    dt_rpc_kuv& client = relay.relay_client;
    EXPECT_EQ(read(client, 393, 0, 0).value, slot);
    EXPECT_EQ(read(client, 393, 1, 0).value, slot) << "in the set it runs with too";

    int named = 0;
    for (uint16_t input = 1; input <= 26; ++input) {
      const read_value routing = read(client, 203, 1, input);
      if (!routing.valid)
        continue;
      const std::string routed = device_text(
          [&](char* buffer, uint16_t length) { return client.get_parameter_choice_text(routing.type, input, routing.value, buffer, length); });
      const std::string status =
          device_text([&](char* buffer, uint16_t length) { return client.get_status_item_text(input, buffer, length); });
      EXPECT_EQ(status, routed) << "DI " << input;
      named += routed.empty() ? 0 : 1;
    }
    EXPECT_GE(named, 10) << "the fixed inputs are routed at least";
  }
}

TEST(SimulatedRelayOnItsSlot, FilesWrittenThroughTheFileInterfaceStayAndASavedEditWritesOnlyItsSet) {
  for (const int slot : slots) {
    SCOPED_TRACE("slot " + std::to_string(slot));
    device_file_relay relay{relay_on_slot(slot)};
    dt_rpc_kuv& client = relay.relay_client;
    german_texts texts;
    zov::ScriptedUiPort ui;
    const zov::ScopedUiPort ui_scope{ui};
    agreeing_view view;
    const auto set_bytes = [&](int set) { return file_contents(relay.set_file(set)); };
    constexpr int32_t parameter = 14; // the parameter change_set changes
    relay.change_set(1);
    const int32_t changed = read(client, parameter, 1, 1).value;
    ASSERT_NE(read(client, parameter, 4, 1).value, changed);
    zov::test::TempFolder pc;
    ASSERT_EQ(c_para_file().copy_sets_to_pc(c_para_file::set_record(1), pc / "set1.crc", 1), "");

    // In parameter mode: the PC file loaded as set 4, then set 4 copied onto set 2 in the relay.
    int32_t ok = 0;
    ASSERT_EQ(client.begin_edit(1, user, &ok), rpc_result::done);
    ASSERT_EQ(ok, 1);
    ui.answer_path(pc / "set1.crc");
    copy_flows::load_sets_from_pc(view, 4);
    copy_flows::copy_within_device(view, 4, 2);
    EXPECT_TRUE(ui.box_texts().empty());
    ASSERT_EQ(set_bytes(4), set_bytes(1));
    ASSERT_EQ(set_bytes(2), set_bytes(1));
    const device_file_relay::disk_image written = relay.disk_files();

    ASSERT_EQ(client.finish_edit(0, user, &ok), rpc_result::done); // left with No
    ASSERT_EQ(ok, 1);
    EXPECT_TRUE(relay.disk_files() == written) << "the files written through the file interface are still there";
    EXPECT_EQ(read(client, parameter, 4, 1).value, changed) << "and the relay runs with them";
    EXPECT_EQ(read(client, parameter, 2, 1).value, changed);

    // Left with Yes after an edit of set 3: only set 3's file changes; the others are not even
    // written again.
    std::map<std::string, ino_t> identities;
    for (const auto& [name, bytes] : written)
      identities[name] = identity(relay.flash_folder() + "/" + name);
    relay.change_set(3);
    const device_file_relay::disk_image saved = relay.disk_files();
    ASSERT_EQ(saved.size(), written.size());
    for (const auto& [name, bytes] : written) {
      const auto now = saved.find(name);
      ASSERT_NE(now, saved.end()) << name;
      const bool edited = name == "PARAMS/PARSET3.CRC";
      EXPECT_EQ(now->second != bytes, edited) << name;
      EXPECT_EQ(identity(relay.flash_folder() + "/" + name) != identities[name], edited) << name;
    }
  }
}

} // namespace
} // namespace plugin_test
