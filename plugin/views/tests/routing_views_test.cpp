// The routing windows of one signal relay and of one logic function: which device parameters
// they read, what they show, how the relay's window retries a read that cannot start, and
// what they print.

#include "common/list/visual_list_ctrl.h"
#include "platform/gui/control_ids.h"
#include "platform/gui/modal_script.h"
#include "plugin/core/c_dll_module.h"
#include "plugin/core/c_res_scope.h"
#include "plugin/core/tests/refusing_rpc_kuv.h"
#include "plugin/core/tests/scripted_parameter_device.h"
#include "plugin/dialogs/c_dlg_list_output.h"
#include "plugin/views/c_view_logik_rangierung.h"
#include "plugin/views/c_fitting_label.h"
#include "plugin/views/c_view_relais_rangierung.h"
#include "plugin/views/tests/view_test_support.h"

#include <QLabel>
#include <QLayout>
#include <QLineEdit>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace plugin_test {
namespace {

using ::testing::Contains;
using ::testing::Not;
using parameter_element = std::pair<int32_t, uint16_t>;

// A device whose parameters are whole numbers (type 2, factor 1, unit "s") of the values the
// test gives (0 otherwise) unless refused; the text of a value v is "Text v". It records every
// description asked for.
class routing_device final : public refusing_rpc_kuv {
public:
  // Keyed by parameter code and one-based element. The set a caller passes is not part of the key,
  // so a value given here answers for whichever set is read.
  std::map<parameter_element, int32_t> values;
  std::set<parameter_element> refused;
  // Keeps the order of the reads and any repeats. Refused reads are in it too, since the entry is
  // made before the refusal is checked.
  std::vector<parameter_element> asked;

  int32_t read_parameter_info(int32_t code, uint16_t, uint16_t element, int32_t* valid, int32_t* type,
                              int32_t* value, int32_t* minimum, int32_t* maximum, uint16_t* factor) override {
    asked.emplace_back(code, element);
    // Refuses before an output is written, so the caller keeps what its own variables held and has
    // to go by the result code.
    if (refused.contains({code, element}))
      return rpc_result::refused;
    // Looks up with find, since operator[] would add an entry for a parameter the test never gave.
    // A missing one is answered as a valid 0, not as a failure.
    const auto given = values.find({code, element});
    *valid = 1;
    *type = 2;
    *value = given != values.end() ? given->second : 0;
    *minimum = 0;
    *maximum = 50000;
    *factor = 1;
    return rpc_result::done;
  }
  // The unit does not depend on the code, so a hold time of 200 is shown as "200 s".
  int32_t get_parameter_unit_text(int32_t, char* buffer, uint16_t length) override {
    return scripted_parameter_device::copy("s", buffer, length);
  }
  // Type and selector are ignored: a value gives the same text wherever it is read, so "Text 31"
  // in a cell tells which stored value reached it.
  int32_t get_parameter_choice_text(int32_t, uint16_t, int32_t value, char* buffer, uint16_t length) override {
    return scripted_parameter_device::copy("Text " + std::to_string(value), buffer, length);
  }
};

std::vector<std::string> column(const TVisualListCtrl& list, int index) {
  std::vector<std::string> cells;
  for (int row = 0; row < list.GetItemCount(); ++row)
    cells.push_back(list.GetItemText(row, index).toStdString());
  return cells;
}

// Both open functions run the pending events before they look at the active child, so that the new
// window is in front by then. The dynamic_cast gives null if another kind of window is active,
// which is why the tests check the pointer before they use it.
class RoutingWindows : public ViewTestOn<routing_device> {
protected:
  // As a double click in the state windows asks for them.
  c_view_relais_rangierung* open_relay(uint16_t relay) {
    const c_res_scope resources;
    device_module()->open_relais_rangierung(relay);
    zov::gui::testing::process_pending();
    return dynamic_cast<c_view_relais_rangierung*>(main_frame->active_child()->widget());
  }
  c_view_logik_rangierung* open_logic_function(int function) {
    const c_res_scope resources;
    device_module()->open_logik_rangierung(function);
    zov::gui::testing::process_pending();
    return dynamic_cast<c_view_logik_rangierung*>(main_frame->active_child()->widget());
  }
  bool asked_for(int32_t code, uint16_t element) const {
    return std::find(device.asked.begin(), device.asked.end(), parameter_element{code, element}) !=
           device.asked.end();
  }
  // A missing control, or one that is no line edit, gives "(none)", so it cannot pass for a field
  // that is there but empty.
  std::string field(QWidget* view, int control) const {
    auto* edit = qobject_cast<QLineEdit*>(zov::gui::find_control(view, control));
    return edit ? edit->text().toStdString() : "(none)";
  }
};

// Three numberings meet here: relay index 5 is element 6 of parameters 236 and 237, and its title
// is K16, 11 more than the index. Its slots are the elements 1 to 16 of parameter 211.
TEST_F(RoutingWindows, TheRelayWithIndexFiveIsK16AndReadsItsSlotsFromParameter211) {
  device.values[{236, 6}] = 200;
  device.values[{237, 6}] = 1;
  // The values 31 to 46 differ from slot to slot, so a skipped or swapped slot shows in the name
  // column.
  for (uint16_t slot = 1; slot <= 16; ++slot)
    device.values[{211, slot}] = 30 + slot;
  c_view_relais_rangierung* view = open_relay(5);
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->list().GetItemCount(), 0) << "nothing is read before the timer";
  EXPECT_EQ(view->timers().period(view->timer_id()), 750u);

