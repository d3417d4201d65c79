#pragma once
// The bus scan module's dialogs in a test: a store of the test's own, a bus of two F5 relays
// whose scan waits on the test's timers, and every dialog the module's exports open, as the
// checks that walk all of them find them.

#include "common/prefs/prefs_names.h"
#include "common/registry/registry.h"
#include "platform/core/tests/scripted_ui_port.h"
#include "platform/gui/modal_script.h"
#include "platform/gui/tests/dialog_walk.h"
#include "platform/gui/tests/gui_test_app.h"
#include "platform/gui/window_timers.h"
#include "platform/registry/tests/registry_test_folder.h"
#include "scan/c_bus_scanner.h"
#include "scan/scan_exports.h"
#include "scan/scan_texts.h"
#include "scan/tests/fake_bus.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

inline void store(const char* name, const std::string& text) {
  CRegistry registry;
  ASSERT_TRUE(registry.OpenOrCreate(HKEY_LOCAL_MACHINE, prefs::key_path));
  ASSERT_TRUE(registry.Write(name, text.c_str()));
  registry.Close();
}

inline void store(const char* name, int value) {
  CRegistry registry;
  ASSERT_TRUE(registry.OpenOrCreate(HKEY_LOCAL_MACHINE, prefs::key_path));
  ASSERT_TRUE(registry.Write(name, value));
  registry.Close();
}

// Each test on a store of its own, so that what one stores never reaches the next; a dialog no
// script or walk answers is refused.
class ScanDialogsTest : public zov::test_support::RegistryFolderTest {
protected:
  void SetUp() override {
    RegistryFolderTest::SetUp();
    zov::gui::ModalScripts::refuse_unscripted(true);
    scan_texts::clear_caller_texts();
    c_sw_version().write(3, {0, 2, 9, 0});
    store(prefs::dx_verbindung, std::string(prefs::dx_verbindung_off));
  }

  // F5 2.9.0 on slot 3, F5 2.10.0 on slot 7 (slot indexes 2 and 6).
  void two_f5_relays() {
    bus.put(2, {rpc_result::done, 0, 3, {0, 2, 9, 0}});
    bus.put(6, {rpc_result::done, 0, 3, {0, 2, 10, 0}});
  }

  // What the exports of the dialog walk answered.
  struct Outcome {
    int connected = 1;
    int ok = 1;
    int can_id = 9;
    uint16_t ids[4] = {};
  };

  // Every dialog of the exports over two F5 relays, each answered by answer: the scan of a
  // connect, that of a new CAN device number, the choice among the relays a silent scan found,
  // and the developer's scan of a disconnect.
  std::vector<zov::gui::testing::OpenedDialog> open_every_dialog(const zov::gui::testing::DialogAnswer& answer,
                                                                 Outcome& outcome) {
    two_f5_relays();
    store(prefs::developer, std::string()); // the last walk turned the developer's mode on
    return zov::gui::testing::open_dialogs_of(
        [&] {
          scan_exports::BusKUV_on(bus, outcome.connected, 1);
          scan_exports::SetCanId_on(bus, outcome.ok, outcome.can_id);
          scan_exports::ScanBusKUV_on(bus, outcome.ids[0], outcome.ids[1], outcome.ids[2], outcome.ids[3]);
          store(prefs::developer, std::string(prefs::developer_on));
          scan_exports::BusKUV_on(bus, outcome.connected, 0);
        },
        answer);
  }

  zov::gui::Application& app = zov::gui::testing::test_app();
  fake_bus bus;
  zov::ScriptedUiPort ui;
  zov::ScopedUiPort installed{ui};
  zov::gui::WindowTimers::ManualTime manual_time;
};
