// The device clock, service, reset and parametrisation test dialogs as a person meets them on
// a simulated relay: opened through the program tree's item codes, their texts and named
// controls, the relay's clock set from a fixed PC time, a reset inside and outside parameter
// mode, the flash disk's information, and the endurance test's timers.

#include "common/controls/num_edit.h"
#include "common/controls/tests/number_fields.h"
#include "plugin/core/c_item_dialogs.h"
#include "plugin/core/plugin_ids.h"
#include "plugin/core/tests/service_relay.h"
#include "plugin/dialogs/c_dialog_installation.h"
#include "plugin/dialogs/c_dlg_date_time.h"
#include "plugin/dialogs/c_dlg_param_test.h"
#include "plugin/dialogs/c_dlg_reset_funktion.h"
#include "plugin/dialogs/c_dlg_service_test.h"
#include "plugin/dialogs/dialog_ids.h"
#include "plugin/dialogs/tests/dialog_test.h"

#include "platform/core/tests/scripted_ui_port.h"
#include "platform/gui/qt_convert.h"
#include "platform/gui/tests/window_openers.h"

#include <QAccessible>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace plugin_test {
namespace {

namespace item = plugin_ids::item;

std::string text_of(const zov::gui::Dialog& dialog, int id) {
  QWidget* control = dialog.item(id);
  EXPECT_NE(control, nullptr) << "control " << id;
  return control ? dialog.item_text(id) : std::string();
}

class ServiceDialogs : public DialogTest {
protected:

  // Runs the dialog of item_code through the installed item dialogs with check inside its
  // modal loop; the check ends the dialog with Escape.
  void run_item(int32_t item_code, int dialog_id, const std::function<void(zov::gui::Dialog&)>& check) {
    bool ran = false;
    zov::gui::ModalScripts::expect(dialog_id, [&](QDialog& base) {
      ran = true;
      auto& dialog = static_cast<zov::gui::Dialog&>(base);
      check(dialog);
      dialog.reject();
      return zov::IdCancel;
    });
    ASSERT_NE(item_dialogs(), nullptr);
    item_dialogs()->run(item_code);
    EXPECT_TRUE(ran) << "item " << item_code << " opened no dialog " << dialog_id;
  }
  std::vector<std::string> box_texts() const { return ui.box_texts(); }

