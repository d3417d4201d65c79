// The event and fault record windows and the data window of one fault record, opened from
// their program-tree items: their rows and entry count, failed readings, "Neu lesen", the
// double click on a fault, the fault's heading and measured values, and printing; on a
// scripted device and on a simulated relay.

#include "common/controls/text_label.h"
#include "common/list/visual_list_ctrl.h"
#include "platform/gui/control_ids.h"
#include "platform/gui/modal_script.h"
#include "plugin/core/c_dll_module.h"
#include "plugin/core/plugin_entry.h"
#include "plugin/core/plugin_ids.h"
#include "plugin/core/tests/refusing_rpc_kuv.h"
#include "plugin/core/tests/scripted_parameter_device.h"
#include "plugin/core/tests/simulated_relay.h"
#include "plugin/dialogs/c_dlg_list_output.h"
#include "plugin/views/c_view_records.h"
#include "plugin/views/c_view_stoerfall_data.h"
#include "plugin/views/tests/view_test_support.h"

#include <QAbstractButton>
#include <QFontMetrics>
#include <QGroupBox>
#include <QHeaderView>
#include <QPlainTextEdit>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace plugin_test {
namespace {

using ::testing::MatchesRegex;
using zov::gui::testing::process_pending;

// 05.03.2004 14:07.09.123
constexpr dt_kuv_time_stamp RecordTime{((14 * 60 + 7) * 60 + 9) * 1000 + 123, 8830};

// A recorder whose records and values the test scripts. Record r (the device's index) has
// entry number r + 1000 and fault number r + 500, so the three are never confused.
class fault_record_device final : public refusing_rpc_kuv {
public:
  // The list shows raw divided by factor with two decimals: {7, 1234, 100} comes out as 12.34. A
  // factor of 0 has no quotient, and the window then shows -?- in place of figure and unit.
  struct stored_value {
    int32_t number;
    int32_t raw;
    uint16_t factor;
  };

  // The highest index the recorder holds; the count reaches back from it. With 12 and 3 the views
  // read records 10, 11 and 12 in that order, so row 0 is record 10.
  uint16_t last_record = 12;
  uint16_t record_count = 3;
  std::optional<uint16_t> refused_record; // read_event answers refused
  std::optional<uint16_t> invalid_record; // read_event marks it not valid
  std::vector<stored_value> values;       // every fault record's values
  std::set<int32_t> nameless;             // names refused
  std::set<int32_t> unitless;             // units refused
  std::map<int32_t, std::string> units;   // "kA" unless given
  std::vector<uint16_t> records_read;     // read_event
  std::vector<uint16_t> value_records;    // read_measured_values, once per record and index