  ASSERT_TRUE(tick(*view));
  EXPECT_EQ(view->title_label().whole_text().toStdString(), "Relais K16");
  EXPECT_EQ(view->summary_label().whole_text().toStdString(), "Haltezeit: 200 s \t Benutzung: Text 1");
  // Narrower than its text, the line is cut with an ellipsis and read whole by assistive tools.
  view->resize(view->summary_label().fontMetrics().horizontalAdvance(QStringLiteral("Haltezeit")), view->height());
  // Applies the new width to the label at once; otherwise the layout would wait for the event loop
  // and the label would still have its old width.
  view->layout()->activate();
  EXPECT_TRUE(view->summary_label().is_cut());
  EXPECT_TRUE(view->summary_label().text().contains(QChar(0x2026)));
  EXPECT_EQ(view->summary_label().accessibleName(), view->summary_label().whole_text());
  std::vector<std::string> names;
  for (int slot = 1; slot <= 16; ++slot) {
    names.push_back("Text " + std::to_string(30 + slot));
    EXPECT_TRUE(asked_for(211, uint16_t(slot))) << "slot " << slot;
  }
  EXPECT_EQ(column(view->list(), 0), names);
  EXPECT_FALSE(view->timers().running(view->timer_id())) << "a read routing is not read again";
  EXPECT_TRUE(port.calls().empty());
}

TEST_F(RoutingWindows, WithoutADeviceTheRelaysWindowSaysSoOnceAndReadsWhenTheDeviceIsBack) {
  host.client = nullptr; // the connection is gone
  c_view_relais_rangierung* view = open_relay(2);
  ASSERT_NE(view, nullptr);
  // Three ticks, one box: the first failed attempt reports, the second and third stay silent.
  for (int attempt = 0; attempt < 3; ++attempt)
    ASSERT_TRUE(tick(*view)) << "the timer goes on while nothing was read";
  ASSERT_EQ(port.boxes().size(), 1u) << "one box, then silent retries";
  EXPECT_EQ(port.boxes()[0].text, "Kein RPC!");
  EXPECT_EQ(view->list().GetItemCount(), 0);

  // The same window recovers without being opened again: its next tick reads relay index 2, fills
  // the list and stops the timer. The box count staying at 1 shows that the recovery reports
  // nothing.
  host.client = &device;
  ASSERT_TRUE(tick(*view));
  EXPECT_EQ(view->title_label().whole_text().toStdString(), "Relais K13");
  EXPECT_EQ(view->list().GetItemCount(), 16);
  EXPECT_FALSE(view->timers().running(view->timer_id()));
  EXPECT_EQ(port.boxes().size(), 1u);
}