  service_relay relay_host;
  zov::ScriptedUiPort ui;
  zov::ScopedUiPort ui_scope{ui};
  c_dialog_installation dialogs;
};

TEST_F(ServiceDialogs, TheClockDialogShowsBothClocksAndSynchronisingSetsTheRelaysClockToThePcs) {
  const dt_kuv_clock pc = [] {
    dt_kuv_clock clock{};
    clock.day = 1, clock.month = 3, clock.year = 2004, clock.hour = 9, clock.minute = 5, clock.second = 7;
    return clock;
  }();
  c_dlg_date_time dialog([&] { return pc; });
  dialog.set_device_client(&relay_host.client);
  zov::gui::ModalScripts::expect(plugin_ids::dialog::DateTime, [&](QDialog&) {
    EXPECT_EQ(zov::gui::to_utf8(dialog.windowTitle()), "Datum/Uhrzeit stellen");
    EXPECT_EQ(text_of(dialog, c_dlg_date_time::IdcRelayGroup), "Datum/Uhrzeit im KUV");
    EXPECT_EQ(text_of(dialog, c_dlg_date_time::IdcPcGroup), "Lokale Uhrzeit im PC");
    EXPECT_EQ(text_of(dialog, c_dlg_date_time::IdcSynchronise), "Datum/Uhrzeit synchronisieren");
    EXPECT_EQ(text_of(dialog, c_dlg_date_time::IdcRelayClock), "01.06.2025 9:00.00");
    const auto name_of = [&](int id) {
      return zov::gui::to_utf8(QAccessible::queryAccessibleInterface(dialog.item(id))->text(QAccessible::Name));
    };
    EXPECT_EQ(name_of(c_dlg_date_time::IdcRelayClock), "01.06.2025 9:00.00") << "named as it reads";
    EXPECT_EQ(text_of(dialog, c_dlg_date_time::IdcPcClock), "01.03.2004 9:05.07");
    EXPECT_EQ(dialog.timers().period(c_dlg_date_time::ClockTimer), 1000u);

    dialog.item_as<QPushButton>(c_dlg_date_time::IdcSynchronise)->click();
    relay_host.clock.advance(400);
    dialog.timers().fire(c_dlg_date_time::ClockTimer);
    EXPECT_EQ(text_of(dialog, c_dlg_date_time::IdcRelayClock), "01.03.2004 9:05.07");
    EXPECT_EQ(name_of(c_dlg_date_time::IdcRelayClock), "01.03.2004 9:05.07") << "the name follows the clock";

    dialog.accept(); // Enter leaves it open
    EXPECT_TRUE(dialog.isVisible());
    dialog.reject();
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_FALSE(dialog.timers().running(c_dlg_date_time::ClockTimer));
    return zov::IdCancel;
  });
  EXPECT_EQ(dialog.do_modal(), zov::IdCancel);
}

TEST_F(ServiceDialogs, TheClockItemHandsTheHostsClientToItsDialogAndWithoutOneShowsTheUnknownMark) {
  run_item(item::DateTimeDialog, plugin_ids::dialog::DateTime, [](zov::gui::Dialog& dialog) {
    EXPECT_TRUE(dialog.item(c_dlg_date_time::IdcSynchronise)->isEnabled());
    EXPECT_EQ(text_of(dialog, c_dlg_date_time::IdcRelayClock), "01.06.2025 9:00.00");
  });
  relay_host.host.client = nullptr;
  run_item(item::DateTimeDialog, plugin_ids::dialog::DateTime, [](zov::gui::Dialog& dialog) {
    EXPECT_FALSE(dialog.item(c_dlg_date_time::IdcSynchronise)->isEnabled());
    EXPECT_EQ(text_of(dialog, c_dlg_date_time::IdcRelayClock), "- ? -");
  });
}

TEST_F(ServiceDialogs, TheResetDialogResetsTheEventRecorderOnlyInParameterMode) {
  run_item(item::ResetFunctionsDialog, plugin_ids::dialog::ResetFunctions, [this](zov::gui::Dialog& dialog) {
    EXPECT_EQ(zov::gui::to_utf8(dialog.windowTitle()), "Rücksetzen Funktion");
    EXPECT_EQ(text_of(dialog, zov::IdCancel), "Schließen");
    // The seven rows of the dialog's layout; the energy counter has none.
    const char* labels[] = {"Schalterspiele",   "I ^ 2",          "AR - Spiele",           "Thermisches Abbild  ",
                            "Ereignisrekorder", "Fehlerrekorder", "Betriebsstunden Zähler"};
    for (std::size_t row = 0; row < std::size(labels); ++row) {
      const c_dlg_reset_funktion::row& entry = c_dlg_reset_funktion::rows[row];
      EXPECT_EQ(text_of(dialog, entry.label), labels[row]);
      EXPECT_EQ(text_of(dialog, entry.button), "Reset");
      EXPECT_FALSE(dialog.item(entry.button)->accessibleName().isEmpty());
    }
    EXPECT_EQ(dialog.item(c_dlg_reset_funktion::rows[7].label), nullptr);
    EXPECT_EQ(dialog.item(c_dlg_reset_funktion::rows[7].button), nullptr);
    EXPECT_EQ(dialog.findChildren<QPushButton*>().size(), std::size(labels) + 1) << "seven resets and Schließen";

    auto* event_recorder = dialog.item_as<QPushButton>(873);
    event_recorder->click();
    EXPECT_EQ(relay_host.client.resets, 0);
    EXPECT_EQ(box_texts(),
              std::vector<std::string>{"        Achtung\nResetfunktion sind nur in Parametriermodus möglich"});

    relay_host.set_parameter_mode(true);
    ui.clear();
    event_recorder->click();
    EXPECT_EQ(relay_host.client.resets, 1);
    EXPECT_EQ(relay_host.relay->memory().reset_time(relay_sim::reset_code::event_recorder), relay_host.relay->now());
    EXPECT_EQ(box_texts(), std::vector<std::string>{"Reset OK !"});
    EXPECT_TRUE(dialog.isVisible());
  });
}

TEST_F(ServiceDialogs, TheServiceDialogShowsTheDiskInfoAndAsksBeforeTheParameterCopy) {
  run_item(item::ServiceTestDialog, plugin_ids::dialog::ServiceTest, [this](zov::gui::Dialog& dialog) {
    EXPECT_EQ(zov::gui::to_utf8(dialog.windowTitle()), "Service und Test");
    EXPECT_EQ(text_of(dialog, c_dlg_service_test::IdcDiskInfo), "Disk Info");
    EXPECT_EQ(text_of(dialog, c_dlg_service_test::IdcParameterCopy), "Parameter Copy ");
    for (int id : {770, 771, 772, 773, 774})
      EXPECT_FALSE(dialog.item(id)->isEnabled()) << id;

    dialog.item_as<QPushButton>(c_dlg_service_test::IdcDiskInfo)->click();
    ASSERT_EQ(ui.boxes().size(), 1u);
    EXPECT_EQ(ui.boxes()[0].caption, "INFO");
    EXPECT_EQ(ui.boxes()[0].text.rfind("Flash DISK\n\nBytes per sector\t:\t512\n", 0), 0u);

    relay_host.set_parameter_mode(true);
    ui.clear();
    ui.answer_box(zov::IdNo);
    dialog.item_as<QPushButton>(c_dlg_service_test::IdcParameterCopy)->click();
    ASSERT_EQ(ui.boxes().size(), 1u);
    EXPECT_EQ(ui.boxes()[0].flags & zov::mb::ButtonMask, zov::mb::YesNo);
  });
}

// The endurance test's interval, typed with the slip table: whole seconds only, and the run
// starts with the interval the field shows ("2,5" starts every 2 s, never every 25 s).
TEST_F(ServiceDialogs, TheEnduranceTestsIntervalTakesATypedWholeNumberAsItIsShown) {
  uint32_t now_ms = 0;
  relay_host.set_parameter_mode(true);
  relay_host.begin_edit();
  const zov::gui::testing::WindowOpener openers[] = {zov::gui::testing::modal_opener(
      "Parametrier Test", plugin_ids::dialog::ParamTest,
      [&] {
        c_dlg_param_test dialog([&] { return now_ms; });
        dialog.do_modal();
      },
      false)};
  EXPECT_GT(zov::controls::testing::check_number_fields(openers), 0u) << "the walk found no number field";

  c_dlg_param_test dialog([&] { return now_ms; });
  zov::gui::ModalScripts::expect(plugin_ids::dialog::ParamTest, [&](QDialog&) {
    auto* interval = dialog.item_as<CNumEdit>(c_dlg_param_test::IdcInterval);
    zov::controls::testing::type_over(*interval, "2,5", zov::controls::testing::typing::burst);
    dialog.item_as<QPushButton>(c_dlg_param_test::IdcStart)->click();
    EXPECT_EQ(dialog.timers().period(c_dlg_param_test::WriteTimer), 2000u);
    dialog.item_as<QCheckBox>(c_dlg_param_test::IdcStop)->setChecked(true);
    dialog.timers().fire(c_dlg_param_test::StopCheckTimer);
    return zov::IdCancel;
  });
  dialog.do_modal();
}

TEST_F(ServiceDialogs, TheEnduranceTestRunsOnItsTimersUntilItsStopBoxIsChecked) {
  uint32_t now_ms = 0;
  c_dlg_param_test dialog([&] { return now_ms; });
  relay_host.set_parameter_mode(true);
  relay_host.begin_edit();
  zov::gui::ModalScripts::expect(plugin_ids::dialog::ParamTest, [&](QDialog&) {
    EXPECT_EQ(zov::gui::to_utf8(dialog.windowTitle()), "Parametrier Test ");
    EXPECT_EQ(text_of(dialog, c_dlg_param_test::IdcCount), "0 ");
    EXPECT_EQ(zov::gui::to_utf8(dialog.item(c_dlg_param_test::IdcInterval)->accessibleName()),
              "Zeit zwischen den Parametrier Vorgängen in sekunden");
    EXPECT_EQ(dialog.item_as<CNumEdit>(c_dlg_param_test::IdcInterval)->GetDecimalLimit(), 0u);

    dialog.item_as<CNumEdit>(c_dlg_param_test::IdcInterval)->SetNumber(2);
    dialog.item_as<QPushButton>(c_dlg_param_test::IdcStart)->click();
    EXPECT_EQ(dialog.timers().period(c_dlg_param_test::WriteTimer), 2000u);
    EXPECT_EQ(dialog.timers().period(c_dlg_param_test::StopCheckTimer), 200u);
    EXPECT_EQ(dialog.timers().period(c_dlg_param_test::ElapsedTimer), 200u);
    dialog.timers().fire(c_dlg_param_test::WriteTimer);
    dialog.timers().fire(c_dlg_param_test::WriteTimer);
    now_ms = 65000;
    dialog.timers().fire(c_dlg_param_test::ElapsedTimer);
    EXPECT_EQ(text_of(dialog, c_dlg_param_test::IdcCount), "2 ");
    EXPECT_EQ(text_of(dialog, c_dlg_param_test::IdcInterrupted), "0 ");
    EXPECT_EQ(text_of(dialog, c_dlg_param_test::IdcElapsed), "0:1:5 ");

    dialog.timers().fire(c_dlg_param_test::StopCheckTimer); // not checked: the run goes on
    EXPECT_TRUE(dialog.timers().running(c_dlg_param_test::WriteTimer));
    dialog.item_as<QCheckBox>(c_dlg_param_test::IdcStop)->setChecked(true);
    dialog.timers().fire(c_dlg_param_test::StopCheckTimer);
    for (unsigned id : {c_dlg_param_test::WriteTimer, c_dlg_param_test::StopCheckTimer, c_dlg_param_test::ElapsedTimer})
      EXPECT_FALSE(dialog.timers().running(id)) << id;
    EXPECT_FALSE(dialog.run().running());

    // Parameter mode left: the next start is refused once and leaves the timers off.
    relay_host.set_parameter_mode(false);
    dialog.item_as<QPushButton>(c_dlg_param_test::IdcStart)->click();
    EXPECT_FALSE(dialog.timers().running(c_dlg_param_test::WriteTimer));
    EXPECT_TRUE(dialog.item_as<QCheckBox>(c_dlg_param_test::IdcStop)->isChecked());
    EXPECT_EQ(ui.boxes().size(), 1u);
    dialog.reject();
    return zov::IdCancel;
  });
  dialog.do_modal();
}

TEST_F(ServiceDialogs, TheEnduranceTestItemOpensItsDialog) {
  run_item(item::ParameterTestDialog, plugin_ids::dialog::ParamTest, [](zov::gui::Dialog& dialog) {
    EXPECT_EQ(text_of(dialog, c_dlg_param_test::IdcStart), "Start");
  });
}

} // namespace
} // namespace plugin_test