  // The recorder's identifier is ignored, so the event and the fault window get the same records
  // from this device.
  int32_t get_event_count(uint16_t, uint16_t* last, uint16_t* count) override {
    *last = last_record;
    *count = record_count;
    return rpc_result::done;
  }
  // A refused record leaves all outputs unwritten, while an invalid one fills them as usual and
  // only clears the valid flag. The two failures therefore reach the caller by different ways, the
  // return value and the flag.
  int32_t read_event(uint16_t, uint16_t record, uint16_t* entry_number, uint16_t* fault_number,
                     dt_kuv_time_stamp* time, char* module, char* code, char* information, uint16_t length,
                     int32_t* valid) override {
    // Logged before the refusal check, so a test also sees the read that failed, as in {10, 11}
    // when 11 is refused.
    records_read.push_back(record);
    // An empty optional compares unequal to every number, so nothing is refused until a test sets
    // a record.
    if (refused_record == record)
      return rpc_result::refused;
    *entry_number = uint16_t(record + 1000);
    *fault_number = uint16_t(record + 500);
    *time = RecordTime;
    copy("Schutz", module, length);
    copy("Anregung", code, length);
    copy("L1", information, length);
    *valid = invalid_record == record ? 0 : 1;
    return rpc_result::done;
  }
  // The end of the values is told by valid being 0 with the result still done, not by an error. A
  // reader thus makes one call more than there are values. The record is only logged; each one
  // yields the same list.
  int32_t read_measured_values(uint16_t, uint16_t record, uint16_t index, int32_t* number,
                               dt_kuv_measured_value* value, int32_t* valid) override {
    value_records.push_back(record);
    *valid = index < values.size() ? 1 : 0;
    if (*valid) {
      *number = values[index].number;
      *value = {values[index].raw, values[index].factor};
    }
    return rpc_result::done;
  }
  // Refusing a name is what makes the window leave the value out, unlike a refused unit, which
  // keeps its row.
  int32_t get_measured_name_text(int32_t number, char* buffer, uint16_t length) override {
    return nameless.contains(number) ? rpc_result::refused : copy("Wert " + std::to_string(number), buffer, length);
  }
  int32_t get_measured_value_text(int32_t number, int32_t, char* buffer, uint16_t length) override {
    if (unitless.contains(number))
      return rpc_result::refused;
    // The lookup is guarded by contains because at would throw for a number without a scripted
    // unit.
    return copy(units.contains(number) ? units.at(number) : "kA", buffer, length);
  }

private:
  // The text calls pass this result on as their own answer; read_event ignores it and reports done
  // itself.
  static int32_t copy(const std::string& text, char* buffer, uint16_t length) {
    return scripted_parameter_device::copy(text, buffer, length);
  }
};

std::string text(const TVisualListCtrl& list, int row, int column) {
  return list.GetItemText(row, column).toStdString();
}

// Takes the cells as shown, left to right, so one comparison covers the column order and the
// formatting together.
std::vector<std::string> row_cells(const TVisualListCtrl& list, int row) {
  std::vector<std::string> cells;
  for (int column = 0; column < list.GetColumnCount(); ++column)
    cells.push_back(text(list, row, column));
  return cells;
}

std::vector<std::string> headings(const TVisualListCtrl& list) {
  std::vector<std::string> names;
  for (int column = 0; column < list.GetColumnCount(); ++column)
    names.push_back(list.model()->headerData(column, Qt::Horizontal).toString().toStdString());
  return names;
}

std::string count_text(const c_view_record_list& view) { return view.count_label().text().toStdString(); }

// A double click on row, as the list reports it.
void double_click(TVisualListCtrl& list, int row) {
  // The signal is emitted directly, without a mouse press, so nothing here selects the row.
  // Callers that depend on a selection must set it first. Pending events are processed afterwards
  // so that callers can look for the new window at once.
  emit list.doubleClicked(list.model()->index(row, 0));
  process_pending();
}

// What the list output dialog of a print shows: its heading and its rows.
struct printed_sheet {
  // Stays false when the dialog never came up, which tells that case apart from a dialog with an
  // empty list.
  bool shown = false;
  std::string heading;
  std::vector<std::vector<std::string>> rows;
};

// Prints the view and brings back what the dialog held. The handler has to be registered before
// view.print(), because the dialog is modal and is answered while that call runs. It writes into
// the local sheet by reference, so the sheet is complete when print() returns.
printed_sheet print(c_form_view& view) {
  printed_sheet sheet;
  zov::gui::ModalScripts::expect(c_dlg_list_output::DialogId, [&](QDialog& d) {
    // The cast is unchecked and relies on DialogId belonging to this dialog class alone.
    auto& dialog = static_cast<c_dlg_list_output&>(d);
    sheet.shown = true;
    if (auto* heading = dialog.item_as<QPlainTextEdit>(c_dlg_list_output::IdcHeading))
      sheet.heading = heading->toPlainText().toStdString();
    for (int row = 0; row < dialog.list().GetItemCount(); ++row)
      sheet.rows.push_back(row_cells(dialog.list(), row));
    // Ends the dialog as a cancel would, after its contents have been copied; they cannot be read
    // once it is gone.
    return int(QDialog::Rejected);
  });
  view.print();
  return sheet;
}

class RecordWindows : public ViewTestOn<fault_record_device> {
protected:
  // Every wait cursor the windows showed went off again.
  void expect_wait_cursor_off() const {
    // The host logs 1 for cursor on and 0 for off. Equal counts alone would accept 0, 1, which
    // leaves the cursor on, so the last call must be 0 as well.
    const auto& calls = host.wait_cursor_calls;
    EXPECT_EQ(std::count(calls.begin(), calls.end(), 1), std::count(calls.begin(), calls.end(), 0));
    // A window that never touched the cursor passes, and back() must not be called on an empty
    // vector.
    if (!calls.empty()) {
      EXPECT_EQ(calls.back(), 0);
    }
  }

