/*
 * Drives the bus scan dialog and the silent scan against a scripted bus, a test registry and
 * recorded message boxes. The usual test queues what the next modal dialog run does, then calls a
 * ..._on export, which opens the dialog and performs that action; the checks after the call look
 * at the results and the stored preferences. The start timer is fired by hand, so a test need not
 * wait for its delay. Slots are indexes from 0 here, while chosen_slot() counts from 1 and uses 0
 * for none.
 */
#include "scan/c_bus_scan_dlg.h"
#include "scan/c_device_choice_dlg.h"
#include "scan/scan_exports.h"
#include "scan/scan_pictures.h"
#include "scan/scan_prefs.h"
#include "scan/scan_texts.h"
#include "scan/tests/scan_dialogs.h"
#include "scan/tests/scan_test_support.h"

#include "common/controls/tests/number_fields.h"
#include "common/controls/tests/text_fields.h"
#include "common/prefs/prefs_names.h"
#include "common/registry/registry.h"
#include "platform/core/tests/scripted_ui_port.h"
#include "platform/gui/modal_script.h"
#include "platform/gui/tests/dialog_walk.h"
#include "platform/gui/tests/gui_test_app.h"
#include "platform/registry/tests/registry_test_folder.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <future>

namespace {

using dlg = c_bus_scan_dlg;

// Empty when the value cannot be read, since read_states then leaves states untouched.
std::string stored_states() {
  std::string states;
  scan_prefs::read_states(states);
  return states;
}

class BusScanDialog : public ScanDialogsTest {
protected:
  // Runs after the test body, so a dialog that opened without a script fails the test it belongs
  // to. The reset drops what is left, and the next test starts with an empty script.
  ~BusScanDialog() override {
    EXPECT_TRUE(zov::gui::ModalScripts::unscripted_runs().empty()) << "a dialog ran that the test did not script";
    zov::gui::ModalScripts::reset();
  }

  // The dialog's next modal run does action.
  static void expect(std::function<void(dlg&)> action) {
    // The action is copied into the script but may capture the test's locals by reference, so the
    // export must be called before they go out of scope. The action has to close the dialog
    // itself, because the dialog's result becomes the result of the modal run.
    zov::gui::ModalScripts::expect(dlg::PlainTemplate, [action](QDialog& dialog) {
      action(static_cast<dlg&>(dialog));
      return dialog.result();
    });
  }

