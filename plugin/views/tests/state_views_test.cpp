// The state windows of the digital inputs, the signal relays and the logic functions, opened
// from their program-tree items: their rows and marks, how they follow the device's states,
// and the double clicks that open the routing window of a relay or a logic function.

#include "common/list/visual_list_ctrl.h"
#include "common/list/visual_list_model.h"
#include "platform/gui/control_ids.h"
#include "platform/gui/modal_script.h"
#include "plugin/core/c_dll_module.h"
#include "plugin/core/plugin_ids.h"
#include "plugin/core/tests/simulated_relay.h"
#include "plugin/dialogs/c_dlg_list_output.h"
#include "plugin/views/c_doc_relais_rangierung.h"
#include "plugin/views/c_view_dig_io.h"
#include "plugin/views/c_view_logik.h"
#include "plugin/views/c_view_logik_rangierung.h"
#include "plugin/views/c_view_relais.h"
#include "plugin/views/c_fitting_label.h"
#include "plugin/views/c_view_relais_rangierung.h"
#include "plugin/views/tests/view_test_support.h"
#include "standins/relay_sim/points.h"

#include <QLabel>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace plugin_test {
namespace {

using zov::gui::testing::process_pending;

// The marks of the rows: 0 unknown, 1 active, 2 inactive; separator rows show "-".
std::string marks(const TVisualListCtrl& list) {
  // The unchecked cast relies on the list having a TVisualListModel as its model, not a proxy over
  // one.
  const auto* model = static_cast<const TVisualListModel*>(list.model());
  std::string shown;
  // Gives one character for each row, so a position in the string is a row number: 26 inputs with
  // 3 separators give 29 characters.
  for (int row = 0; row < list.GetItemCount(); ++row)
    shown += list.IsSeparator(row) ? '-' : char('0' + model->image(row));
  return shown;
}

std::string cell(const TVisualListCtrl& list, int row, int column) {
  return list.GetItemText(row, column).toStdString();
}

// A double click on the list as the user makes it: on the row under the pointer, which the
// press before it selected alone; row -1: on the list with no row selected.
void double_click(c_state_view& view, int row) {
  TVisualListCtrl& list = view.list();
  list.clearSelection();
  // Row -1 leaves the selection empty. The signal still needs an index, so it carries row 0 then,
  // and only the selection tells the two cases apart.
  if (row >= 0)
    list.SetCurSel(row);
  emit list.doubleClicked(list.model()->index(std::max(row, 0), 0));
  // Lets the window asked for open before the caller looks at the active child.
  process_pending();
}

class StateWindows : public ViewTest {
protected:
  // Opens the window of item and runs its start timer once.
  template <class View>
  View* open_started(int32_t item) {
    // A window that does not open gives null without a tick, so callers check the pointer first.
    // The tick is checked with EXPECT_TRUE because the fatal ASSERT macros return no value and
    // cannot stand in a function that returns one.
    View* view = open<View>(item);
    if (view) {
      EXPECT_TRUE(tick(*view));
    }
    return view;
  }

