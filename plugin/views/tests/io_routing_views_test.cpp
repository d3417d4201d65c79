// The digital input parameter list and tree and the signal relay parameter tree on a simulated
// relay: their rows and items, the commands and double clicks in and outside the parameter
// mode, the routing and settings dialogs writing only what changed and the items showing what
// the relay then holds, the slots by the relay's software, and the prints.

#include "common/controls/tests/number_fields.h"
#include "common/list/visual_list_ctrl.h"
#include "platform/gui/command_manager.h"
#include "platform/gui/control_ids.h"
#include "platform/gui/modal_script.h"
#include "platform/gui/tests/window_openers.h"
#include "plugin/core/c_document_templates.h"
#include "plugin/core/c_window_context.h"
#include "plugin/core/c_dll_module.h"
#include "plugin/core/c_plugin_state.h"
#include "plugin/core/c_res_scope.h"
#include "plugin/core/plugin_ids.h"
#include "plugin/core/tests/routing_texts.h"
#include "plugin/core/tests/text_device.h"
#include "plugin/core/tests/text_language_preference.h"
#include "plugin/dialogs/c_dlg_dig_input.h"
#include "plugin/dialogs/c_dlg_list_output.h"
#include "plugin/dialogs/c_dlg_relais_settings.h"
#include "plugin/dialogs/c_dlg_relais_zuordnung.h"
#include "plugin/dialogs/c_value_dialog_parts.h"
#include "plugin/dialogs/dialog_ids.h"
#include "plugin/views/c_view_p_dig_io.h"
#include "plugin/views/c_view_para_relais_tree.h"
#include "plugin/views/tests/simulated_relay_client.h"
#include "plugin/views/tests/view_test_support.h"