  static void run_full_scan(dlg& dialog) {
    // A failed ASSERT leaves this helper, not the test, so the caller goes on after it.
    ASSERT_TRUE(dialog.timers().fire(dlg::StartTimer));
    dialog.wait_for_scan();
  }
  static QAbstractButton& button(dlg& dialog, int id) { return *dialog.item_as<QAbstractButton>(id); }
  // Every label that shows a text is named by assistive tools as it reads.
  static void expect_labels_named_as_they_read(dlg& dialog) {
    for (QLabel* label : dialog.findChildren<QLabel*>()) {
      if (!label->text().isEmpty()) {
        EXPECT_EQ(QAccessible::queryAccessibleInterface(label)->text(QAccessible::Name).toStdString(),
                  label->text().toStdString());
      }
    }
  }
  // Enter as a person presses it, into whatever control has the focus.
  static void press_enter(dlg& dialog) {
    // The key goes to the focused control, so how that control passes Enter on is tested too;
    // without a focus the dialog itself gets it.
    QWidget* focus = dialog.focusWidget();
    QTest::keyClick(focus ? focus : &dialog, Qt::Key_Return);
  }
  // Button ids follow the slot index: slot 2 is 14088 + 2 = 14090.
  static void click_slot(dlg& dialog, int slot) { button(dialog, c_slot_button_bar::FirstButtonId + slot).click(); }

};

// Relays on slots 2 and 6, the second of unknown version, take one scan from the first labels to
// the stored choice. Connect stays disabled until a slot is chosen.
TEST_F(BusScanDialog, AFullScanShowsEachSlotAndConnectsToTheChosenRelay) {
  two_f5_relays();
  expect([&](dlg& dialog) {
    EXPECT_EQ(dialog.timers().period(dlg::StartTimer), dlg::StartDelay);
    EXPECT_EQ(dialog.slot_label(0), QStringLiteral("1:"));
    expect_labels_named_as_they_read(dialog);
    run_full_scan(dialog);
    EXPECT_EQ(dialog.slot_label(2), QStringLiteral("3: F5"));
    expect_labels_named_as_they_read(dialog);
    EXPECT_EQ(dialog.slot_buttons().state(2), slot_state::present);
    EXPECT_EQ(dialog.slot_buttons().bitmap(2), slot_bitmap::Present);
    EXPECT_EQ(dialog.slot_label(6), QStringLiteral("7: F5"));
    EXPECT_EQ(dialog.slot_buttons().state(6), slot_state::unknown_version);
    EXPECT_EQ(dialog.slot_buttons().bitmap(6), slot_bitmap::UnknownVersion);
    EXPECT_EQ(dialog.slot_buttons().state(0), slot_state::empty);
    EXPECT_FALSE(dialog.animating(15));
    EXPECT_FALSE(button(dialog, dlg::IdConnect).isEnabled());
    click_slot(dialog, 2);
    // Counted from 1, so slot index 2 reads as 3; the stored number checked below is the index
    // again.
    EXPECT_EQ(dialog.chosen_slot(), 3);
    EXPECT_EQ(dialog.slot_buttons().bitmap(2), slot_bitmap::ChosenToConnect);
    EXPECT_TRUE(button(dialog, dlg::IdConnect).isEnabled());
    button(dialog, dlg::IdConnect).click();
  });
  // Neither outcome is 7, so the 1 below must have been written by the export.
  int connected = 7;
  EXPECT_EQ(scan_exports::BusKUV_on(bus, connected, 1), 1);
  EXPECT_EQ(connected, 1);
  EXPECT_EQ(stored_ids(), (std::array<int, 4>{714, 715, 712, 713}));
  EXPECT_EQ(stored_number(prefs::kuv_buttons_nr), 2);
  // One character for each slot: x at index 2 for the known relay, v at index 6 for the unknown
  // version, dashes elsewhere.
  EXPECT_EQ(stored_states(), "--x---v---------");
  EXPECT_EQ(scan_prefs::read_label(2), "3: F5");
  EXPECT_EQ(scan_prefs::read_label(0), "1:");
  EXPECT_TRUE(ui.boxes().empty());
}

// Pictures of the dialog while it scans slot 5 and after the scan, for a person to look at.
TEST_F(BusScanDialog, PicturesDuringAndAfterTheScan) {
  two_f5_relays();
  // Holds the probe of slot index 4, the fifth slot, until release, so the first picture is taken
  // at a fixed point of the scan.
  held_slot slow(bus, 4);
  for (const auto& [which, text] : {std::pair{ScanTextTitle, "Bus durchsuchen"}, std::pair{ScanTextSearch, "Suchen"},
                                    std::pair{ScanTextCancelSearch, "Suche Abbrechen"},
                                    std::pair{ScanTextConnect, "Verbinden"}, std::pair{ScanTextCancel, "Abbruch"}})
    scan_exports::SetTexte(which, text);
  expect([&](dlg& dialog) {
    ASSERT_TRUE(dialog.timers().fire(dlg::StartTimer));
    slow.wait_reached();
    // Delivers the events already posted to the dialog, which would otherwise wait for an event
    // loop, so that the dialog has caught up with the scan before it is checked.
    QCoreApplication::sendPostedEvents(&dialog);
    dialog.timers().fire(dlg::AnimationTimer);
    EXPECT_TRUE(dialog.animating(4));
    EXPECT_EQ(dialog.item(dlg::IdDeveloperPicture), nullptr) << "the plain layout has no picture";
    const QString folder = QStringLiteral(ZOV_TEST_OUTPUT_DIR);
    QDir().mkpath(folder);
    // Applies pending layout changes now, so that the grabbed picture has the final positions.
    dialog.layout()->activate();
    EXPECT_TRUE(dialog.grab().save(folder + QStringLiteral("/bus_scan_during.png")));
    slow.release();
    // The scan must end before reject, which the dialog ignores while a scan runs.
    dialog.wait_for_scan();
    EXPECT_FALSE(dialog.animating(4));
    dialog.layout()->activate();
    EXPECT_TRUE(dialog.grab().save(folder + QStringLiteral("/bus_scan_after.png")));
    dialog.reject();
  });
  int connected = 0;
  scan_exports::BusKUV_on(bus, connected, 1);
}

// The developer layout adds the version labels and its picture of the bus; the plain one has
// neither.
TEST_F(BusScanDialog, TheDeveloperLayoutShowsTheVersionsAndItsPicture) {
  // This preference makes the dialog open from the developer template, so the script is registered
  // directly below; the expect helper is tied to the plain template.
  store(prefs::developer, std::string(prefs::developer_on));
  two_f5_relays();
  zov::gui::ModalScripts::expect(dlg::DeveloperTemplate, [&](QDialog& base) {
    auto& dialog = static_cast<dlg&>(base);
    run_full_scan(dialog);
    EXPECT_FALSE(dialog.version_label(2).isEmpty());
    auto* picture = dialog.item_as<QLabel>(dlg::IdDeveloperPicture);
    EXPECT_TRUE(picture && picture->isVisible());
    // ASSERT cannot be used in a lambda that returns a value, so a missing picture leaves by a
    // plain return before it is dereferenced.
    if (!picture)
      return int(zov::IdCancel);
    EXPECT_EQ(picture->pixmap().size(), scan_pictures::DeveloperPictureSize);
    // The point lies halfway across the 96 x 48 picture and two thirds down; a non-zero alpha
    // means that something was painted there.
    EXPECT_NE(picture->pixmap().toImage().pixelColor(48, 32).alpha(), 0) << "the bus is drawn";
    EXPECT_EQ(picture->accessibleName(),
              scan_texts::text(scan_texts::current_language(), scan_texts::id::BusPictureName));
    const QString folder = QStringLiteral(ZOV_TEST_OUTPUT_DIR);
    QDir().mkpath(folder);
    dialog.layout()->activate();
    EXPECT_TRUE(dialog.grab().save(folder + QStringLiteral("/bus_scan_developer.png")));
    dialog.reject();
    return int(zov::IdCancel);
  });
  int connected = 0;
  scan_exports::BusKUV_on(bus, connected, 1);
  // A script still pending would mean that the developer layout did not open and the checks above
  // did not run.
  EXPECT_FALSE(zov::gui::ModalScripts::pending(dlg::DeveloperTemplate));
}

// Slot 6 answers with an unknown version and slot 0 is empty. Both clicks leave the choice at
// none, but the first one shows a message, which is why exactly one box is expected.
TEST_F(BusScanDialog, ARelayOfUnknownVersionCannotBeChosen) {
  two_f5_relays();
  expect([&](dlg& dialog) {
    run_full_scan(dialog);
    click_slot(dialog, 6);
    click_slot(dialog, 0); // empty: nothing
    EXPECT_EQ(dialog.chosen_slot(), 0);
    EXPECT_FALSE(button(dialog, dlg::IdConnect).isEnabled());
    dialog.reject();
  });
  // Starts at 1 so that the 0 below proves that the export cleared it.
  int connected = 1;
  scan_exports::BusKUV_on(bus, connected, 1);
  EXPECT_EQ(connected, 0);
  ASSERT_EQ(ui.box_texts().size(), 1u);
  EXPECT_NE(ui.box_texts()[0].find("HalvaneSoft"), std::string::npos);
  EXPECT_FALSE(stored_number(prefs::kuv_transmit));
}

// OK and a connection are separate results: Enter closes with IdOk and stores the states, yet with
// nothing chosen connected is 0 and neither a slot number nor a transmit identifier is written.
TEST_F(BusScanDialog, EnterAfterAScanWithoutAChoiceStoresTheStatesAndCloses) {
  two_f5_relays();
  expect([&](dlg& dialog) {
    run_full_scan(dialog);
    press_enter(dialog);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), zov::IdOk);
  });
  int connected = 1;
  scan_exports::BusKUV_on(bus, connected, 1);
  EXPECT_EQ(connected, 0);
  EXPECT_EQ(stored_states(), "--x---v---------");
  EXPECT_FALSE(stored_number(prefs::kuv_buttons_nr));
  EXPECT_FALSE(stored_number(prefs::kuv_transmit));
}

