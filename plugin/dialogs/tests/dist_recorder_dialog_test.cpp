// The disturbance recorder dialog as a person meets it: its texts and named controls, the
// records of a scripted recorder, the blinking status of a recording, delete only after the
// user agreed, a record dropped onto a PC folder copied from the simulated relay's flash
// disk; then the same on the simulated relay's own recorder, and the program tree's item
// opening it.

#include "plugin/core/c_dist_recorder_client.h"
#include "plugin/core/c_item_dialogs.h"
#include "plugin/core/plugin_ids.h"
#include "plugin/core/tests/file_bytes.h"
#include "plugin/core/tests/scripted_recorder_device.h"
#include "plugin/core/tests/service_relay.h"
#include "plugin/dialogs/c_dialog_installation.h"
#include "plugin/dialogs/c_dist_record_trees.h"
#include "plugin/dialogs/c_dlg_dist_recorder.h"
#include "plugin/dialogs/dialog_ids.h"
#include "plugin/dialogs/tests/dialog_test.h"
#include "language/language_library.h"
#include "plugin/core/c_res_scope.h"
#include "platform/gui/tests/drawn_highlight.h"
#include "platform/gui/tests/event_pump.h"
#include "platform/gui/tests/unhandled_commands.h"
#include "standins/relay_sim/dist_recorder.h"

#include "platform/core/tests/scripted_ui_port.h"
#include "platform/gui/qt_convert.h"

#include <QAccessible>
#include <QApplication>
#include <QContextMenuEvent>
#include <QDragEnterEvent>
#include <QDragLeaveEvent>
#include <QDragMoveEvent>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace plugin_test {
namespace {

// The tests work on a c_dlg_dist_recorder from inside its modal loop: run_dialog registers a
// script, opens the dialog, and the script runs the test's check and closes the dialog again. Two
// fixtures differ in the device behind it: one hands over a scripted recorder whose records a test
// edits while the dialog is open, the other a client talking to the simulated relay. Polling is
// stepped by firing the poll timer by hand, and a recording ends by changing a record's value or
// advancing the relay's clock. Message boxes go to a scripted port, so an answer has to be queued
// before the click that asks.
std::string status_of(c_dlg_dist_recorder& dialog) { return dialog.item_text(c_dlg_dist_recorder::IdcStatus); }

// What assistive tools read as the status line's name.
std::string status_name_of(c_dlg_dist_recorder& dialog) {
  // Asked through the accessibility interface because accessibleName() is empty for a label
  // without a name of its own, while the interface then answers with the label's text.
  return zov::gui::to_utf8(
      QAccessible::queryAccessibleInterface(dialog.item(c_dlg_dist_recorder::IdcStatus))->text(QAccessible::Name));
}

// Gives the first column of the top-level items in tree order, so index 0 is the first record
// shown; an empty tree gives an empty vector.
std::vector<std::string> records_of(c_dlg_dist_recorder& dialog) {
  std::vector<std::string> texts;
  for (int i = 0; i < dialog.records().topLevelItemCount(); ++i)
    texts.push_back(zov::gui::to_utf8(dialog.records().topLevelItem(i)->text(0)));
  return texts;
}

// Runs the dialog on device modally; check sees it open, then it is closed.
void run_dialog(c_dist_recorder_device& device, const std::function<void(c_dlg_dist_recorder&)>& check) {
  c_dlg_dist_recorder dialog(&device);
  // The expectations sit in a callback: if the dialog never opened, none of them would run and the
  // test would pass, so the flag is checked at the end.
  bool ran = false;
  // Registered before do_modal(), which does not return until the dialog has ended; the references
  // captured here stay valid for that whole time.
  zov::gui::ModalScripts::expect(plugin_ids::dialog::DistRecorder, [&](QDialog&) {
    ran = true;
    check(dialog);
    // An ASSERT that fails in check leaves just that lambda, so the dialog is still ended here and
    // the modal loop cannot hang.
    dialog.reject();
    return zov::IdCancel;
  });
  dialog.do_modal();
  EXPECT_TRUE(ran);
}

// Fixture with a device that answers from lists the test fills and reads: records is what the
// dialog shows, removed collects the file names it was told to delete. The relay host is there as
// well, because copying a dropped record reads the relay's flash folder and not this device.
class DistRecorderDialog : public DialogTest {
protected:
  void run(const std::function<void(c_dlg_dist_recorder&)>& check) { run_dialog(device, check); }