#include <QAccessible>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QRegularExpression>
#include <QTest>

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace plugin_test {
namespace {

using zov::gui::ModalScripts;

// The relay's client with routing texts, telling the software the test sets and recording
// every write.
class routing_texts_relay_client final : public with_routing_texts<simulated_relay_client> {
public:
  // The defaulted comparison serves both the lists of expected writes and the check against
  // stores_none_for.
  struct write {
    int32_t code;
    uint16_t element;
    int32_t value;
    bool operator==(const write&) const = default;
  };

  // Notes the value that was asked for, not the one stored. For the write named in stores_none_for
  // the relay gets 0 instead, while the list still shows the request. An empty optional equals no
  // write, so normally each value passes unchanged.
  int32_t write_parameter(int32_t user, int32_t code, uint16_t element, int32_t value, int32_t* written,
                          int32_t* corrected) override {
    writes.push_back({code, element, value});
    const bool stores_none = stores_none_for == write{code, element, value};
    return simulated_relay_client::write_parameter(user, code, element, stores_none ? 0 : value, written, corrected);
  }
  // When identifies is false the call is refused before the relay is asked, so the out values stay
  // as the caller set them. Otherwise the simulated relay fills all of them first, and software
  // then replaces major, minor and bugfix.
  int32_t get_device_info(uint32_t* type, int32_t* language, uint16_t* ss, uint16_t* major, uint16_t* minor,
                          uint16_t* bugfix, uint16_t* second_ss, uint16_t* second_major, uint16_t* second_minor,
                          uint16_t* second_bugfix) override {
    if (!identifies)
      return rpc_result::refused;
    const int32_t result = relay().get_device_info(type, language, ss, major, minor, bugfix, second_ss, second_major,
                                                   second_minor, second_bugfix);
    if (software) {
      *major = software->major;
      *minor = software->minor;
      *bugfix = software->bugfix;
    }
    return result;
  }

  // For tests that care which parameters were written and in what order, but not with which
  // element or value.
  std::vector<int32_t> written_codes() const {
    std::vector<int32_t> codes;
    for (const write& w : writes)
      codes.push_back(w.code);
    return codes;
  }

  bool identifies = true;
  std::optional<dt_sw_version> software;
  std::vector<write> writes;
  std::optional<write> stores_none_for; // the relay stores 0 for this write

};

class IoRoutingWindows : public ViewTestOn<routing_texts_relay_client> {
protected:
  void SetUp() override {
    ViewTestOn::SetUp();
    // From here a dialog without a script is refused and noted, not left waiting for a user. That
    // is why tests for "nothing opens" need no check of their own: TearDown finds the noted run.
    ModalScripts::refuse_unscripted(true);
    store_text_language();
  }
  void TearDown() override {
    // Read before reset(), so that the check sees the runs of this test and the next test starts
    // with no scripts left over.
    EXPECT_TRUE(ModalScripts::unscripted_runs().empty()) << "a dialog ran that the test did not script";
    ModalScripts::reset();
    ViewTestOn::TearDown();
  }

  void enter_parameter_mode() {
    // The three steps belong together: the relay needs an edit session to take writes, and both
    // the host and the module have to be in the parameter mode. A failed ASSERT leaves only this
    // helper, not the test.
    ASSERT_TRUE(device.begin_edit_session());
    host.parameter_mode = 1;
    device_module()->set_parameter_mode(1);
  }
  // The value the relay's edit session holds.
  int32_t relay_value(int32_t code, uint16_t element) { return device.relay_value(code, 0, element); }

  template <class View>
  View* open_built(int32_t item) {
    // The tree is built by timers, which the test fires itself instead of waiting: the build timer
    // once, then the slice timer until it no longer runs. The view has to stop its slice timer
    // after the last slice, or this loop would not end. Null means that no view of this class
    // opened.
    auto* view = open<View>(item);
    if (!view)
      return nullptr;
    EXPECT_EQ(view->timers().period(View::BuildTimer), 500u);
    EXPECT_TRUE(view->timers().fire(View::BuildTimer));
    while (view->timers().fire(c_view_para_tree::SliceTimer)) {
    }
    return view;
  }
  c_view_p_dig_io_tree* open_input_tree() {
    return open_built<c_view_p_dig_io_tree>(plugin_ids::item::DigitalInputParameters);
  }
  c_view_para_relais_tree* open_relay_tree() {
    return open_built<c_view_para_relais_tree>(plugin_ids::item::SignalRelayParameters);
  }
  c_view_p_dig_io* open_input_list() {
    c_window_context nothing;
    // The list is opened through its document slot with an empty context, not by an item code, so
    // the view has to be fetched from the active child frame. Pending events are processed first,
    // so that the frame is there.
    document_templates()->open_new(plugin_ids::slot::DigitalInputParameters, nothing);
    zov::gui::testing::process_pending();
    zov::gui::ChildFrame* frame = main_frame->active_child();
    auto* view = frame ? dynamic_cast<c_view_p_dig_io*>(frame->widget()) : nullptr;
    if (view) {
      // One firing is one attempt to read the inputs. With a relay that answers, the list is
      // filled when this returns; without one it is still empty and the timer goes on.
      EXPECT_TRUE(view->timers().fire(c_view_p_dig_io::ReadTimer));
    }
    return view;
  }

  // The command through the route the focus in the tree gives; false when it is disabled.
  static bool execute(c_form_view& view, unsigned command) {
    auto* manager = zov::gui::CommandManager::instance();
    // The view's context must be in the manager before the query, or the command would have no
    // handler to enable it. It is taken out again at the end, because the manager is shared and
    // would otherwise keep the context of a view that may be closed next.
    manager->add_context(view.context(), true);
    manager->update_contexts();
    const bool enabled = manager->query(command).enabled();
    if (enabled)
      manager->execute(command);
    manager->remove_context(view.context());
    return enabled;
  }

  // Scripts the routing dialog: choose "nicht belegt" or the function with text, then OK. Its
  // list asks the relay nothing, so every write recorded is one of OK.
  void route_to(int dialog_id, std::optional<QString> function) {
    // The script runs only when the dialog opens, after route_to has returned, so it holds its own
    // copy of function.
    ModalScripts::expect(dialog_id, [function](QDialog& shown) {
      auto& dialog = dynamic_cast<c_dlg_function_routing&>(shown);
      if (!function) {
        dynamic_cast<QRadioButton*>(zov::gui::find_control(&dialog, c_dlg_function_routing::IdcNotAssigned))->click();
      } else {
        // The other choice is found by leaving out "nicht belegt", so one script serves the
        // routing of inputs and of relays.
        for (QAbstractButton* radio : dialog.findChildren<QRadioButton*>())
          if (zov::gui::control_id(radio) != c_dlg_function_routing::IdcNotAssigned)
            radio->click();
        // The match is exact because names begin alike: a search for "Eingang 1" by its beginning
        // would also find "Eingang 14".
        const QList<QListWidgetItem*> found = dialog.functions()->findItems(*function, Qt::MatchExactly);
        EXPECT_EQ(found.size(), 1) << function->toStdString();
        if (!found.empty())
          dialog.functions()->setCurrentItem(found.front());
      }
      value_dialogs::ok_button(dialog)->click();
      return zov::IdCancel;
    });
  }
  // Scripts a dialog that only presses OK.
  static void press_ok(int dialog_id) {
    // The click on OK ends the dialog, and that result stands: do_modal() gives IdOk although the
    // script returns IdCancel. The returned value closes the dialog only where the script has not
    // ended it, as when a refused entry keeps it open.
    ModalScripts::expect(dialog_id, [](QDialog& shown) {
      value_dialogs::ok_button(dynamic_cast<zov::gui::Dialog&>(shown))->click();
      return zov::IdCancel;
    });
  }

  test_cache cache; // the function names' cache files
};

// ---- The list of the inputs ----

TEST_F(IoRoutingWindows, TheListShowsTwentySixInputsInTwentyEightRows) {
  auto* view = open_input_list();
  ASSERT_NE(view, nullptr);
  TVisualListCtrl& list = view->list();
  ASSERT_EQ(list.GetItemCount(), 28);
  // The two separators shift the inputs after them. Up to row 17 the input is row + 1, so row 17
  // is DI 18; rows 19 to 22 are DI 19 to DI 22; from row 24 on it is row - 1, so row 27 is DI 26.
  for (int row = 0; row < 28; ++row)
    EXPECT_EQ(list.IsSeparator(row) != 0, row == 18 || row == 23) << row;
  EXPECT_EQ(list.GetItemText(17, 0).toStdString(), "DI 18");
  EXPECT_EQ(list.GetItemText(19, 0).toStdString(), "DI 19");
  EXPECT_EQ(list.GetItemText(24, 0).toStdString(), "DI 23");
  EXPECT_EQ(list.GetItemText(27, 0).toStdString(), "DI 26");
  EXPECT_EQ(list.GetItemText(0, 1).toStdString(), "Eingang 1") << "DI 1 has its fixed function";
  // The read succeeded, so its timer has to be stopped, or it would go on reading the inputs.
  EXPECT_FALSE(view->timers().running(c_view_p_dig_io::ReadTimer));
}

TEST_F(IoRoutingWindows, TheListRetriesUntilTheRelayAnswers) {
  host.client = nullptr; // no connection yet
  auto* view = open_input_list();
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->list().GetItemCount(), 0);
  // The opening helper has already fired the timer once without a connection. The timer still runs
  // with its period, which is what makes the next attempt possible.
  EXPECT_EQ(view->timers().period(c_view_p_dig_io::ReadTimer), 500u);
  ASSERT_TRUE(view->timers().fire(c_view_p_dig_io::ReadTimer));
  EXPECT_EQ(view->list().GetItemCount(), 0);
  // The connection comes while the window is open. The next firing must pick it up without the
  // window being opened again.
  host.client = &device;
  ASSERT_TRUE(view->timers().fire(c_view_p_dig_io::ReadTimer));
  EXPECT_EQ(view->list().GetItemCount(), 28);
}

TEST_F(IoRoutingWindows, ADoubleClickOpensTheInputOfItsRowAndSeparatorsOpenNothing) {
  enter_parameter_mode();
  auto* view = open_input_list();
  ASSERT_NE(view, nullptr);
  struct row_case {
    int row;
    const char* caption; // null: no dialog
  };
  // Row 19 has to open DI 19 and row 24 DI 23, so a plain row + 1 fails here. Rows 18 and 23 are
  // the separators.
  for (const row_case& c : {row_case{19, "DI 19"}, row_case{24, "DI 23"}, row_case{0, "DI 1"}, row_case{18, nullptr},
                            row_case{23, nullptr}}) {
    std::string shown;
    // The script is set only for rows that hold an input. On a separator a dialog would run
    // unscripted and be reported in TearDown, and shown stays empty.
    if (c.caption)
      ModalScripts::expect(plugin_ids::dialog::DigitalInput, [&shown](QDialog& dialog) {
        shown = dialog.windowTitle().toStdString();
        return zov::IdCancel;
      });
    // The edit acts on the first selected row. A row left selected from the case before, such as
    // 19, could win over row 24.
    view->list().clearSelection();
    view->list().SetCurSel(c.row);
    view->edit_selected();
    EXPECT_EQ(shown, c.caption ? c.caption : "") << "row " << c.row;
  }
  EXPECT_TRUE(device.writes.empty()) << "Schließen without a step writes nothing";
}

TEST_F(IoRoutingWindows, OutsideTheParameterModeTheListOpensNoDialog) {
  auto* view = open_input_list();
  ASSERT_NE(view, nullptr);
  // A valid input row is selected, so it's the missing parameter mode that keeps the dialog shut
  // and not the lack of a row.
  view->list().SetCurSel(19);
  view->edit_selected(); // an unscripted dialog would be recorded
}

// ---- The tree of the inputs ----

TEST_F(IoRoutingWindows, TheInputTreeShowsEachInputWithItsFunction) {
  auto* view = open_input_tree();
  ASSERT_NE(view, nullptr);
  QTreeWidget& tree = view->tree();
  ASSERT_EQ(tree.topLevelItemCount(), 1);
  QTreeWidgetItem* root = tree.topLevelItem(0);
  EXPECT_EQ(root->text(0).toStdString(), "Digitale Eingänge");
  ASSERT_EQ(root->childCount(), 26);
  for (int i = 0; i < 26; ++i) {
    QTreeWidgetItem* input = root->child(i);
    // An input item carries its number from 1 to 26 and the function item below it carries 27, so
    // the two kinds can be told apart by their data. The input of a function item is known from
    // its parent.
    EXPECT_EQ(c_para_tree_ctrl::item_data(input), uint32_t(i + 1));
    ASSERT_EQ(input->childCount(), 1);
    EXPECT_EQ(c_para_tree_ctrl::item_data(input->child(0)), 27u);
  }
  EXPECT_EQ(root->child(0)->child(0)->text(0).toStdString(), "Eingang 1");
  // Equal cache keys mean the very same shared icon, which is stricter than icons that look alike.
  // Image 2 marks an assigned function, image 3 an unassigned one.
  EXPECT_EQ(root->child(0)->child(0)->icon(0).cacheKey(), view->image(2).cacheKey());
  QTreeWidgetItem* di12 = root->child(11)->child(0);
  EXPECT_EQ(di12->text(0).toStdString(), "---") << "unassigned: the relay's \"n. belegt\"";
  EXPECT_EQ(di12->icon(0).cacheKey(), view->image(3).cacheKey());
  EXPECT_EQ(view->records().size(), 26u);
  // The record keeps the relay's own text while the tree shows "---". The print takes the relay's
  // text, so the two must not be mixed up.
  EXPECT_EQ(view->records()[11].function, "n. belegt");
}

TEST_F(IoRoutingWindows, TheLabelsOfDi9AndDi10LineUp) {
  auto* view = open_input_tree();
  ASSERT_NE(view, nullptr);
  QTreeWidgetItem* root = view->tree().topLevelItem(0);
  const QString di9 = root->child(8)->text(0);
  const QString di10 = root->child(9)->text(0);
  const QFontMetrics metrics(view->tree().font());
  // Measures where the text after the number begins, in pixels. The search starts at index 5, just
  // behind the five characters of "DI 10" and behind "DI 9" with its space. One pixel of
  // difference is allowed, since the gap is filled with characters of whole pixel widths.
  const int usage9 = metrics.horizontalAdvance(di9.left(di9.indexOf(QRegularExpression("\\S"), 5)));
  const int usage10 = metrics.horizontalAdvance(di10.left(di10.indexOf(QRegularExpression("\\S"), 5)));
  EXPECT_LE(std::abs(usage9 - usage10), 1) << di9.toStdString() << " / " << di10.toStdString();
}

TEST_F(IoRoutingWindows, TheFixedInputsOfferNoRouting) {
  enter_parameter_mode();
  auto* view = open_input_tree();
  ASSERT_NE(view, nullptr);
  QTreeWidgetItem* root = view->tree().topLevelItem(0);
  view->tree().setCurrentItem(root->child(4)->child(0)); // DI 5's function
  // The selection does name input 5, so the routing is refused because DI 1 to DI 10 have fixed
  // functions, not because nothing is selected.
  EXPECT_EQ(view->selected_function_input(), 5);
  EXPECT_FALSE(execute(*view, c_view_p_dig_io_tree::RoutingCommand));
  view->on_tree_operation(2); // a double click: nothing opens
  view->tree().setCurrentItem(root->child(10)->child(0)); // DI 11's function
  // Executing the command only starts a timer; the dialog would run when the timer fires.
  EXPECT_TRUE(execute(*view, c_view_p_dig_io_tree::RoutingCommand));
  EXPECT_EQ(view->timers().period(c_view_p_dig_io_tree::RoutingTimer), 100u);
  // No routing dialog is scripted here, so the timer is stopped before it can open one.
  view->timers().kill(c_view_p_dig_io_tree::RoutingTimer);
}

TEST_F(IoRoutingWindows, OutsideTheParameterModeTheTreesEditNothing) {
  auto* inputs = open_input_tree();
  ASSERT_NE(inputs, nullptr);
  QTreeWidgetItem* di11 = inputs->tree().topLevelItem(0)->child(10);
  // Both kinds of item are tried with both commands and both operations, 1 for the settings and 2
  // for the routing, so no mix of item and gesture slips through.
  for (QTreeWidgetItem* item : {di11, di11->child(0)}) {
    inputs->tree().setCurrentItem(item);
    EXPECT_FALSE(execute(*inputs, c_view_p_dig_io_tree::SettingsCommand));
    EXPECT_FALSE(execute(*inputs, c_view_p_dig_io_tree::RoutingCommand));
    inputs->on_tree_operation(1);
    inputs->on_tree_operation(2);
  }
  auto* relays = open_relay_tree();
  ASSERT_NE(relays, nullptr);
  // The relays begin at K 11, so K 14 is the child with index 3.
  QTreeWidgetItem* k14 = relays->tree().topLevelItem(0)->child(3);
  for (QTreeWidgetItem* item : {k14, k14->child(0)}) {
    relays->tree().setCurrentItem(item);
    EXPECT_FALSE(execute(*relays, c_view_para_relais_tree::SettingsCommand));
    EXPECT_FALSE(execute(*relays, c_view_para_relais_tree::RoutingCommand));
    relays->on_tree_operation(1);
    relays->on_tree_operation(2);
  }
  EXPECT_TRUE(device.writes.empty());
}

// The road of the digital inputs: DI 11 gets another function and a debounce of 50 ms; both
// are in the relay after the tree is opened again.
TEST_F(IoRoutingWindows, Di11GetsAnotherFunctionAndADebounceThatStayAfterReopening) {
  enter_parameter_mode();
  auto* view = open_input_tree();
  ASSERT_NE(view, nullptr);
  QTreeWidgetItem* di11 = view->tree().topLevelItem(0)->child(10);
  view->tree().setCurrentItem(di11->child(0));
  route_to(plugin_ids::dialog::DigitalInputRouting, QString("Eingang 14"));
  // The command returns before the dialog runs. Only firing the routing timer in the next line
  // opens it, and the script counts as used up from then on.
  ASSERT_TRUE(execute(*view, c_view_p_dig_io_tree::RoutingCommand));
  ASSERT_TRUE(view->timers().fire(c_view_p_dig_io_tree::RoutingTimer));
  EXPECT_FALSE(ModalScripts::pending(plugin_ids::dialog::DigitalInputRouting));
  // Parameter 203 holds the function of an input. Its element is the input number counted from 1,
  // so child 10 of the tree is element 11; the value 14 is the function "Eingang 14".
  EXPECT_EQ(device.writes, (std::vector<routing_texts_relay_client::write>{{203, 11, 14}}));
  EXPECT_EQ(di11->child(0)->text(0).toStdString(), "Eingang 14");
  EXPECT_EQ(di11->child(0)->icon(0).cacheKey(), view->image(2).cacheKey());

  // Emptied so that the next check sees the writes of the debounce dialog alone.
  device.writes.clear();
  view->tree().setCurrentItem(di11);
  ModalScripts::expect(plugin_ids::dialog::DigitalInputDebounce, [](QDialog& shown) {
    auto* field = dynamic_cast<QLineEdit*>(zov::gui::find_control(&shown, c_dlg_dig_debounce::IdcDebounce));
    EXPECT_NE(field, nullptr);
    if (field)
      field->setText("50");
    value_dialogs::ok_button(dynamic_cast<zov::gui::Dialog&>(shown))->click();
    return zov::IdCancel;
  });
  // Operation 1 opens the settings dialog at once, with no timer between, so its script has run
  // when this returns.
  view->on_tree_operation(1);
  EXPECT_EQ(device.writes, (std::vector<routing_texts_relay_client::write>{{205, 11, 50}}));
  const std::string label = di11->text(0).toStdString();
  const std::string debounce = view->records()[10].debounce;
  // Finding "50" at position 0 is a test for the beginning of the text, whatever unit follows. The
  // label must end with that same text, so it is rebuilt from the record after the write.
  EXPECT_EQ(debounce.rfind("50", 0), 0u) << debounce;
  EXPECT_EQ(label.substr(label.size() - debounce.size()), debounce) << label;

  close(*view);
  view = open_input_tree();
  ASSERT_NE(view, nullptr);
  // The items of the first tree are gone with its window, so di11 has to be fetched again. The new
  // tree is read from the relay and shows what was really stored.
  di11 = view->tree().topLevelItem(0)->child(10);
  EXPECT_EQ(di11->text(0).toStdString(), label);
  EXPECT_EQ(di11->child(0)->text(0).toStdString(), "Eingang 14");
  EXPECT_EQ(relay_value(203, 11), 14);
  EXPECT_EQ(relay_value(205, 11), 50);
}

// An unassigned routing opens on the function choice with the first function the input holds
// chosen (DI 11 and up cannot hold the fixed functions 1 to 10 of DI 1 to DI 10), and OK
// assigns it; "nicht belegt" writes 0. Every button is named by what it shows.
TEST_F(IoRoutingWindows, OkOnAnUnassignedInputAssignsTheFirstFunctionAndNichtBelegtWritesZero) {
  enter_parameter_mode();
  auto* view = open_input_tree();
  ASSERT_NE(view, nullptr);
  QTreeWidgetItem* di12 = view->tree().topLevelItem(0)->child(11)->child(0);
  view->tree().setCurrentItem(di12);
  ModalScripts::expect(plugin_ids::dialog::DigitalInputRouting, [this](QDialog& shown) {
    auto& dialog = dynamic_cast<c_dlg_function_routing&>(shown);
    EXPECT_EQ(dialog.m_choice, c_dlg_function_routing::Function);
    EXPECT_TRUE(dynamic_cast<QRadioButton*>(zov::gui::find_control(&dialog, c_dlg_dig_rangierung::IdcInputFunction))
                    ->isChecked());
    EXPECT_GT(dialog.functions()->count(), 0);
    // The position counts functions from 0: 10 is "Eingang 11", the first one DI 12 can hold. OK
    // therefore writes 11 below, the position plus 1.
    EXPECT_EQ(dialog.m_position, 10);
    const QListWidgetItem* current = dialog.functions()->currentItem();
    EXPECT_TRUE(current && current->data(Qt::UserRole).toInt() == 10) << "the first function offered chosen";
    for (QAbstractButton* button : dialog.findChildren<QAbstractButton*>()) {
      if (button->text().isEmpty())
        continue; // the tab bar's scroll arrows
      // Asks for the name a screen reader would get. The "&" only marks the shortcut key in the
      // button's text, so it is removed before comparing.
      QAccessibleInterface* named = QAccessible::queryAccessibleInterface(button);
      EXPECT_EQ(named->text(QAccessible::Name), button->text().remove(QLatin1Char('&')));
    }
    value_dialogs::ok_button(dialog)->click();
    return zov::IdCancel;
  });
  view->on_tree_operation(2);
  EXPECT_EQ(device.writes, (std::vector<routing_texts_relay_client::write>{{203, 12, 11}}));
  device.writes.clear();

  route_to(plugin_ids::dialog::DigitalInputRouting, QString("Eingang 12"));
  view->on_tree_operation(2);
  route_to(plugin_ids::dialog::DigitalInputRouting, QString("Eingang 12")); // the same again
  view->on_tree_operation(2);
  route_to(plugin_ids::dialog::DigitalInputRouting, std::nullopt);
  view->on_tree_operation(2);
  // Three dialogs ended with OK but only two writes are expected: choosing "Eingang 12" a second
  // time changes nothing and must not reach the relay.
  EXPECT_EQ(device.writes, (std::vector<routing_texts_relay_client::write>{{203, 12, 12}, {203, 12, 0}}));
  EXPECT_EQ(di12->text(0).toStdString(), "---");
  EXPECT_EQ(di12->icon(0).cacheKey(), view->image(3).cacheKey());
}

TEST_F(IoRoutingWindows, TheOrderTabsKeepTheChosenFunction) {
  enter_parameter_mode();
  auto* view = open_input_tree();
  ASSERT_NE(view, nullptr);
  view->tree().setCurrentItem(view->tree().topLevelItem(0)->child(10)->child(0));
  const int32_t held = relay_value(203, 11);
  std::vector<std::string> seen;
  ModalScripts::expect(plugin_ids::dialog::DigitalInputRouting, [&seen](QDialog& shown) {
    auto& dialog = dynamic_cast<c_dlg_function_routing&>(shown);
    QListWidget& list = *dialog.functions();
    dynamic_cast<QRadioButton*>(zov::gui::find_control(&dialog, c_dlg_dig_rangierung::IdcInputFunction))->click();
    const QList<QListWidgetItem*> found = list.findItems("Eingang 13", Qt::MatchExactly);
    if (!found.empty())
      list.setCurrentItem(found.front());
    // Each click sorts the list anew, so the row of the chosen function may change while the
    // function may not: "Eingang 13" stays current, with position 12 counted from 0.
    for (const int tab : {1, 0, 1}) {
      QTest::mouseClick(dialog.order_tabs(), Qt::LeftButton, {}, dialog.order_tabs()->tabRect(tab).center());
      seen.push_back(list.currentItem() ? list.currentItem()->text().toStdString() : "");
      EXPECT_EQ(dialog.m_position, 12);
    }
    seen.push_back(list.count() > 1 ? list.item(1)->text().toStdString() : ""); // "Eingang 11", "Eingang 12" ...
    // The dialog is left by Cancel with another function chosen, so the relay's value must still
    // be the one read before.
    return zov::IdCancel;
  });
  view->on_tree_operation(2);
  EXPECT_EQ(seen, (std::vector<std::string>{"Eingang 13", "Eingang 13", "Eingang 13", "Eingang 12"}));
  EXPECT_EQ(relay_value(203, 11), held) << "Cancel";
}

// DI 11's list holds only the functions the input stores as chosen. A choice the relay would
// still store as another (here: once the list was made) is refused with a message; the input
// keeps its function, in the relay and in the tree. Chosen by the keys of the list and OK.
TEST_F(IoRoutingWindows, Di11OffersOnlyWhatItHoldsAndARefusedChoiceIsAnsweredByAMessage) {
  enter_parameter_mode();
  auto* view = open_input_tree();
  ASSERT_NE(view, nullptr);
  QTreeWidgetItem* di11 = view->tree().topLevelItem(0)->child(10)->child(0);
  view->tree().setCurrentItem(di11);
  const int32_t held = relay_value(203, 11);
  const QString shown_before = di11->text(0);
  std::vector<std::string> listed;
  ModalScripts::expect(plugin_ids::dialog::DigitalInputRouting, [&](QDialog& shown) {
    auto& dialog = dynamic_cast<c_dlg_function_routing&>(shown);
    QListWidget& list = *dialog.functions();
    for (int row = 0; row < list.count(); ++row)
      listed.push_back(list.item(row)->text().toStdString());
    list.setFocus();
    // Home goes to the first entry, "Eingang 11", and three steps down lead over 12 and 13 to 14.
    // Counting from function 1 would end at "Eingang 4".
    QTest::keyClick(&list, Qt::Key_Home);
    for (int step = 0; step < 3; ++step)
      QTest::keyClick(&list, Qt::Key_Down);
    EXPECT_EQ(list.currentItem() ? list.currentItem()->text().toStdString() : "", "Eingang 14");
    // From now on the relay stores 0 when 14 is written to DI 11. That 0 is what the message below
    // calls "n. belegt".
    device.stores_none_for = routing_texts_relay_client::write{203, 11, 14};
    QTest::keyClick(value_dialogs::ok_button(dialog), Qt::Key_Space);
    return zov::IdCancel;
  });
  view->on_tree_operation(2);
  std::vector<std::string> held_functions;
  for (int function = 11; function <= routing_texts_relay_client::FunctionCount; ++function)
    held_functions.push_back("Eingang " + std::to_string(function));
  EXPECT_EQ(listed, held_functions) << "functions 1 to 10 are stored as others on DI 11";
  EXPECT_EQ(port.box_texts(),
            (std::vector<std::string>{"Das Relais kann „Eingang 14“ hier nicht halten: es würde „n. belegt“ "
                                      "speichern. Die Auswahl wird nicht übernommen."}));
  // The relay must hold the function from before the dialog, not the 0 that the refused choice
  // would have left.
  EXPECT_EQ(relay_value(203, 11), held);
  EXPECT_EQ(di11->text(0), shown_before);
}

// ---- The signal relays ----

TEST_F(IoRoutingWindows, TheRelaysShowTheirSlotsByTheRelaysSoftware) {
  struct software_case {
    std::optional<dt_sw_version> software;
    bool identifies;
    std::vector<int> slot_counts;
  };
  // The two versions differ only in their last figure: with 2.5.0 the first three relays have one
  // slot each, from 2.5.1 all six have 16. A relay that doesn't identify itself gets no slots, but
  // its six items are still there.
  const software_case cases[] = {
      {dt_sw_version{0, 2, 5, 0}, true, {1, 1, 1, 16, 16, 16}},
      {dt_sw_version{0, 2, 5, 1}, true, std::vector<int>(6, 16)},
      {std::nullopt, false, std::vector<int>(6, 0)},
  };
  for (const software_case& c : cases) {
    device.software = c.software;
    device.identifies = c.identifies;
    auto* view = open_relay_tree();
    ASSERT_NE(view, nullptr);
    QTreeWidgetItem* root = view->tree().topLevelItem(0);
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->text(0).toStdString(), "Melderelais");
    std::vector<int> slot_counts;
    for (int i = 0; i < root->childCount(); ++i)
      slot_counts.push_back(root->child(i)->childCount());
    EXPECT_EQ(slot_counts, c.slot_counts);
    EXPECT_EQ(root->child(0)->text(0).toStdString().rfind("K 11 ", 0), 0u);
    // The slots are laid out when a tree is built, so each case needs a new window to see its own
    // software.
    close(*view);
  }
}

