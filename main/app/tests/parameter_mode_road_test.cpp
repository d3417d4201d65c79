// Parameter mode as the user works it in Halvane, online against the simulated relay with the
// plug-in loaded: the leave cancelled in the plug-in's own dialog keeps the chosen set in the
// tree, the tool bar and the status, and a window opened afterwards writes into that set only;
// the tree built anew on entering and leaving starts at its left edge;
// one LED's acknowledgement, which the relay holds once for all LEDs, shown alike for every LED
// before and after a reconnect; offline, a change whose Save As was cancelled is asked for
// before the connection ends.

#include "common/controls/tests/number_fields.h"
#include "common/controls/tests/text_fields.h"
#include "common/list/visual_list_ctrl.h"
#include "common/password/c_password_store.h"
#include "common/statusbar/x_status_bar.h"
#include "interfaces/dt_rpc_kuv.h"
#include "main/app/c_dlg_parameter_mode.h"
#include "main/app/c_dlg_password.h"
#include "main/app/c_prog_tree.h"
#include "main/app/halvane_ids.h"
#include "main/app/tests/connected_halvane_test.h"
#include "main/connect/c_connect_dlg.h"
#include "main/connect/c_connect_steps.h"
#include "main/connect/c_dlg_new_offline.h"
#include "platform/gui/child_frame.h"
#include "platform/gui/command_manager.h"
#include "platform/gui/control_ids.h"
#include "platform/gui/tests/dialog_walk.h"
#include "platform/gui/tests/event_pump.h"
#include "platform/gui/tests/item_walk.h"
#include "platform/gui/tests/screen_texts.h"
#include "platform/gui/tests/picture_walk.h"
#include "platform/gui/document.h"
#include "platform/gui/view.h"
#include "plugin/views/c_form_view.h"
#include "platform/loader/library.h"
#include "plugin/core/plugin_ids.h"
#include "plugin/dialogs/c_dlg_led.h"
#include "plugin/dialogs/c_dlg_param_mode.h"
#include "plugin/dialogs/c_dlg_restart.h"
#include "plugin/dialogs/c_dlg_value_range.h"
#include "plugin/dialogs/dialog_ids.h"
#include "plugin/views/c_view_para_ledrang_tree.h"
#include "scan/c_bus_scan_dlg.h"
#include "scan/c_slot_button_bar.h"
#include "standins/relay_sim/relay_device.h"
#include "standins/relay_sim/sim_time_export.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <iostream>
#include <fstream>
#include <iterator>
#include <functional>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

using halvane_test::control;
using halvane_test::double_click;
using halvane_test::Password;
using zov::gui::ModalScripts;
namespace cmd = halvane::cmd;
namespace item = plugin_ids::item;

constexpr int32_t OvercurrentDelay = 34; // "I> Verzögerung" of the protection sets, in ms
constexpr int32_t LedAcknowledgement = 313;

class ParameterModeRoad : public halvane_test::ConnectedHalvaneTest {
protected:
  // The texts of the program tree, each behind the texts of its parents.
  std::vector<std::string> tree_texts() {
    std::vector<std::string> texts;
    std::function<void(QTreeWidgetItem*, const std::string&)> walk = [&](QTreeWidgetItem* item, const std::string& path) {
      for (int child = 0; child < item->childCount(); ++child) {
        const std::string text = path + "/" + item->child(child)->text(0).toStdString();
        texts.push_back(text);
        walk(item->child(child), text);
      }
    };
    walk(program_tree().invisibleRootItem(), "");
    return texts;
  }
  // Opens the window of a program-tree item by a double click on it, as the user does.
  void open_from_tree(int32_t code) {
    QTreeWidgetItem* item = tree_item(code);
    ASSERT_NE(item, nullptr) << "no item " << code;
    program_tree().collapseAll();
    for (QTreeWidgetItem* folder = item->parent(); folder; folder = folder->parent())
      folder->setExpanded(true);
    program_tree().scrollToItem(item, QAbstractItemView::PositionAtTop);
    zov::gui::testing::process_pending();
    const QPoint centre = program_tree().visualItemRect(item).center();
    QWidget* window = program_tree().window();
    ASSERT_EQ(window->childAt(program_tree().viewport()->mapTo(window, centre)), program_tree().viewport())
        << "the item is where the mouse reaches it";
    double_click(program_tree(), centre);
  }
  QWidget* active_view() {
    zov::gui::ChildFrame* child = frame().active_child();
    return child ? child->widget() : nullptr;
  }