  service_relay relay_host;
  zov::ScriptedUiPort ui;
  // Declared after ui, which it refers to: members are destroyed in reverse order, so the scope
  // ends while the port still exists.
  zov::ScopedUiPort ui_scope{ui};
  scripted_recorder device;
};

TEST_F(DistRecorderDialog, ShowsItsTextsTheStatusAndTheRecordsWithNamedControls) {
  // A record's name comes as eight characters plus three, without a dot: REC00001DSB is listed as
  // "REC00001 DSB" and its file is called REC00001.DSB.
  device.add("REC00001DSB", 2048);
  run([&](c_dlg_dist_recorder& dialog) {
    EXPECT_EQ(zov::gui::to_utf8(dialog.windowTitle()), "Störschreiber");
    EXPECT_EQ(dialog.item_text(c_dlg_dist_recorder::IdcTrigger), "Triggern");
    EXPECT_EQ(dialog.item_text(c_dlg_dist_recorder::IdcDelete), "Löschen");
    EXPECT_EQ(dialog.item_text(zov::IdCancel), "Schließen");
    EXPECT_EQ(status_of(dialog), "Bereit");
    EXPECT_TRUE(dialog.item(c_dlg_dist_recorder::IdcTrigger)->isEnabled());
    // The value given to add(), 2048, appears after the name; the scripted record has no time, so
    // date and time read as zeros.
    EXPECT_EQ(records_of(dialog), std::vector<std::string>{"REC00001 DSB 2048 Ombrel 00.00.0000 0:00.00"});
    for (int id : {c_dlg_dist_recorder::IdcRecords, c_dlg_dist_recorder::IdcFolders})
      EXPECT_FALSE(dialog.item(id)->accessibleName().isEmpty()) << id;
    EXPECT_EQ(status_name_of(dialog), "Bereit") << "the status line is named as it reads";
  });
}

// In the English program every text of the dialog's own is English: captions, buttons, group
// boxes, the names assistive tools read, and the question before a delete. (The status line is
// the relay's own text, in the relay's language.)
TEST_F(DistRecorderDialog, InTheEnglishProgramItsOwnTextsAreEnglish) {
  std::string error;
  zov::gui::ResourceLibrary* english =
      zov::LanguageLibrary::load(std::string(ZOV_PROGRAM_DIR) + "/Halvane_DLL_L_ENG.so", &error);
  // Stops the test here on a failed load, with the loader's message, before the null library could
  // be handed on.
  ASSERT_NE(english, nullptr) << error;
  c_plugin_resources::set(english, &zov::language::halvane_dll_strings());
  device.add("REC00001DSB", 2048);
  const c_res_scope scope; // as the program tree's item runs the dialog
  // Answers the question raised by the delete click at the end of the check; with No the record
  // has to stay.
  ui.answer_box(zov::IdNo);
  run([&](c_dlg_dist_recorder& dialog) {
    EXPECT_EQ(zov::gui::to_utf8(dialog.windowTitle()), "Disturbance recorder");
    EXPECT_EQ(dialog.item_text(c_dlg_dist_recorder::IdcTrigger), "Trigger");
    EXPECT_EQ(dialog.item_text(c_dlg_dist_recorder::IdcDelete), "Delete");
    EXPECT_EQ(dialog.item_text(zov::IdCancel), "Close");
    EXPECT_EQ(dialog.item_as<QGroupBox>(c_dlg_dist_recorder::IdcStatusGroup)->title().toStdString(), "Status");
    EXPECT_EQ(dialog.item(c_dlg_dist_recorder::IdcRecords)->accessibleName().toStdString(), "Disturbance records");
    EXPECT_EQ(dialog.item(c_dlg_dist_recorder::IdcFolders)->accessibleName().toStdString(), "PC folders");
    for (const QAbstractButton* button : dialog.findChildren<QAbstractButton*>()) {
      // Compares what assistive tools read with the caption, so a button keeping a name in another
      // language would show. The query takes a non-const object, hence the cast.
      QAccessibleInterface* named = QAccessible::queryAccessibleInterface(const_cast<QAbstractButton*>(button));
      EXPECT_EQ(named->text(QAccessible::Name), button->text());
    }
    dialog.records().setCurrentItem(dialog.records().topLevelItem(0));
    dialog.item_as<QPushButton>(c_dlg_dist_recorder::IdcDelete)->click();
  });
  EXPECT_EQ(ui.box_texts(), std::vector<std::string>{"Delete disturbance record REC00001.DSB?"});
  EXPECT_TRUE(device.removed.empty());
}

// Each record carries the record picture, and a tree narrower than a record's text scrolls
// sideways instead of cutting the text.
TEST_F(DistRecorderDialog, RecordsCarryTheirPictureAndTheirWholeText) {
  device.add("REC00001DSB", 24016);
  run([&](c_dlg_dist_recorder& dialog) {
    c_tree_records& records = dialog.records();
    ASSERT_EQ(records.topLevelItemCount(), 1);
    const QTreeWidgetItem* record = records.topLevelItem(0);
    EXPECT_FALSE(record->icon(0).isNull());
    EXPECT_FALSE(record->icon(0).pixmap(16, 16).isNull());
    // 120 pixels are too few for the text of a record, which forces the case where the tree must
    // scroll.
    records.setFixedWidth(120);
    dialog.adjustSize();
    // Layout and scroll bar ranges are settled by pending events, so these have to run before the
    // widths are measured.
    zov::gui::testing::process_pending();
    EXPECT_EQ(records.textElideMode(), Qt::ElideNone);
    // The column must hold the whole text even though the tree is narrower; a scroll bar maximum
    // above 0 then shows that there is something to scroll to.
    EXPECT_GE(records.columnWidth(0), records.fontMetrics().horizontalAdvance(record->text(0)));
    EXPECT_GT(records.horizontalScrollBar()->maximum(), 0);
  });
}

TEST_F(DistRecorderDialog, TriggerBlinksTheStatusEachTickUntilTheRecordIsWritten) {
  device.add("REC00001DSB", 100);
  run([&](c_dlg_dist_recorder& dialog) {
    // One poll with nothing going on, so the dialog is already polling in its idle state when the
    // recording starts.
    dialog.timers().fire(c_dlg_dist_recorder::PollTimer);
    dialog.item_as<QPushButton>(c_dlg_dist_recorder::IdcTrigger)->click();
    EXPECT_EQ(ui.box_texts(), std::vector<std::string>{" Status : OK"});
    // Value 0 stands for a record still being written, and this is what keeps the status blinking
    // in the ticks below.
    device.add("REC00002DSB", 0);
    std::vector<std::string> shown;
    for (int i = 0; i < 3; ++i) {
      dialog.timers().fire(c_dlg_dist_recorder::PollTimer);
      shown.push_back(status_of(dialog));
      EXPECT_EQ(status_name_of(dialog), shown.back()) << "the name follows the blinking text";
    }
    // The text and the dashes take turns, beginning with the text. It reads "Bereit" even during
    // the recording because the scripted device's status is not changed here.
    EXPECT_EQ(shown, (std::vector<std::string>{"Bereit", "---------", "Bereit"}));
    // Index 1 is the record added after the trigger; a value other than 0 means it has been
    // written.
    device.records[1].value = 300;
    // Two ticks are needed: the first finds the value and the second shows the records again.
    dialog.timers().fire(c_dlg_dist_recorder::PollTimer);
    dialog.timers().fire(c_dlg_dist_recorder::PollTimer);
    // The first 16 characters cover name and value, 8 + 1 + 3 + 1 + 3, and leave out the rest of
    // the line. at() throws if the second record is not listed, which fails the test.
    EXPECT_EQ(records_of(dialog).at(1).substr(0, 16), "REC00002 DSB 300");
    EXPECT_EQ(dialog.poll()->state(), dist_recorder::state::idle);
  });
}

// Goes through the three outcomes in turn on one open dialog: nothing selected, answered with No,
// answered with Yes.
TEST_F(DistRecorderDialog, DeleteAsksFirstAndDeletesTheSelectedRecordByFileName) {
  device.add("REC00001DSB", 100);
  run([&](c_dlg_dist_recorder& dialog) {
    auto* remove = dialog.item_as<QPushButton>(c_dlg_dist_recorder::IdcDelete);
    remove->click();
    EXPECT_TRUE(ui.boxes().empty()) << "nothing selected, nothing asked";
    dialog.records().setCurrentItem(dialog.records().topLevelItem(0));
    ui.answer_box(zov::IdNo);
    remove->click();
    EXPECT_TRUE(device.removed.empty());
    // Drops the question already answered with No, so the list compared at the end holds just the
    // second round: the question and the result.
    ui.clear();
    ui.answer_box(zov::IdYes);
    remove->click();
    EXPECT_EQ(device.removed, std::vector<std::string>{"REC00001.DSB"});
    EXPECT_EQ(ui.box_texts(), (std::vector<std::string>{"Störschrieb REC00001.DSB löschen?", " Löschen : OK"}));
  });
}

// The menu a right click on a record opens offers Delete, enabled, which asks and deletes
// that record.
TEST_F(DistRecorderDialog, TheMenuOfARecordDeletesItAfterAsking) {
  device.add("REC00001DSB", 100);
  device.add("REC00002DSB", 200);
  run([&](c_dlg_dist_recorder& dialog) {
    c_tree_records& records = dialog.records();
    QTreeWidgetItem* second = records.topLevelItem(1);
    // The item's rectangle is in viewport coordinates, which is why the event below goes to the
    // viewport and needs the global position worked out separately.
    const QPoint at = records.visualItemRect(second).center();
    zov::gui::testing::CommandWatch watch;
    ui.answer_box(zov::IdYes);
    // The menu runs an event loop of its own, so sendEvent() below does not return until it
    // closes. The zero timer is set beforehand and fires inside that loop, where the menu can be
    // found and clicked.
    QTimer::singleShot(0, &dialog, [&] {
      QMenu* menu = records.findChild<QMenu*>();
      ASSERT_NE(menu, nullptr);
      watch.look(nullptr, {menu});
      ASSERT_EQ(menu->actions().size(), 1);
      // A real click at the place of the action both triggers it and closes the menu, which lets
      // sendEvent() return.
      QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(menu->actions()[0]).center());
    });
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, records.viewport()->mapToGlobal(at));
    QApplication::sendEvent(records.viewport(), &event);
    EXPECT_EQ(watch.unexplained({}), "");
    // The second of two records was clicked, so a menu that acted on the first one would be
    // noticed.
    EXPECT_EQ(device.removed, std::vector<std::string>{"REC00002.DSB"});
  });
}