// The road of the relays: K 14 gets a routing and only its acknowledgement changes; both are in
// the relay after the tree is opened again.
TEST_F(IoRoutingWindows, K14GetsARoutingAndOnlyItsAcknowledgementChanges) {
  enter_parameter_mode();
  auto* view = open_relay_tree();
  ASSERT_NE(view, nullptr);
  QTreeWidgetItem* k14 = view->tree().topLevelItem(0)->child(3);
  ASSERT_EQ(k14->childCount(), 16);
  // Child 1 is slot 2: the tree counts from 0, the relay's elements from 1. So the write below
  // goes to element 2.
  QTreeWidgetItem* slot2 = k14->child(1);
  EXPECT_EQ(slot2->text(0).toStdString(), "-");
  EXPECT_EQ(slot2->icon(0).cacheKey(), view->image(3).cacheKey());
  view->tree().setCurrentItem(slot2);
  const int32_t unassigned = relay_value(209, 2);
  ModalScripts::expect(plugin_ids::dialog::RelayRouting, [](QDialog& shown) {
    auto& dialog = dynamic_cast<c_dlg_function_routing&>(shown);
    EXPECT_EQ(dialog.m_choice, c_dlg_function_routing::Function) << "\"Ausgang\" for an unassigned slot";
    EXPECT_EQ(dialog.m_position, 0);
    EXPECT_GT(dialog.functions()->count(), 0);
    return zov::IdCancel;
  });
  // The first run only looks at what the dialog offers and is cancelled. The value read before it
  // has to be unchanged, so the write checked further down belongs to the second run.
  view->on_tree_operation(2);
  EXPECT_EQ(relay_value(209, 2), unassigned) << "Cancel";
  route_to(plugin_ids::dialog::RelayRouting, QString("Ausgang 7"));
  ASSERT_TRUE(execute(*view, c_view_para_relais_tree::RoutingCommand));
  ASSERT_TRUE(view->timers().fire(c_view_para_relais_tree::RoutingTimer));
  // Each relay keeps its slots under a parameter of its own: 209 for K 14, while the relay
  // editor's test writes 206 for K 11.
  EXPECT_EQ(device.writes, (std::vector<routing_texts_relay_client::write>{{209, 2, 7}}));
  EXPECT_EQ(slot2->text(0).toStdString(), "Ausgang 7");
  EXPECT_EQ(slot2->icon(0).cacheKey(), view->image(2).cacheKey());

  device.writes.clear();
  const int32_t acknowledgement = relay_value(238, 4);
  view->tree().setCurrentItem(k14);
  ModalScripts::expect(plugin_ids::dialog::RelaySettings, [acknowledgement](QDialog& shown) {
    // Picks the opposite of what the relay holds, so OK always has one real change to write,
    // whatever the simulated relay starts with.
    const int button = acknowledgement == 1 ? c_dlg_relais_settings::IdcAckInactive : c_dlg_relais_settings::IdcAckActive;
    dynamic_cast<QRadioButton*>(zov::gui::find_control(&shown, button))->click();
    value_dialogs::ok_button(dynamic_cast<zov::gui::Dialog&>(shown))->click();
    return zov::IdCancel;
  });
  ASSERT_TRUE(execute(*view, c_view_para_relais_tree::SettingsCommand));
  ASSERT_TRUE(view->timers().fire(c_view_para_relais_tree::SettingsTimer));
  // The dialog also shows other settings such as the hold time. Only 238 may appear, since
  // unchanged fields must not be written back.
  EXPECT_EQ(device.written_codes(), std::vector<int32_t>{238});
  EXPECT_EQ(relay_value(238, 4), 1 - acknowledgement);
  const std::string label = k14->text(0).toStdString();
  relais::relay_record read;
  // Relay records are counted from 0 here, so 3 is K 14, whereas relay_value takes its number 4.
  // The label is built from a fresh read and compared with the tree, so a label kept from the
  // dialog's own fields would not be enough.
  relais::read_settings(3, 0, read);
  const c_res_scope resources;
  EXPECT_EQ(label, relais::relay_label(3, read)) << "the label shows what the relay holds";

  close(*view);
  view = open_relay_tree();
  ASSERT_NE(view, nullptr);
  k14 = view->tree().topLevelItem(0)->child(3);
  EXPECT_EQ(k14->text(0).toStdString(), label);
  EXPECT_EQ(k14->child(1)->text(0).toStdString(), "Ausgang 7");
  EXPECT_EQ(relay_value(238, 4), 1 - acknowledgement);
}

