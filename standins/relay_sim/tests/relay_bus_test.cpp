// The simulated bus: which relay answers on which identifiers, and a relay that takes another
// CAN device number moving to that number's row once its session has ended.

#include "standins/relay_sim/relay_bus.h"

#include "standins/relay_sim/relay_clock.h"
#include "standins/relay_sim/relay_device.h"
#include "platform/core/tests/scripted_ui_port.h"
#include "platform/text/tests/test_support.h"

#include <gtest/gtest.h>

namespace relay_sim {
namespace {

using zov::test::ScopedEnv;
using zov::test::TempFolder;

constexpr int32_t user = relay_device::session_user;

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
    ASSERT_TRUE(relay->begin_edit(1, user));
    ASSERT_EQ(relay->write_parameter(user, 393, 0, 5).written, 1); // row 5: 744/745
  }
  EXPECT_EQ(bus.kuv_relay(714, 715), relay) << "the open session still talks on the old row";
  {
    std::lock_guard lock(relay->mutex());
    ASSERT_TRUE(relay->finish_edit(1, user));
  }
  EXPECT_EQ(bus.kuv_relay(714, 715), nullptr);
  EXPECT_EQ(bus.kuv_relay(744, 745), relay);
  EXPECT_EQ(bus.ffs_folder(742, 743), flash) << "its files move with it";
  EXPECT_TRUE(bus.ffs_folder(712, 713).empty());
  EXPECT_NE(bus.kuv_relay(626, 627), nullptr) << "the other relay stays where it was";
}

} // namespace
} // namespace relay_sim