TEST_F(RoutingWindows, AHoldTimeThatCannotBeReadIsShownAndReadAgainAtTheNextTick) {
  // Element 1 belongs to relay index 0. Only the hold time is refused; the slots could be read,
  // yet the list stays empty until a tick that also gets the hold time.
  device.refused.insert({236, 1});
  c_view_relais_rangierung* view = open_relay(0);
  ASSERT_NE(view, nullptr);
  ASSERT_TRUE(tick(*view));
  EXPECT_EQ(view->title_label().whole_text().toStdString(), "Relais K11");
  EXPECT_EQ(view->summary_label().whole_text().toStdString(), "Fehler beim Auslesen");
  EXPECT_EQ(view->list().GetItemCount(), 0);
  EXPECT_TRUE(view->timers().running(view->timer_id()));
  EXPECT_TRUE(port.calls().empty()) << "an unreadable value shows in the window, not in a box";

  // With no value given the device answers 0, so the retry shows a hold time of 0 s and fills the
  // 16 rows. A 0 is a good reading, unlike the refusal before it.
  device.refused.clear();
  ASSERT_TRUE(tick(*view));
  EXPECT_EQ(view->summary_label().whole_text().toStdString(), "Haltezeit: 0 s \t Benutzung: Text 0");
  EXPECT_EQ(view->list().GetItemCount(), 16);
}

// Function index 31 is element 32 of parameters 522 (mode), 523 and 524 (the two times) and 520
// (the link of input 1). The signals are the elements of 519, counted by input from 1.
TEST_F(RoutingWindows, LogicFunction32ReadsItsInputsFrom518And519) {
  device.values[{522, 32}] = 2;
  device.values[{523, 32}] = 15;
  device.values[{524, 32}] = 0;
  device.values[{520, 32}] = 1;
  for (uint16_t input = 1; input <= 3; ++input)
    device.values[{519, input}] = 40 + input; // signals of inputs 1 to 3; input 4 has none
  // Starts at input 2 because the first row takes its link from 520. With 520 at 1 and 518 at 2, 3
  // and 4, column 0 reads "Text 1" to "Text 4".
  for (uint16_t input = 2; input <= 4; ++input)
    device.values[{518, input}] = input;
  c_view_logik_rangierung* view = open_logic_function(31);
  ASSERT_NE(view, nullptr);
  ASSERT_TRUE(tick(*view));

  EXPECT_EQ(field(view, c_view_logik_rangierung::ModeEdit), "Text 2");
  EXPECT_EQ(field(view, c_view_logik_rangierung::T1Edit), "15.00");
  EXPECT_EQ(field(view, c_view_logik_rangierung::T2Edit), "0.00");
  EXPECT_EQ(column(view->list(), 0), (std::vector<std::string>{"Text 1", "Text 2", "Text 3", "Text 4"}));
  // Input 4 has signal 0: its row stays, with its link and an empty signal cell, and the reading
  // stops after it.
  EXPECT_EQ(column(view->list(), 1), (std::vector<std::string>{"Text 41", "Text 42", "Text 43", ""}));
  for (parameter_element read : {parameter_element{522, 32}, {523, 32}, {524, 32}, {520, 32}, {518, 2}, {518, 4},
                                 {519, 1}, {519, 4}})
    EXPECT_TRUE(asked_for(read.first, read.second)) << read.first << "." << read.second;
  EXPECT_THAT(device.asked, Not(Contains(parameter_element{519, 5}))) << "the list ends at the first empty signal";
  EXPECT_FALSE(view->timers().running(view->timer_id())) << "read once";
}