  // Opens the group window of a program-tree item and changes the value of its row named row
  // in the value dialog, typed and confirmed with OK. false when any step failed (reported).
  bool change_in_window(int32_t item_code, const QString& row_name, int32_t value) {
    open_from_tree(item_code);
    QWidget* view = active_view();
    if (!view) {
      ADD_FAILURE() << "no window for item " << item_code;
      return false;
    }
    auto& window = static_cast<c_form_view&>(*view);
    EXPECT_TRUE(window.timers().fire(window.timer_id())) << "the list is filled on the window's timer";
    auto* list = window.findChild<TVisualListCtrl*>();
    const int row = list ? row_named(*list, row_name) : -1;
    if (row < 0) {
      ADD_FAILURE() << "no row " << row_name.toStdString();
      return false;
    }
    ModalScripts::expect(plugin_ids::dialog::ValueRange, [value](QDialog& dialog) {
      control<QLineEdit>(dialog, c_dlg_value_range::IdcValue)->setText(QString::number(value));
      QTest::mouseClick(control<QPushButton>(dialog, zov::IdOk), Qt::LeftButton);
      return zov::IdCancel;
    });
    list->SetCurSel(row);
    double_click(*list, list->visualRect(list->model()->index(row, 0)).center());
    EXPECT_FALSE(ModalScripts::pending(plugin_ids::dialog::ValueRange)) << "the value dialog ran";
    const QString shown = list->GetItemText(row, 1);
    EXPECT_TRUE(shown.startsWith(QString::number(value))) << shown.toStdString();
    return shown.startsWith(QString::number(value));
  }

  // The row of list whose first column reads name; -1 when there is none.
  static int row_named(TVisualListCtrl& list, const QString& name) {
    for (int row = 0; row < list.GetItemCount(); ++row)
      if (list.GetItemText(row, 0) == name)
        return row;
    return -1;
  }

  std::string status_pane() {
    frame().timers().fire(halvane::timer::StatusPoll);
    return frame().status()->GetText(CMainFrame::ParameterPane, true);
  }

  // What the relay holds for a parameter of a set (1 to 4; 1 also reads the system set).
  int32_t relay_value(int32_t code, uint16_t set, uint16_t element = 1) {
    int32_t valid = 0, type = 0, value = 0, minimum = 0, maximum = 0;
    uint16_t factor = 0;
    EXPECT_EQ(host.get_rpc_kuv()->read_parameter_info(code, set, element, &valid, &type, &value, &minimum, &maximum,
                                                      &factor),
              rpc_result::done);
    return value;
  }

  // Every picture of the main window and of every window and dialog the program tree opens,
  // each window's lists and trees filled; the faults found (each once) and how many pictures
  // were looked at.
  std::string faulty_pictures_of_every_window(int& seen) {
    std::set<std::string> faults;
    const zov::gui::testing::SystemPictures system[] = {
        {"c_tree_folders", "the disturbance recorder's folder tree shows the shell's icons of drives and folders"},
        {"value_dialogs::c_up_down", "an up-down control: its arrows are the window style's"}};
    const auto look = [&](QWidget& window) {
      int pictures = 0;
      std::istringstream lines(zov::gui::testing::faulty_pictures_of(window, &pictures, system));
      for (std::string line; std::getline(lines, line);)
        faults.insert(line);
      seen += pictures;
    };
    const auto look_at_dialogs = [&] {
      ModalScripts::answer_unscripted([&](QDialog& dialog) {
        look(dialog);
        return int(zov::IdCancel);
      });
    };
    // The dialogs of the commands that ask for the password first: copies, panel picture,
    // the offline parameter files.
    for (unsigned command : {cmd::CopyParameters, cmd::FeederPicture, cmd::CopyDeviceToPc, cmd::CopyOfflineToDevice}) {
      ModalScripts::expect(c_dlg_password::DialogId, [&](QDialog& dialog) {
        look(dialog);
        control<QLineEdit>(dialog, c_dlg_password::IdcPassword)->setText(Password);
        return int(zov::IdOk);
      });
      look_at_dialogs();
      run(command);
      brought_up();
    }
    // Each window with its lists and trees filled, and the dialogs its items open.
    open_every_item(
        [&] {
          std::vector<zov::gui::Document*> opened = zov::gui::DocManager::current()->documents();
          for (zov::gui::Document* document : opened)
            for (zov::gui::View* view : document->views())
              fill(*view);
          look(frame());
          for (zov::gui::Document* document : opened)
            for (zov::gui::View* view : document->views())
              zov::gui::testing::walk_item_keys(*view, [&] {
                std::string seen_now = brought_up(opened);
                look_at_dialogs();
                return seen_now;
              });
        },
        look_at_dialogs);
    std::string all;
    for (const std::string& fault : faults)
      all += fault + "\n";
    return all;
  }

