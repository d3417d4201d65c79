// The engineer's road through the plug-in on a simulated relay: parameter mode entered for a
// set through the interface, a value changed in the value dialog, parameter mode left with
// the changes saved, and the relay's restart waited for when a system setting changed.

#include "plugin/core/c_dll_interface.h"

#include "common/controls/tests/number_fields.h"
#include "platform/core/tests/scripted_ui_port.h"
#include "platform/gui/tests/window_openers.h"
#include "platform/text/tests/comma_locale.h"
#include "plugin/core/c_parameter.h"
#include "plugin/core/c_plugin_state.h"
#include "plugin/core/plugin_entry.h"
#include "plugin/core/tests/simulated_relay.h"
#include "plugin/dialogs/c_dialog_installation.h"
#include "plugin/dialogs/c_dlg_param_mode.h"
#include "plugin/dialogs/c_dlg_restart.h"
#include "plugin/dialogs/c_dlg_value_range.h"
#include "plugin/dialogs/dialog_ids.h"
#include "plugin/dialogs/tests/dialog_test.h"
#include "plugin/dialogs/tests/param_mode_script.h"
#include "plugin/dialogs/tests/value_dialog_scripts.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace plugin_test {
namespace {

constexpr int32_t Pickup = 33;        // "I> pickup" of the protection sets, raw value in hundredths
constexpr int32_t ModbusAddress = 450; // a system setting the relay takes only after a restart

class ParameterEditRoad : public DialogTest {
protected:
  void SetUp() override {
    DialogTest::SetUp();
    attached.host.parameter_mode = 1;
    c_dll_interface_v00* out = nullptr;
    ASSERT_EQ(LOG_IN(&attached.host, &out), 1);
  }
  void TearDown() override {
    LOG_OUT();
    DialogTest::TearDown();
  }

  // The parameter-mode dialog runs its steps, the relay's time going on with them, until it
  // offers OK or closes itself; OK is pressed when offered.
  void expect_mode_dialog() { expect_param_mode_run(clock); }
  int32_t stored(int32_t code, uint16_t set) { return relay->engine().read_checked(code, set, 1).value; }