TEST_F(DistRecorderDialog, ARecordDroppedOnAFolderIsCopiedThereFromTheRelay) {
  zov::test::TempFolder target;
  const std::string bytes(9000, 'R');
  // The list comes from the scripted device but the copied bytes come from this file. The
  // temporary stream closes at the end of the statement, so the file is complete before the dialog
  // opens.
  std::ofstream(relay_host.folder.path() + "/" + relay_sim::flash_subfolder + "/REC00001.DSB", std::ios::binary)
      << bytes;
  device.add("REC00001DSB", 9000);
  run([&](c_dlg_dist_recorder& dialog) {
    // The caller owns the mime data that drag_data() returns.
    const std::unique_ptr<QMimeData> data(c_tree_records::drag_data(*dialog.records().topLevelItem(0)));
    // The drop below goes to the current index, so without a selected folder there would be no
    // target worth testing.
    ASSERT_TRUE(dialog.folders().select_path(zov::gui::to_qstring(target.path() + "/")));
    EXPECT_TRUE(dialog.folders().drop_record(*data, dialog.folders().currentIndex()));
    // Plain text that merely looks like a record is refused: the drop depends on the data's
    // format, not on its wording.
    QMimeData other;
    other.setText("REC00001 DSB 9000");
    EXPECT_FALSE(dialog.folders().drop_record(other, dialog.folders().currentIndex())) << "not a dragged record";
  });
  EXPECT_EQ(file_bytes(target.path() + "/REC00001.DSB"), bytes);
  // A copy that succeeds is silent; no message box appears.
  EXPECT_TRUE(ui.boxes().empty());
}