// A slow relay on slot 5 holds the probe; cancel meanwhile: closing is ignored while the scan
// runs, the slot being probed finishes, slots 6 to 16 stay empty, and the scan ends once.
TEST_F(BusScanDialog, CancelDuringSlotFiveLeavesTheRestEmpty) {
  // With a relay on each slot, those after the cancel can be empty only because the scan stopped,
  // not because nothing would have answered.
  for (int slot = 0; slot < 16; ++slot)
    bus.put(slot, {rpc_result::done, 0, 3, {0, 2, 9, 0}});
  held_slot slow(bus, 4);
  int ends = 0;
  expect([&](dlg& dialog) {
    QObject::connect(&dialog, &dlg::scan_finished, [&] { ++ends; });
    ASSERT_TRUE(dialog.timers().fire(dlg::StartTimer));
    slow.wait_reached();
    EXPECT_TRUE(dialog.scan_running());
    EXPECT_FALSE(button(dialog, dlg::IdSearch).isEnabled());
    EXPECT_FALSE(button(dialog, dlg::FirstRescanId).isEnabled());
    // This reject comes while the probe is held and must change nothing; the one at the end closes
    // the dialog.
    dialog.reject();
    EXPECT_TRUE(dialog.isVisible()) << "closing waits for the scan";
    QCoreApplication::sendPostedEvents(&dialog);
    EXPECT_TRUE(dialog.animating(4));
    // Cancel gives the search button back at once, although the held probe is still under way. Its
    // result arrives after the release and still counts, so slots 0 to 4 end as present.
    button(dialog, dlg::IdCancelSearch).click();
    EXPECT_FALSE(dialog.animating(4));
    EXPECT_TRUE(button(dialog, dlg::IdSearch).isEnabled());
    slow.release();
    dialog.wait_for_scan();
    EXPECT_FALSE(dialog.scan_running());
    for (int slot = 0; slot < 16; ++slot)
      EXPECT_EQ(dialog.slot_buttons().state(slot), slot < 5 ? slot_state::present : slot_state::empty) << slot;
    EXPECT_TRUE(button(dialog, dlg::FirstRescanId).isEnabled());
    dialog.reject();
  });
  int connected = 0;
  scan_exports::BusKUV_on(bus, connected, 1);
  // Counted over the whole dialog: an end reported once for the cancel and again for the last
  // probe would give 2.
  EXPECT_EQ(ends, 1);
  EXPECT_EQ(stored_states(), "xxxxx-----------");
}

