// The library as its callers meet it: the module "Scan_KUV" with its four exports, and the
// scan dialog over the online communication library on the relay simulator's bus.

#include "interfaces/dt_rpc_kuv.h"
#include "interfaces/dt_rpc_kuv_exports.h"
#include "interfaces/scan_kuv_exports.h"
#include "platform/loader/library.h"
#include "scan/c_bus_scan_dlg.h"
#include "scan/scan_exports.h"
#include "scan/scan_texts.h"
#include "scan/tests/scan_test_support.h"

#include "common/device_prefs/c_can_id_table.h"
#include "common/prefs/prefs_names.h"
#include "common/registry/registry.h"
#include "platform/core/tests/scripted_ui_port.h"
#include "platform/gui/modal_script.h"
#include "platform/gui/tests/gui_test_app.h"
#include "platform/text/tests/test_support.h"

#include <QAbstractButton>

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <unistd.h>

namespace {

using dlg = c_bus_scan_dlg;

TEST(ScanModule, ExportsItsFourEntryPointsByTheirDecoratedNames) {
  zov::Library library;
  ASSERT_TRUE(library.load(ScanLibraryName)) << library.error();
  EXPECT_TRUE(library.get_proc(BusKUV_export));
  EXPECT_TRUE(library.get_proc(ScanBusKUV_export));
  EXPECT_TRUE(library.get_proc(SetCanId_export));
  const auto set_text = library.get_proc_as<SetTexte_fn>(SetTexte_export);
  ASSERT_TRUE(set_text);
  EXPECT_EQ(set_text(ScanTextTitle, "Bus durchsuchen"), 1);
  EXPECT_EQ(set_text(ScanTexte(5), "ignored"), 1);
}

// A bus file of the relay simulator, named by ZOV_RELAY_BUS while the object lives.
class bus_file {
public:
  explicit bus_file(const std::string& text) {
    char path[] = "/tmp/scan_module_bus_XXXXXX";
    const int fd = mkstemp(path);
    if (fd >= 0)
      close(fd);
    m_path = path;
    std::ofstream(m_path) << text;
    setenv("ZOV_RELAY_BUS", m_path.c_str(), 1);
  }
  ~bus_file() {
    unsetenv("ZOV_RELAY_BUS");
    std::remove(m_path.c_str());
  }

private:
  std::string m_path;
};

// An F5 2.9.0 on slot 3 and an F5 2.10.0 on slot 7, with 2.9.0 the stored F5 version: slot 3
// shows "3: F5" present, slot 7 unknown; choosing slot 3 and connecting stores its identifiers.
TEST(ScanOnTheSimulatedBus, ChoosingSlotThreeStoresItsIdentifiers) {
  zov::gui::testing::test_app();
  zov::ScriptedUiPort ui;
  zov::ScopedUiPort installed{ui};
  zov::gui::WindowTimers::ManualTime manual_time;
  const bus_file bus("relay 714 715 712 713\ntype 3\nsoftware 0 2 9 0 0 2 9 0\n"
                     "relay 774 775 772 773\ntype 3\nsoftware 0 2 10 0 0 2 10 0\n");
  ASSERT_EQ(c_sw_version().write(3, {0, 2, 9, 0}), 1);
  zov::gui::ModalScripts::expect(dlg::PlainTemplate, [](QDialog& modal) {
    auto& dialog = static_cast<dlg&>(modal);
    EXPECT_TRUE(dialog.timers().fire(dlg::StartTimer));
    dialog.wait_for_scan();
    EXPECT_EQ(dialog.slot_label(2), QStringLiteral("3: F5"));
    EXPECT_EQ(dialog.slot_buttons().state(2), slot_state::present);
    EXPECT_EQ(dialog.slot_label(6), QStringLiteral("7: F5"));
    EXPECT_EQ(dialog.slot_buttons().state(6), slot_state::unknown_version);
    for (int slot : {0, 1, 3, 4, 5, 7, 15})
      EXPECT_EQ(dialog.slot_buttons().state(slot), slot_state::empty) << slot;
    dialog.item_as<QAbstractButton>(c_slot_button_bar::FirstButtonId + 2)->click();
    dialog.item_as<QAbstractButton>(dlg::IdConnect)->click();
    return dialog.result();
  });
  int connected = 0;
  EXPECT_EQ(scan_exports::BusKUV(connected, 1), 1);
  EXPECT_EQ(connected, 1);
  EXPECT_EQ(stored_ids(), (std::array<int, 4>{714, 715, 712, 713}));
  EXPECT_EQ(c_can_id_table().find_current(), 3);
  zov::gui::ModalScripts::reset();
}

// The scan over the simulator's bus, with the relays' folders in a folder of the test's own.
class ScanOnTheBus : public ::testing::Test {
protected:
  void TearDown() override { zov::gui::ModalScripts::reset(); }