  // The host's idle calls, one for each open window.
  void poll_each_window() {
    for (std::size_t window = 0; window < open_windows().size(); ++window)
      plugin->idle_update(0, 0);
  }
};

struct state_case {
  const char* name;
  int32_t item;
  // Bit n stands for point n + 1, counted without the separators.
  uint32_t mask;
  std::string marks; // after the start
  // Rows are counted with the separators: DI 11 is on row 11, since the separator after DI 10
  // takes row 10.
  std::vector<std::pair<int, std::string>> labels; // (row, column-0 text)
};

TEST_F(StateWindows, TheStartBuildsTheRowsAndMarksEachPointByItsBit) {
  // The inputs come in groups of 10, 8, 4 and 4 with separators on rows 10, 19 and 24, so DI 19 is
  // on row 20, DI 23 on row 25 and DI 26 on row 28. Bit 10 must land on row 11; a bit number taken
  // as the row would hit the separator. Relays and logic functions have no separators, so there
  // bit and row are equal.
  const std::vector<state_case> cases{
      {"inputs: bit 0 marks DI 1, bit 10 DI 11 on row 11",
       plugin_ids::item::DigitalInputs, (1u << 0) | (1u << 10),
       "1222222222-12222222-2222-2222",
       {{0, "DI 1"}, {9, "DI 10"}, {11, "DI 11"}, {20, "DI 19"}, {25, "DI 23"}, {28, "DI 26"}}},
      {"relays: 0x21 marks K 11 and K 16", plugin_ids::item::SignalRelays, 0x21, "122221",
       {{0, "K 11"}, {5, "K 16"}}},
      {"logic: bit 31 marks the last function", plugin_ids::item::LogicStatus, 1u << 31,
       std::string(31, '2') + "1", {{0, "Logic fct. 1"}, {31, "Logic fct. 32"}}},
  };
  for (const state_case& each : cases) {
    SCOPED_TRACE(each.name);
    // The three kinds of states get the same mask, so a case need not say which of them its window
    // reads.
    device.input_states = device.relay_states = device.logic_states = each.mask;
    auto* view = open<c_state_view>(each.item);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->list().GetItemCount(), 0) << "no rows before the start timer";
    ASSERT_TRUE(tick(*view));
    // With the timer stopped, later changes reach the window through the plug-in's idle calls.
    EXPECT_FALSE(view->timers().running(view->timer_id())) << "the start runs once";
    EXPECT_EQ(marks(view->list()), each.marks);
    for (const auto& [row, label] : each.labels)
      EXPECT_EQ(cell(view->list(), row, 0), label) << "row " << row;
    close(*view);
  }
}

TEST_F(StateWindows, EachColumnShowsTheDocumentsTextsOfItsPoint) {
  // The name is keyed by the input's number, 11, not by its bit, 10. The escape ends after F6
  // because s is no hex digit. The cell has to come out converted, as the UTF-8 text compared
  // below.
  device.input_names[11] = "Fernausl\xF6sung"; // Windows-1252, as the device gives it
  auto* inputs = open_started<c_view_dig_io>(plugin_ids::item::DigitalInputs);
  ASSERT_NE(inputs, nullptr);
  const TVisualListCtrl& list = inputs->list();
  ASSERT_EQ(list.GetColumnCount(), 4);
  EXPECT_EQ(list.model()->headerData(3, Qt::Horizontal).toString().toStdString(), "Entprellzeit (ms)");
  EXPECT_EQ(cell(list, 11, 1), "Fernauslösung"); // DI 11, after the first separator
  EXPECT_EQ(cell(list, 11, 3), "110 ms");        // parameter 205, element 11
  EXPECT_EQ(list.accessibleName().toStdString(), "Digitale Eingänge");

  auto* relays = open_started<c_view_relais>(plugin_ids::item::SignalRelays);
  ASSERT_NE(relays, nullptr);
  ASSERT_EQ(relays->list().GetColumnCount(), 5);
  EXPECT_EQ(cell(relays->list(), 5, 1), "Relais K16");
  // Row 5 is element 6: without separators the element is the row plus 1, while for DI 11 above
  // the separator makes row and element the same number.
  EXPECT_EQ(cell(relays->list(), 5, 3), "60 ms"); // hold time, parameter 236, element 6
  auto* legend = qobject_cast<QLabel*>(zov::gui::find_control(relays, c_state_view::ActiveText));
  ASSERT_NE(legend, nullptr);
  EXPECT_EQ(legend->text().toStdString(), "aktiv");
}

TEST_F(StateWindows, AStateReadBeforeTheStartChangesNothing) {
  auto* view = open<c_view_relais>(plugin_ids::item::SignalRelays);
  ASSERT_NE(view, nullptr);
  // Set after the window is open but before its start; 0x3F has the bits of all six relays on. The
  // poll must not build rows early. The start then reads the states itself and marks each relay
  // active.
  device.relay_states = 0x3F;
  poll_each_window();
  EXPECT_EQ(view->list().GetItemCount(), 0);
  ASSERT_TRUE(tick(*view));
  EXPECT_EQ(marks(view->list()), "111111");
}

