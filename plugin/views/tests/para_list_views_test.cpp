// The list windows of a parameter group and of the control times on a simulated relay: opened
// through the program tree's items, filled by their timer, edited by a double click in
// parameter mode, and read again after a relay that stopped answering partway.

#include "common/list/visual_list_ctrl.h"
#include "platform/gui/control_ids.h"
#include "platform/gui/modal_script.h"
#include "platform/text/cp1252.h"
#include "plugin/core/c_dll_module.h"
#include "plugin/core/c_para_tree_item.h"
#include "plugin/core/plugin_ids.h"
#include "plugin/core/tests/silencing_rpc_kuv.h"
#include "plugin/core/tests/simulated_relay.h"
#include "plugin/dialogs/c_dialog_installation.h"
#include "plugin/dialogs/c_dlg_list_output.h"
#include "plugin/dialogs/dialog_ids.h"
#include "plugin/views/c_doc_allg_para.h"
#include "plugin/views/c_view_allg_para.h"
#include "plugin/views/c_view_para.h"
#include "plugin/views/para_list_parts.h"
#include "plugin/dialogs/tests/value_dialog_scripts.h"
#include "plugin/views/tests/simulated_relay_client.h"
#include "plugin/views/tests/view_test_support.h"

#include <QLabel>
#include <QTest>
#include <QAbstractItemView>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace plugin_test {
namespace {

using zov::gui::testing::process_pending;

// Runs the two list windows against a simulated relay and checks what the user sees against what
// the relay holds. A test opens a window through its tree item, gets an empty list, and calls tick
// to let the fill timer read the rows. Edits then run from the list through a modal value dialog
// into the relay and back into the row. Dialog answers are queued before the action that opens the
// dialog, because the dialog runs inside that action. Plugin state and the dialog scripts are
// shared between tests, so the fixture sets them at the start and clears the scripts at the end.
class ParameterListWindows : public ViewTestOn<simulated_relay_client> {
protected:
  void SetUp() override {
    ViewTestOn::SetUp();
    plugin_state().changed = 0;
    plugin_state().tree_mode = 0;
    // A dialog without a script is recorded instead of waiting for a user, and TearDown turns such
    // a record into a failure.
    zov::gui::ModalScripts::refuse_unscripted(true);
  }
  void TearDown() override {
    // The check has to come before reset, which empties the record of unscripted runs.
    EXPECT_TRUE(zov::gui::ModalScripts::unscripted_runs().empty()) << "a dialog ran that the test did not script";
    zov::gui::ModalScripts::reset();
    ViewTestOn::TearDown();
  }

  // The relay delivers names in code page 1252, while the list texts are compared as UTF-8, so the
  // name is converted here before a test compares the two.
  std::string relay_name(int32_t code, uint16_t element) {
    char buffer[256] = {};
    device.relay().get_parameter_name_text(code, element, buffer, sizeof buffer);
    return zov::cp1252_to_utf8(buffer);
  }
  // A double click on row of list: what the list reports when the user makes one.
  static void double_click(TVisualListCtrl& list, int row) {
    // Emitting the signal does not move the selection as a real click would, so tests that mean a
    // certain row call SetCurSel first.
    emit list.doubleClicked(list.model()->index(row, 0));
    process_pending();
  }
  static std::string text(const TVisualListCtrl& list, int row, int column) {
    return list.GetItemText(row, column).toStdString();
  }
  // A view with another kind of document ends the test with std::bad_cast, since the cast is to a
  // reference.
  static const c_para_tree_item& group_of(c_view_allg_para& view) {
    return *dynamic_cast<c_doc_allg_para&>(*view.document()).get_group();
  }
  // Gives the position of the first entry with this parameter, or -1 if there is none. Entries and
  // list rows run in step, separators included, so the result also serves as a row number in the
  // list.
  static int row_of(const c_para_tree_item& group, int32_t parameter) {
    for (std::size_t row = 0; row < group.entries.size(); ++row)
      if (group.entries[row].parameter == parameter)
        return int(row);
    return -1;
  }
  // Gives null when the id is missing or belongs to another widget class; callers that dereference
  // the result at once rely on the control being there.
  template <class Widget>
  static Widget* control(QWidget& view, int id) {
    return dynamic_cast<Widget*>(zov::gui::find_control(&view, id));
  }

