// The bus scan command: the scan library's dialog with the program's texts, searching by
// itself only the first time in a run; a chosen relay ends the online connection and is
// connected to; a disconnect refused keeps the connection and its identifiers.

#include "main/app/halvane_bus_scan.h"
#include "main/app/halvane_ids.h"
#include "main/app/tests/connecting_halvane_test.h"
#include "main/connect/c_connect_dlg.h"
#include "main/connect/c_connect_steps.h"
#include "common/device_prefs/c_can_id_table.h"
#include "platform/gui/dialog.h"
#include "platform/gui/modal_script.h"
#include "platform/gui/window_timers.h"
#include "scan/c_bus_scan_dlg.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QCoreApplication>
#include <QToolButton>

#include <gtest/gtest.h>

#include <thread>

namespace {

namespace cmd = halvane::cmd;
using scan_dlg = c_bus_scan_dlg;

class BusScanCommand : public halvane_test::ConnectingHalvaneTest {
protected:
  BusScanCommand() : ConnectingHalvaneTest(prefs::language_german) {}

  void SetUp() override {
    ConnectingHalvaneTest::SetUp();
    zov::gui::ModalScripts::refuse_unscripted(true);
    zov::test::write_file(relays / "bus.txt", "relay 606 607 602 603\nrelay 714 715 712 713\n");
    m_bus.emplace("ZOV_RELAY_BUS", relays / "bus.txt");
  }
  void TearDown() override {
    EXPECT_TRUE(zov::gui::ModalScripts::unscripted_runs().empty()) << "a dialog ran that the test did not script";
    zov::gui::ModalScripts::reset();
    ConnectingHalvaneTest::TearDown();
  }

  // The stored slot "--x" with slot 3 selected: the scan dialog restores it and Enter chooses it.
  static void expect_scan_choosing_slot_three() {
    CRegistry shared(HKEY_LOCAL_MACHINE);
    ASSERT_TRUE(shared.OpenOrCreate(HKEY_LOCAL_MACHINE, prefs::key_path));
    ASSERT_TRUE(shared.Write(prefs::kuv_buttons, "--x"));
    ASSERT_TRUE(shared.Write(prefs::kuv_buttons_nr, 2));
    shared.Close();
    c_bus_scan::set_scan_at_start(0);
    zov::gui::ModalScripts::expect(scan_dlg::PlainTemplate, [](QDialog& d) {
      auto& dialog = static_cast<scan_dlg&>(d);
      EXPECT_TRUE(dialog.timers().fire(scan_dlg::StartTimer));
      dialog.accept();
      return dialog.result();
    });
  }

  void connect_online() {
    expect_connect_dialog();
    ASSERT_TRUE(run(cmd::Connect));
    ASSERT_EQ(app->state(), CHalvaneApp::Online);
    ASSERT_EQ(c_can_id_table().find_current(), 1);
  }