TEST_F(StateWindows, AFailedReadMarksEveryRowUnknownAndTheNextGoodOneRebuildsTheRowsFirst) {
  // Bit 25 is DI 26 on the last row, and the 1 set after the failure is DI 1 on the first. The
  // mark's move proves a fresh read rather than the old marks put back.
  device.input_states = 1u << 25;
  auto* view = open_started<c_view_dig_io>(plugin_ids::item::DigitalInputs);
  ASSERT_NE(view, nullptr);
  ASSERT_EQ(marks(view->list()), "2222222222-22222222-2222-2221");

  device.answering = rpc_result::no_answer;
  poll_each_window();
  // Rows that were inactive become unknown as well, since nothing is known of them without an
  // answer; the separators keep their places.
  EXPECT_EQ(marks(view->list()), "0000000000-00000000-0000-0000");
  EXPECT_EQ(cell(view->list(), 0, 1), "Eingang 1") << "the texts stay";

  device.answering = rpc_result::done;
  device.input_states = 1u;
  poll_each_window();
  EXPECT_EQ(marks(view->list()), "1222222222-22222222-2222-2222");
  // The 26 inputs and 3 separators once: the rebuild replaces the rows, where appending to them
  // would give 58.
  EXPECT_EQ(view->list().GetItemCount(), 29);
}

TEST_F(StateWindows, AWindowThatCouldNotReadAtItsStartShowsTheTextsOfTheNextGoodRead) {
  device.answering = rpc_result::no_answer;
  auto* view = open_started<c_view_relais>(plugin_ids::item::SignalRelays);
  ASSERT_NE(view, nullptr);
  // The start builds the six rows even without an answer; they carry the unknown mark and a
  // placeholder text instead of leaving the list empty.
  EXPECT_EQ(marks(view->list()), "000000");
  EXPECT_EQ(cell(view->list(), 0, 1), "-- ? --");

  device.answering = rpc_result::done;
  // Bit 1 is K12 on row 1. The good read has to bring the texts too, as the placeholders would
  // otherwise stay beside correct marks.
  device.relay_states = 0x02;
  poll_each_window();
  EXPECT_EQ(marks(view->list()), "212222");
  EXPECT_EQ(cell(view->list(), 0, 1), "Relais K11");
}

// A double click on the empty area below the rows, no row selected, opens the first relay's
// routing, as the signal relays' window does for its first row; the logic list then names no
// function and opens nothing.
TEST_F(StateWindows, ADoubleClickOnTheEmptyAreaOpensTheFirstRelaysRoutingAndNoLogicFunctions) {
  auto* relays = open_started<c_view_relais>(plugin_ids::item::SignalRelays);
  ASSERT_NE(relays, nullptr);
  relays->list().clearSelection();
  ASSERT_TRUE(double_click_empty_area(*relays, relays->list()));
  auto* k11 = dynamic_cast<c_view_relais_rangierung*>(main_frame->active_child()->widget());
  ASSERT_NE(k11, nullptr);
  // The routing window gets its title at its first tick, so the tick has to come before the title
  // is compared.
  ASSERT_TRUE(tick(*k11));
  EXPECT_EQ(k11->title_label().whole_text().toStdString(), "Relais K11");

  auto* logic = open_started<c_view_logik>(plugin_ids::item::LogicStatus);
  ASSERT_NE(logic, nullptr);
  logic->list().clearSelection();
  // Counted just before the double click, since the windows opened so far stay open and only a
  // further one would matter.
  const std::size_t windows = open_windows().size();
  ASSERT_TRUE(double_click_empty_area(*logic, logic->list()));
  EXPECT_EQ(open_windows().size(), windows);
  EXPECT_EQ(device_module()->document_in(plugin_ids::slot::LogicRouting), nullptr) << "no routing window asked for";
  EXPECT_TRUE(port.calls().empty());
}