  // As a fixture member it exists before SetUp runs and until after TearDown, so it covers every
  // dialog a test opens.
  c_dialog_installation dialogs;
};

TEST_F(ParameterListWindows, ASystemGroupListsTheRelaysNamesAndValuesOnceItsTimerRuns) {
  c_view_allg_para* view = open<c_view_allg_para>(plugin_ids::item::FieldParameters);
  ASSERT_NE(view, nullptr);
  TVisualListCtrl& list = view->list();
  EXPECT_EQ(list.GetItemCount(), 0) << "the rows come with the timer";
  EXPECT_EQ(view->timers().period(c_view_allg_para::FillTimer), c_view_allg_para::FillDelay);
  EXPECT_EQ(view->set_number(), 1);
  EXPECT_EQ(control<QLabel>(*view, c_view_allg_para::SetNameControl)->text().toStdString(), "Systemparametersatz");
  EXPECT_FALSE(control<QLabel>(*view, 1161)->isHidden());
  EXPECT_TRUE(control<QLabel>(*view, 978)->isHidden());
  EXPECT_FALSE(control<QLabel>(*view, c_mode_banners::OnlineControl)->isHidden());
  EXPECT_TRUE(control<QLabel>(*view, c_mode_banners::OfflineControl)->isHidden());

  ASSERT_TRUE(tick(*view));
  EXPECT_FALSE(view->timers().running(c_view_allg_para::FillTimer)) << "the fill runs once";
  ASSERT_EQ(list.GetItemCount(), 34);
  const c_para_tree_item& group = group_of(*view);
  for (int row = 0; row < 34; ++row) {
    const para_group_entry& entry = group.entries[std::size_t(row)];
    // An entry with parameter 0 stands for a separator and has no name or value to compare.
    EXPECT_EQ(list.IsSeparator(row) != 0, entry.parameter == 0) << "row " << row;
    if (entry.parameter != 0) {
      EXPECT_EQ(text(list, row, 0), relay_name(entry.parameter, entry.element)) << "row " << row;
      // "-?-" is the text of a cell that could not be read, so its absence shows that the relay
      // answered for this row.
      EXPECT_NE(text(list, row, 1), "-?-") << "row " << row;
    }
  }
  EXPECT_TRUE(list.IsSeparator(1));
  EXPECT_TRUE(list.IsSeparator(32));
}

TEST_F(ParameterListWindows, AProtectionGroupShowsItsSetAndPrintsItsSheetUnderTheSetsName) {
  // The items of the sets follow one another from set 1, so an offset of 2 gives set 3.
  c_view_allg_para* view = open<c_view_allg_para>(plugin_ids::item::Overcurrent + 2); // set 3
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(control<QLabel>(*view, c_view_allg_para::SetNameControl)->text().toStdString(),
            "Schutzparametersatz  3");
  EXPECT_FALSE(control<QLabel>(*view, 982)->isHidden());
  EXPECT_TRUE(control<QLabel>(*view, 1161)->isHidden());
  ASSERT_TRUE(tick(*view));
  const int pickup = row_of(group_of(*view), 33);
  ASSERT_GE(pickup, 0);
  // The relay stores hundredths: 150 is shown as 1.5. Only the start is compared, which leaves the
  // rest of the cell's text open.
  EXPECT_THAT(text(view->list(), pickup, 1), ::testing::StartsWith("1.5")) << "the stored 150 hundredths";

  bool shown = false;
  // The script compares the dialog's list with the view while both are open, then returns Rejected
  // to end the dialog. The flag proves that the script ran at all; without it, a print command
  // that did nothing would pass.
  zov::gui::ModalScripts::expect(c_dlg_list_output::DialogId, [&](QDialog& d) {
    auto& dialog = static_cast<c_dlg_list_output&>(d);
    shown = true;
    EXPECT_EQ(dialog.windowTitle().toStdString(), "Drucken : Überstrom I>");
    EXPECT_EQ(dialog.list().GetItemCount(), view->list().GetItemCount());
    EXPECT_EQ(dialog.list().GetItemText(pickup, 1), view->list().GetItemText(pickup, 1));
    return int(QDialog::Rejected);
  });
  plugin->print_active_view();
  EXPECT_TRUE(shown);
}

TEST_F(ParameterListWindows, ADoubleClickInParameterModeEditsTheRowAndShowsTheValueTheRelayStored) {
  enter_parameter_mode(2);
  // The tree mode is the set number plus one: 3 for set 2 here, 4 for set 3 in the offline test.
  plugin_state().tree_mode = 3; // the tree of set 2
  c_view_allg_para* view = open<c_view_allg_para>(plugin_ids::item::Overcurrent + 1);
  ASSERT_NE(view, nullptr);
  ASSERT_TRUE(tick(*view));
  const int pickup = row_of(group_of(*view), 33);
  ASSERT_GE(pickup, 0);
  const uint16_t element = group_of(*view).entries[std::size_t(pickup)].element;

  view->list().SetCurSel(pickup);
  answer_value_range("2.35");
  double_click(view->list(), pickup);
  // A script no longer pending has been used up, which shows that the double click really opened
  // the dialog.
  EXPECT_FALSE(zov::gui::ModalScripts::pending(plugin_ids::dialog::ValueRange)) << "the value dialog ran";
  // The typed 2.35 arrives as 235 hundredths in set 2, the set whose session is open.
  EXPECT_EQ(relay_value(33, 2, element), 235);
  EXPECT_EQ(relay_value(33, 1, element), 150) << "set 1 keeps its value";
  EXPECT_THAT(text(view->list(), pickup, 1), ::testing::StartsWith("2.35"));
  EXPECT_EQ(plugin_state().changed, 1);
}

TEST_F(ParameterListWindows, OfflineAnEditFirstOpensTheSessionOfTheSetTheListShows) {
  plugin_state().offline = 1;
  // Parameter mode is switched on at the host alone, without enter_parameter_mode, so no session
  // is open when the edit starts.
  host.parameter_mode = 1;
  plugin_state().tree_mode = 4; // the tree of protection set 3
  c_view_allg_para* view = open<c_view_allg_para>(plugin_ids::item::Overcurrent + 2);
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->set_number(), 3);
  EXPECT_FALSE(control<QLabel>(*view, c_mode_banners::OfflineControl)->isHidden());
  EXPECT_TRUE(control<QLabel>(*view, c_mode_banners::OnlineControl)->isHidden());
  ASSERT_TRUE(tick(*view));
  const int pickup = row_of(group_of(*view), 33);