TEST_F(BusScanDialog, RestoreShowsTheStoredSlots) {
  // Three characters for sixteen slots: index 0 is present, 1 empty, 2 of unknown version, and the
  // missing ones read as empty.
  store(prefs::kuv_buttons, "x-v");
  store(prefs::kuv_buttons_nr, 0);
  store("Geraet 0", "1: F5");
  expect([&](dlg& dialog) {
    // With scan_at_start 0 the same start timer leads to the restore instead of a scan.
    ASSERT_TRUE(dialog.timers().fire(dlg::StartTimer));
    EXPECT_FALSE(dialog.scan_running());
    EXPECT_EQ(dialog.slot_buttons().state(0), slot_state::present);
    EXPECT_EQ(dialog.slot_buttons().tooltip(0), scan_texts::text(scan_texts::current_language(), scan_text::PresentTip));
    EXPECT_EQ(dialog.slot_buttons().state(1), slot_state::empty);
    EXPECT_EQ(dialog.slot_buttons().state(2), slot_state::unknown_version);
    for (int slot = 3; slot < 16; ++slot)
      EXPECT_EQ(dialog.slot_buttons().state(slot), slot_state::empty) << slot;
    EXPECT_EQ(dialog.slot_label(0), QStringLiteral("1: F5"));
    // No label was stored for slot 5, so the default text appears.
    EXPECT_EQ(dialog.slot_label(5), QStringLiteral("---"));
    dialog.reject();
  });
  int connected = 0;
  scan_exports::BusKUV_on(bus, connected, 0);
  EXPECT_TRUE(ui.boxes().empty());
  EXPECT_TRUE(bus.most_open_clients() == 0) << "a restore probes nothing";
}