  template <class View>
  View* open_read(int32_t item) {
    // Uses EXPECT and a null check because ASSERT works only in functions returning void. A null
    // view goes back to the caller, which has to assert on it.
    View* view = open<View>(item);
    if (view) {
      EXPECT_TRUE(tick(*view)); // the first reading
    }
    return view;
  }

  // The fault data window that a double click on row of the fault list opens, its values read.
  c_view_stoerfall_data* open_data(c_view_faultrec& faults, int row) {
    // Clearing first leaves row as the only selected one, whatever an earlier step had selected.
    faults.list().clearSelection();
    faults.list().SetCurSel(row);
    double_click(faults.list(), row);
    // The data window is found as the active child after the double click. If another kind of
    // window is active, the cast gives null and the caller's assertion fails.
    auto* data = dynamic_cast<c_view_stoerfall_data*>(main_frame->active_child()->widget());
    if (data) {
      EXPECT_TRUE(tick(*data));
    }
    return data;
  }

  // The five lines are fault number, date, time, module and code, in this order; lines without a
  // record are empty strings.
  static std::vector<std::string> heading_lines(const c_view_stoerfall_data& view) {
    std::vector<std::string> lines;
    for (std::size_t line = 0; line < 5; ++line)
      lines.push_back(view.heading_line(line));
    return lines;
  }
};

TEST_F(RecordWindows, TheEventListShowsEveryRecordInItsColumnsAndCountsTheEntries) {
  auto* view = open<c_view_eventrec>(plugin_ids::item::EventRecorder);
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(frame_of(*view)->windowTitle().toStdString(), "Ereignisrekorder");
  EXPECT_EQ(headings(view->list()),
            (std::vector<std::string>{"NR", "Störfall", "Datum", "Uhrzeit", "Modul", "Code", "Information"}));
  EXPECT_EQ(view->list().GetItemCount(), 0); // read 500 ms after the window shows
  EXPECT_TRUE(device.records_read.empty());

  ASSERT_TRUE(tick(*view));
  // tick reports whether a reading was due, so false here shows that the timer does not repeat.
  EXPECT_FALSE(tick(*view)) << "the first reading runs once";
  ASSERT_EQ(view->list().GetItemCount(), 3);
  // Row 0 is record 10, hence entry 1010 and fault 510. Day 8830 counted from 1 January 1980 is 5
  // March 2004.
  EXPECT_EQ(row_cells(view->list(), 0),
            (std::vector<std::string>{"1010", "510", "05.03.2004", "14:07.09.123", "Schutz", "Anregung", "L1"}));
  EXPECT_EQ(text(view->list(), 2, 0), "1012");
  EXPECT_EQ(count_text(*view), "3 Einträge");
  auto* button = qobject_cast<QAbstractButton*>(zov::gui::find_control(view, c_view_record_list::ReadAgainButton));
  ASSERT_NE(button, nullptr);
  EXPECT_EQ(button->text().toStdString(), "Neu lesen");
  EXPECT_EQ(button->accessibleName().toStdString(), "Neu lesen");
  EXPECT_TRUE(port.boxes().empty());
  expect_wait_cursor_off();
}

// No heading and no cell is cut: each column is at least as wide as both need; the count line
// is named by what it shows.
TEST_F(RecordWindows, TheColumnsShowTheirHeadingsAndCellsWholeAndTheCountIsNamedByItsText) {
  auto* view = open_read<c_view_eventrec>(plugin_ids::item::EventRecorder);
  ASSERT_NE(view, nullptr);
  TVisualListCtrl& list = view->list();
  ASSERT_EQ(list.GetItemCount(), 3);
  // Headings and cells are measured with their own fonts, as the header's may differ from the
  // list's.
  const QFontMetrics heading_font = list.header()->fontMetrics();
  for (int column = 0; column < list.GetColumnCount(); ++column) {
    const QString heading = list.model()->headerData(column, Qt::Horizontal).toString();
    SCOPED_TRACE(heading.toStdString());
    // The size hint includes the header's margins; the next check compares with the bare text and
    // demands some room beyond it.
    EXPECT_GE(list.GetColumnWidth(column), list.header()->sectionSizeHint(column));
    EXPECT_GT(list.GetColumnWidth(column), heading_font.horizontalAdvance(heading));
    for (int row = 0; row < list.GetItemCount(); ++row)
      EXPECT_GT(list.GetColumnWidth(column), list.fontMetrics().horizontalAdvance(list.GetItemText(row, column)))
          << row;
  }
  EXPECT_EQ(view->count_label().accessibleName().toStdString(), count_text(*view));
}

// Both record windows open wide enough for their seven columns (in a main window with room for
// them), and grow with them when the first records widen them: no column lies behind the
// scroll bar.
TEST_F(RecordWindows, TheWindowsOpenWideEnoughForTheirColumns) {
  device.last_record = 43898; // entry numbers of five digits
  // The main window needs its size and must be shown before the child windows are laid out,
  // otherwise the widths compared below mean nothing.
  main_frame->resize(1000, 700);
  main_frame->show();
  const auto shows_every_column = [](c_view_record_list& view) {
    zov::gui::testing::process_pending();
    // The header's length is the sum of all column widths. A viewport at least that wide needs no
    // horizontal scrolling.
    return view.list().viewport()->width() >= view.list().header()->length();
  };
  for (int32_t item : {plugin_ids::item::EventRecorder, plugin_ids::item::FaultRecorder}) {
    SCOPED_TRACE(item);
    auto* view = open<c_view_record_list>(item);
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(shows_every_column(*view)) << "before the reading";
    ASSERT_TRUE(tick(*view));
    // The count is still 3, so row 0 is record 43896 and its entry number 44896. All these numbers
    // fit into 16 bits.
    ASSERT_EQ(text(view->list(), 0, 0), "44896");
    EXPECT_TRUE(shows_every_column(*view)) << "after the first records";
    close(*view);
  }
}

TEST_F(RecordWindows, AnEmptyRecorderShowsNoRowsAndZeroEntries) {
  // Only the count is zero; last_record still says 12, so the view has to go by the count and not
  // by the last index.
  device.record_count = 0;
  auto* view = open_read<c_view_faultrec>(plugin_ids::item::FaultRecorder);
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->list().GetItemCount(), 0);
  EXPECT_EQ(count_text(*view), "0 Einträge");
  EXPECT_EQ(view->count_label().accessibleName().toStdString(), "0 Einträge");
  EXPECT_TRUE(port.boxes().empty());
}

