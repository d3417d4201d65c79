// The engineer's road through the plug-in on a simulated relay: parameter mode entered for a
// set through the interface, a value changed in the value dialog, parameter mode left with
// the changes saved, and the relay's restart waited for when a system setting changed.

#include "plugin/core/c_dll_interface.h"

#include "binfile/dt_crc.h"
#include "common/controls/tests/number_fields.h"
#include "platform/core/tests/scripted_ui_port.h"
#include "platform/gui/tests/window_openers.h"
#include "platform/text/tests/comma_locale.h"
#include "plugin/core/c_parameter.h"
#include "plugin/core/c_plugin_state.h"
#include "plugin/core/plugin_entry.h"
#include "plugin/core/tests/file_bytes.h"
#include "plugin/core/tests/simulated_relay.h"
#include "plugin/dialogs/c_dialog_installation.h"
#include "plugin/dialogs/c_dlg_param_mode.h"
#include "plugin/dialogs/c_dlg_restart.h"
#include "plugin/dialogs/c_dlg_value_range.h"
#include "plugin/dialogs/dialog_ids.h"
#include "plugin/dialogs/tests/dialog_test.h"
#include "plugin/dialogs/tests/param_mode_script.h"
#include "plugin/dialogs/tests/value_dialog_scripts.h"
#include "standins/relay_sim/sim_folders.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>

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

  void enter_parameter_mode(uint16_t set) {
    expect_mode_dialog();
    ASSERT_EQ(dll_interface().parameter_mode_dialog(1, set, &save), 1);
  }
  // Leaves parameter mode, its changes saved (the question comes only after a change); a relay
  // that restarts after a session of its system set is waited for.
  void leave_parameter_mode_saving(uint16_t set) {
    if (plugin_state().changed)
      port.answer_box(zov::IdYes);
    expect_mode_dialog();
    ASSERT_EQ(dll_interface().parameter_mode_dialog(0, set, &save), 1);
    clock.advance(relay_sim::relay_device::restart_silent_ms + relay_sim::relay_device::restart_booting_ms);
  }

  // The relay's file of set on its flash disk, read as an independent reader reads it.
  std::string set_file(uint16_t set) const {
    return file_bytes(folder / relay_sim::flash_subfolder + "/" + relay_sim::parameter_store::set_path(set));
  }

  // Where file differs from expected, byte by byte ("byte <offset>: <held>, not <expected>");
  // empty when they are equal.
  static std::string differences(const std::string& file, const std::string& expected) {
    if (file.size() != expected.size())
      return std::to_string(file.size()) + " bytes, not " + std::to_string(expected.size());
    std::string found;
    for (size_t at = 0; at < file.size(); ++at)
      if (file[at] != expected[at])
        found += "byte " + std::to_string(at) + ": " + std::to_string(uint8_t(file[at])) + ", not " +
                 std::to_string(uint8_t(expected[at])) + "; ";
    return found;
  }

  // What the file of set (a length word, the set's image, its CRC-32) must hold once number was
  // typed into parameter code's field and saved: the raw value of number at the parameter's
  // place, the check value made again, every other byte as in file.
  std::string with_typed_number(std::string file, int32_t code, uint16_t set, double number) {
    const fw::par_table& table = relay->engine().table();
    const fw::par_definition& definition = table.find(code);
    const std::optional<size_t> place = table.place(definition, 1);
    const int width = table.width_of(definition.type);
    const uint32_t raw = uint32_t(int32_t(std::lround(number * relay->engine().read_checked(code, set, 1).factor)));
    if (!place || file.size() < 8 + *place + size_t(width)) {
      ADD_FAILURE() << "the set file holds no place of parameter " << code;
      return file;
    }
    for (int byte = 0; byte < width; ++byte)
      file[4 + *place + size_t(byte)] = char(raw >> (8 * byte));
    const uint32_t check =
        dt_crc32().compute(reinterpret_cast<const unsigned char*>(file.data()) + 4, int(file.size() - 8));
    for (int byte = 0; byte < 4; ++byte)
      file[file.size() - 4 + size_t(byte)] = char(check >> (8 * byte));
    return file;
  }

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
    enter_parameter_mode(session.set);
    std::vector<zov::gui::testing::WindowOpener> openers;
    for (const int32_t code : session.codes)
      openers.push_back(zov::gui::testing::modal_opener("parameter " + std::to_string(code), plugin_ids::dialog::ValueRange,
                                                        [code, set = session.set] {
                                                          c_parameter parameter(code);
                                                          parameter.select_set(set);
                                                          parameter.edit();
                                                        }));
    // After each number typed, the session saved: the relay's set file holds the number OK
    // took at the parameter's place and nothing else changed, or, when OK took none, is as it was.
    std::string file = set_file(session.set);
    const std::size_t walked = zov::controls::testing::check_number_fields(openers, [&](std::size_t opener, std::optional<double> taken) {
      const std::string expected = taken ? with_typed_number(file, session.codes[opener], session.set, *taken) : file;
      leave_parameter_mode_saving(session.set);
      file = set_file(session.set);
      EXPECT_EQ(differences(file, expected), "") << "the relay's set file after OK took "
                                << (taken ? ::testing::PrintToString(*taken) : std::string("no number"));
      enter_parameter_mode(session.set);
    });
    EXPECT_GT(walked, 0u) << "the walk found no number field";
    leave_parameter_mode_saving(session.set);
  }
}

// The road of the engineer who types over a threshold as in any dialog: "I> pickup" shows 1.5,
// "1,2" typed in German ("1.2" in English) over it as the value dialog opens, Return, the
// session saved. The relay's set file holds 1.2 there and nothing else changed.
TEST_F(ParameterEditRoad, OneCommaTwoTypedOverOnePointFiveAsTheValueDialogOpensWritesOnePointTwo) {
  struct Case {
    zov::controls::testing::number_language language;
    const char* keys;
    uint16_t set; // a set of its own, each showing the relay's 1.5
  };
  for (const Case& c : {Case{zov::controls::testing::number_language::german, "1,2", 1},
                        Case{zov::controls::testing::number_language::english, "1.2", 2}}) {
    SCOPED_TRACE(c.keys);
    const zov::controls::testing::number_locale locale(c.language);
    enter_parameter_mode(c.set);
    const std::string before = set_file(c.set);
    zov::gui::ModalScripts::expect(plugin_ids::dialog::ValueRange, [&c](QDialog& base) {
      zov::gui::testing::process_pending();
      auto& dialog = static_cast<zov::gui::Dialog&>(base);
      auto* field = dialog.item_as<QLineEdit>(c_dlg_value_range::IdcValue);
      EXPECT_EQ(field->text().toStdString(), "1.5");
      QWidget* focus = QApplication::focusWidget();
      if (focus != field) {
        ADD_FAILURE() << "the value dialog opens with the focus elsewhere than in its field";
        return int(zov::IdCancel);
      }
      QTest::keyClicks(focus, QString::fromLatin1(c.keys));
      EXPECT_EQ(field->text().toStdString(), "1.2");
      QTest::keyClick(focus, Qt::Key_Return);
      EXPECT_FALSE(dialog.isVisible()) << "Return pressed OK";
      return int(zov::IdCancel);
    });
    c_parameter pickup(Pickup);
    pickup.select_set(c.set);
    EXPECT_EQ(pickup.edit(), 1);
    leave_parameter_mode_saving(c.set);
    EXPECT_EQ(stored(Pickup, c.set), 120);
    EXPECT_EQ(differences(set_file(c.set), with_typed_number(before, Pickup, c.set, 1.2)), "");
  }
}

} // namespace
} // namespace plugin_test
