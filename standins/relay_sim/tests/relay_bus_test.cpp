// The simulated bus: which relay answers on which identifiers, a relay that takes another CAN
// device number moving to that number's row once its session has ended and staying there after
// restarts, and a bad description reported once.

#include "standins/relay_sim/relay_bus.h"

#include "common/prefs/prefs_names.h"
#include "common/registry/registry.h"
#include "standins/relay_sim/relay_clock.h"
#include "standins/relay_sim/relay_device.h"
#include "platform/core/tests/scripted_ui_port.h"
#include "platform/text/tests/test_support.h"

#include <gtest/gtest.h>

namespace relay_sim {
namespace {

using zov::test::ScopedEnv;
using zov::test::TempFolder;

constexpr int32_t bus_user = relay_device::session_user;

class RelayBus : public ::testing::Test {
protected:
  RelayBus() { zov::test::write_file(folder / "bus.txt", "relay 714 715 712 713\nrelay 626 627 624 625\n"); }

  TempFolder folder;
  ScopedEnv sim_folder{"ZOV_RELAY_SIM_DIR", folder / "relays"};
  ScopedEnv bus_file{bus_variable, folder / "bus.txt"};
  zov::ScriptedUiPort ui;
  zov::ScopedUiPort installed{ui};
  settable_relay_clock clock;
  relay_bus bus{"RPC_KUV_002", clock};
};

TEST_F(RelayBus, EachRelayAnswersOnItsRow) {
  relay_device* relay = bus.kuv_relay(714, 715);
  ASSERT_NE(relay, nullptr);
  EXPECT_EQ(bus.kuv_relay(714, 715), relay);
  EXPECT_NE(bus.kuv_relay(626, 627), nullptr);
  EXPECT_NE(bus.kuv_relay(626, 627), relay);
  EXPECT_EQ(bus.kuv_relay(606, 607), nullptr);
  EXPECT_EQ(bus.kuv_relay(712, 713), nullptr) << "FFS identifiers are no KUV row";
  EXPECT_FALSE(bus.ffs_folder(712, 713).empty());
  EXPECT_TRUE(bus.ffs_folder(602, 603).empty());
}

TEST_F(RelayBus, ARelayTakingAnotherCanNumberMovesToItsRowWhenTheSessionEnds) {
  relay_device* relay = bus.kuv_relay(714, 715);
  ASSERT_NE(relay, nullptr);
  const std::string flash = bus.ffs_folder(712, 713);
  {
    std::lock_guard lock(relay->mutex());
    ASSERT_TRUE(relay->begin_edit(1, bus_user));
    ASSERT_EQ(relay->write_parameter(bus_user, 393, 0, 5).written, 1); // row 5: 744/745
  }
  EXPECT_EQ(bus.kuv_relay(714, 715), relay) << "the open session still talks on the old row";
  {
    std::lock_guard lock(relay->mutex());
    ASSERT_TRUE(relay->finish_edit(1, bus_user));
  }
  EXPECT_EQ(bus.kuv_relay(714, 715), nullptr);
  EXPECT_EQ(bus.kuv_relay(744, 745), relay);
  EXPECT_EQ(bus.ffs_folder(742, 743), flash) << "its files move with it";
  EXPECT_TRUE(bus.ffs_folder(712, 713).empty());
  EXPECT_NE(bus.kuv_relay(626, 627), nullptr) << "the other relay stays where it was";
}

// Takes the CAN device number as the plug-in does: a session writing parameter 393, saved.
void take_number(relay_device& relay, int32_t number) {
  std::lock_guard lock(relay.mutex());
  ASSERT_TRUE(relay.begin_edit(1, bus_user));
  ASSERT_EQ(relay.write_parameter(bus_user, 393, 0, number).written, 1);
  ASSERT_TRUE(relay.finish_edit(1, bus_user));
}

// The CAN device number the relay runs with.
int32_t can_number_of(relay_device& relay) {
  std::lock_guard lock(relay.mutex());
  return relay.engine().par_read(393, 0, 0).value;
}

// The library cleaned up (the program ended, or the bus scan let go of it) and loaded again;
// another library that never started the relay sees the same.
TEST_F(RelayBus, ARelayAnswersOnTheNumberItTookAfterARestartAndInEveryLibrary) {
  relay_device* relay = bus.kuv_relay(714, 715);
  ASSERT_NE(relay, nullptr);
  const std::string flash = bus.ffs_folder(712, 713);
  take_number(*relay, 10); // row 10: 819/820, flash 817/818
  ASSERT_NE(bus.kuv_relay(819, 820), nullptr);

  bus.clear();
  relay_bus files{"RPC_FFS_002", clock};
  EXPECT_EQ(files.ffs_folder(817, 818), flash) << "before the KUV side started it again";
  EXPECT_TRUE(files.ffs_folder(712, 713).empty());
  EXPECT_EQ(bus.kuv_relay(714, 715), nullptr);
  relay = bus.kuv_relay(819, 820);
  ASSERT_NE(relay, nullptr);
  EXPECT_EQ(bus.ffs_folder(817, 818), flash);

  take_number(*relay, 4); // row 4: 729/730
  EXPECT_NE(bus.kuv_relay(729, 730), nullptr);
  EXPECT_EQ(bus.kuv_relay(819, 820), nullptr);
  EXPECT_NE(bus.kuv_relay(626, 627), nullptr) << "the other relay stays where it was";
}

TEST_F(RelayBus, ARelayTakingItsOwnNumberAgainGoesBackToItsRow) {
  relay_device* relay = bus.kuv_relay(714, 715);
  ASSERT_NE(relay, nullptr);
  const int32_t own = can_number_of(*relay);
  const bool ten = own != 10;
  take_number(*relay, ten ? 10 : 11); // row 10: 819/820, row 11: 834/835
  ASSERT_EQ(bus.kuv_relay(714, 715), nullptr);
  bus.clear();
  relay = bus.kuv_relay(ten ? 819 : 834, ten ? 820 : 835);
  ASSERT_NE(relay, nullptr);
  take_number(*relay, own);
  EXPECT_EQ(bus.kuv_relay(714, 715), relay);
  bus.clear();
  EXPECT_NE(bus.kuv_relay(714, 715), nullptr) << "and stays there after a restart";
}

// Without its own number the relay cannot tell a number taken from its own: it stays on its row.
TEST_F(RelayBus, AMemoryWithoutTheOwnNumberLeavesTheRelayOnItsRow) {
  relay_device* relay = bus.kuv_relay(714, 715);
  ASSERT_NE(relay, nullptr);
  const int32_t own = can_number_of(*relay);
  ASSERT_NE(own, 4);
  take_number(*relay, 4); // row 4: 729/730
  const std::string memory = folder / "relays/714-715-712-713/relay.state";
  const std::string own_line = "own_can_number " + std::to_string(own) + "\n";
  const struct {
    std::string text;
    bool taken;
  } cases[] = {
      {"taken_can_number 4\n", false},
      {"own_can_number x\ntaken_can_number 4\n", false},
      {"own_can_number 99\ntaken_can_number 4\n", false},
      {own_line + "taken_can_number 4\n", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    bus.clear();
    zov::test::write_file(memory, c.text);
    EXPECT_EQ(bus.kuv_relay(729, 730) != nullptr, c.taken);
    EXPECT_EQ(bus.kuv_relay(714, 715) != nullptr, !c.taken);
  }
}

TEST_F(RelayBus, ABadDescriptionIsReportedOnceNamingEveryBadLine) {
  zov::test::write_file(folder / "bus.txt", "relay 714 715 712 713\nspeed 500\nrelay 1 2 3\ntype 6\nlanguage x\n");
  EXPECT_EQ(bus.ffs_folder(712, 713), "");
  EXPECT_TRUE(ui.boxes().empty()) << "the flash side leaves the report to the KUV side";
  EXPECT_EQ(bus.kuv_relay(714, 715), nullptr);
  EXPECT_EQ(bus.kuv_relay(714, 715), nullptr);
  ASSERT_EQ(ui.boxes().size(), 1u);
  const std::string text = ui.boxes()[0].text;
  for (const char* line : {"line 2:", "line 3:", "line 5:"})
    EXPECT_NE(text.find(line), std::string::npos) << line << " in " << text;
  EXPECT_EQ(text.find("line 4:"), std::string::npos) << text;
}

// The simulator stands in for a library of the main program: its box speaks the language the
// main program shows, German or English, whatever the locale says.
TEST_F(RelayBus, TheBoxNamingBadLinesIsInTheMainProgramsLanguage) {
  const struct {
    const char* stored;
    std::string box;
  } cases[] = {
      {"DEU", folder / "bus.txt" + " Zeile 2: unbekannter Schlüssel 'speed'\n" + folder / "bus.txt" +
                  " Zeile 3: relay erwartet vier CAN-Identifier"},
      {"ENG", folder / "bus.txt" + " line 2: unknown key 'speed'\n" + folder / "bus.txt" +
                  " line 3: relay expects four CAN identifiers"},
  };
  const ScopedEnv store("ZOV_REGISTRY", folder / "registry");
  const ScopedEnv locale("LC_ALL", "de_DE.UTF-8");
  zov::test::write_file(folder / "bus.txt", "relay 714 715 712 713\nspeed 500\nrelay 1 2 3\n");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stored);
    CRegistry registry(HKEY_CURRENT_USER);
    ASSERT_TRUE(registry.OpenOrCreate(HKEY_CURRENT_USER, prefs::settings_key_path));
    ASSERT_TRUE(registry.Write(prefs::language, c.stored));
    registry.Close();
    zov::ScriptedUiPort boxes;
    const zov::ScopedUiPort shown{boxes};
    relay_bus fresh{"RPC_KUV_002", clock};
    EXPECT_EQ(fresh.kuv_relay(714, 715), nullptr);
    EXPECT_EQ(boxes.box_texts(), std::vector<std::string>{c.box});
  }
}

} // namespace
} // namespace relay_sim