TEST_F(RecordWindows, AReadingThatFailsHalfWayShowsOneMessageAndNoRowsUntilReadAgainSucceeds) {
  struct failure {
    const char* what;
    void (*set)(fault_record_device&);
  };
  // Both cases fail at record 11, the second of three, so that one record has already been read
  // well when the reading breaks off.
  const failure failures[] = {
      {"refused", [](fault_record_device& d) { d.refused_record = 11; }},
      {"changed since counted", [](fault_record_device& d) { d.invalid_record = 11; }},
  };
  for (const failure& f : failures) {
    SCOPED_TRACE(f.what);
    // A fresh device also empties the log of reads, and the port is cleared so that each case
    // counts its own message boxes.
    device = fault_record_device{};
    port.clear();
    f.set(device);
    auto* view = open_read<c_view_faultrec>(plugin_ids::item::FaultRecorder);
    ASSERT_NE(view, nullptr);
    // The reading stops at the failing record: 12 is no longer asked for, and record 10, though
    // read, does not appear as a row.
    EXPECT_EQ(device.records_read, (std::vector<uint16_t>{10, 11}));
    EXPECT_EQ(view->list().GetItemCount(), 0);
    EXPECT_EQ(count_text(*view), "0 Einträge");
    ASSERT_EQ(port.boxes().size(), 1u);
    EXPECT_EQ(port.boxes()[0].text, "Fehlerrekorder auslesen gescheitert");
    expect_wait_cursor_off();

    // The recorder answers normally again from here, so the click below repeats the whole reading
    // and gets all three records.
    device.refused_record.reset();
    device.invalid_record.reset();
    auto* button = qobject_cast<QAbstractButton*>(zov::gui::find_control(view, c_view_record_list::ReadAgainButton));
    // The click runs the reading before it returns, so the rows can be checked without a tick.
    button->click();
    EXPECT_EQ(view->list().GetItemCount(), 3);
    EXPECT_EQ(count_text(*view), "3 Einträge");
    // Still the one box from the failed reading; the successful one adds none.
    EXPECT_EQ(port.boxes().size(), 1u);
    close(*view);
  }
}