TEST_F(StateWindows, TwoQuickDoubleClicksOpenTwoWindowsEachShowingItsOwnRelay) {
  auto* relays = open_started<c_view_relais>(plugin_ids::item::SignalRelays);
  ASSERT_NE(relays, nullptr);
  double_click(*relays, 1);
  auto* k12 = dynamic_cast<c_view_relais_rangierung*>(main_frame->active_child()->widget());
  // The routing window of K12 is in front now, so the state window is made active again, as a user
  // would do before the second double click.
  activate(*relays);
  double_click(*relays, 3); // before the first window's timer ticked
  // The state window and the two routing windows.
  ASSERT_EQ(open_windows().size(), 3u);
  auto* k14 = dynamic_cast<c_view_relais_rangierung*>(main_frame->active_child()->widget());
  ASSERT_NE(k12, nullptr);
  ASSERT_NE(k14, nullptr);
  ASSERT_NE(k12, k14);
  // Both ticks come after both windows are open. A relay index kept in one shared place would by
  // now be 3 and both titles would read K14, so each window has to keep its own.
  ASSERT_TRUE(tick(*k12));
  ASSERT_TRUE(tick(*k14));
  EXPECT_EQ(k12->title_label().whole_text().toStdString(), "Relais K12");
  EXPECT_EQ(k14->title_label().whole_text().toStdString(), "Relais K14");

  // The routing windows share one document, which finds a view by relay index: 1 for K12 and 3 for
  // K14.
  auto* doc = dynamic_cast<c_doc_relais_rangierung*>(k14->document());
  ASSERT_NE(doc, nullptr);
  close(*k12);
  EXPECT_EQ(doc->view_of(1), nullptr);
  EXPECT_EQ(doc->view_of(3), k14) << "closing a window clears its own entry only";

  // The document still has a view for index 3, so the request is met by that window; the equal
  // pointer shows that it is not a new one.
  activate(*relays);
  double_click(*relays, 3); // its window comes to the front
  EXPECT_EQ(main_frame->active_child()->widget(), k14);
}

TEST_F(StateWindows, ADoubleClickOnALogicFunctionOpensItsRoutingWindow) {
  auto* logic = open_started<c_view_logik>(plugin_ids::item::LogicStatus);
  ASSERT_NE(logic, nullptr);
  double_click(*logic, 31);
  auto* routing = dynamic_cast<c_view_logik_rangierung*>(main_frame->active_child()->widget());
  ASSERT_NE(routing, nullptr);
  // The function is held counted from 0 and shown counted from 1: row 31 gives index 31 and the
  // heading 32.
  EXPECT_EQ(routing->function(), 31);
  auto* heading = qobject_cast<QLabel*>(zov::gui::find_control(routing, c_view_logik_rangierung::HeadingText));
  ASSERT_NE(heading, nullptr);
  EXPECT_EQ(heading->text().toStdString(), "Logikfunktion  32");
}

TEST_F(StateWindows, PrintingPutsTheWholeListIntoTheListOutput) {
  device.relay_states = 0x21;
  auto* relays = open_started<c_view_relais>(plugin_ids::item::SignalRelays);
  ASSERT_NE(relays, nullptr);
  bool shown = false;
  // Registered first, since print_active_view opens the dialog modally and the script has to close
  // it. Rejected ends it as a cancel would.
  zov::gui::ModalScripts::expect(c_dlg_list_output::DialogId, [&](QDialog& d) {
    auto& dialog = static_cast<c_dlg_list_output&>(d);
    shown = true;
    EXPECT_EQ(dialog.windowTitle().toStdString(), "Drucken : Melderelais");
    EXPECT_EQ(dialog.list().GetItemCount(), 6);
    EXPECT_EQ(dialog.list().GetColumnCount(), 5);
    EXPECT_EQ(cell(dialog.list(), 5, 1), "Relais K16");
    return int(QDialog::Rejected);
  });
  plugin->print_active_view();
  EXPECT_TRUE(shown);
}

// A simulated T relay of the test's own, answering the state windows' calls, with its clock
// standing until the test moves it.
class simulated_relay_device final : public refusing_rpc_kuv {
public:
  // Takes milliseconds counted from the device's own epoch, the same times that relay_sim::points
  // is asked with, and shifts them onto the time base of the manual clock.
  void set_device_time(int64_t device_ms) {
    m_clock.set(device_ms + relay_sim::device_epoch_days * relay_sim::ms_per_day);
  }