  zov::test::TempFolder folder;
  relay_sim::manual_relay_clock clock{(relay_sim::days_from_civil(2025, 6, 1) * relay_sim::ms_per_day)};
  std::unique_ptr<relay_sim::relay_device> relay =
      std::make_unique<relay_sim::relay_device>(simulated_t_relay(), clock, folder.path());
  dt_rpc_kuv_relay relay_client{relay.get()};
  attached_host attached{&relay_client};
  zov::ScriptedUiPort port;
  zov::ScopedUiPort installed{port};
  c_dialog_installation dialogs;
  int32_t save = -1;
};

TEST_F(ParameterEditRoad, AChangedThresholdWrittenInParameterModeIsInTheRelayAfterSaving) {
  expect_mode_dialog();
  ASSERT_EQ(dll_interface().parameter_mode_dialog(1, 2, &save), 1);

  c_parameter pickup(Pickup);
  pickup.select_set(2);
  answer_value_range("2.35");
  EXPECT_EQ(pickup.edit(), 1);
  EXPECT_EQ(plugin_state().changed, 1);

  port.answer_box(zov::IdYes);
  expect_mode_dialog();
  ASSERT_EQ(dll_interface().parameter_mode_dialog(0, 2, &save), 1);
  EXPECT_EQ(save, 1);
  EXPECT_EQ(stored(Pickup, 2), 235);
  EXPECT_EQ(stored(Pickup, 1), 150) << "the other sets keep their value";
}

// Typed as a German engineer writes it, under the locale Halvane has under LANG=de_DE.UTF-8:
// the decimal comma is the number's own, and the relay holds what was typed.
TEST_F(ParameterEditRoad, UnderAGermanLocaleAThresholdTypedWithADecimalCommaIsInTheRelay) {
  zov::test::CommaLocale german;
  ASSERT_COMMA_LOCALE(german);
  expect_mode_dialog();
  ASSERT_EQ(dll_interface().parameter_mode_dialog(1, 2, &save), 1);

  c_parameter pickup(Pickup);
  pickup.select_set(2);
  std::string shown;
  ASSERT_EQ(pickup.get_value_text(shown), 1);
  EXPECT_EQ(shown, "1.500000");
  zov::gui::ModalScripts::expect(plugin_ids::dialog::ValueRange, [](QDialog& base) {
    auto& dialog = static_cast<zov::gui::Dialog&>(base);
    EXPECT_EQ(dialog.item_text(c_dlg_value_range::IdcMinimum), "0.100000");
    auto* field = dialog.item_as<QLineEdit>(c_dlg_value_range::IdcValue);
    field->setFocus();
    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(field, "2,3");
    EXPECT_EQ(field->text(), "2.3");
    QTest::keyClick(field, Qt::Key_Return);
    EXPECT_FALSE(dialog.isVisible()) << "Return pressed OK";
    return zov::IdCancel;
  });
  EXPECT_EQ(pickup.edit(), 1);
  ASSERT_EQ(pickup.get_value_text(shown), 1);
  EXPECT_EQ(shown, "2.300000");

  port.answer_box(zov::IdYes);
  expect_mode_dialog();
  ASSERT_EQ(dll_interface().parameter_mode_dialog(0, 2, &save), 1);
  EXPECT_EQ(save, 1);
  EXPECT_EQ(stored(Pickup, 2), 230);
  EXPECT_EQ(port.boxes().size(), 1u) << "no box but the question to save";
}

TEST_F(ParameterEditRoad, AValueOutsideTheLimitsIsRefusedAndNothingIsWritten) {
  expect_mode_dialog();
  ASSERT_EQ(dll_interface().parameter_mode_dialog(1, 1, &save), 1);
  c_parameter pickup(Pickup);
  pickup.select_set(1);
  zov::gui::ModalScripts::expect(plugin_ids::dialog::ValueRange, [](QDialog& base) {
    auto& dialog = static_cast<zov::gui::Dialog&>(base);
    dialog.item_as<QLineEdit>(c_dlg_value_range::IdcValue)->setText("40.01");
    dialog.item_as<QPushButton>(zov::IdOk)->click();
    EXPECT_TRUE(dialog.isVisible());
    return zov::IdCancel;
  });
  EXPECT_EQ(pickup.edit(), 0);
  ASSERT_FALSE(port.boxes().empty());
  EXPECT_EQ(port.boxes().back().text, "Bitte halten sie den Wertebereich ein!");
  EXPECT_EQ(plugin_state().changed, 0);

  expect_mode_dialog(); // nothing changed: no question, the session is discarded
  ASSERT_EQ(dll_interface().parameter_mode_dialog(0, 1, &save), 1);
  EXPECT_EQ(save, 0);
  EXPECT_EQ(stored(Pickup, 1), 150);
}

TEST_F(ParameterEditRoad, AChangedSystemSettingBringsTheRestartWaitThatEndsWhenTheRelayIsBack) {
  expect_mode_dialog();
  ASSERT_EQ(dll_interface().parameter_mode_dialog(1, 0, &save), 1);
  c_parameter address(ModbusAddress);
  answer_value_range("17");
  ASSERT_EQ(address.edit(), 1);
  c_parameter::note_tree_change(ModbusAddress);
  ASSERT_EQ(plugin_state().restart_needed, 1);

  port.answer_box(zov::IdYes);
  expect_mode_dialog();
  bool restart_ended = false;
  zov::gui::ModalScripts::expect(plugin_ids::dialog::Restart, [&](QDialog& base) {
    auto& dialog = static_cast<c_dlg_restart&>(base);
    for (int tick = 0; tick < 30 && dialog.isVisible(); ++tick) {
      dialog.timers().fire(c_dlg_restart::WatchTimer);
      clock.advance(500);
    }
    restart_ended = !dialog.isVisible();
    return zov::IdCancel;
  });
  ASSERT_EQ(dll_interface().parameter_mode_dialog(0, 0, &save), 1);
  EXPECT_TRUE(restart_ended) << "the wait saw the relay go and come back";
  EXPECT_EQ(stored(ModbusAddress, 0), 17);
}

// The value dialog of whole-number, two- and three-decimal parameters, opened in parameter
// mode, with the slip table typed into its field: the relay holds the number the field showed
// when OK was pressed, never one rounded to the parameter's resolution, and a decimal more
// than the parameter holds is refused as it is typed ("1,5" A stays 1 A, never 2 A).
TEST_F(ParameterEditRoad, EveryValueFieldTakesATypedNumberAsItIsShownAndNoDecimalMoreThanTheRelayHolds) {
  constexpr int32_t CtPrimaryW1 = 2, PrPickup = 177; // amperes 1 .. 50000; 0.005 .. 1.000 xPn
  struct Session {
    uint16_t set;
    std::vector<int32_t> codes;
  };
  for (const Session& session : {Session{0, {CtPrimaryW1}}, Session{1, {Pickup, PrPickup}}}) {
    expect_mode_dialog();
    ASSERT_EQ(dll_interface().parameter_mode_dialog(1, session.set, &save), 1);
    std::vector<zov::gui::testing::WindowOpener> openers;
    for (const int32_t code : session.codes)
      openers.push_back(zov::gui::testing::modal_opener("parameter " + std::to_string(code), plugin_ids::dialog::ValueRange,
                                                        [code, set = session.set] {
                                                          c_parameter parameter(code);
                                                          parameter.select_set(set);
                                                          parameter.edit();
                                                        }));
    zov::controls::testing::check_number_fields(openers);
    port.answer_box(zov::IdNo);
    expect_mode_dialog();
    ASSERT_EQ(dll_interface().parameter_mode_dialog(0, session.set, &save), 1);
  }
}

} // namespace
} // namespace plugin_test