  // Every window the program tree opens, each item of each of its lists and trees opened by
  // the mouse and by the keys; the mismatches, the state pictures assistive tools do not read
  // and how many items brought something up.
  zov::gui::testing::ItemWalk walk_every_window() {
    zov::gui::testing::ItemWalk all;
    in_every_window([&](zov::gui::View& view, const std::vector<zov::gui::Document*>& opened) {
      const zov::gui::testing::ItemWalk walked =
          zov::gui::testing::walk_item_keys(view, [&] { return brought_up(opened); });
      all.views += walked.views;
      all.items += walked.items;
      all.opening += walked.opening;
      for (const std::string& mismatch : walked.mismatches)
        all.mismatches.push_back(view.document()->title() + ": " + mismatch);
      for (const std::string& unread : walked.unread_pictures)
        all.unread_pictures.push_back(view.document()->title() + ": " + unread);
    });
    return all;
  }

  void expect_every_picture_drawn(const char* state) {
    SCOPED_TRACE(state);
    int seen = 0;
    EXPECT_EQ(faulty_pictures_of_every_window(seen), "");
    EXPECT_GT(seen, 200) << "the pictures of the windows were looked at";
    std::cout << state << ": " << seen << " pictures\n";
  }

  // The main window with its menus, every window of the program tree and every dialog their
  // items open, in German: one language and no text cut.
  void expect_one_language_and_no_text_cut(const char* state) {
    SCOPED_TRACE(state);
    std::string faults =
        zov::gui::testing::describe_faults("main window", zov::gui::testing::screen_faults(frame(), true));
    for (QMenu* menu : zov::gui::testing::menus_of(frame()))
      faults += zov::gui::testing::describe_faults("main window", zov::gui::testing::menu_faults(*menu));
    int windows = 0, dialogs = 0;
    std::set<std::string> dialog_faults;
    const auto look_at_dialogs = [&] {
      ModalScripts::answer_unscripted([&](QDialog& dialog) {
        ++dialogs;
        for (const std::string& fault : zov::gui::testing::screen_faults(dialog, true))
          dialog_faults.insert(dialog.windowTitle().toStdString() + ": " + fault);
        return int(zov::IdCancel);
      });
    };
    in_every_window([&](zov::gui::View& view, const std::vector<zov::gui::Document*>& opened) {
      ++windows;
      QWidget& window = view.parentWidget() ? *view.parentWidget() : view;
      faults += zov::gui::testing::describe_faults(view.document()->title(),
                                                   zov::gui::testing::screen_faults(window, true));
      // The dialogs its items open, by the keys that stand for a double click and a right click.
      look_at_dialogs();
      zov::gui::testing::walk_item_keys(view, [&] {
        std::string seen = brought_up(opened);
        look_at_dialogs();
        return seen;
      });
    });
    ModalScripts::reset();
    for (const std::string& fault : dialog_faults)
      faults += fault + "\n";
    EXPECT_GT(windows, 10) << "the program tree's windows were opened";
    EXPECT_GT(dialogs, 10) << "the dialogs of the windows' items were opened";
    EXPECT_EQ(faults, "");
  }

  // Every dialog the items of the program tree and of every window it opens open (double
  // clicks, context menu entries), answered by Return at once. Each walk's dialogs with number
  // fields are opened again the same way, one of each kind, for the slip table
  // (check_number_fields), while their window is open.
  std::vector<zov::gui::testing::OpenedDialog> answer_every_item_dialog() {
    std::vector<std::string> typed_into;
    return every_item_dialog(zov::controls::testing::press_return_naming_number_fields,
                             [&](std::vector<zov::gui::testing::OpenedDialog>& got, const std::vector<zov::gui::Document*>&) {
                               zov::controls::testing::check_number_fields(
                                   zov::controls::testing::number_field_openers(got, typed_into));
                             });
  }