TEST_F(IoRoutingWindows, RelaySettingsWithoutAChangeWriteNothingAndLeaveTheLabel) {
  enter_parameter_mode();
  auto* view = open_relay_tree();
  ASSERT_NE(view, nullptr);
  QTreeWidgetItem* k11 = view->tree().topLevelItem(0)->child(0);
  const QString label = k11->text(0);
  view->tree().setCurrentItem(k11);
  // The first run presses OK with nothing changed; the second types a new hold time but leaves by
  // "Schließen". Neither may write, for two different reasons: no change, and no OK.
  press_ok(plugin_ids::dialog::RelaySettings);
  view->on_tree_operation(1);
  ModalScripts::expect(plugin_ids::dialog::RelaySettings, [](QDialog& shown) {
    dynamic_cast<QLineEdit*>(zov::gui::find_control(&shown, relay_settings_controls::IdcHoldTime))->setText("300");
    return zov::IdCancel; // "Schließen"
  });
  view->on_tree_operation(1);
  EXPECT_TRUE(device.writes.empty());
  EXPECT_EQ(k11->text(0), label);
}

TEST_F(IoRoutingWindows, ThePrintsMatchTheTrees) {
  auto* relays = open_relay_tree();
  ASSERT_NE(relays, nullptr);
  QTreeWidgetItem* root = relays->tree().topLevelItem(0);
  bool shown = false;
  ModalScripts::expect(c_dlg_list_output::DialogId, [&](QDialog& d) {
    auto& list = static_cast<c_dlg_list_output&>(d).list();
    shown = true;
    // row follows the printed list while the loops follow the tree. A relay takes one row, then
    // one for each assigned slot, then a separator: with 16 slots of which two are assigned that
    // makes 1 + 2 + 1 = 4 rows.
    int row = 0;
    for (int relay = 0; relay < root->childCount(); ++relay) {
      const relais::relay_record& record = relays->records()[std::size_t(relay)];
      EXPECT_EQ(list.GetItemText(row, 0).toStdString(), "K " + std::to_string(relay + 11));
      EXPECT_EQ(list.GetItemText(row, 2).toStdString(), record.usage);
      EXPECT_EQ(list.GetItemText(row, 3).toStdString(), record.hold_time);
      EXPECT_EQ(list.GetItemText(row, 4).toStdString(), record.acknowledgement);
      EXPECT_NE(root->child(relay)->text(0).toStdString().find(record.hold_time), std::string::npos);
      ++row;
      for (int slot = 0; slot < root->child(relay)->childCount(); ++slot) {
        const std::string text = root->child(relay)->child(slot)->text(0).toStdString();
        // A slot shown as "-" is unassigned and gets no printed row, so row must not move on for
        // it.
        if (text != "-") {
          EXPECT_EQ(list.GetItemText(row++, 1).toStdString(), std::to_string(slot + 1) + "  " + text);
        }
      }
      EXPECT_TRUE(list.IsSeparator(row++)) << "after K " << relay + 11;
    }
    // After the last separator row equals the number of rows expected, so surplus rows at the end
    // are noticed too.
    EXPECT_EQ(list.GetItemCount(), row);
    return int(QDialog::Rejected);
  });
  // The print goes to the active view, which is the window opened last. The input tree is opened
  // only after this print for that reason.
  plugin->print_active_view();
  // The checks sit inside the script, so without this flag a print that opened no dialog would
  // pass unnoticed.
  EXPECT_TRUE(shown);

  auto* inputs = open_input_tree();
  ASSERT_NE(inputs, nullptr);
  shown = false;
  ModalScripts::expect(c_dlg_list_output::DialogId, [&](QDialog& d) {
    auto& list = static_cast<c_dlg_list_output&>(d).list();
    shown = true;
    // The print has one row for each input and no separators, unlike the list window with its 28
    // rows.
    EXPECT_EQ(list.GetItemCount(), 26);
    QTreeWidgetItem* inputs_root = inputs->tree().topLevelItem(0);
    for (int i = 0; i < 26; ++i) {
      EXPECT_EQ(list.GetItemText(i, 0).toStdString(), "DI " + std::to_string(i + 1));
      const std::string label = inputs_root->child(i)->text(0).toStdString();
      // Usage and debounce stand in the tree's label with five spaces between them, so both
      // columns are checked in one search.
      EXPECT_NE(label.find(list.GetItemText(i, 2).toStdString() + "     " + list.GetItemText(i, 3).toStdString()),
                std::string::npos)
          << label;
      const std::string function = inputs_root->child(i)->child(0)->text(0).toStdString();
      // The tree's "---" is the relay's "n. belegt" in print; other functions read the same in
      // both.
      EXPECT_EQ(list.GetItemText(i, 1).toStdString(), function == "---" ? "n. belegt" : function);
    }
    return int(QDialog::Rejected);
  });
  plugin->print_active_view();
  EXPECT_TRUE(shown);
}