// The store keeps a slot's label as the 8-bit (Windows-1252) text it was given: it shows
// decoded, and OK writes back the same bytes.
TEST_F(BusScanDialog, AStoredLabelShowsInItsEightBitCodeAndIsStoredBackAsItsBytes) {
  store(prefs::kuv_buttons, "x");
  // The byte F6 is not valid UTF-8 in this place, so decoding the label as UTF-8 would fail the
  // check below. The letter after the escape must not be a hex digit, or it would become part of
  // the escape.
  store("Geraet 0", "Str\xF6m 1");
  expect([&](dlg& dialog) {
    ASSERT_TRUE(dialog.timers().fire(dlg::StartTimer));
    EXPECT_EQ(dialog.slot_label(0), QStringLiteral("Str\u00F6m 1"));
    press_enter(dialog);
    EXPECT_EQ(dialog.result(), zov::IdOk);
  });
  int connected = 0;
  scan_exports::BusKUV_on(bus, connected, 0);
  EXPECT_EQ(scan_prefs::read_label(0), "Str\xF6m 1");
}

// With no states in the store the read fails; the dialog reports this in a box and goes on with
// empty slots.
TEST_F(BusScanDialog, RestoreWithoutStoredSlotsSaysSoAndShowsThemEmpty) {
  expect([&](dlg& dialog) {
    ASSERT_TRUE(dialog.timers().fire(dlg::StartTimer));
    for (int slot = 0; slot < 16; ++slot)
      EXPECT_EQ(dialog.slot_buttons().state(slot), slot_state::empty) << slot;
    dialog.reject();
  });
  int connected = 0;
  scan_exports::BusKUV_on(bus, connected, 0);
  ASSERT_FALSE(ui.box_texts().empty());
  EXPECT_EQ(ui.box_texts()[0], "Failed to set Reg!");
}

// Enter in a dialog opened without a scan uses the stored slot only when it was restored
// holding a relay.
TEST_F(BusScanDialog, EnterWithoutAScanUsesTheStoredSlotOnlyWhenItHoldsARelay) {
  struct row {
    const char* states;
    int connected;
  };
  for (const row& r : {row{"--x", 1}, row{"--v", 0}, row{"---", 0}}) {
    // The values are stored anew for each row because a run writes to the store: the first one
    // leaves 714 as the transmit identifier, and 606 must be back for the others to show that it
    // stays.
    store(prefs::kuv_buttons, r.states);
    store(prefs::kuv_buttons_nr, 2);
    store(prefs::kuv_transmit, 606);
    expect([&](dlg& dialog) {
      ASSERT_TRUE(dialog.timers().fire(dlg::StartTimer));
      press_enter(dialog);
    });
    int connected = -1;
    scan_exports::BusKUV_on(bus, connected, 0);
    EXPECT_EQ(connected, r.connected) << r.states;
    EXPECT_EQ(stored_number(prefs::kuv_transmit), r.connected ? 714 : 606) << r.states;
  }
}