  void expect_every_item_dialog_answered_by_return(const char* state) {
    SCOPED_TRACE(state);
    // What each dialog's template makes Return do where its focus starts: OK from its first
    // field, choice or list (a routing dialog starts on its preselection's chosen button);
    // nothing where the first control is a button of its own (a reset).
    namespace dialog = plugin_ids::dialog;
    const zov::gui::testing::ExpectedAnswer answers[] = {
        {dialog::ValueRange, "CNumEdit \"Wert\": ok"},
        {dialog::SpinValue, "c_up_down \"Wert\": ok"},
        {dialog::RadioTwo, ": ok"},
        {dialog::RadioThree, ": ok"},
        {dialog::Select3, ": ok"},
        {dialog::Select2, ": ok"},
        {dialog::Winding, ": ok"},
        {dialog::WindingTank, ": ok"},
        {dialog::WindingBoth, ": ok"},
        {dialog::LedAllocation, "QRadioButton \"\": ok"},
        {dialog::LedFunction, "QListWidget \"Alle LEDs   Quit\": ok"},
        {dialog::RelayRouting, "QRadioButton \"\": ok"},
        {dialog::DigitalInputRouting, "QRadioButton \"\": ok"},
        {dialog::RelaySettings, "QComboBox \"Benutzung\": ok"},
        {dialog::DigitalInput, "QComboBox \"Benutzung\": ok"},
        {dialog::DigitalInputDebounce, "QComboBox \"Benutzung\": ok"},
        {dialog::LogicInputs, "QRadioButton \"\": ok"},
        {dialog::LogicFunctionEdit, "CNumEdit \"t1\": ok"},
        {dialog::LogicFunctionView, "CNumEdit \"t1\": ok"},
        // Outside parameter mode the logic's switch is only shown: OK waits.
        {dialog::LogicOnOff, app->parameter_mode() ? "QRadioButton \"\": ok" : "QRadioButton \"\": open"},
        {dialog::ResetFunctions, "QPushButton \"Reset Schalterspiele\": open"},
        // The clock's Enter does nothing; the switchable sets' OK starts disabled; the
        // disturbance recorder closes only by its own buttons.
        {dialog::DateTime, "open"},
        {dialog::SwitchableSets, "QComboBox \"Modus\": open"},
        {dialog::DistRecorder, "QPushButton \"\": open"},
        // The bus scan's choice of a new CAN device number: on its first slot, Enter is OK.
        {14043, "QToolButton \"Steckplatz 1\": ok"},
    };
    const std::vector<zov::gui::testing::OpenedDialog> opened = answer_every_item_dialog();
    std::vector<int> seen;
    EXPECT_EQ(zov::gui::testing::unexpected_answers(opened, answers, seen), "");
    EXPECT_FALSE(seen.empty()) << "the items opened dialogs";
    std::cout << state << ": " << opened.size() << " dialogs\n";
  }

  void expect_keys_open_what_the_mouse_opens(const char* state) {
    SCOPED_TRACE(state);
    const zov::gui::testing::ItemWalk walk = walk_every_window();
    std::string mismatches;
    for (const std::string& mismatch : walk.mismatches)
      mismatches += "\n  " + mismatch;
    EXPECT_EQ(mismatches, "");
    std::string unread;
    for (const std::string& item : walk.unread_pictures)
      unread += "\n  " + item;
    EXPECT_EQ(unread, "") << "pictures telling a state that assistive tools do not read";
    EXPECT_GT(walk.views, 10) << "the windows' lists and trees were walked";
    EXPECT_GT(walk.opening, 0) << "items that open something were among them";
    std::cout << state << ": " << walk.views << " views, " << walk.items << " items, " << walk.opening
              << " open something\n";
  }

};

TEST_F(ParameterModeRoad, ACancelledLeaveKeepsTheChosenSetEverywhereAndAWindowWritesOnlyIntoIt) {
  const int32_t set_2_before = relay_value(OvercurrentDelay, 2);
  const int32_t set_3_before = relay_value(OvercurrentDelay, 3);
  enter(2);
  const std::vector<std::string> chosen_set_tree = tree_texts();
  ASSERT_NE(tree_item(item::Overcurrent + 1), nullptr) << "Überstrom I> of set 2";
  EXPECT_EQ(tree_item(item::Overcurrent + 2), nullptr) << "no window of set 3 is offered";
  EXPECT_TRUE(parameter_mode_key_checked());
  EXPECT_EQ(status_pane(), "Parametersatz ist geladen");

  // The key again and Escape at once, before the relay was asked to close its session.
  bool escaped = false;
  ModalScripts::expect(plugin_ids::dialog::ParamMode, [&](QDialog& dialog) {
    EXPECT_EQ(dialog.windowTitle().toStdString(), "Parametriermodus beenden");
    QTest::keyClick(&dialog, Qt::Key_Escape);
    escaped = !dialog.isVisible();
    return zov::IdOk;
  });
  press_parameter_mode_key();
  ASSERT_TRUE(escaped);
  EXPECT_EQ(app->parameter_mode(), 1);
  EXPECT_TRUE(parameter_mode_key_checked()) << "the key stays pressed";
  EXPECT_EQ(status_pane(), "Parametersatz ist geladen");
  EXPECT_EQ(tree_texts(), chosen_set_tree) << "the tree still shows only the chosen set";
  EXPECT_EQ(tree_item(item::Overcurrent + 2), nullptr);
  EXPECT_TRUE(box_texts().empty()) << testing::PrintToString(box_texts());

  // A window opened now: set 2's "Überstrom I>", its delay changed in the value dialog.
  const int32_t changed = set_2_before == 777 ? 778 : 777;
  ASSERT_TRUE(change_in_window(item::Overcurrent + 1, QStringLiteral("I> Verzögerung"), changed));

  leave_saving();
  EXPECT_FALSE(parameter_mode_key_checked());
  EXPECT_EQ(relay_value(OvercurrentDelay, 2), changed);
  EXPECT_EQ(relay_value(OvercurrentDelay, 3), set_3_before) << "set 3 is untouched";
}