  // Scans once and answers the state of every slot; the dialog is closed without a choice.
  std::array<slot_state, c_bus_scanner::SlotCount> scan() {
    std::array<slot_state, c_bus_scanner::SlotCount> states{};
    zov::gui::ModalScripts::expect(dlg::PlainTemplate, [&](QDialog& modal) {
      auto& dialog = static_cast<dlg&>(modal);
      EXPECT_TRUE(dialog.timers().fire(dlg::StartTimer));
      dialog.wait_for_scan();
      for (int slot = 0; slot < c_bus_scanner::SlotCount; ++slot)
        states[size_t(slot)] = dialog.slot_buttons().state(slot);
      return int(zov::IdCancel);
    });
    int connected = 0;
    scan_exports::BusKUV(connected, 1);
    return states;
  }

  zov::gui::Application& app = zov::gui::testing::test_app(); // before the port: it installs its own
  zov::test::TempFolder folder;
  zov::test::ScopedEnv relays{"ZOV_RELAY_SIM_DIR", folder / "relays"};
  zov::ScriptedUiPort ui;
  zov::ScopedUiPort installed{ui};
  zov::gui::WindowTimers::ManualTime manual_time;
};

// "Neue CAN-Device-Nummer" as the plug-in gives it: parameter 393 written in a saved session,
// then the relay restarts (the library lets go of it).
TEST_F(ScanOnTheBus, ARelayThatTookANewNumberIsFoundOnItsSlotAfterItRestarts) {
  const bus_file bus("relay 729 730 727 728\n"); // slot 4
  ASSERT_NE(scan()[3], slot_state::empty);
  {
    zov::Library kuv;
    ASSERT_TRUE(kuv.load("RPC_KUV_002")) << kuv.error();
    const auto get = kuv.get_proc_as<GetRpcKUVClient_fn>(GetRpcKUVClient_export);
    const auto clean = kuv.get_proc_as<CleanKUVUpForExit_fn>(CleanKUVUpForExit_export);
    ASSERT_TRUE(get && clean);
    dt_rpc_kuv* relay = get("Halvane", "KUV", 729, 730);
    ASSERT_NE(relay, nullptr);
    constexpr int32_t user = 3;
    int32_t ok = 0, written = 0, corrected = 0;
    ASSERT_EQ(relay->begin_edit(1, user, &ok), rpc_result::done);
    ASSERT_EQ(ok, 1);
    ASSERT_EQ(relay->write_parameter(user, 393, 0, 10, &written, &corrected), rpc_result::done);
    ASSERT_EQ(written, 1);
    ASSERT_EQ(relay->finish_edit(rpc_save, user, &ok), rpc_result::done);
    clean();
  }
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    const auto states = scan();
    EXPECT_EQ(states[3], slot_state::empty);
    EXPECT_NE(states[9], slot_state::empty);
  }
}

TEST_F(ScanOnTheBus, ABadBusDescriptionIsShownOnceNamingEveryBadLine) {
  const bus_file bus("relay 729 730 727 728\nspeed 500\nrelay 626 627 624\n");
  const auto states = scan();
  for (slot_state state : states)
    EXPECT_EQ(state, slot_state::empty);
  std::vector<std::string> about_the_bus;
  for (const std::string& text : ui.box_texts())
    if (text.find("line 2: unknown key 'speed'") != std::string::npos)
      about_the_bus.push_back(text);
  ASSERT_EQ(about_the_bus.size(), 1u) << "one message, from the scan's own thread: "
                                      << ::testing::PrintToString(ui.box_texts());
  EXPECT_NE(about_the_bus[0].find("line 3: relay expects four CAN identifiers"), std::string::npos) << about_the_bus[0];
}

} // namespace