TEST_F(RecordWindows, ReadAgainShowsWhatTheRecorderHoldsNowInEveryWindowOfIt) {
  auto* first = open_read<c_view_eventrec>(plugin_ids::item::EventRecorder);
  // This window is never ticked. Its rows below can only come from the button pressed in the first
  // window.
  auto* second = open<c_view_eventrec>(plugin_ids::item::EventRecorder); // one more window
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  ASSERT_NE(first, second);
  // Last 20 and count 5 give records 16 to 20, so row 4 is record 20 with entry number 1020.
  device.last_record = 20;
  device.record_count = 5;
  qobject_cast<QAbstractButton*>(zov::gui::find_control(first, c_view_record_list::ReadAgainButton))->click();
  for (c_view_eventrec* view : {first, second}) {
    ASSERT_EQ(view->list().GetItemCount(), 5);
    EXPECT_EQ(text(view->list(), 4, 0), "1020");
    EXPECT_EQ(count_text(*view), "5 Einträge");
  }
}

TEST_F(RecordWindows, ADoubleClickOnAFaultOpensItsDataByTheDevicesIndexOfTheRecord) {
  auto* faults = open_read<c_view_faultrec>(plugin_ids::item::FaultRecorder);
  ASSERT_NE(faults, nullptr);
  // Drops the reads made by the list, so that the log shows only what opening the data window asks
  // for.
  device.records_read.clear();
  c_view_stoerfall_data* data = open_data(*faults, 1);
  ASSERT_NE(data, nullptr);
  EXPECT_EQ(frame_of(*data)->windowTitle().toStdString(), "Fehlerrekorder");
  // Row 1 is the device's record 11 (entry 1011, fault 511): the device knows it by 11.
  EXPECT_EQ(data->record(), 11);
  // The chosen record is also kept in the device module, which is shared between windows.
  EXPECT_EQ(device_module()->get_fault_record_number(), 11);
  EXPECT_EQ(device.records_read, (std::vector<uint16_t>{11}));
  EXPECT_EQ(heading_lines(*data), (std::vector<std::string>{"Störfallnummer: 511", "Datum: 05.03.2004",
                                                            "Uhrzeit: 14:07.09.123", "Modul: Schutz",
                                                            "Code: Anregung"}));
  auto* group = qobject_cast<QGroupBox*>(zov::gui::find_control(data, c_view_stoerfall_data::ValuesGroup));
  ASSERT_NE(group, nullptr);
  EXPECT_EQ(group->title().toStdString(), "Messwerte zum Störfall:");
  EXPECT_EQ(headings(data->list()), (std::vector<std::string>{"Bezeichner", "Wert"}));
  expect_wait_cursor_off();
}