// The user scrolled the program tree sideways to read a long name; the tree that entering and
// leaving parameter mode builds anew starts at its left edge, every name from its first letter.
TEST_F(ParameterModeRoad, TheTreeBuiltAnewForTheModeStartsAtItsLeftEdge) {
  QTreeWidget& tree = program_tree();
  tree.setFixedWidth(120); // narrower than the names of every tree
  QScrollBar& sideways = *tree.horizontalScrollBar();
  const auto scroll_to_the_right_end = [&] {
    zov::gui::testing::process_pending();
    ASSERT_GT(sideways.maximum(), 0) << "the names are wider than the tree";
    sideways.setValue(sideways.maximum());
  };
  const auto expect_at_the_left_edge = [&](const char* after) {
    zov::gui::testing::process_pending();
    EXPECT_GT(sideways.maximum(), 0) << after << ": the names are wider than the tree";
    EXPECT_EQ(sideways.value(), 0) << after;
  };

  scroll_to_the_right_end();
  enter(0);
  expect_at_the_left_edge("entered for the system set");
  scroll_to_the_right_end();
  leave_saving();
  expect_at_the_left_edge("left");
}

// The relay holds one acknowledgement mode for all its LEDs: the dialog says so, and the LED
// window shows for every LED what the relay holds, after the change and after a reconnect.
TEST_F(ParameterModeRoad, OneLedsAcknowledgementIsShownAsTheRelayHoldsItForEveryLed) {
  auto open_led_window = [this]() -> QTreeWidget* {
    open_from_tree(item::LedRouting);
    QWidget* view = active_view();
    if (!view)
      return nullptr;
    auto& window = static_cast<c_view_para_ledrang_tree&>(*view);
    window.timers().fire(c_view_para_ledrang_tree::BuildTimer);
    while (window.timers().fire(c_view_para_tree::SliceTimer)) {
    }
    return window.findChild<QTreeWidget*>();
  };
  auto acknowledgements = [](QTreeWidget& leds) {
    std::vector<std::string> shown;
    QTreeWidgetItem* root = leds.topLevelItem(0);
    for (int led = 0; root && led < root->childCount(); ++led) {
      const QString label = root->child(led)->text(0); // the value, then the unit
      const int quit = label.indexOf(QStringLiteral("Quit:  "));
      shown.push_back(quit < 0 ? "<none>" : label.mid(quit + 7).trimmed().toStdString());
    }
    return shown;
  };

  enter(0);
  QTreeWidget* leds = open_led_window();
  ASSERT_NE(leds, nullptr);
  ASSERT_EQ(acknowledgements(*leds).size(), 11u);
  QTreeWidgetItem* led_2 = leds->topLevelItem(0)->child(1);
  const int before = relay_value(LedAcknowledgement, 1);

  QString chosen;
  int chosen_row = -1;
  ModalScripts::expect(plugin_ids::dialog::LedFunction, [&](QDialog& dialog) {
    EXPECT_EQ(dialog.windowTitle().toStdString(), "Alle LEDs   Quit");
    EXPECT_EQ(control<QLabel>(dialog, c_dlg_led_funktion::IdcAllLeds)->text().toStdString(),
              "Das Gerät hat eine Quittierung für alle LEDs: die Wahl gilt für LED 1 bis LED 11.");
    auto* list = control<QListWidget>(dialog, c_dlg_led_funktion::IdcList);
    chosen_row = before == 1 ? 2 : 1;
    if (chosen_row >= list->count()) {
      ADD_FAILURE() << "too few acknowledgement modes";
      return zov::IdCancel;
    }
    list->setCurrentRow(chosen_row);
    chosen = list->currentItem()->text();
    QTest::mouseClick(control<QPushButton>(dialog, zov::IdOk), Qt::LeftButton);
    return zov::IdCancel;
  });
  leds->scrollToItem(led_2);
  double_click(*leds, leds->visualItemRect(led_2).center());
  ASSERT_FALSE(ModalScripts::pending(plugin_ids::dialog::LedFunction)) << "the acknowledgement dialog ran";
  EXPECT_EQ(acknowledgements(*leds), std::vector<std::string>(11, chosen.toStdString()))
      << "every LED shows what was written";

  // Leaving saves the system set; the relay restarts, and the wait sees it go and come back.
  ModalScripts::expect(plugin_ids::dialog::Restart, [this](QDialog& base) {
    auto& dialog = static_cast<c_dlg_restart&>(base);
    for (int tick = 0; tick < 30 && dialog.isVisible(); ++tick) {
      dialog.timers().fire(c_dlg_restart::WatchTimer);
      advance_relay_time(500);
    }
    EXPECT_FALSE(dialog.isVisible()) << "the restart was never seen";
    return zov::IdCancel;
  });
  leave_saving();
  EXPECT_FALSE(ModalScripts::pending(plugin_ids::dialog::Restart)) << "the restart was waited for";
  advance_relay_time(5000); // the relay has booted again
  EXPECT_EQ(relay_value(LedAcknowledgement, 1), chosen_row);

  app->Disconnect();
  ASSERT_EQ(app->state(), CHalvaneApp::NotConnected);
  connect();
  leds = open_led_window();
  ASSERT_NE(leds, nullptr);
  EXPECT_EQ(acknowledgements(*leds), std::vector<std::string>(11, chosen.toStdString()));
  for (uint16_t led = 1; led <= 11; ++led)
    EXPECT_EQ(relay_value(LedAcknowledgement, 1, led), chosen_row) << "LED " << led;
}