  // The calls below go on to the client unchanged, result code included; a call that is not
  // forwarded here ends in refusing_rpc_kuv.
  int32_t read_status_block(uint32_t* states) override { return m_client.read_status_block(states); }
  int32_t get_status_item_text(uint16_t index, char* buffer, uint16_t length) override {
    return m_client.get_status_item_text(index, buffer, length);
  }
  int32_t read_relay_states(uint32_t* states) override { return m_client.read_relay_states(states); }
  int32_t read_info_block(uint32_t* states) override { return m_client.read_info_block(states); }
  int32_t get_info_text(uint16_t number, char* buffer, uint16_t length) override {
    return m_client.get_info_text(number, buffer, length);
  }
  int32_t read_parameter_info(int32_t code, uint16_t set, uint16_t element, int32_t* valid, int32_t* type,
                              int32_t* value, int32_t* minimum, int32_t* maximum, uint16_t* factor) override {
    return m_client.read_parameter_info(code, set, element, valid, type, value, minimum, maximum, factor);
  }
  int32_t get_parameter_choice_text(int32_t type, uint16_t selector, int32_t value, char* buffer,
                                    uint16_t length) override {
    return m_client.get_parameter_choice_text(type, selector, value, buffer, length);
  }
  int32_t get_parameter_unit_text(int32_t code, char* buffer, uint16_t length) override {
    return m_client.get_parameter_unit_text(code, buffer, length);
  }

private:
  // The order of these members matters: the relay is built with the clock and the folder's path,
  // and the client with the relay's address. Members are destroyed in reverse, so the client goes
  // first and the folder last.
  zov::test::TempFolder m_folder;
  relay_sim::manual_relay_clock m_clock{relay_sim::days_from_civil(2025, 6, 1) * relay_sim::ms_per_day};
  relay_sim::relay_device m_relay{simulated_t_relay(), m_clock, m_folder.path()};
  dt_rpc_kuv_relay m_client{&m_relay};
};

class StateWindowsOnARelay : public ViewTestOn<simulated_relay_device> {};

TEST_F(StateWindowsOnARelay, ToggledInputsRelaysAndLogicFunctionsShowTheirMarksWithinOnePollRound) {
  // Device times at which input 1 and relay K12 toggle together: 127000 × 17000 is a multiple
  // of both periods; logic function 1 follows input 1.
  namespace points = relay_sim::points;
  // The product is 2159000000, above the largest 32-bit int of 2147483647, so one factor is
  // widened before the multiplication.
  const int64_t both = int64_t{127000} * 17000;
  // One millisecond before the toggle, so the windows start with the states that the next step
  // changes.
  device.set_device_time(both - 1);
  auto* inputs = open<c_view_dig_io>(plugin_ids::item::DigitalInputs);
  auto* relays = open<c_view_relais>(plugin_ids::item::SignalRelays);
  auto* logic = open<c_view_logik>(plugin_ids::item::LogicStatus);
  ASSERT_TRUE(inputs && relays && logic);
  // The three pointers have different types, so the list names their common base; the element type
  // could not be deduced from the braces.
  for (c_state_view* view : std::initializer_list<c_state_view*>{inputs, relays, logic})
    ASSERT_TRUE(tick(*view));
  EXPECT_EQ(cell(inputs->list(), 0, 1), "Buchholz Warnung") << "the function routed to input 1";
  EXPECT_EQ(cell(relays->list(), 0, 1), "Relais K11");
  EXPECT_EQ(cell(logic->list(), 31, 1), "Logikfunktion 32");

  const auto* input_model = static_cast<const TVisualListModel*>(inputs->list().model());
  const auto* relay_model = static_cast<const TVisualListModel*>(relays->list().model());
  const auto* logic_model = static_cast<const TVisualListModel*>(logic->list().model());
  // Gives 1 or 2, so a row marked 0 after a failed read cannot pass for an inactive one.
  auto mark_of = [](bool active) { return active ? 1 : 2; };
  // At each time the windows get three idle calls, one for each of them, and must then show the
  // states of that time. The expected marks are computed from the same device time that the clock
  // was set to.
  for (int64_t time : {both - 1, both}) {
    SCOPED_TRACE(time);
    device.set_device_time(time);
    for (int window = 0; window < 3; ++window)
      plugin->idle_update(0, 0);
    EXPECT_EQ(input_model->image(0), mark_of(points::input_states(time) & 1u));
    EXPECT_EQ(relay_model->image(0), 1) << "K11, ready, is always on";
    // K12 is bit 1, hence the mask 2u, while input 1 and logic function 1 are bit 0.
    EXPECT_EQ(relay_model->image(1), mark_of(points::relay_states(time) & 2u));
    EXPECT_EQ(logic_model->image(0), mark_of(points::logic_states(time) & 1u));
  }
  // Keeps the loop meaningful: if both times gave the same states, windows that never followed the
  // device would pass it too.
  EXPECT_NE(points::input_states(both - 1) & 1u, points::input_states(both) & 1u) << "input 1 toggled";
  EXPECT_NE(points::relay_states(both - 1) & 2u, points::relay_states(both) & 2u) << "K12 toggled";
}

} // namespace
} // namespace plugin_test