  view->list().SetCurSel(pickup);
  answer_value_range("2.35");
  double_click(view->list(), pickup);
  // Exactly one session was begun, for set 3, the number the view reports as its own.
  EXPECT_THAT(device.begun_sets, ::testing::ElementsAre(3));
  EXPECT_FALSE(zov::gui::ModalScripts::pending(plugin_ids::dialog::ValueRange)) << "the value dialog ran";
  EXPECT_EQ(plugin_state().changed, 1) << "the device took the value";
}

// Outside parameter mode no double click edits. In parameter mode a double click on the
// empty area below the rows, no row selected, opens the edit dialog of the first row, and its
// Cancel writes nothing.
TEST_F(ParameterListWindows, ADoubleClickOnTheEmptyAreaEditsTheFirstRowInParameterModeOnly) {
  c_view_allg_para* view = open<c_view_allg_para>(plugin_ids::item::Overcurrent);
  ASSERT_NE(view, nullptr);
  ASSERT_TRUE(tick(*view));
  const int pickup = row_of(group_of(*view), 33);
  view->list().SetCurSel(pickup);
  // A row is selected here, so the missing parameter mode is what keeps the dialog away.
  double_click(view->list(), pickup); // the host is not in parameter mode
  view->list().clearSelection();
  ASSERT_TRUE(double_click_empty_area(*view, view->list()));
  EXPECT_TRUE(zov::gui::ModalScripts::unscripted_runs().empty());

  host.parameter_mode = 1;
  const int32_t first = group_of(*view).entries.front().parameter;
  const std::string shown = text(view->list(), 0, 1);
  std::string edited;
  // The dialog is caught whatever its id, and its title is kept because it carries the parameter's
  // name and so tells which row was edited.
  zov::gui::ModalScripts::answer_unscripted([&](QDialog& dialog) {
    edited = dialog.windowTitle().toStdString();
    return int(zov::IdCancel);
  });
  ASSERT_TRUE(double_click_empty_area(*view, view->list()));
  EXPECT_EQ(zov::gui::ModalScripts::unscripted_runs().size(), 1u) << "one edit dialog";
  EXPECT_EQ(edited, relay_name(first, group_of(*view).entries.front().element));
  // Answered dialogs still count as unscripted runs, so the record is cleared here or TearDown
  // would fail. Refusal is then switched on again as in SetUp.
  zov::gui::ModalScripts::reset();
  zov::gui::ModalScripts::refuse_unscripted(true);
  EXPECT_EQ(plugin_state().changed, 0);
  EXPECT_EQ(text(view->list(), 0, 1), shown);
}

TEST_F(ParameterListWindows, AGroupFilledWhileTheRelayWentSilentKeepsItsRowsAndIsCompletedByTheRetry) {
  c_view_allg_para* view = open<c_view_allg_para>(plugin_ids::item::FieldParameters);
  // Set after the window is open and before the tick, so that the silence falls into the fill
  // itself.
  device.silent_after(4);
  ASSERT_TRUE(tick(*view));
  TVisualListCtrl& list = view->list();
  ASSERT_EQ(list.GetItemCount(), 34) << "every row keeps its place";
  EXPECT_TRUE(list.IsSeparator(32));
  EXPECT_EQ(text(list, 33, 0), "-?-");
  // The same timer is armed again with the retry delay, so the next tick is the second attempt;
  // once that reads everything, the timer stops.
  EXPECT_EQ(view->timers().period(c_view_allg_para::FillTimer), c_view_allg_para::RetryDelay);

  device.answer_again();
  ASSERT_TRUE(tick(*view));
  EXPECT_EQ(text(list, 33, 0), relay_name(555, 0));
  EXPECT_FALSE(view->timers().running(c_view_allg_para::FillTimer));
}