// The drop-highlight mark as drawn: a clicked record keeps it while the keys move the selection;
// a record dragged over a folder marks that folder while it is there, and once the drag has
// passed the folder tree shows its selection as it was.
TEST_F(DistRecorderDialog, TheTreesDrawTheirDropHighlightAndADragPassingOverLeavesTheSelection) {
  using zov::gui::testing::drawn_highlighted;
  zov::test::TempFolder target;
  // The inner folder gets the selection, so that its parent can be the folder the drag passes
  // over.
  std::filesystem::create_directory(target.path() + "/inner");
  device.add("REC00001DSB", 100);
  device.add("REC00002DSB", 200);
  run([&](c_dlg_dist_recorder& dialog) {
    dialog.resize(700, 500);
    zov::gui::testing::process_pending();
    c_tree_records& records = dialog.records();
    const QModelIndex first = records.indexFromItem(records.topLevelItem(0));
    const QModelIndex second = records.indexFromItem(records.topLevelItem(1));
    // Clicking the second record and then pressing Up separates the two states: the current item
    // becomes the first record while the mark stays on the second.
    QTest::mouseClick(records.viewport(), Qt::LeftButton, {}, records.visualRect(second).center());
    QTest::keyClick(&records, Qt::Key_Up);
    EXPECT_EQ(records.currentIndex(), first) << "the keys moved the selection";
    EXPECT_EQ(records.drop_highlighted(), records.topLevelItem(1));
    EXPECT_TRUE(drawn_highlighted(records, second)) << "the record clicked last";
    EXPECT_FALSE(drawn_highlighted(records, first));

    c_tree_folders& folders = dialog.folders();
    ASSERT_TRUE(folders.select_path(zov::gui::to_qstring(target.path() + "/inner/")));
    zov::gui::testing::process_pending();
    // Persistent indexes follow their rows if the folder model inserts or moves some while events
    // are processed; plain ones could go stale.
    const QPersistentModelIndex selected = folders.currentIndex();
    const QPersistentModelIndex passed = selected.parent(); // the test's folder, just above
    const std::unique_ptr<QMimeData> data(c_tree_records::drag_data(*records.topLevelItem(0)));
    const QPoint over = folders.visualRect(passed).center();
    // Enter comes before move, as in a real drag. Both events keep a bare pointer to the mime
    // data, so data has to outlive them.
    QDragEnterEvent enter(over, Qt::CopyAction | Qt::MoveAction, data.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(folders.viewport(), &enter);
    QDragMoveEvent move(over, Qt::CopyAction | Qt::MoveAction, data.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(folders.viewport(), &move);
    EXPECT_TRUE(move.isAccepted());
    EXPECT_EQ(folders.drop_highlighted(), QModelIndex(passed));
    EXPECT_TRUE(drawn_highlighted(folders, passed)) << "the folder a drop would go to";
    EXPECT_FALSE(drawn_highlighted(folders, selected)) << "the one item highlighted";
    // During the drag the selected folder is not drawn as highlighted, yet it is still the current
    // one: the mark changes the drawing and not the selection.
    EXPECT_EQ(folders.currentIndex(), QModelIndex(selected));

    QDragLeaveEvent leave;
    QApplication::sendEvent(folders.viewport(), &leave);
    EXPECT_FALSE(folders.drop_highlighted().isValid());
    EXPECT_FALSE(drawn_highlighted(folders, passed));
    EXPECT_EQ(folders.currentIndex(), QModelIndex(selected)) << "the selection as it was";
    // Current index and selection are separate in Qt, so both are checked after the drag has left.
    EXPECT_EQ(folders.selectionModel()->selectedIndexes(), QModelIndexList{selected});
  });
  EXPECT_TRUE(ui.boxes().empty());
}

// The dialog on the simulated relay's own recorder, through the host's device client.
class DistRecorderOnTheRelay : public DialogTest {
protected:
  // The recorder member gets no device of its own; it reaches the relay through the host's client,
  // which therefore has to be set before a dialog uses it.
  DistRecorderOnTheRelay() { relay_host.host.client = &relay_host.relay_client; }

  void run(const std::function<void(c_dlg_dist_recorder&)>& check) { run_dialog(recorder, check); }
  // One poll of the dialog, at once and without waiting for the timer's period.
  void tick(c_dlg_dist_recorder& dialog) { dialog.timers().fire(c_dlg_dist_recorder::PollTimer); }
  std::string flash_file(const std::string& name) const {
    return relay_host.folder.path() + "/" + relay_sim::flash_subfolder + "/" + name;
  }
  // A finished recording on the relay, before the dialog opens.
  void record_once() {
    // In this helper a failed ASSERT returns from record_once() alone; the calling test carries
    // on.
    ASSERT_EQ(relay_host.relay_client.trigger_disturbance_recorder(), rpc_result::done);
    // The recording's length passes on the simulated clock, so the record has its value and its
    // file without any real waiting.
    relay_host.clock.advance(relay_sim::dist_recorder::recording_ms);
  }

  service_relay relay_host;
  zov::ScriptedUiPort ui;
  zov::ScopedUiPort ui_scope{ui};
  c_dist_recorder_client recorder;
};

TEST_F(DistRecorderOnTheRelay, TriggerBlinksUntilTheRecordHasItsValueThenTheTreeIsRefreshedOnce) {
  run([&](c_dlg_dist_recorder& dialog) {
    EXPECT_EQ(status_of(dialog), "Bereit");
    EXPECT_TRUE(records_of(dialog).empty());
    tick(dialog); // an idle poll
    dialog.item_as<QPushButton>(c_dlg_dist_recorder::IdcTrigger)->click();
    EXPECT_EQ(ui.box_texts(), std::vector<std::string>{" Status : OK"});
    // The status changes with the click itself, before the next poll.
    EXPECT_EQ(status_of(dialog), "Aufzeichnung");

    std::vector<std::string> shown;
    for (int i = 0; i < 3; ++i) {
      tick(dialog);
      shown.push_back(status_of(dialog));
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"Aufzeichnung", "---------", "Aufzeichnung"}));
    // While the recording runs the record is already listed, with value 0 and the time of the
    // simulated clock.
    EXPECT_EQ(records_of(dialog),
              std::vector<std::string>{"REC00001 DSB 0 Ombrel 01.06.2025 9:00.00"});
    EXPECT_TRUE(dialog.poll()->shows_wait_cursor());

    // The clock does not move during the ticks above, so the recording lasts until this line
    // however many polls came before.
    relay_host.clock.advance(relay_sim::dist_recorder::recording_ms);
    tick(dialog); // finds the value: the recording is over
    tick(dialog); // shows the records again, once
    // A finished record's value is the size of its file in bytes, so the expected text is built
    // from the file and not from a fixed number.
    const auto size = std::filesystem::file_size(flash_file("REC00001.DSB"));
    EXPECT_EQ(records_of(dialog),
              std::vector<std::string>{"REC00001 DSB " + std::to_string(size) + " Ombrel 01.06.2025 9:00.00"});
    EXPECT_EQ(status_of(dialog), "Bereit");
    EXPECT_FALSE(dialog.poll()->shows_wait_cursor());
    EXPECT_EQ(dialog.poll()->state(), dist_recorder::state::idle);
    dialog.records().topLevelItem(0)->setData(0, Qt::UserRole, "refreshed"); // gone if the tree is rebuilt
    tick(dialog);
    tick(dialog);
    EXPECT_EQ(dialog.records().topLevelItem(0)->data(0, Qt::UserRole).toString(), "refreshed")
        << "idle polls leave the tree alone";
  });
  // back() on an empty vector is undefined, so the test stops here if the cursor was never set.
  // The last call must be 0, which leaves the host without a wait cursor once the dialog has
  // closed.
  ASSERT_FALSE(relay_host.host.wait_cursor_calls.empty());
  EXPECT_EQ(relay_host.host.wait_cursor_calls.back(), 0);
}