TEST_F(BusScanDialog, TheConnectedRelayIsShownWithoutAProbeAndCanBeChosen) {
  bus.put(4, {});
  store(prefs::dx_verbindung, std::string(prefs::dx_verbindung_on));
  // The stored identifiers of slot 4 and the connection flag together tell the dialog which relay
  // is in use; connected_slot() then answers 5, counted from 1.
  ASSERT_EQ(c_can_id_table().store(4), 1);
  std::vector<int> probed;
  // The relay on slot 4 would answer a probe, so the count of 0 at the end shows that the scan
  // passed it over.
  bus.on_probe([&](int slot) { probed.push_back(slot); });
  expect([&](dlg& dialog) {
    EXPECT_EQ(dialog.connected_slot(), 5);
    run_full_scan(dialog);
    EXPECT_EQ(dialog.slot_buttons().state(4), slot_state::connected);
    EXPECT_EQ(dialog.slot_buttons().bitmap(4), slot_bitmap::Connected);
    click_slot(dialog, 4);
    button(dialog, dlg::IdConnect).click();
  });
  int connected = 0;
  scan_exports::BusKUV_on(bus, connected, 1);
  EXPECT_EQ(connected, 1);
  EXPECT_EQ(std::count(probed.begin(), probed.end(), 4), 0);
}

// A slot chosen and then cancelled is never stored as the selected one: the stored slot is the
// relay the main program connected to, drawn as connected by the next restore.
TEST_F(BusScanDialog, CancelKeepsTheConnectedSlotAsTheStoredOne) {
  store(prefs::kuv_buttons, "x-x");
  store(prefs::kuv_buttons_nr, 0);
  store(prefs::dx_verbindung, std::string(prefs::dx_verbindung_on));
  ASSERT_EQ(c_can_id_table().store(0), 1);
  // One round: a restore, whatever then does with the dialog, and the check that no connection
  // came of it.
  const auto restore_and = [&](std::function<void(dlg&)> then) {
    expect([then](dlg& dialog) {
      ASSERT_TRUE(dialog.timers().fire(dlg::StartTimer));
      then(dialog);
    });
    int connected = 0;
    scan_exports::BusKUV_on(bus, connected, 0);
    EXPECT_EQ(connected, 0);
  };
  restore_and([](dlg& dialog) {
    click_slot(dialog, 2);
    EXPECT_EQ(dialog.chosen_slot(), 3);
    dialog.reject();
  });
  // The first round chose slot 2 and cancelled. The number still names slot 0, which the second
  // round shows as connected.
  EXPECT_EQ(stored_number(prefs::kuv_buttons_nr), 0);
  restore_and([](dlg& dialog) {
    EXPECT_EQ(dialog.slot_buttons().state(0), slot_state::connected);
    EXPECT_EQ(dialog.slot_buttons().state(2), slot_state::present);
    dialog.reject();
  });
  // These are the identifiers stored for slot 0 before the first round, untouched by the cancelled
  // choice.
  EXPECT_EQ(stored_ids(), (std::array<int, 4>{606, 607, 602, 603}));
}

TEST_F(BusScanDialog, ASingleRescanRunsWithoutBlockingAndFindsTheRelay) {
  expect([&](dlg& dialog) {
    run_full_scan(dialog);
    // The relay joins after the full scan has ended, so what appears on slot 9 can come from the
    // single rescan alone.
    bus.put(9, {});
    button(dialog, dlg::FirstRescanId + 9).click();
    EXPECT_TRUE(button(dialog, dlg::IdCancelSearch).isEnabled()) << "the dialog goes on while the slot is probed";
    dialog.wait_for_scan();
    EXPECT_EQ(dialog.slot_buttons().state(9), slot_state::present);
    EXPECT_EQ(dialog.slot_label(9), QStringLiteral("10: F5"));
    EXPECT_FALSE(button(dialog, dlg::IdCancelSearch).isEnabled());
    dialog.reject();
  });
  int connected = 0;
  scan_exports::BusKUV_on(bus, connected, 1);
}