TEST_F(ParameterListWindows, TheControlTimesListNineteenRowsWithMinimumValueAndMaximum) {
  c_view_para* view = open<c_view_para>(plugin_ids::item::ControlTimes);
  ASSERT_NE(view, nullptr);
  TVisualListCtrl& list = view->list();
  // The value stands in column 2 here, between its limits, and not in column 1 as in a parameter
  // group's list.
  ASSERT_EQ(list.GetColumnCount(), 4);
  const char* headings[] = {"Parameter", "Minimum", "Wert", "Maximum"};
  for (int column = 0; column < 4; ++column)
    EXPECT_EQ(list.model()->headerData(column, Qt::Horizontal).toString().toStdString(), headings[column]);
  EXPECT_EQ(view->selector(), 1);

  ASSERT_TRUE(tick(*view));
  EXPECT_TRUE(view->filled());
  EXPECT_FALSE(view->timers().running(c_view_para::FillTimer));
  // Five control times with three rows each and four separators between them make 5 * 3 + 4 = 19.
  ASSERT_EQ(list.GetItemCount(), 19);
  for (int row : {3, 7, 11, 15})
    EXPECT_TRUE(list.IsSeparator(row)) << row;
  // Blocks start every four rows: row 9 is 2 * 4 + 1, the second row of the third block, hence
  // parameter 240 with element 3.
  EXPECT_EQ(text(list, 9, 0), relay_name(240, 3));
  EXPECT_THAT(text(list, 9, 1), ::testing::StartsWith("80"));
  EXPECT_THAT(text(list, 9, 3), ::testing::StartsWith("50000"));
}

TEST_F(ParameterListWindows, TheControlTimesAreReadAgainAfterASilentRelayAndEditedInParameterMode) {
  enter_parameter_mode(1); // the session of set 1 holds the system settings too
  c_view_para* view = open<c_view_para>(plugin_ids::item::ControlTimes);
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->selector(), 0) << "the module is in parameter mode";
  device.silent_after(0);
  ASSERT_TRUE(tick(*view));
  // The rows are all there, yet the view does not count as filled: that depends on the values
  // having been read, not on the row count.
  EXPECT_FALSE(view->filled());
  EXPECT_EQ(view->list().GetItemCount(), 19);
  EXPECT_EQ(text(view->list(), 9, 2), "-- ?? --");
  EXPECT_EQ(view->timers().period(c_view_para::FillTimer), c_view_para::RetryDelay);
  device.answer_again();
  ASSERT_TRUE(tick(*view));
  ASSERT_TRUE(view->filled());

  view->list().SetCurSel(7); // a separator: Enter edits nothing
  QTest::keyClick(&view->list(), Qt::Key_Return);
  EXPECT_TRUE(zov::gui::ModalScripts::unscripted_runs().empty());

  view->list().setCurrentIndex(QModelIndex()); // no row current or selected: Enter edits the
  view->list().clearSelection();                 // first row, the close command time of
  answer_value_range("150");                     // control time 1,
  QTest::keyClick(&view->list(), Qt::Key_Return);
  EXPECT_FALSE(zov::gui::ModalScripts::pending(plugin_ids::dialog::ValueRange));
  // The value is looked up under set 0, although the session was begun for set 1, because control
  // times are system settings.
  EXPECT_EQ(relay_value(239, 0, 1), 150);
  view->list().clearSelection();
  // A value other than the 150 just stored, so that the check below cannot pass on the result of
  // the first edit.
  answer_value_range("250"); // as does a double click on the empty area below the rows
  ASSERT_TRUE(double_click_empty_area(*view, view->list()));
  EXPECT_FALSE(zov::gui::ModalScripts::pending(plugin_ids::dialog::ValueRange));
  EXPECT_EQ(relay_value(239, 0, 1), 250);

  view->list().SetCurSel(9); // the open command time of control time 3
  answer_value_range("300");
  QTest::keyClick(&view->list(), Qt::Key_Return);
  EXPECT_FALSE(zov::gui::ModalScripts::pending(plugin_ids::dialog::ValueRange));
  EXPECT_EQ(relay_value(240, 0, 3), 300);
  EXPECT_THAT(text(view->list(), 9, 2), ::testing::StartsWith("300"));
}

} // namespace
} // namespace plugin_test