TEST_F(IoRoutingWindows, ClosingTheTreesWhileTheyBuildStopsTheBuild) {
  for (const int32_t item : {plugin_ids::item::DigitalInputParameters, plugin_ids::item::SignalRelayParameters}) {
    auto* view = open<c_view_routing_tree>(item);
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(view->timers().fire(item == plugin_ids::item::DigitalInputParameters
                                        ? c_view_p_dig_io_tree::BuildTimer
                                        : c_view_para_relais_tree::BuildTimer));
    // Four slices leave the tree partly built, which is the state this test needs; each one must
    // find the slice timer still running.
    for (int slice = 0; slice < 4; ++slice)
      ASSERT_TRUE(view->timers().fire(c_view_para_tree::SliceTimer));
    // Cleared after the slices have reported their progress, so that a report made by the print or
    // during the closing would stand out.
    host.progress.clear();
    plugin->print_active_view(); // nothing prints before the tree is built (no dialog runs)
    close(*view);
    EXPECT_TRUE(host.progress.empty()) << item;
  }
}


// ---- The dialogs ----

class IoDialogs : public IoRoutingWindows {
protected:
  void SetUp() override {
    IoRoutingWindows::SetUp();
    enter_parameter_mode();
  }
  static QLineEdit& field(QDialog& dialog, int id) { return *dynamic_cast<QLineEdit*>(zov::gui::find_control(&dialog, id)); }
  static void click(QDialog& dialog, int id) { dynamic_cast<QAbstractButton*>(zov::gui::find_control(&dialog, id))->click(); }
  std::string last_box() const { return port.box_texts().empty() ? "" : port.box_texts().back(); }
};