// The bus scan's choice of a new CAN device number: the first free slot it finds, once the
// scan thread has probed it.
void expect_new_can_number_on_slot(int slot) {
  ModalScripts::expect(c_bus_scan_dlg::PlainTemplate, [slot](QDialog& base) {
    auto& dialog = static_cast<c_bus_scan_dlg&>(base);
    const auto wait_for_scan = [&dialog] {
      for (int round = 0; round < 20000 && dialog.scan_running(); ++round) {
        QCoreApplication::processEvents();
        std::this_thread::yield();
      }
      QCoreApplication::processEvents();
    };
    dialog.timers().fire(c_bus_scan_dlg::StartTimer);
    wait_for_scan();
    dialog.item_as<QAbstractButton>(c_slot_button_bar::FirstButtonId + slot - 1)->click();
    wait_for_scan();
    EXPECT_EQ(dialog.chosen_slot(), slot);
    dialog.item_as<QAbstractButton>(c_bus_scan_dlg::IdConnect)->click();
    return dialog.result();
  });
}

// On a fresh store (the bus scan never chose a slot), the relay's first new CAN device number,
// saved on leaving parameter mode: within the restart's time and 5 s Halvane has found the relay
// on its new identifiers by its status poll, connected anew (the tree names the new number, the
// status bar the relay), and the relay's measured values come in.
TEST_F(ParameterModeRoad, AfterTheFirstNewCanNumberTheRelayIsFoundOnItsNewIdentifiers) {
  ASSERT_EQ(halvane_test::stored_number(prefs::kuv_buttons_nr), -1) << "a fresh store";
  enter(0);
  expect_new_can_number_on_slot(4);
  open_from_tree(item::CanNumber);
  ASSERT_FALSE(ModalScripts::pending(c_bus_scan_dlg::PlainTemplate)) << "the bus scan's choice ran";

  // The relay's time from its save on.
  int64_t waited = 0;
  ModalScripts::expect(plugin_ids::dialog::Restart, [this, &waited](QDialog& base) {
    auto& dialog = static_cast<c_dlg_restart&>(base);
    for (int tick = 0; tick < 30 && dialog.isVisible(); ++tick) {
      advance_relay_time(c_restart_watch::tick_interval_ms);
      waited += c_restart_watch::tick_interval_ms;
      dialog.timers().fire(c_dlg_restart::WatchTimer);
    }
    EXPECT_FALSE(dialog.isVisible()) << "the restart was never seen";
    return zov::IdCancel;
  });
  ui.clear();
  leave_saving();
  ASSERT_FALSE(ModalScripts::pending(plugin_ids::dialog::Restart)) << "the restart was waited for";
  const std::vector<std::string> leaving_boxes{
      "Sie haben Systemparametersatz geändert.\nSollen diese Änderungen nun gespeichert werden?",
      "Das Ändern der CAN Geräte Nummer war erfolgreich"};
  EXPECT_EQ(box_texts(), leaving_boxes);

  expect_connect_dialog();
  constexpr int64_t Bound =
      relay_sim::relay_device::restart_silent_ms + relay_sim::relay_device::restart_booting_ms + 5000;
  while (ModalScripts::pending(c_connect_dlg::DialogId) && waited + halvane::timer::StatusPollMs <= Bound) {
    advance_relay_time(halvane::timer::StatusPollMs);
    waited += halvane::timer::StatusPollMs;
    frame().timers().fire(halvane::timer::StatusPoll);
  }
  ASSERT_FALSE(ModalScripts::pending(c_connect_dlg::DialogId)) << "no new connection within " << Bound << " ms";
  EXPECT_EQ(app->state(), CHalvaneApp::Online);
  ASSERT_GT(program_tree().topLevelItemCount(), 0);
  EXPECT_EQ(program_tree().topLevelItem(0)->text(0).toStdString(), "KUV1  T  Gerät Nr.:4");
  EXPECT_EQ(frame().status()->GetText(CMainFrame::DevicePane, true), "KUV1 -T V03.00.02");
  dt_kuv_measured_value value{};
  constexpr int32_t PhaseCurrentL1 = 1;
  EXPECT_EQ(host.get_rpc_kuv()->get_measured_value(PhaseCurrentL1, rpc_display_mode::absolute, &value),
            rpc_result::done)
      << "live measured values";
  EXPECT_NE(value.scale, 0);
  EXPECT_EQ(box_texts(), leaving_boxes) << "nothing more was said";
}