TEST_F(BusScanDialog, SetTexteNamesTheTitleAndButtons) {
  struct row {
    int which;
    const char* text;
  };
  const row texts[] = {{0, "Bus durchsuchen"}, {1, "Suchen"}, {2, "Suche Abbrechen"}, {3, "Verbinden"}, {4, "Abbruch"}};
  for (const row& r : texts)
    EXPECT_EQ(scan_exports::SetTexte(ScanTexte(r.which), r.text), 1);
  // Values outside 0 to 4 also answer 1 but store nothing; the checks below find the five texts
  // unchanged.
  EXPECT_EQ(scan_exports::SetTexte(ScanTexte(5), "ignored"), 1);
  EXPECT_EQ(scan_exports::SetTexte(ScanTexte(-1), "ignored"), 1);
  // The text of the connect button is a parameter because it depends on the mode: BusKUV shows
  // text 3, while SetCanId shows the title, text 0.
  const auto check = [&](dlg& dialog, const char* connect_text) {
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Bus durchsuchen"));
    EXPECT_EQ(button(dialog, dlg::IdSearch).text(), QStringLiteral("Suchen"));
    EXPECT_EQ(button(dialog, dlg::IdCancelSearch).text(), QStringLiteral("Suche Abbrechen"));
    EXPECT_EQ(button(dialog, zov::IdCancel).text(), QStringLiteral("Abbruch"));
    EXPECT_EQ(button(dialog, dlg::IdConnect).text(), QString::fromUtf8(connect_text));
    EXPECT_EQ(button(dialog, dlg::IdConnect).accessibleName(), QString::fromUtf8(connect_text));
    dialog.timers().fire(dlg::StartTimer);
    dialog.wait_for_scan();
    dialog.reject();
  };
  expect([&](dlg& dialog) { check(dialog, "Verbinden"); });
  int connected = 0;
  scan_exports::BusKUV_on(bus, connected, 1);
  expect([&](dlg& dialog) { check(dialog, "Bus durchsuchen"); });
  int ok = 0;
  int can_id = 0;
  scan_exports::SetCanId_on(bus, ok, can_id);
}

// The rule for choosing is turned round in this mode: a free slot can be taken as the new number,
// an occupied one cannot. The 606 stored first is a marker that must survive the run.
TEST_F(BusScanDialog, CanNumberModeChoosesAFreeSlotAndStoresNoIdentifiers) {
  bus.put(0, {});
  store(prefs::kuv_transmit, 606);
  expect([&](dlg& dialog) {
    run_full_scan(dialog);
    click_slot(dialog, 0); // holds a relay: nothing
    EXPECT_EQ(dialog.chosen_slot(), 0);
    click_slot(dialog, 3);
    dialog.wait_for_scan(); // the free slot is probed again first
    EXPECT_EQ(dialog.chosen_slot(), 4);
    EXPECT_EQ(dialog.slot_buttons().bitmap(3), slot_bitmap::ChosenAsCanNumber);
    // A relay that answers the probe of the clicked slot keeps it from being chosen.
    bus.put(5, {});
    click_slot(dialog, 5);
    dialog.wait_for_scan();
    EXPECT_EQ(dialog.chosen_slot(), 0) << "the rescan gave the chosen slot back";
    EXPECT_EQ(dialog.slot_buttons().state(5), slot_state::present);
    // The try on slot 5 cleared the choice, so slot 3 must be chosen and probed again before
    // Connect.
    click_slot(dialog, 3);
    dialog.wait_for_scan();
    button(dialog, dlg::IdConnect).click();
  });
  int ok = 0;
  // No slot is -5, so the 3 below must come from the export.
  int can_id = -5;
  EXPECT_EQ(scan_exports::SetCanId_on(bus, ok, can_id), 1);
  EXPECT_EQ(ok, 1);
  EXPECT_EQ(can_id, 3);
  EXPECT_EQ(stored_number(prefs::kuv_transmit), 606) << "the caller stores them once the relay took the number";
  EXPECT_EQ(stored_number(prefs::kuv_buttons_nr), 3);
}

TEST_F(BusScanDialog, CanNumberModeWithoutAChoiceAnswersNotOk) {
  // Both ways out, Enter and cancel, must clear ok and leave the caller's number alone; the start
  // values 1 and 9 make that visible.
  for (auto end : {std::function<void(dlg&)>([](dlg& dialog) { press_enter(dialog); }),
                   std::function<void(dlg&)>([](dlg& dialog) { dialog.reject(); })}) {
    expect([&](dlg& dialog) {
      run_full_scan(dialog);
      end(dialog);
    });
    int ok = 1;
    int can_id = 9;
    EXPECT_EQ(scan_exports::SetCanId_on(bus, ok, can_id), 1);
    EXPECT_EQ(ok, 0);
    EXPECT_EQ(can_id, 9);
  }
}