TEST_F(IoDialogs, TheInputDialogStepsTheFunctionFromDi11OnAndSchliessenPutsItBack) {
  // m_input counts from 0: 0 and 9 are DI 1 and DI 10, the two ends of the fixed range. The run
  // further down takes 10, the first input that can be stepped.
  for (const uint16_t fixed : {0, 9}) {
    c_dlg_dig_input dialog;
    dialog.m_input = fixed;
    ModalScripts::expect(plugin_ids::dialog::DigitalInput, [&dialog](QDialog&) {
      EXPECT_FALSE(dialog.spin()->isEnabled()) << "DI 1 to DI 10 keep their function";
      return zov::IdCancel;
    });
    dialog.do_modal();
  }
  const int32_t before = relay_value(203, 11);
  c_dlg_dig_input dialog;
  dialog.m_input = 10;
  ModalScripts::expect(plugin_ids::dialog::DigitalInput, [&](QDialog& shown) {
    EXPECT_EQ(shown.windowTitle().toStdString(), "DI 11");
    EXPECT_EQ(dynamic_cast<QPushButton*>(zov::gui::find_control(&shown, zov::IdCancel))->text().toStdString(), "Schließen");
    EXPECT_TRUE(dialog.spin()->isEnabled());
    // Each step goes to the relay at once, while the dialog is open: the value read after two
    // clicks already differs. Leaving by "Schließen" therefore has to write the old function back.
    dialog.spin()->up()->click();
    dialog.spin()->up()->click();
    const int32_t stepped = relay_value(203, 11);
    EXPECT_NE(stepped, before);
    EXPECT_EQ(zov::gui::find_control(&shown, c_dlg_dig_input::IdcFunctionText)->property("text").toString().toStdString(),
              "Eingang " + std::to_string(stepped));
    click(shown, zov::IdCancel);
    // Cancel was clicked before, so the dialog ends with IdCancel and the IdOk returned here has
    // no effect.
    return zov::IdOk;
  });
  EXPECT_EQ(dialog.do_modal(), zov::IdCancel);
  EXPECT_EQ(relay_value(203, 11), before) << "Schließen puts the function back";
  // The steps and the putting back may write any number of times, but only parameter 203.
  for (const routing_texts_relay_client::write& w : device.writes)
    EXPECT_EQ(w.code, 203) << "usage and debounce are not written";
}