// A relay that restarts by itself under Halvane: while it stays silent the user is told once,
// naming it, after three status polls; once it answers again Halvane connects anew by itself.
TEST_F(ParameterModeRoad, ARelayThatWentIsToldByNameAndConnectedAgainWhenItAnswers) {
  frame().timers().fire(halvane::timer::StatusPoll);
  ASSERT_TRUE(box_texts().empty()) << "a relay that answers is left alone";
  ASSERT_EQ(host.get_rpc_kuv()->request_restart(rpc_restart::device), rpc_result::no_answer);
  for (int poll = 0; poll < 4; ++poll)
    frame().timers().fire(halvane::timer::StatusPoll);
  EXPECT_EQ(box_texts(), std::vector<std::string>{"Das Gerät KUV1 -T V03.00.02 antwortet nicht mehr.\nHalvane "
                                                  "verbindet sich wieder, sobald es antwortet."});
  EXPECT_EQ(app->state(), CHalvaneApp::Online) << "the connection waits for the relay";

  expect_connect_dialog();
  advance_relay_time(relay_sim::relay_device::restart_silent_ms + relay_sim::relay_device::restart_booting_ms);
  frame().timers().fire(halvane::timer::StatusPoll);
  EXPECT_FALSE(ModalScripts::pending(c_connect_dlg::DialogId)) << "connected anew";
  EXPECT_EQ(app->state(), CHalvaneApp::Online);
  EXPECT_EQ(frame().status()->GetText(CMainFrame::DevicePane, true), "KUV1 -T V03.00.02");
  EXPECT_EQ(box_texts().size(), 1u) << "told once";
}