  zov::gui::WindowTimers::ManualTime manual_time;
  std::optional<zov::test::ScopedEnv> m_bus;
};

TEST_F(BusScanCommand, TheFirstScanSearchesByItselfAndLaterOnesWait) {
  const auto scan = [](bool searching) {
    zov::gui::ModalScripts::expect(scan_dlg::PlainTemplate, [searching](QDialog& d) {
      auto& dialog = static_cast<zov::gui::Dialog&>(d);
      EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Bus durchsuchen"));
      EXPECT_EQ(dialog.item_text(scan_dlg::IdSearch), "Suchen");
      EXPECT_EQ(dialog.item_text(scan_dlg::IdCancelSearch), "Suche Abbrechen");
      EXPECT_EQ(dialog.item_text(scan_dlg::IdConnect), "Verbinden");
      EXPECT_EQ(dialog.item_text(zov::IdCancel), "Abbruch");
      EXPECT_TRUE(static_cast<scan_dlg&>(d).timers().fire(scan_dlg::StartTimer));
      EXPECT_EQ(dialog.item(scan_dlg::IdCancelSearch)->isEnabled(), searching);
      // Closing waits for a running scan: try until the scan thread is done.
      while (dialog.isVisible()) {
        QCoreApplication::processEvents();
        dialog.reject();
        std::this_thread::yield();
      }
      return dialog.result();
    });
  };
  ASSERT_EQ(c_bus_scan::scan_at_start(), 1);
  scan(true);
  EXPECT_EQ(c_bus_scan().run(), 0);
  EXPECT_EQ(c_bus_scan::scan_at_start(), 0);
  scan(false);
  EXPECT_EQ(c_bus_scan().run(), 0);
}

TEST_F(BusScanCommand, ChoosingARelayWhileOnlineReconnectsToIt) {
  connect_online();
  expect_scan_choosing_slot_three();
  expect_connect_dialog();
  ASSERT_TRUE(run(cmd::BusScan));
  EXPECT_EQ(app->state(), CHalvaneApp::Online);
  EXPECT_EQ(c_can_id_table().find_current(), 3);
  EXPECT_EQ(rpc.get_rpc_kuv() != nullptr, true);
}

TEST_F(BusScanCommand, ClosingTheScanWithoutAChoiceChangesNothing) {
  connect_online();
  c_bus_scan::set_scan_at_start(0);
  zov::gui::ModalScripts::expect(scan_dlg::PlainTemplate, [](QDialog& d) {
    auto& dialog = static_cast<scan_dlg&>(d);
    dialog.timers().fire(scan_dlg::StartTimer);
    dialog.reject();
    return dialog.result();
  });
  ASSERT_TRUE(run(cmd::BusScan));
  EXPECT_EQ(app->state(), CHalvaneApp::Online);
  EXPECT_EQ(c_can_id_table().find_current(), 1);
}

TEST_F(BusScanCommand, ARefusedDisconnectKeepsTheConnectionAndItsIdentifiers) {
  connect_online();
  app->set_parameter_mode(1); // the disconnect refuses in parameter mode
  expect_scan_choosing_slot_three();
  app->run_bus_scan();
  EXPECT_EQ(app->state(), CHalvaneApp::Online);
  EXPECT_EQ(c_can_id_table().find_current(), 1) << "the connected relay's identifiers stay";
  app->set_parameter_mode(0);
}

// A relay the connect refuses for its model (a DS, for which no supported version is kept) is
// marked as one of unknown software is: same state, picture, tooltip and description; it
// cannot be chosen, and the relay the scan offers is connected to.
TEST_F(BusScanCommand, ARelayTheConnectRefusesIsMarkedAsOneOfUnknownVersion) {
  zov::test::write_file(relays / "bus.txt", "relay 606 607 602 603\n"
                                            "relay 714 715 712 713\nsoftware 0 3 1 0 0 3 1 0\n"
                                            "relay 744 745 742 743\ntype 5\n");
  constexpr int Known = 0, Newer = 2, Model = 4;
  const auto description = [](scan_dlg& dialog, int slot) {
    QAccessibleInterface* button = QAccessible::queryAccessibleInterface(dialog.slot_buttons().button(slot));
    return button->text(QAccessible::Description).toStdString();
  };
  zov::gui::ModalScripts::expect(scan_dlg::PlainTemplate, [&](QDialog& d) {
    auto& dialog = static_cast<scan_dlg&>(d);
    EXPECT_TRUE(dialog.timers().fire(scan_dlg::StartTimer));
    // The scan's end brings the dialog back to its idle state, where searching is enabled.
    while (!dialog.item(scan_dlg::IdSearch)->isEnabled()) {
      QCoreApplication::processEvents();
      std::this_thread::yield();
    }
    const c_slot_button_bar& bar = dialog.slot_buttons();
    EXPECT_EQ(dialog.item_text(scan_dlg::SlotLabelIds[Model]), "5: DS");
    EXPECT_EQ(bar.state(Known), slot_state::present);
    EXPECT_EQ(bar.state(Newer), slot_state::unknown_version);
    EXPECT_EQ(bar.state(Model), bar.state(Newer));
    EXPECT_EQ(bar.bitmap(Model), bar.bitmap(Newer));
    EXPECT_EQ(bar.button(Model)->toolTip(), bar.button(Newer)->toolTip());
    EXPECT_EQ(description(dialog, Model), description(dialog, Newer));
    EXPECT_NE(description(dialog, Model), description(dialog, Known));
    auto& connect = *dialog.item_as<QAbstractButton>(scan_dlg::IdConnect);
    dialog.slot_buttons().button(Model)->click();
    EXPECT_EQ(dialog.chosen_slot(), 0);
    EXPECT_FALSE(connect.isEnabled());
    dialog.slot_buttons().button(Known)->click();
    EXPECT_TRUE(connect.isEnabled());
    connect.click();
    return dialog.result();
  });
  expect_connect_dialog();
  ASSERT_TRUE(run(cmd::BusScan));
  EXPECT_EQ(app->state(), CHalvaneApp::Online);
  EXPECT_EQ(c_can_id_table().find_current(), 1);
  ASSERT_EQ(box_texts().size(), 1u) << "the refused relay's message";
  EXPECT_NE(box_texts()[0].find("HalvaneSoft"), std::string::npos);
}

} // namespace