TEST_F(IoDialogs, TheInputDialogRefusesADebounceOutsideItsRangeAndStaysOpen) {
  c_dlg_dig_input dialog;
  // Counted from 0, so this is DI 13 and the relay's element 13. The debounce dialog below counts
  // its m_input_number from 1 instead.
  dialog.m_input = 12;
  ModalScripts::expect(plugin_ids::dialog::DigitalInput, [&](QDialog& shown) {
    // Above the range, below it, no number at all and empty: all four get the same message with
    // the limits and leave the dialog open.
    for (const char* wrong : {"16001", "-1", "abc", ""}) {
      field(shown, c_dlg_dig_input::IdcDebounce).setText(wrong);
      click(shown, zov::IdOk);
      EXPECT_TRUE(shown.isVisible()) << wrong;
      EXPECT_EQ(last_box(), "Bitte geben Sie eine ganze Zahl zwischen 0 und 16000 ein.") << wrong;
    }
    // Four refused attempts must have written nothing, not even the usage, which was valid each
    // time.
    EXPECT_TRUE(device.writes.empty());
    field(shown, c_dlg_dig_input::IdcDebounce).setText("16000");
    dynamic_cast<QComboBox*>(zov::gui::find_control(&shown, c_dlg_dig_input::IdcUsage))->setCurrentIndex(2);
    click(shown, zov::IdOk);
    return zov::IdCancel;
  });
  EXPECT_EQ(dialog.do_modal(), zov::IdOk);
  // Usage goes out before debounce. The function, 203, is missing because it was not stepped.
  EXPECT_EQ(device.written_codes(), (std::vector<int32_t>{204, 205}));
  EXPECT_EQ(relay_value(204, 13), 2);
  EXPECT_EQ(relay_value(205, 13), 16000);
}