// Every dialog of the module's exports, answered by Return at once where its focus starts: the
// scan dialog in both layouts and both modes on its first slot button, where Enter is the
// dialog's OK (nothing chosen: no identifiers, no number), and the choice between two relays
// on its first device, where Enter is OK. Their number and text fields are checked on the way
// (there are none: a new one is checked without a new line).
TEST_F(BusScanDialog, EveryDialogAnsweredByReturnAtOnceDoesWhatItShould) {
  const zov::gui::testing::ExpectedAnswer answers[] = {
      {dlg::PlainTemplate, "QToolButton \"Slot 1\": ok"},
      {dlg::DeveloperTemplate, "QToolButton \"Slot 1\": ok"},
      {c_device_choice_dlg::Template, "QRadioButton \"Device 1\": ok"},
  };
  Outcome outcome;
  const std::vector<zov::gui::testing::OpenedDialog> opened =
      open_every_dialog(zov::controls::testing::checking_text_fields_first(
                            zov::controls::testing::press_return_naming_number_fields),
                        outcome);
  zov::gui::ModalScripts::reset();
  std::vector<int> seen;
  EXPECT_EQ(zov::gui::testing::unexpected_answers(opened, answers, seen), "");
  // Compared in order and with repeats: the plain layout twice, then the device choice, then the
  // developer layout.
  EXPECT_EQ(seen, (std::vector<int>{dlg::PlainTemplate, dlg::PlainTemplate, c_device_choice_dlg::Template,
                                    dlg::DeveloperTemplate}));
  // Return with nothing chosen closes the scan dialog with OK but yields no slot, so both flags
  // end as 0.
  EXPECT_EQ(outcome.connected, 0);
  EXPECT_EQ(outcome.ok, 0);
  EXPECT_EQ(outcome.ids[0], 714) << "OK took the first relay of the choice";
}

// Stands outside the fixture, so it sets up its own application, bus and message port and must
// reset the scripts itself at the end. The bus grows from no relay to one and then to two.
TEST(SilentScan, PicksTheOneRelayOrAsks) {
  zov::gui::testing::test_app();
  fake_bus bus;
  zov::ScriptedUiPort ui;
  zov::ScopedUiPort installed{ui};
  uint16_t ids[4] = {1, 1, 1, 1};
  EXPECT_EQ(scan_exports::ScanBusKUV_on(bus, ids[0], ids[1], ids[2], ids[3]), 0);
  bus.put(7, {});
  // A single relay is taken without a question, so no dialog is scripted for this call.
  ASSERT_EQ(scan_exports::ScanBusKUV_on(bus, ids[0], ids[1], ids[2], ids[3]), 1);
  EXPECT_EQ(ids[0], 789);
  EXPECT_EQ(ids[3], 788);
  bus.put(3, {});
  zov::gui::ModalScripts::expect(14000, [](QDialog& dialog) {
    // Control 14002 picks the second device. The relays count in slot order, 3 and then 7, so the
    // result is slot 7 with 789 again.
    static_cast<zov::gui::Dialog&>(dialog).item_as<QAbstractButton>(14002)->click();
    return int(zov::IdOk);
  });
  ASSERT_EQ(scan_exports::ScanBusKUV_on(bus, ids[0], ids[1], ids[2], ids[3]), 1);
  EXPECT_EQ(ids[0], 789) << "Geraet 2 is the second answering slot";
  // Cancelling the choice counts as no device, and the export answers 0 although two relays are
  // there.
  zov::gui::ModalScripts::expect(14000, [](QDialog&) { return int(zov::IdCancel); });
  EXPECT_EQ(scan_exports::ScanBusKUV_on(bus, ids[0], ids[1], ids[2], ids[3]), 0);
  zov::gui::ModalScripts::reset();
}

} // namespace