// A double click on the empty area below the rows opens the data of the first selected fault,
// or of the first fault when none is selected; an empty list opens nothing.
TEST_F(RecordWindows, ADoubleClickOnTheEmptyAreaOpensTheSelectedOrTheFirstFault) {
  auto* faults = open_read<c_view_faultrec>(plugin_ids::item::FaultRecorder);
  ASSERT_NE(faults, nullptr);
  ASSERT_GE(faults->list().GetItemCount(), 3);
  faults->list().clearSelection();
  ASSERT_TRUE(double_click_empty_area(*faults, faults->list()));
  auto* first = dynamic_cast<c_view_stoerfall_data*>(main_frame->active_child()->widget());
  ASSERT_NE(first, nullptr);
  // The item data of a row holds the device's index of the record, 10 for row 0, and not the entry
  // or fault number shown in the cells.
  EXPECT_EQ(first->record(), faults->list().GetItemData(0));

  // The data window just opened is the active child, so the fault list has to be brought to the
  // front before the next double click.
  activate(*faults);
  faults->list().SetCurSel(2);
  ASSERT_TRUE(double_click_empty_area(*faults, faults->list()));
  auto* selected = dynamic_cast<c_view_stoerfall_data*>(main_frame->active_child()->widget());
  ASSERT_NE(selected, nullptr);
  // Another fault gets a window of its own; the first one is not reused.
  ASSERT_NE(selected, first);
  EXPECT_EQ(selected->record(), faults->list().GetItemData(2));

  close(*first);
  close(*selected);
  activate(*faults);
  faults->list().DeleteAllItems();
  const std::size_t windows = open_windows().size();
  // Called directly, since without rows there is no fault to take; the window count must stay the
  // same.
  faults->open_fault_data();
  process_pending();
  EXPECT_EQ(open_windows().size(), windows);
}

TEST_F(RecordWindows, FaultValuesShowNameAndValueWithUnitAndAValueWithoutANameLeavesNoGap) {
  // Traced: 1234/100 is 12.34, factor 0 gives -?-, 9 has no name and is skipped, -250/10 is
  // -25.00, 15/10 is 1.50, and 3/1 is 3.00 with -?- for the refused unit.
  device.values = {{7, 1234, 100}, {8, 5, 0}, {9, 1, 1}, {10, -250, 10}, {11, 15, 10}, {12, 3, 1}};
  device.nameless = {9};
  // Both units have five characters and are shown with four: kA/mm becomes kA/m, and µsecs becomes
  // µsec. The hex escape ends at the s, which is no hex digit.
  device.units = {{10, "kA/mm"}, {11, "\xB5secs"}}; // µ is one character, two bytes as UTF-8
  device.unitless = {12};
  auto* faults = open_read<c_view_faultrec>(plugin_ids::item::FaultRecorder);
  ASSERT_NE(faults, nullptr);
  c_view_stoerfall_data* data = open_data(*faults, 2);
  ASSERT_NE(data, nullptr);
  const TVisualListCtrl& list = data->list();
  ASSERT_EQ(list.GetItemCount(), 5);
  // Figures are right-aligned to seven characters, so 12.34 gets two leading blanks and -25.00
  // one; the unit follows after a blank.
  const std::vector<std::vector<std::string>> expected = {
      {"Wert 7", "  12.34 kA"}, {"Wert 8", "-?-"},         {"Wert 10", " -25.00 kA/m"},
      {"Wert 11", "   1.50 µsec"}, {"Wert 12", "   3.00 -?-"},
  };
  for (int row = 0; row < 5; ++row)
    EXPECT_EQ(row_cells(list, row), expected[std::size_t(row)]) << row;
  EXPECT_EQ(std::count(device.value_records.begin(), device.value_records.end(), 12), 7); // six and the end
  expect_wait_cursor_off();
}