// The first input gets its row before its signal can end the list, so an unrouted function shows
// one row rather than none. A link of 0 still has a text, while a signal of 0 is an empty cell.
TEST_F(RoutingWindows, ALogicFunctionWhoseFirstSignalIsEmptyShowsOneRowWithItsLink) {
  device.values[{520, 1}] = 0;
  c_view_logik_rangierung* view = open_logic_function(0);
  ASSERT_NE(view, nullptr);
  ASSERT_TRUE(tick(*view));
  EXPECT_EQ(column(view->list(), 0), std::vector<std::string>{"Text 0"});
  EXPECT_EQ(column(view->list(), 1), std::vector<std::string>{""});
}

// Every relay prints every slot its window shows, titled with the relay.
TEST_F(RoutingWindows, TheRelaysPrintListsEverySlotTheWindowShowsAndNamesTheRelay) {
  const struct {
    uint16_t relay;
    const char* title;
  } cases[] = {{0, "Drucken : Relais Rangierung K 11"}, {2, "Drucken : Relais Rangierung K 13"},
               {5, "Drucken : Relais Rangierung K 16"}};
  // Printing takes the active window, so each round prints the one that open_relay has just
  // brought to the front.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.relay);
    c_view_relais_rangierung* view = open_relay(c.relay);
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(tick(*view));
    ASSERT_EQ(view->list().GetItemCount(), 16);
    bool shown = false;
    // Set before printing, because the dialog is modal and the script has to answer it while
    // print_active_view is still running. The flag proves that the dialog came up; without it the
    // checks inside could be skipped unnoticed.
    zov::gui::ModalScripts::expect(c_dlg_list_output::DialogId, [&](QDialog& d) {
      auto& dialog = static_cast<c_dlg_list_output&>(d);
      shown = true;
      EXPECT_EQ(dialog.windowTitle().toStdString(), c.title);
      EXPECT_EQ(column(dialog.list(), 0), column(view->list(), 0));
      // The summary line goes along as the header of column 0, so the printed list keeps the hold
      // time and the use.
      EXPECT_EQ(dialog.list().model()->headerData(0, Qt::Horizontal).toString().toStdString(),
                view->summary_label().whole_text().toStdString());
      return int(QDialog::Rejected);
    });
    plugin->print_active_view();
    EXPECT_TRUE(shown);
  }
}

TEST_F(RoutingWindows, TheLogicPrintStartsWithTheTimeStageAndTitlesTheFunction) {
  // Function index 2 is element 3, and its T1 of 7 is printed as "7.00".
  device.values[{523, 3}] = 7;
  // The signals of a function have a parameter of their own, two codes further on for each index:
  // 457 + 2 × 2 = 461 here, and 457 + 2 × 31 = 519 for function 32 above.
  device.values[{457 + 4, 1}] = 5;
  c_view_logik_rangierung* view = open_logic_function(2);
  ASSERT_NE(view, nullptr);
  ASSERT_TRUE(tick(*view));
  bool shown = false;
  zov::gui::ModalScripts::expect(c_dlg_list_output::DialogId, [&](QDialog& d) {
    auto& dialog = static_cast<c_dlg_list_output&>(d);
    shown = true;
    EXPECT_EQ(dialog.windowTitle().toStdString(), "Drucken : Konfiguration Logikfunktion 3");
    const TVisualListCtrl& list = dialog.list();
    EXPECT_EQ(list.GetColumnCount(), 5);
    EXPECT_EQ(list.model()->headerData(2, Qt::Horizontal).toString().toStdString(), "Zeitstufe/Modus");
    EXPECT_EQ(list.GetItemCount(), 3); // the time stage, input 1 with signal 5, input 2 without
    // No mode was given, so parameter 522 answers 0 and the cell reads "Text 0". In the time
    // stage's row column 2 holds the mode and column 3 T1.
    EXPECT_EQ(list.GetItemText(0, 2).toStdString(), "Text 0");
    EXPECT_EQ(list.GetItemText(0, 3).toStdString(), "7.00");
    EXPECT_EQ(list.GetItemText(1, 1).toStdString(), "Text 5");
    return int(QDialog::Rejected);
  });
  plugin->print_active_view();
  EXPECT_TRUE(shown);
}

} // namespace
} // namespace plugin_test