TEST_F(IoDialogs, TheDebounceDialogWritesOnlyWhatChanged) {
  c_dlg_dig_debounce dialog;
  dialog.m_input_number = 11;
  press_ok(plugin_ids::dialog::DigitalInputDebounce);
  EXPECT_EQ(dialog.do_modal(), zov::IdOk);
  // OK ends the dialog with IdOk even without a change, so the caller has to look at m_changed to
  // know whether the relay was written.
  EXPECT_EQ(dialog.m_changed, 0);
  EXPECT_TRUE(device.writes.empty());

  c_dlg_dig_debounce changed;
  changed.m_input_number = 11;
  ModalScripts::expect(plugin_ids::dialog::DigitalInputDebounce, [&](QDialog& shown) {
    const std::string maximum = zov::gui::find_control(&shown, c_dlg_dig_debounce::IdcMaximum)->property("text").toString().toStdString();
    EXPECT_EQ(maximum, "16000");
    // One above the maximum is refused and the dialog stays open, so the 75 is typed in the same
    // run. The single write expected at the end shows that the refused value never went out.
    field(shown, c_dlg_dig_debounce::IdcDebounce).setText("16001");
    click(shown, zov::IdOk);
    EXPECT_TRUE(shown.isVisible());
    field(shown, c_dlg_dig_debounce::IdcDebounce).setText("75");
    click(shown, zov::IdOk);
    return zov::IdCancel;
  });
  EXPECT_EQ(changed.do_modal(), zov::IdOk);
  EXPECT_EQ(changed.m_changed, 1);
  EXPECT_EQ(device.writes, (std::vector<routing_texts_relay_client::write>{{205, 11, 75}}));
}

// The input, debounce and relay settings dialogs with the slip table typed into
// each of their number fields: each time stands as typed in the relay, or, refused, the time
// before stays.
TEST_F(IoDialogs, EveryNumberFieldTakesATypedNumberAsItIsShownWithItsSlipsRefused) {
  using zov::gui::testing::modal_opener;
  // Each opener runs its dialog anew, because the check goes through the number fields one dialog
  // at a time. Mind the counting: m_input is 12 for DI 13, while the other two numbers start at 1,
  // so 4 is K 14.
  const zov::gui::testing::WindowOpener openers[] = {
      modal_opener("DI 13", plugin_ids::dialog::DigitalInput,
                   [] {
                     c_dlg_dig_input dialog;
                     dialog.m_input = 12;
                     dialog.do_modal();
                   }),
      modal_opener("Debounce DI 11", plugin_ids::dialog::DigitalInputDebounce,
                   [] {
                     c_dlg_dig_debounce dialog;
                     dialog.m_input_number = 11;
                     dialog.do_modal();
                   }),
      modal_opener("K 14", plugin_ids::dialog::RelaySettings,
                   [] {
                     c_dlg_relais_settings dialog;
                     dialog.m_relay_number = 4;
                     dialog.do_modal();
                   }),
  };
  // The check returns how many number fields it tried. Without the comparison with 0 a walk that
  // found no field would pass as a success.
  EXPECT_GT(zov::controls::testing::check_number_fields(openers), 0u) << "the walk found no number field";
}

TEST_F(IoDialogs, TheRelaySettingsTakeTheLimitsAndRefuseBeyondThem) {
  c_dlg_relais_settings dialog;
  dialog.m_relay_number = 4;
  ModalScripts::expect(plugin_ids::dialog::RelaySettings, [&](QDialog& shown) {
    EXPECT_EQ(shown.windowTitle().toStdString(), "K 14");
    // 50001 is the first value beyond the limit and 50000 the last one allowed, so a limit off by
    // one fails on one of the two.
    field(shown, relay_settings_controls::IdcHoldTime).setText("50001");
    click(shown, zov::IdOk);
    EXPECT_TRUE(shown.isVisible());
    EXPECT_EQ(last_box(), "Bitte geben Sie eine ganze Zahl zwischen 0 und 50000 ein.");
    field(shown, relay_settings_controls::IdcHoldTime).setText("50000");
    click(shown, zov::IdOk);
    return zov::IdCancel;
  });
  EXPECT_EQ(dialog.do_modal(), zov::IdOk);
  EXPECT_EQ(dialog.m_changed, 1);
  // A single write, for element 4, which is K 14: neither the refused value nor an unchanged
  // setting reaches the relay.
  EXPECT_EQ(device.writes, (std::vector<routing_texts_relay_client::write>{{236, 4, 50000}}));
}

TEST_F(IoDialogs, TheRelayEditorListsTheSlotsEditsOneAndItsCancelWritesNothing) {
  c_dlg_relais_list editor;
  editor.m_relay = 0;
  const int32_t hold_time = relay_value(236, 1);
  // This dialog opens from within the editor, so its script has to be set before the editor runs.
  // Scripts are found by the dialog's id, not by the order in which they were set.
  ModalScripts::expect(plugin_ids::dialog::RelaisZuordnung, [](QDialog& shown) {
    dynamic_cast<c_dlg_relais_zuordnung&>(shown).up_down()->up()->click();
    value_dialogs::ok_button(dynamic_cast<zov::gui::Dialog&>(shown))->click();
    return zov::IdCancel;
  });
  ModalScripts::expect(plugin_ids::dialog::RelayList, [&](QDialog& shown) {
    EXPECT_EQ(shown.windowTitle().toStdString(), "K 11");
    EXPECT_EQ(editor.slot_list().GetItemCount(), 0) << "the slots come with the timer";
    EXPECT_TRUE(editor.timers().fire(c_dlg_relais_list::SlotTimer));
    EXPECT_EQ(editor.slot_list().GetItemCount(), 16) << "software 3.0.2";
    EXPECT_EQ(editor.slot_list().GetItemText(2, 0).toStdString(), "-");
    // Row 2 is slot 3, since rows count from 0, and this gives the element 3 of the write expected
    // below. One click up takes the slot from unassigned to "Ausgang 1".
    editor.slot_list().SetCurSel(2);
    editor.edit_slot();
    EXPECT_EQ(editor.slot_list().GetItemText(2, 0).toStdString(), "Ausgang 1");
    field(shown, relay_settings_controls::IdcHoldTime).setText("999");
    // Cancel drops the typed hold time, but the slot stays written: its own dialog was ended with
    // OK and had already sent it.
    click(shown, zov::IdCancel);
    return zov::IdOk;
  });
  EXPECT_EQ(editor.do_modal(), zov::IdCancel);
  EXPECT_EQ(device.writes, (std::vector<routing_texts_relay_client::write>{{206, 3, 1}})) << "only the slot's own step";
  EXPECT_EQ(relay_value(236, 1), hold_time);
}

} // namespace
} // namespace plugin_test