TEST_F(DistRecorderOnTheRelay, ARecordDroppedOnAFolderIsCopiedWithTheRelaysBytes) {
  record_once();
  zov::test::TempFolder target;
  run([&](c_dlg_dist_recorder& dialog) {
    ASSERT_EQ(dialog.records().topLevelItemCount(), 1);
    const std::unique_ptr<QMimeData> data(c_tree_records::drag_data(*dialog.records().topLevelItem(0)));
    ASSERT_TRUE(dialog.folders().select_path(zov::gui::to_qstring(target.path() + "/")));
    EXPECT_TRUE(dialog.folders().drop_record(*data, dialog.folders().currentIndex()));
  });
  const std::string copied = file_bytes(target.path() + "/REC00001.DSB");
  // Two empty strings would compare equal as well, so the copy must first be shown to have
  // content.
  EXPECT_GT(copied.size(), 0u);
  EXPECT_EQ(copied, file_bytes(flash_file("REC00001.DSB")));
  EXPECT_TRUE(ui.boxes().empty());
}

TEST_F(DistRecorderOnTheRelay, DeleteRemovesTheRecordFromTheRelay) {
  record_once();
  run([&](c_dlg_dist_recorder& dialog) {
    dialog.records().setCurrentItem(dialog.records().topLevelItem(0));
    ui.answer_box(zov::IdYes);
    dialog.item_as<QPushButton>(c_dlg_dist_recorder::IdcDelete)->click();
    // Checked without a tick in between: the delete itself brings the list up to date.
    EXPECT_TRUE(records_of(dialog).empty());
  });
  EXPECT_FALSE(std::filesystem::exists(flash_file("REC00001.DSB")));
  EXPECT_EQ(ui.box_texts(), (std::vector<std::string>{"Störschrieb REC00001.DSB löschen?", " Löschen : OK"}));
}