TEST_F(RecordWindows, ARecordTheDeviceDoesNotGiveKeepsTheFormsLinesAndStillListsItsValues) {
  device.values = {{7, 1234, 100}};
  for (const bool refused : {true, false}) {
    SCOPED_TRACE(refused ? "refused" : "not valid");
    // Both are reset before the list is read. A refusal of record 10 left from the first round
    // would make that reading fail and leave no row to click.
    device.refused_record.reset();
    device.invalid_record.reset();
    auto* faults = open_read<c_view_faultrec>(plugin_ids::item::FaultRecorder);
    ASSERT_NE(faults, nullptr);
    (refused ? device.refused_record : device.invalid_record) = 10;
    // The failure was set only after the list had its rows, so it hits the heading's read of
    // record 10 and nothing before it.
    c_view_stoerfall_data* data = open_data(*faults, 0);
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(heading_lines(*data), std::vector<std::string>(5));
    EXPECT_EQ(qobject_cast<QGroupBox*>(zov::gui::find_control(data, c_view_stoerfall_data::ValuesGroup))->title(),
              QString());
    // The values are read by calls of their own, so the missing record does not keep them from
    // being listed.
    EXPECT_EQ(data->list().GetItemCount(), 1);
    close(*data);
    close(*faults);
  }
}

TEST_F(RecordWindows, AnOlderDataWindowKeepsShowingTheRecordItWasOpenedFor) {
  device.values = {{7, 1234, 100}};
  auto* faults = open_read<c_view_faultrec>(plugin_ids::item::FaultRecorder);
  ASSERT_NE(faults, nullptr);
  faults->list().SetCurSel(0);
  // Opened without open_data, which would tick at once: this window's values must still be unread
  // when the newer one opens.
  double_click(faults->list(), 0);
  auto* older = dynamic_cast<c_view_stoerfall_data*>(main_frame->active_child()->widget());
  ASSERT_NE(older, nullptr);
  activate(*faults);
  c_view_stoerfall_data* newer = open_data(*faults, 2);
  ASSERT_NE(newer, nullptr);
  ASSERT_NE(newer, older);
  // Removes the newer window's reads of record 12, leaving the log to the older window.
  device.value_records.clear();
  ASSERT_TRUE(tick(*older));
  EXPECT_EQ(older->record(), 10);
  EXPECT_EQ(newer->record(), 12);
  // Two reads of record 10, one for the single value and one that finds the end. The newer
  // window's choice of 12 has not leaked into the older one.
  EXPECT_EQ(device.value_records, (std::vector<uint16_t>{10, 10}));
}

TEST_F(RecordWindows, PrintingShowsTheListAndTheDataWindowsHeadingBelowThePrinterHeader) {
  device.values = {{7, 1234, 100}};
  auto* faults = open_read<c_view_faultrec>(plugin_ids::item::FaultRecorder);
  ASSERT_NE(faults, nullptr);
  const printed_sheet list_sheet = print(*faults);
  ASSERT_TRUE(list_sheet.shown);
  ASSERT_EQ(list_sheet.rows.size(), 3u);
  // Compared with the cells on screen, so the printout must carry the same texts in the same
  // column order.
  EXPECT_EQ(list_sheet.rows[1], row_cells(faults->list(), 1));

  c_view_stoerfall_data* data = open_data(*faults, 1);
  ASSERT_NE(data, nullptr);
  const printed_sheet data_sheet = print(*data);
  ASSERT_TRUE(data_sheet.shown);
  EXPECT_EQ(data_sheet.rows, (std::vector<std::vector<std::string>>{{"Wert 7", "  12.34 kA"}}));
  const std::string lines = "Störfallnummer: 511\nDatum: 05.03.2004\nUhrzeit: 14:07.09.123\nModul: Schutz\nCode: Anregung";
  // The printer header text, then the lines; the dialog's own caption line follows.
  EXPECT_THAT(data_sheet.heading, ::testing::StartsWith("ZOV Halvane Software\n" + lines + "\n"));
}