std::string file_content(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// Offline with the model T library and the plug-in: a new set saved to a file, then changed.
class OfflineChangesRoad : public ParameterModeRoad {
protected:
  void start_connection() override { connect_offline(m_file); }
  std::string title() { return frame().windowTitle().toStdString(); }

  const std::string m_file = relays.path() + "/satz.kuv";
};

// Set 3's "I> Verzögerung" set to 444 and saved on leaving parameter mode, whose Save As is
// cancelled: closing the offline connection asks first, Cancel keeps the set with the change,
// and Yes saves it into the file before the connection ends.
TEST_F(OfflineChangesRoad, AChangeWhoseSaveAsWasCancelledIsAskedForBeforeTheSetCloses) {
  const std::string question = "Die Offline-Parameter enthalten Änderungen, die in keiner Datei gespeichert sind.\n"
                               "Sollen sie vor dem Trennen gespeichert werden?";
  const std::string saved_before = file_content(m_file);
  ASSERT_NE(relay_value(OvercurrentDelay, 3), 444);
  enter(3);
  ASSERT_TRUE(change_in_window(item::Overcurrent + 2, QStringLiteral("I> Verzögerung"), 444));
  ui.clear();
  leave_saving(); // the Save As it offers is cancelled: no path is scripted
  ASSERT_EQ(ui.calls().back().kind, zov::ScriptedUiPort::Kind::SaveFile);
  EXPECT_EQ(ui.calls().back().file_name, m_file);
  EXPECT_EQ(relay_value(OvercurrentDelay, 3), 444) << "the offline set holds the change";

  ui.clear();
  ui.answer_box(zov::IdCancel);
  ASSERT_TRUE(run(cmd::CloseOffline));
  EXPECT_EQ(box_texts(), std::vector<std::string>{question});
  EXPECT_EQ(app->state(), CHalvaneApp::Offline);
  EXPECT_EQ(title(), app->main_title() + m_file);
  EXPECT_EQ(relay_value(OvercurrentDelay, 3), 444);
  EXPECT_EQ(file_content(m_file), saved_before) << "nothing written yet";

  ui.clear();
  ui.answer_box(zov::IdYes);
  ui.answer_path(m_file);
  ASSERT_TRUE(run(cmd::CloseOffline));
  EXPECT_EQ(box_texts(), std::vector<std::string>{question});
  EXPECT_EQ(app->state(), CHalvaneApp::NotConnected);
  EXPECT_EQ(title(), app->main_title());

  ui.answer_path(m_file);
  expect_connect_dialog();
  ASSERT_TRUE(run(cmd::LoadOffline));
  ASSERT_EQ(app->state(), CHalvaneApp::Offline);
  EXPECT_EQ(relay_value(OvercurrentDelay, 3), 444) << "the file holds the change";
  ui.clear();
  ASSERT_TRUE(run(cmd::CloseOffline));
  EXPECT_TRUE(box_texts().empty()) << "a loaded file with no change is closed without a question";
  EXPECT_EQ(app->state(), CHalvaneApp::NotConnected);
}

// Online, out of parameter mode and in it: on every item of every list and tree of every
// window, Return and Enter open what a double click opens, Shift+F10 and the Menu key what a
// right click opens.
TEST_F(ParameterModeRoad, EveryItemOfEveryWindowOpensByKeyWhatItOpensByMouse) {
  expect_keys_open_what_the_mouse_opens("online");
  enter(2);
  expect_keys_open_what_the_mouse_opens("online, parameter mode");
}

TEST_F(ParameterModeRoad, EveryWindowInGermanShowsOneLanguageAndNoTextCut) {
  expect_one_language_and_no_text_cut("online");
  enter(2);
  expect_one_language_and_no_text_cut("online, parameter mode");
}

TEST_F(OfflineChangesRoad, EveryWindowInGermanShowsOneLanguageAndNoTextCut) {
  expect_one_language_and_no_text_cut("offline");
  enter(3);
  expect_one_language_and_no_text_cut("offline, parameter mode");
}

TEST_F(OfflineChangesRoad, EveryItemOfEveryWindowOpensByKeyWhatItOpensByMouse) {
  expect_keys_open_what_the_mouse_opens("offline");
  enter(3);
  expect_keys_open_what_the_mouse_opens("offline, parameter mode");
}

// Online and offline, out of parameter mode and in it: every picture of the main window and of
// every window and dialog its program tree opens (the tree's images, the windows' set pictures
// and strips, the routing, logic and protection trees' images, the dialogs' pictures) is drawn
// artwork: none blank, a plain or numbered tile, or an icon of the window style.
TEST_F(ParameterModeRoad, EveryPictureOfEveryWindowIsDrawnArtwork) { expect_every_picture_drawn("online"); }

TEST_F(ParameterModeRoad, EveryPictureOfEveryWindowInParameterModeIsDrawnArtwork) {
  enter(2);
  expect_every_picture_drawn("online, parameter mode");
}

TEST_F(OfflineChangesRoad, EveryPictureOfEveryWindowIsDrawnArtwork) { expect_every_picture_drawn("offline"); }

TEST_F(OfflineChangesRoad, EveryPictureOfEveryWindowInParameterModeIsDrawnArtwork) {
  enter(3);
  expect_every_picture_drawn("offline, parameter mode");
}

// Online and offline, out of parameter mode and in it for a protection set and for the system
// set: every dialog the items of the program tree and of every window it opens open, answered
// by Return at once, does what its template's answer says.
TEST_F(ParameterModeRoad, EveryDialogOfEveryWindowAnsweredByReturnAtOnceDoesWhatItShould) {
  expect_every_item_dialog_answered_by_return("online");
}

TEST_F(ParameterModeRoad, InParameterModeEveryDialogOfEveryWindowAnsweredByReturnAtOnceDoesWhatItShould) {
  enter(2);
  expect_every_item_dialog_answered_by_return("online, parameter mode");
}

TEST_F(ParameterModeRoad, InParameterModeOfTheSystemSetEveryDialogOfEveryWindowAnsweredByReturnAtOnceDoesWhatItShould) {
  enter(0);
  expect_every_item_dialog_answered_by_return("online, parameter mode of the system set");
}

TEST_F(OfflineChangesRoad, EveryDialogOfEveryWindowAnsweredByReturnAtOnceDoesWhatItShould) {
  expect_every_item_dialog_answered_by_return("offline");
}

TEST_F(OfflineChangesRoad, InParameterModeEveryDialogOfEveryWindowAnsweredByReturnAtOnceDoesWhatItShould) {
  enter(3);
  expect_every_item_dialog_answered_by_return("offline, parameter mode");
}

TEST_F(OfflineChangesRoad, InParameterModeOfTheSystemSetEveryDialogOfEveryWindowAnsweredByReturnAtOnceDoesWhatItShould) {
  enter(0);
  expect_every_item_dialog_answered_by_return("offline, parameter mode of the system set");
}

// Every text field of every dialog the windows' items open states how its text is kept, and
// one kept as 8-bit bytes (the switchable sets' password) refuses a character Windows-1252
// cannot hold as it is typed, with a tip (the text-field walk).
TEST_F(ParameterModeRoad, EveryTextFieldOfEveryWindowsDialogRefusesWhatItCannotKeep) {
  const std::vector<zov::gui::testing::OpenedDialog> opened =
      every_item_dialog(zov::controls::testing::type_outside_8bit_into_text_fields);
  const auto sets = std::ranges::find(opened, int(plugin_ids::dialog::SwitchableSets), &zov::gui::testing::OpenedDialog::dialog_id);
  ASSERT_NE(sets, opened.end());
  EXPECT_TRUE(sets->answer.starts_with("[8-bit fields: 1] ")) << sets->answer;
}

} // namespace