TEST_F(DistRecorderOnTheRelay, TheProgramTreeItemOpensTheDialogOnTheRelaysRecorder) {
  record_once();
  // Has to exist while item_dialogs() is used below, so it is kept to the end of the test.
  c_dialog_installation dialogs;
  bool ran = false;
  zov::gui::ModalScripts::expect(plugin_ids::dialog::DistRecorder, [&](QDialog& base) {
    ran = true;
    // The item creates the dialog itself, so the script gets it as a plain QDialog. The cast is
    // unchecked and relies on the dialog id registered above.
    auto& dialog = static_cast<c_dlg_dist_recorder&>(base);
    EXPECT_EQ(status_of(dialog), "Bereit");
    EXPECT_EQ(dialog.records().topLevelItemCount(), 1);
    EXPECT_TRUE(dialog.item(c_dlg_dist_recorder::IdcTrigger)->isEnabled());
    EXPECT_TRUE(dialog.item(c_dlg_dist_recorder::IdcDelete)->isEnabled());
    base.reject();
    return zov::IdCancel;
  });
  item_dialogs()->run(plugin_ids::item::DisturbanceRecorderDialog);
  EXPECT_TRUE(ran);
  EXPECT_TRUE(ui.boxes().empty());
}

TEST_F(DistRecorderOnTheRelay, WithoutADeviceClientTheDialogSaysSoAndDoesNotPoll) {
  // Takes back what the fixture's constructor set, before the item creates the dialog.
  relay_host.host.client = nullptr;
  c_dialog_installation dialogs;
  bool ran = false;
  zov::gui::ModalScripts::expect(plugin_ids::dialog::DistRecorder, [&](QDialog& base) {
    ran = true;
    auto& dialog = static_cast<c_dlg_dist_recorder&>(base);
    EXPECT_EQ(zov::gui::to_utf8(dialog.windowTitle()), "Störschreiber");
    EXPECT_FALSE(dialog.item(c_dlg_dist_recorder::IdcTrigger)->isEnabled()) << "no recorder, nothing to start";
    EXPECT_FALSE(dialog.item(c_dlg_dist_recorder::IdcDelete)->isEnabled());
    // Without a client there is no poll object at all, so code using poll() has to expect null.
    EXPECT_EQ(dialog.poll(), nullptr);
    base.reject();
    return zov::IdCancel;
  });
  item_dialogs()->run(plugin_ids::item::DisturbanceRecorderDialog);
  EXPECT_TRUE(ran);
  // The failure is reported in a single box, and the dialog still opens with its buttons disabled.
  EXPECT_EQ(ui.box_texts(), std::vector<std::string>{"Kommunikation Fehler get_rpc_class()"});
}

} // namespace
} // namespace plugin_test