// The windows on a simulated relay.
class RecordWindowsOnARelay : public ViewTest {
protected:
  // The client and the mutex are handed to the host before the base set-up runs, so they are in
  // place for whatever it starts.
  void SetUp() override {
    host.client = &client;
    host.mutex = &mutex;
    PluginWindowTestOn::SetUp();
  }

  // The order of these members matters: the relay is built from the folder's path and the clock,
  // and the client from the relay. Destruction runs in reverse, so nothing is destroyed while a
  // later member still uses it.
  zov::test::TempFolder folder;
  // A fixed start, 1 June 2025 at 09:00, keeps the record dates independent of the day the test
  // runs; the date pattern below expects 2025.
  relay_sim::manual_relay_clock clock{
      (relay_sim::days_from_civil(2025, 6, 1) * relay_sim::ms_per_day) + 9 * relay_sim::ms_per_hour};
  std::unique_ptr<relay_sim::relay_device> relay =
      std::make_unique<relay_sim::relay_device>(simulated_t_relay(), clock, folder.path());
  // Gets a plain pointer; the relay stays owned by the unique_ptr above.
  dt_rpc_kuv_relay client{relay.get()};
};

TEST_F(RecordWindowsOnARelay, BothRecordersListTheRelaysRecordsAndAFaultOpensWithItsValues) {
  for (const int32_t item : {plugin_ids::item::EventRecorder, plugin_ids::item::FaultRecorder}) {
    SCOPED_TRACE(item);
    uint16_t last = 0;
    uint16_t count = 0;
    // The relay is asked directly for its count, so the list is checked against the source and not
    // against a number written here.
    ASSERT_EQ(client.get_event_count(uint16_t(item), &last, &count), rpc_result::done);
    ASSERT_GT(count, 1);
    auto* view = open<c_view_record_list>(item);
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(tick(*view));
    ASSERT_EQ(view->list().GetItemCount(), count);
    EXPECT_EQ(count_text(*view), std::to_string(count) + " Einträge");
    for (int row = 0; row < count; ++row) {
      EXPECT_THAT(text(view->list(), row, 2), MatchesRegex("[0-3][0-9]\\.[01][0-9]\\.2025")) << row;
      EXPECT_THAT(text(view->list(), row, 3), MatchesRegex("[0-2][0-9]:[0-5][0-9]\\.[0-5][0-9]\\.[0-9]{3}")) << row;
    }
  }
  // The fault recorder was opened last and neither window was closed, so it is the active child
  // here.
  auto* faults = dynamic_cast<c_view_faultrec*>(main_frame->active_child()->widget());
  ASSERT_NE(faults, nullptr);
  const int last_row = faults->list().GetItemCount() - 1;
  faults->list().SetCurSel(last_row);
  double_click(faults->list(), last_row);
  auto* data = dynamic_cast<c_view_stoerfall_data*>(main_frame->active_child()->widget());
  ASSERT_NE(data, nullptr);
  // The heading is already filled when the window opens; only the measured values wait for the
  // tick below.
  EXPECT_EQ(data->heading_line(0), "Störfallnummer: " + text(faults->list(), last_row, 1));
  EXPECT_EQ(data->heading_line(1), "Datum: " + text(faults->list(), last_row, 2));
  ASSERT_TRUE(tick(*data));
  ASSERT_GT(data->list().GetItemCount(), 0);
  for (int row = 0; row < data->list().GetItemCount(); ++row) {
    EXPECT_NE(text(data->list(), row, 0), "");
    // Accepts padding, an optional minus, a figure with two decimals and a unit, such as 12.34 kA,
    // or -?- alone for a value that cannot be shown.
    EXPECT_THAT(text(data->list(), row, 1), MatchesRegex(" *-?[0-9]+\\.[0-9][0-9] .+|-\\?-")) << row;
  }
}

} // namespace
} // namespace plugin_test
