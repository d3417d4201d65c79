// The LED routing form and tree and the logic parameter tree on a simulated relay: what they
// show inside and outside the parameter mode, the writes of their edits and what the relay
// holds afterwards, refused writes, and their prints.

#include "common/controls/tests/number_fields.h"
#include "common/list/tests/whole_rows.h"
#include "common/list/visual_list_ctrl.h"
#include "platform/gui/modal_script.h"
#include "platform/gui/tests/window_openers.h"
#include "plugin/core/c_dll_module.h"
#include "plugin/core/c_window_context.h"
#include "plugin/core/c_document_templates.h"
#include "plugin/core/c_function_names.h"
#include "plugin/core/c_res_scope.h"
#include "plugin/core/plugin_ids.h"
#include "plugin/core/tests/recording_relay_client.h"
#include "plugin/core/tests/text_language_preference.h"
#include "plugin/dialogs/c_dlg_list_output.h"
#include "plugin/dialogs/c_value_dialog_parts.h"
#include "plugin/dialogs/dialog_ids.h"
#include "plugin/views/c_view_para_ledrang.h"
#include "plugin/views/c_view_para_ledrang_tree.h"
#include "plugin/views/c_view_para_logik_tree.h"
#include "plugin/dialogs/c_dlg_led.h"
#include "plugin/dialogs/c_dlg_logik.h"
#include "platform/gui/command_manager.h"
#include "platform/text/tests/test_support.h"
#include "plugin/views/tests/simulated_relay_client.h"
#include "plugin/views/tests/view_test_support.h"

#include <QComboBox>
#include <QFontMetrics>
#include <QLineEdit>
#include <QListWidget>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace plugin_test {
namespace {

using zov::gui::testing::process_pending;
using write_list = std::vector<std::pair<int32_t, uint16_t>>;

// The simulated relay's client that records every write and refuses them when told.
class relay_client final : private relay_parts, public recording_relay_client {
public:
  // The base relay_parts stands before recording_relay_client, so the simulated client is
  // constructed before its reference is handed to the recorder. The qualified name is needed
  // because plain relay_client would name this class itself.
  relay_client() : recording_relay_client(relay_parts::relay_client) {}
  // Reaches the relay past the recorder: what a test writes through here does not appear in
  // device.writes.
  dt_rpc_kuv_relay& relay() { return relay_parts::relay_client; }
};

// Base of all tests here. A test puts values into the relay with hold(), opens a window, scripts
// each dialog before the call that opens it, and then compares device.writes (what was attempted)
// with held() (what the relay took).
class LedLogicWindows : public ViewTestOn<relay_client> {
protected:
  void SetUp() override {
    ViewTestOn::SetUp();
    // A dialog without a script is recorded instead of waiting for a user. Tests that expect no
    // dialog therefore need no check of their own: TearDown fails on the record.
    zov::gui::ModalScripts::refuse_unscripted(true);
    // The function names are held statically, outside the fixture, so they are dropped before and
    // after each test to keep one test's names out of the next.
    c_function_names::free_function_names();
    store_text_language();
  }
  void TearDown() override {
    // Must come before the reset, which starts the scripts afresh.
    EXPECT_TRUE(zov::gui::ModalScripts::unscripted_runs().empty()) << "a dialog ran that the test did not script";
    zov::gui::ModalScripts::reset();
    c_function_names::free_function_names();
    ViewTestOn::TearDown();
  }
  // The tree's "all LEDs acknowledgement" command, run through the command routing and its
  // timer as the menu runs it.
  static void run_acknowledgement_command(c_view_para_ledrang_tree& view) {
    // The command does not open the dialog itself; it leaves that to a timer, which is fired here
    // by hand instead of waiting. The caller must have scripted the dialog beforehand. An ASSERT
    // leaves only this function, so callers wrap the call in ASSERT_NO_FATAL_FAILURE.
    auto* manager = zov::gui::CommandManager::instance();
    manager->add_context(view.context(), true);
    manager->update_contexts();
    ASSERT_TRUE(manager->execute(c_view_para_ledrang_tree::AcknowledgementCommand));
    manager->remove_context(view.context());
    ASSERT_TRUE(view.timers().fire(c_view_para_ledrang_tree::AcknowledgementTimer));
  }

  // The value the relay's edit session holds.
  int32_t held(int32_t code, uint16_t element) { return relay_value(code, 0, element); }
  // Puts value into the relay's edit session (opened when it is not), as if it had been
  // there before the window opened.
  void hold(int32_t code, uint16_t element, int32_t value) {
    // ok is not looked at, because the asserts on the write below show whether the session can be
    // written.
    int32_t ok = 0;
    device.relay().begin_edit(1, plugin_ids::SessionUser, &ok);
    // A failed assert ends only hold(), not the test that called it, but still marks that test as
    // failed.
    int32_t written = 0, corrected = 0;
    ASSERT_EQ(device.relay().write_parameter(plugin_ids::SessionUser, code, element, value, &written, &corrected),
              rpc_result::done);
    ASSERT_EQ(written, 1);
  }

  // The LED form, opened as its template and shown at LED 1.
  c_view_para_ledrang* open_led_form() {
    // Returns null when no child window is active or it shows another view, so callers assert on
    // the result first. Until the start timer has run, the form shows LED 0, meaning none; the
    // timer brings it to LED 1.
    c_window_context nothing;
    document_templates()->open_new(plugin_ids::slot::LedRouting, nothing);
    process_pending();
    zov::gui::ChildFrame* frame = main_frame->active_child();
    auto* view = frame ? dynamic_cast<c_view_para_ledrang*>(frame->widget()) : nullptr;
    if (view) {
      EXPECT_EQ(view->shown_led(), 0);
      EXPECT_TRUE(view->timers().fire(c_view_para_ledrang::StartTimer));
      EXPECT_FALSE(view->timers().fire(c_view_para_ledrang::StartTimer)); // once
    }
    return view;
  }
  // Works through the arrow buttons, as a mouse would. Qt ignores click() on a disabled button, so
  // this cannot show that the view itself refuses a change; tests of that call the view's methods
  // directly.
  static void step(value_dialogs::c_up_down& arrows, int change) { (change > 0 ? arrows.up() : arrows.down())->click(); }
  static void choose_kind(QComboBox& box, int kind) {
    // Qt emits activated only for a choice by the user, not for setCurrentIndex, so the signal is
    // sent by hand to reach the form's handler.
    box.setCurrentIndex(kind);
    emit box.activated(kind);
  }
  // Whether the command is enabled for view, routed as the focus in its tree routes it.
  static bool command_enabled(c_form_view& view, unsigned command) {
    // The context is added only for the query and removed again, so that the manager does not keep
    // a pointer to a view the test may close.
    auto* manager = zov::gui::CommandManager::instance();
    manager->add_context(view.context(), true);
    manager->update_contexts();
    const bool enabled = manager->query(command).enabled();
    manager->remove_context(view.context());
    return enabled;
  }
  // Scripts the next dialog with this id and passes it to action under its own type; a dialog of
  // another class makes the reference cast throw std::bad_cast. The action runs later, inside the
  // call that opens the dialog, so whatever it captures by reference must live until then. Actions
  // that press OK still return IdCancel: the press has already decided the outcome, as the writes
  // expected afterwards show.
  template <class Dialog>
  void during(int dialog_id, std::function<int(Dialog&)> action) {
    zov::gui::ModalScripts::expect(dialog_id, [action = std::move(action)](QDialog& shown) {
      return action(dynamic_cast<Dialog&>(shown));
    });
  }
  // OK. The dialog's function list asks the relay nothing: every write recorded is one of OK.
  void press_ok(zov::gui::Dialog& dialog) { dialog.item_as<QAbstractButton>(zov::IdOk)->click(); }
  // index counts from 0, so LED n or logic function n is child n - 1. Gives null for an empty
  // tree, and for an index out of range as well.
  static QTreeWidgetItem* root_child(QTreeWidget& tree, int index) {
    return tree.topLevelItem(0) ? tree.topLevelItem(0)->child(index) : nullptr;
  }

  // Declared before cache_home, whose initializer needs its path. Destruction runs the other way
  // round: the environment variable is restored first, then the folder goes.
  zov::test::TempFolder cache;
  zov::test::ScopedEnv cache_home{"XDG_CACHE_HOME", cache.path()};

  // Looks at ten controls, the kind box and the function arrows of five slots, and expects them to
  // agree. With nine enabled and one disabled, both all and none end up false and the expectation
  // fails.
  static bool slots_enabled(c_view_para_ledrang& view) {
    bool all = true, none = true;
    for (int slot = 1; slot <= 5; ++slot)
      for (const bool enabled : {view.kind_box(slot).isEnabled(), view.function_spin(slot).isEnabled()}) {
        all = all && enabled;
        none = none && !enabled;
      }
    EXPECT_TRUE(all || none);
    return all;
  }
};

// ---- The LED form ----

TEST_F(LedLogicWindows, LedFormStepsWithinLeds1To11AndKeepsLed1ReadOnly) {
  // The parameter mode is on, so the disabled slots seen below come from LED 1 alone.
  enter_parameter_mode();
  c_view_para_ledrang* view = open_led_form();
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->shown_led(), 1);
  EXPECT_EQ(view->led_label().text(), "LED 1");
  EXPECT_FALSE(slots_enabled(*view));
  EXPECT_TRUE(view->led_spin().isEnabled());

  // A step down at the lower end stays at LED 1 and does not wrap round to 11.
  step(view->led_spin(), -1);
  EXPECT_EQ(view->shown_led(), 1);
  step(view->led_spin(), +1);
  EXPECT_EQ(view->shown_led(), 2);
  EXPECT_TRUE(slots_enabled(*view));
  // From LED 2 nine steps reach LED 11; the other three must have no effect.
  for (int i = 0; i < 12; ++i)
    step(view->led_spin(), +1);
  EXPECT_EQ(view->shown_led(), 11);
  EXPECT_EQ(view->led_label().text(), "LED 11");
  // Numbers outside 1 to 11 are ignored, not clamped: show_led(0) leaves LED 11 shown and does not
  // go to LED 1.
  view->show_led(12);
  view->show_led(0);
  EXPECT_EQ(view->shown_led(), 11);

  // Calls the view directly, past the disabled controls, so that the refusal is shown to lie in
  // the view as well.
  view->show_led(1);
  view->set_kind(2, 1);
  view->step_function(2, +1);
  EXPECT_TRUE(device.writes.empty());
}

// Uses LED 3 because LED 1 is read-only in either mode and would prove nothing about the mode.
TEST_F(LedLogicWindows, LedFormOutsideTheParameterModeIsReadOnly) {
  c_view_para_ledrang* view = open_led_form();
  ASSERT_NE(view, nullptr);
  step(view->led_spin(), +1);
  step(view->led_spin(), +1);
  EXPECT_EQ(view->shown_led(), 3);
  EXPECT_FALSE(slots_enabled(*view));
  view->step_function(1, +1);
  EXPECT_TRUE(device.writes.empty());
}

// LED n keeps the kinds of its slots at code 312 + 2n and their function numbers at 313 + 2n, with
// the slot as element. LED 3, slot 4 is thus 318 and 319, element 4.
TEST_F(LedLogicWindows, LedFormWritesTheKindAndStepsTheFunctionAtTheSlotsElement) {
  enter_parameter_mode();
  hold(318, 4, 1);
  hold(319, 4, 1); // input function 1 "Buchholz Warnung"; message 1 "Gerät bereit", 2 "Generalanregung"
  c_view_para_ledrang* view = open_led_form();
  ASSERT_NE(view, nullptr);
  view->show_led(3);
  // The index in the kind box is the value the relay holds: 0 unused, 1 input, 2 message.
  EXPECT_EQ(view->kind_box(4).currentIndex(), 1);
  EXPECT_EQ(view->name(4).text(), "Buchholz Warnung");

  choose_kind(view->kind_box(4), 2); // "Ausgang"
  // Exactly one write: a new kind leaves the function number alone, so number 1 now stands for the
  // first message.
  EXPECT_EQ(device.writes, (write_list{{318, 4}}));
  EXPECT_EQ(held(318, 4), 2);
  EXPECT_EQ(view->name(4).text(), "Gerät bereit"); // the same function number among the messages

  step(view->function_spin(4), +1);
  // Only the last write is compared, as the list still contains the one of the kind.
  EXPECT_EQ(device.writes.back(), (std::pair<int32_t, uint16_t>{319, 4}));
  EXPECT_EQ(held(319, 4), 2);
  EXPECT_EQ(view->name(4).text(), "Generalanregung");
}

// LED 2 keeps its function numbers at 313 + 2 * 2 = 317. Function 0 is the lower end: the step
// must neither write nor wrap round, and the name must stay as it was.
TEST_F(LedLogicWindows, LedFormStepsNoFunctionBelow0) {
  enter_parameter_mode();
  hold(317, 2, 0);
  c_view_para_ledrang* view = open_led_form();
  ASSERT_NE(view, nullptr);
  view->show_led(2);
  const QString before = view->name(2).text();
  step(view->function_spin(2), -1);
  EXPECT_TRUE(device.writes.empty());
  EXPECT_EQ(held(317, 2), 0);
  EXPECT_EQ(view->name(2).text(), before);
}

// LED 4 keeps its kinds at 312 + 2 * 4 = 320.
TEST_F(LedLogicWindows, LedFormShowsTheRelaysKindAfterARefusedWrite) {
  enter_parameter_mode();
  hold(320, 1, 1);
  c_view_para_ledrang* view = open_led_form();
  ASSERT_NE(view, nullptr);
  view->show_led(4);
  ASSERT_EQ(view->kind_box(1).currentIndex(), 1);
  // Set only after the form has been opened and checked. The recorder notes a refused write too,
  // which is why device.writes still gets its entry.
  device.refusing = true;
  choose_kind(view->kind_box(1), 2);
  EXPECT_EQ(device.writes, (write_list{{320, 1}}));
  // choose_kind has put the box on 2, so index 1 shows that the form went back to the relay's
  // value after the refusal.
  EXPECT_EQ(view->kind_box(1).currentIndex(), 1);
  const QString name = view->name(1).text();
  step(view->function_spin(1), +1);
  EXPECT_EQ(view->name(1).text(), name); // a refused step leaves the name
}

TEST_F(LedLogicWindows, LedFormPrintsTheShownLedOnly) {
  c_view_para_ledrang* view = open_led_form();
  ASSERT_NE(view, nullptr);
  view->show_led(5);
  // Set inside the script and checked at the end: without it the test would pass if the list never
  // opened, since its expectations stand in the script.
  bool shown = false;
  zov::gui::ModalScripts::expect(c_dlg_list_output::DialogId, [&](QDialog& d) {
    auto& dialog = static_cast<c_dlg_list_output&>(d);
    shown = true;
    // Row 0 names the LED and function k stands in row k + 1, so function 5 is in row 6, the last
    // of the seven.
    EXPECT_EQ(dialog.list().GetItemCount(), 7);
    EXPECT_EQ(dialog.list().GetItemText(0, 0).toStdString(), "LED 5");
    EXPECT_EQ(dialog.list().GetItemText(2, 0).toStdString(), "Funktion 1");
    EXPECT_EQ(dialog.list().GetItemText(6, 0).toStdString(), "Funktion 5");
    EXPECT_EQ(dialog.list().GetItemText(6, 1), view->kind_box(5).currentText());
    EXPECT_EQ(dialog.list().GetItemText(6, 2), view->name(5).text());
    return int(QDialog::Rejected);
  });
  plugin->print_active_view();
  EXPECT_TRUE(shown);
}

// ---- The LED routing tree ----

TEST_F(LedLogicWindows, LedTreeShowsElevenLedsWithFiveSlotsEach) {
  auto* view = open_tree<c_view_para_ledrang_tree>(plugin_ids::item::LedRouting);
  ASSERT_NE(view, nullptr);
  ASSERT_EQ(view->tree().topLevelItemCount(), 1);
  QTreeWidgetItem* root = view->tree().topLevelItem(0);
  EXPECT_EQ(root->text(0), "LED-Rangierung");
  ASSERT_EQ(root->childCount(), 11);
  const c_res_scope resources;
  for (int led = 1; led <= 11; ++led) {
    QTreeWidgetItem* item = root->child(led - 1);
    // An LED's item carries its number. The slot items share one value, SlotData, so this value
    // does not tell which slot an item is; its place under the LED does.
    EXPECT_EQ(c_para_tree_ctrl::item_data(item), uint32_t(led));
    // rfind with start 0 finds the label only at the very beginning, so this is a prefix test: the
    // acknowledgement text may follow.
    EXPECT_EQ(item->text(0).toStdString().rfind(led_routing::led_label(led, ""), 0), 0u) << led;
    ASSERT_EQ(item->childCount(), 5);
    for (int slot = 0; slot < 5; ++slot)
      EXPECT_EQ(c_para_tree_ctrl::item_data(item->child(slot)), c_view_para_ledrang_tree::SlotData);
  }
  // Longer than the label with an empty text, so LED 3 does show an acknowledgement.
  EXPECT_GT(root->child(2)->text(0).size(), led_routing::led_label(3, "").size());

  // In the tree's own font "Quit" stands at one place for every LED.
  const QFontMetrics metrics(view->tree().font());
  const auto quit_at = [&](int led) {
    const QString text = root->child(led - 1)->text(0);
    return metrics.horizontalAdvance(text.left(text.indexOf(QStringLiteral("Quit"))));
  };
  for (int led = 2; led <= 11; ++led)
    EXPECT_EQ(quit_at(led), quit_at(1)) << "LED " << led;
}

// Takes LED 3, whose slots are open to changes in the parameter mode, so that only the missing
// mode can be the reason.
TEST_F(LedLogicWindows, LedTreeOutsideTheParameterModeOpensNothing) {
  auto* view = open_tree<c_view_para_ledrang_tree>(plugin_ids::item::LedRouting);
  ASSERT_NE(view, nullptr);
  view->tree().setCurrentItem(root_child(view->tree(), 2)->child(0));
  // The argument tells which kind of item was double-clicked. In this tree 1 is a slot and 2 an
  // LED; in the logic tree below 1 is the root, 2 an input and 3 a function.
  view->on_tree_operation(1); // unscripted dialogs would be recorded
  EXPECT_FALSE(command_enabled(*view, c_view_para_ledrang_tree::RoutingCommand));
  view->tree().setCurrentItem(root_child(view->tree(), 2));
  view->on_tree_operation(2);
  EXPECT_FALSE(command_enabled(*view, c_view_para_ledrang_tree::AcknowledgementCommand));
  EXPECT_TRUE(device.writes.empty());
}

// The context command is off on LED 1's slots; a double click opens the allocation dialog.
TEST_F(LedLogicWindows, LedTreeOpensLed1sSlotsOnlyByDoubleClick) {
  enter_parameter_mode();
  auto* view = open_tree<c_view_para_ledrang_tree>(plugin_ids::item::LedRouting);
  ASSERT_NE(view, nullptr);
  view->tree().setCurrentItem(root_child(view->tree(), 0)->child(1));
  // LED 1, slot 2 lies at 312 + 2 = 314 and 315, element 2. Both values are read before the
  // dialog, to show afterwards that Cancel changed neither.
  const int32_t kind = held(314, 2), function = held(315, 2);
  EXPECT_FALSE(command_enabled(*view, c_view_para_ledrang_tree::RoutingCommand));
  bool opened = false;
  during<c_dlg_led_alloc>(plugin_ids::dialog::LedAllocation, [&](c_dlg_led_alloc&) {
    opened = true;
    return zov::IdCancel;
  });
  view->on_tree_operation(1); // the double click
  EXPECT_TRUE(opened);
  // The counter-check: the same slot of LED 2 has the command, so it was off above because of LED
  // 1 and not because of the mode.
  view->tree().setCurrentItem(root_child(view->tree(), 1)->child(1));
  EXPECT_TRUE(command_enabled(*view, c_view_para_ledrang_tree::RoutingCommand));
  EXPECT_EQ(held(314, 2), kind) << "Cancel";
  EXPECT_EQ(held(315, 2), function);
}

// The relay holds one acknowledgement mode for all its LEDs: a change from one LED shows on
// every LED, as the relay holds it, and stays so in a window opened again.
TEST_F(LedLogicWindows, LedTreeRoutesAMessageAndAnAcknowledgementThatAreInTheRelayAfterReopening) {
  enter_parameter_mode();
  // Makes slot 2 of LED 3 unused and sets the acknowledgement to mode 0, so that both edits below
  // are real changes from a known state.
  hold(318, 2, 0);
  hold(313, 1, 0);
  auto* view = open_tree<c_view_para_ledrang_tree>(plugin_ids::item::LedRouting);
  ASSERT_NE(view, nullptr);
  // The pointer is used again after the dialog, so the test also relies on the view updating this
  // item in place and not building a new one.
  QTreeWidgetItem* slot = root_child(view->tree(), 2)->child(1);
  view->tree().setCurrentItem(slot);
  QString chosen;
  during<c_dlg_led_alloc>(plugin_ids::dialog::LedAllocation, [&](c_dlg_led_alloc& shown) {
    EXPECT_TRUE(shown.is_item_checked(c_dlg_led_alloc::IdcInput)); // the kind offered first
    // The kind is switched first, since the message is looked up in the list of the chosen kind.
    shown.item_as<QAbstractButton>(c_dlg_led_alloc::IdcMessage)->click();
    QListWidgetItem* entry = shown.list().findItems("Generalanregung", Qt::MatchExactly).value(0);
    // An ASSERT needs a function returning void, and this script returns an int. It therefore
    // reports the failure and leaves by hand before the null entry is used.
    if (!entry) {
      ADD_FAILURE() << "no message Generalanregung";
      return zov::IdCancel;
    }
    shown.list().setCurrentItem(entry);
    chosen = entry->text();
    press_ok(shown);
    return zov::IdCancel;
  });
  view->on_tree_operation(1);
  // The kind is written before the function number. "Generalanregung" is message 2, and so is the
  // kind, hence the two equal values below.
  EXPECT_EQ(device.writes, (write_list{{318, 2}, {319, 2}}));
  EXPECT_EQ(held(318, 2), 2);
  EXPECT_EQ(held(319, 2), 2);
  EXPECT_EQ(slot->text(0), chosen);
  EXPECT_EQ(c_view_para_routing_tree::image_of(slot), c_view_para_ledrang_tree::MessageImage);

  const std::vector<std::string> modes = led_routing::acknowledgement_texts();
  // The test changes from the first mode to the second, so both must exist before modes[1] is
  // read.
  ASSERT_GE(modes.size(), 2u);
  // Every LED's label shows the relay's one mode (its text, then its unit).
  auto shows_mode = [&](QTreeWidget& tree, const std::string& mode) {
    // Reads the mode from the relay, checks that it is the expected one, and then compares each
    // label with the one built from that text. A tree that had kept an old text fails at the first
    // LED concerned.
    const std::string held_text = led_routing::read_acknowledgement(0).text;
    EXPECT_EQ(held_text.rfind(mode, 0), 0u) << held_text;
    for (int led = 1; led <= 11; ++led) {
      const c_res_scope resources;
      EXPECT_EQ(root_child(tree, led - 1)->text(0).toStdString(), led_routing::led_label(led, held_text)) << "LED " << led;
    }
  };
  shows_mode(view->tree(), modes[0]);
  QTreeWidgetItem* led3 = root_child(view->tree(), 2);
  view->tree().setCurrentItem(led3);
  EXPECT_TRUE(command_enabled(*view, c_view_para_ledrang_tree::AcknowledgementCommand));
  during<c_dlg_led_funktion>(plugin_ids::dialog::LedFunction, [&](c_dlg_led_funktion& shown) {
    // The dialog opens on the mode held, which was set to 0 above.
    EXPECT_EQ(shown.list().currentRow(), 0);
    shown.list().setCurrentRow(1);
    press_ok(shown);
    return zov::IdCancel;
  });
  ASSERT_NO_FATAL_FAILURE(run_acknowledgement_command(*view));
  // The mode was changed from LED 3, yet the one write goes to element 1; the loop below then
  // finds the new mode at all eleven elements.
  EXPECT_EQ(device.writes.back(), (std::pair<int32_t, uint16_t>{313, 1}));
  for (uint16_t led = 1; led <= 11; ++led)
    EXPECT_EQ(held(313, led), 1) << "LED " << led;
  shows_mode(view->tree(), modes[1]);

  // Copied before the window closes, because slot belongs to its tree and must not be used
  // afterwards. The new window's items are looked up afresh.
  const QString slot_text = slot->text(0);
  close(*view);
  view = open_tree<c_view_para_ledrang_tree>(plugin_ids::item::LedRouting);
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(root_child(view->tree(), 2)->child(1)->text(0), slot_text);
  shows_mode(view->tree(), modes[1]);
}

// LED 1's routing is fixed, but the acknowledgement it shares with all LEDs is not: its
// command, its double click and Return on it open the one dialog, as on every other LED.
TEST_F(LedLogicWindows, Led1OpensTheAcknowledgementOfAllLeds) {
  enter_parameter_mode();
  auto* view = open_tree<c_view_para_ledrang_tree>(plugin_ids::item::LedRouting);
  ASSERT_NE(view, nullptr);
  view->tree().setCurrentItem(root_child(view->tree(), 0));
  int opened = 0;
  // One script serves one dialog, so it is registered anew before each of the three openings; an
  // opening without it would be recorded as unscripted.
  auto expect_dialog = [&] {
    // The inner lambda refers to the test's own counter, so it stays valid after expect_dialog has
    // returned and the dialog opens later.
    during<c_dlg_led_funktion>(plugin_ids::dialog::LedFunction, [&](c_dlg_led_funktion&) {
      ++opened;
      return zov::IdCancel;
    });
  };
  EXPECT_TRUE(command_enabled(*view, c_view_para_ledrang_tree::AcknowledgementCommand));
  expect_dialog();
  ASSERT_NO_FATAL_FAILURE(run_acknowledgement_command(*view));
  EXPECT_EQ(opened, 1) << "by its command";
  expect_dialog();
  view->on_tree_operation(2); // the double click
  EXPECT_EQ(opened, 2) << "by its double click";
  expect_dialog();
  // Return is sent to the tree while LED 1 is still its current item, so no new selection is
  // needed.
  view->tree().setFocus();
  QTest::keyClick(&view->tree(), Qt::Key_Return);
  EXPECT_EQ(opened, 3) << "by Return";
  EXPECT_TRUE(device.writes.empty());
}

// An unused slot offers an input function with the first entry; OK assigns it, and the slot
// shows the function's text with the input picture.
TEST_F(LedLogicWindows, LedTreeOkOnAnUnusedSlotsPresetAssignsTheFirstInputFunction) {
  enter_parameter_mode();
  // LED 3, slot 5 is at 318 and 319, element 5; kind 0 makes it unused.
  hold(318, 5, 0);
  auto* view = open_tree<c_view_para_ledrang_tree>(plugin_ids::item::LedRouting);
  ASSERT_NE(view, nullptr);
  QTreeWidgetItem* slot = root_child(view->tree(), 2)->child(4);
  view->tree().setCurrentItem(slot);
  QString shown_entry;
  during<c_dlg_led_alloc>(plugin_ids::dialog::LedAllocation, [&](c_dlg_led_alloc& shown) {
    EXPECT_TRUE(shown.is_item_checked(c_dlg_led_alloc::IdcInput));
    // Positions in the list count from 0 and the relay's function numbers from 1, so position 0 is
    // stored as function 1 below.
    EXPECT_EQ(shown.position(), 0);
    shown_entry = shown.list().currentItem() ? shown.list().currentItem()->text() : QString();
    press_ok(shown);
    return zov::IdCancel;
  });
  view->on_tree_operation(1);
  EXPECT_EQ(device.writes, (write_list{{318, 5}, {319, 5}}));
  EXPECT_EQ(held(318, 5), 1);
  EXPECT_EQ(held(319, 5), 1);
  EXPECT_FALSE(shown_entry.isEmpty());
  EXPECT_EQ(slot->text(0), shown_entry);
  EXPECT_EQ(c_view_para_routing_tree::image_of(slot), c_view_para_ledrang_tree::InputImage);

  // Cleared so that the empty list at the end speaks only of the second dialog.
  device.writes.clear();
  during<c_dlg_led_funktion>(plugin_ids::dialog::LedFunction, [this](c_dlg_led_funktion& shown) {
    // Row -1 leaves no mode selected. OK must then write nothing instead of passing on an invalid
    // mode.
    shown.list().setCurrentRow(-1);
    press_ok(shown);
    return zov::IdCancel;
  });
  view->tree().setCurrentItem(root_child(view->tree(), 2));
  view->on_tree_operation(2);
  EXPECT_TRUE(device.writes.empty());
}

// Routed slots of every LED show their function's text; inputs and messages show pictures of
// different colours.
TEST_F(LedLogicWindows, LedTreeShowsTheTextOfEveryRoutedSlotAndTellsInputsFromMessages) {
  enter_parameter_mode();
  for (int led = 1; led <= 11; ++led) {
    // Odd LEDs get a message and even ones an input, each with its own number as function. LED 2
    // gets 316 = 1 and 317 = 2; LED 11 gets 334 = 2 and 335 = 11.
    hold(312 + 2 * led, 1, led % 2 ? 2 : 1); // LED 1, the ready LED, keeps a message
    hold(313 + 2 * led, 1, led);
  }
  auto* view = open_tree<c_view_para_ledrang_tree>(plugin_ids::item::LedRouting);
  ASSERT_NE(view, nullptr);
  for (int led = 1; led <= 11; ++led) {
    SCOPED_TRACE(led);
    QTreeWidgetItem* slot = root_child(view->tree(), led - 1)->child(0);
    EXPECT_FALSE(slot->text(0).trimmed().isEmpty());
    EXPECT_NE(slot->text(0), "-?-");
    EXPECT_EQ(c_view_para_routing_tree::image_of(slot),
              led % 2 ? c_view_para_ledrang_tree::MessageImage : c_view_para_ledrang_tree::InputImage);
  }
  // Both pictures are drawn at 16 by 16 and compared at one pixel in the middle, where the colour
  // tells the two kinds apart.
  const QImage input = view->image(c_view_para_ledrang_tree::InputImage).pixmap(16, 16).toImage();
  const QImage message = view->image(c_view_para_ledrang_tree::MessageImage).pixmap(16, 16).toImage();
  EXPECT_NE(input.pixelColor(8, 8).rgb(), message.pixelColor(8, 8).rgb());
}

// Runs outside the parameter mode: hold() opens the edit session itself, and printing needs no
// more.
TEST_F(LedLogicWindows, LedTreePrintsEachLedAndItsRoutedSlots) {
  hold(316, 1, 1); // LED 2, slot 1: an input function
  // Slots 2, 3 and 5 are explicitly unused. Only routed slots are printed, so the row after
  // function 1 is function 4.
  hold(316, 2, 0);
  hold(316, 3, 0);
  hold(316, 4, 2); // slot 4: a message
  hold(316, 5, 0);
  hold(318, 1, 1); // LED 3, slot 1: the input function "Öltemp. Warnung"
  hold(319, 1, 3);
  auto* view = open_tree<c_view_para_ledrang_tree>(plugin_ids::item::LedRouting);
  ASSERT_NE(view, nullptr);
  QTreeWidgetItem* led2 = root_child(view->tree(), 1);
  bool shown = false;
  zov::gui::ModalScripts::expect(c_dlg_list_output::DialogId, [&](QDialog& d) {
    auto& list = static_cast<c_dlg_list_output&>(d).list();
    shown = true;
    int row = 0;
    // The rows before LED 2 depend on what LED 1 has routed, so its row is searched for instead of
    // counted. From there, +1 and +2 are its two slots, +3 the separator, +4 LED 3 and +5 that
    // LED's first slot.
    while (row < list.GetItemCount() && list.GetItemText(row, 0) != "LED 2")
      ++row;
    // Also catches a search that found nothing, as row then equals the number of items.
    if (row + 4 >= list.GetItemCount()) {
      ADD_FAILURE() << "LED 2 and its slots are not printed";
      return int(QDialog::Rejected);
    }
    EXPECT_EQ(list.GetItemText(row + 1, 0), "Funktion 1");
    EXPECT_EQ(list.GetItemText(row + 1, 1), "Eingang");
    EXPECT_EQ(list.GetItemText(row + 1, 2), led2->child(0)->text(0));
    EXPECT_EQ(list.GetItemText(row + 2, 0), "Funktion 4");
    EXPECT_EQ(list.GetItemText(row + 2, 1), "Ausgang");
    EXPECT_FALSE(list.GetItemText(row + 3, 0).startsWith("Funktion")); // the separator row
    EXPECT_EQ(list.GetItemText(row + 4, 0), "LED 3");
    EXPECT_EQ(list.GetItemText(row + 5, 2), "Öltemp. Warnung");
    // Every printed row shows the marks of its capitals whole.
    const auto not_whole = zov::list_testing::cells_not_whole(list);
    EXPECT_TRUE(not_whole.empty()) << testing::PrintToString(not_whole);
    return int(QDialog::Rejected);
  });
  plugin->print_active_view();
  EXPECT_TRUE(shown);
}

// ---- The logic tree ----

class LogicTreeWindow : public LedLogicWindows {
protected:
  c_view_para_logik_tree* open_logic() {
    return open_tree<c_view_para_logik_tree>(plugin_ids::item::LogicParameters);
  }
  // n is the function and t its input, both counted from 1 as on the screen. The function's item
  // must exist.
  static QTreeWidgetItem* input(c_view_para_logik_tree& view, int n, int t) {
    return root_child(view.tree(), n - 1)->child(t - 1);
  }
};

// Function 5 keeps its inputs at codes 464 and 465, with the input as element. The number at 465
// decides whether an input is assigned: 2 makes input 1 assigned, 0 leaves input 2 empty.
TEST_F(LogicTreeWindow, EveryFunctionHas32InputsTheAssignedOnesFirst) {
  hold(464, 1, 2);
  hold(465, 1, 2);
  hold(465, 2, 0);
  c_view_para_logik_tree* view = open_logic();
  ASSERT_NE(view, nullptr);
  QTreeWidgetItem* root = view->tree().topLevelItem(0);
  EXPECT_EQ(root->text(0), "Logik");
  // One more than the last function number, 32, so the root cannot be mistaken for a function.
  EXPECT_EQ(c_para_tree_ctrl::item_data(root), 33u);
  ASSERT_EQ(root->childCount(), 32);
  EXPECT_EQ(root->child(4)->text(0), "Logikfkt.  5");
  for (int n = 1; n <= 32; ++n)
    ASSERT_EQ(root->child(n - 1)->childCount(), 32);
  EXPECT_EQ(c_view_para_routing_tree::image_of(input(*view, 5, 1)), c_view_para_logik_tree::AssignedImage);
  EXPECT_EQ(input(*view, 5, 2)->text(0), "--");
  EXPECT_EQ(c_view_para_routing_tree::image_of(input(*view, 5, 2)), c_view_para_logik_tree::UnassignedImage);
}

// Builds function 5 step by step through its dialogs, checks the relay after each stage, and then
// opens a new window to show that the texts come from the relay and not from the old tree.
TEST_F(LogicTreeWindow, Function5GetsItsInputsTimeModeAndDrivenFunctionThatAreInTheRelayAfterReopening) {
  enter_parameter_mode();
  hold(465, 1, 0);
  c_view_para_logik_tree* view = open_logic();
  ASSERT_NE(view, nullptr);

  // Input 3 cannot be assigned before input 2: no dialog.
  view->tree().setCurrentItem(input(*view, 5, 3));
  // Inputs are filled without gaps, and input 1 was emptied above, so input 3 is out of reach. A
  // dialog here would have no script and fail the test in TearDown.
  view->on_tree_operation(2);

  // E1 (Generalanregung, position 1) AND NOT E2 (Generalauslösung, position 2).
  view->tree().setCurrentItem(input(*view, 5, 1));
  during<c_dlg_logik_eingabe>(plugin_ids::dialog::LogicInputs, [this](c_dlg_logik_eingabe& shown) {
    // An unassigned input starts with the messages, unlike an unused LED slot, which starts with
    // the input functions.
    EXPECT_TRUE(shown.is_item_checked(c_dlg_logik_eingabe::IdcMessage));
    shown.list().setCurrentItem(shown.list().findItems("Generalanregung", Qt::MatchExactly).value(0));
    press_ok(shown);
    return zov::IdCancel;
  });
  view->on_tree_operation(2);
  view->tree().setCurrentItem(input(*view, 5, 2));
  during<c_dlg_logik_eingabe>(plugin_ids::dialog::LogicInputs, [this](c_dlg_logik_eingabe& shown) {
    shown.list().setCurrentItem(shown.list().findItems(QString::fromUtf8("Generalauslösung"), Qt::MatchExactly).value(0));
    // The link and the negation are set only for the second input; the first is taken with the
    // dialog's own settings.
    shown.item_as<QAbstractButton>(c_dlg_logik_eingabe::IdcAnd)->click();
    shown.item_as<QAbstractButton>(c_dlg_logik_eingabe::IdcNegation)->click();
    press_ok(shown);
    return zov::IdCancel;
  });
  view->on_tree_operation(2);
  // The stored number is the list position plus one: position 1 gives 2 and position 2 gives 3.
  // The 3 at code 464 is a separate value that results from AND together with the negation.
  EXPECT_EQ(held(465, 1), 2);
  EXPECT_EQ(held(464, 2), 3);
  EXPECT_EQ(held(465, 2), 3);
  // "UND NICHT" has nine characters; the rest of the text is left out of the comparison.
  EXPECT_EQ(input(*view, 5, 2)->text(0).left(9), "UND NICHT");

  // t1 at its maximum, the second mode, and a driven input function.
  view->tree().setCurrentItem(root_child(view->tree(), 4));
  double t1_maximum = 0;
  QString driven;
  during<c_dlg_logik_funktion_eingabe_edit2>(plugin_ids::dialog::LogicFunctionEdit, [&](auto& shown) {
    // The parameter is auto, so the type of shown depends on the template and each item_as call
    // below needs the word template to be parsed.
    t1_maximum = shown.t1_maximum;
    // Typing the maximum itself shows that the upper limit is still allowed. Twelve significant
    // digits keep the typed text from being rounded above or below it, where 'g' would otherwise
    // use six.
    shown.template item_as<QLineEdit>(c_dlg_logik_funktion::IdcT1)->setText(QString::number(t1_maximum, 'g', 12));
    shown.template item_as<QComboBox>(c_dlg_logik_funktion_eingabe_edit2::IdcMode)->setCurrentIndex(1);
    shown.template item_as<QAbstractButton>(c_dlg_logik_funktion_eingabe_edit2::IdcDriven)->click();
    shown.list().setCurrentRow(3);
    // The text is kept before OK, to be compared with the driven function that the reopened dialog
    // shows.
    driven = shown.list().currentItem()->text();
    press_ok(shown);
    return zov::IdCancel;
  });
  view->on_tree_operation(3);
  // For these codes the element is the function, 5, and no longer an input as with 464 and 465.
  EXPECT_EQ(held(522, 5), 1);
  // Only checks that something was stored, as the raw number is not in the unit of the field. The
  // exact comparison goes through the reader below, which gives the time in that unit.
  EXPECT_GT(held(521, 5), 0);
  double t1 = 0, maximum = 0, minimum = 0;
  c_logik_funktion reader;
  reader.get_time(1, 5, t1, maximum, minimum);
  EXPECT_EQ(t1, t1_maximum);

  // Both texts are copied because the items go away with the window.
  const QString first = input(*view, 5, 1)->text(0);
  const QString second = input(*view, 5, 2)->text(0);
  close(*view);
  view = open_logic();
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(input(*view, 5, 1)->text(0), first);
  EXPECT_EQ(input(*view, 5, 2)->text(0), second);
  view->tree().setCurrentItem(root_child(view->tree(), 4));
  during<c_dlg_logik_funktion_eingabe_edit2>(plugin_ids::dialog::LogicFunctionEdit, [&](auto& shown) {
    EXPECT_EQ(shown.template item_as<QLineEdit>(c_dlg_logik_funktion::IdcInputFunction)->text(), driven);
    EXPECT_EQ(shown.template item_as<QComboBox>(c_dlg_logik_funktion_eingabe_edit2::IdcMode)->currentIndex(), 1);
    return zov::IdCancel;
  });
  view->on_tree_operation(3);
}

// The time stage of a function, opened from its item in parameter mode, with the slip table
// typed into t1 and t2: the relay holds each time as the field showed it on OK, or the time
// before when OK refused it, and no time takes a decimal more than the relay holds.
TEST_F(LogicTreeWindow, EveryTimeFieldTakesATypedNumberAsItIsShownWithItsSlipsRefused) {
  enter_parameter_mode();
  c_view_para_logik_tree* view = open_logic();
  ASSERT_NE(view, nullptr);
  // The opener selects function 5 itself before it opens the dialog, so it does not depend on what
  // was selected before.
  const zov::gui::testing::WindowOpener openers[] = {
      zov::gui::testing::modal_opener("Logikfkt. 5", plugin_ids::dialog::LogicFunctionEdit, [view] {
        view->tree().setCurrentItem(root_child(view->tree(), 4));
        view->on_tree_operation(3);
      }),
  };
  // Guards against an empty pass: with no field found, no check would have run and the test would
  // still look good.
  EXPECT_GT(zov::controls::testing::check_number_fields(openers), 0u) << "the walk found no number field";
}

// The root and the functions have dialogs to look at outside the parameter mode; the inputs have
// none. The checks use both the dialogs' buttons and direct calls, as neither way may write.
TEST_F(LogicTreeWindow, OutsideTheParameterModeTheReadOnlyDialogsOpenAndNothingIsWritten) {
  c_view_para_logik_tree* view = open_logic();
  ASSERT_NE(view, nullptr);
  view->tree().setCurrentItem(view->tree().topLevelItem(0));
  during<c_dlg_logik_onoff>(plugin_ids::dialog::LogicOnOff, [this](c_dlg_logik_onoff& shown) {
    EXPECT_FALSE(shown.item(zov::IdOk)->isEnabled());
    // Ends the dialog with OK although its button is disabled, so the caller must not write merely
    // because it got this result.
    return zov::IdOk; // as if OK had come through
  });
  view->on_tree_operation(1);
  view->tree().setCurrentItem(root_child(view->tree(), 0));
  // A different dialog from the one in the parameter mode, LogicFunctionView in place of
  // LogicFunctionEdit. Its OK can be pressed and only closes it.
  during<c_dlg_logik_funktion_eingabe_view>(plugin_ids::dialog::LogicFunctionView,
                                            [this](c_dlg_logik_funktion_eingabe_view& shown) {
                                              press_ok(shown);
                                              return zov::IdCancel;
                                            });
  view->on_tree_operation(3);
  view->tree().setCurrentItem(input(*view, 1, 1));
  view->on_tree_operation(2); // no dialog
  // Calls the edit directly, past the double click and the disabled command.
  view->edit_input();
  EXPECT_FALSE(command_enabled(*view, c_view_para_logik_tree::InputCommand));
  EXPECT_TRUE(device.writes.empty());
}

TEST_F(LogicTreeWindow, TheOnOffSwitchWritesOnlyAChangeAndTheRootShowsTheRelay) {
  enter_parameter_mode();
  // Code 525, element 1 is the switch of the whole logic: 1 is active, 0 inactive.
  hold(525, 1, 1);
  c_view_para_logik_tree* view = open_logic();
  ASSERT_NE(view, nullptr);
  QTreeWidgetItem* root = view->tree().topLevelItem(0);
  EXPECT_EQ(c_view_para_routing_tree::image_of(root), c_view_para_logik_tree::ActiveImage);
  view->tree().setCurrentItem(root);
  during<c_dlg_logik_onoff>(plugin_ids::dialog::LogicOnOff, [this](c_dlg_logik_onoff& shown) {
    press_ok(shown);
    return zov::IdCancel;
  });
  view->on_tree_operation(1);
  // OK on an unchanged switch must not write: the relay already holds 1.
  EXPECT_TRUE(device.writes.empty());
  during<c_dlg_logik_onoff>(plugin_ids::dialog::LogicOnOff, [this](c_dlg_logik_onoff& shown) {
    shown.item_as<QAbstractButton>(c_dlg_logik_onoff::IdcInactive)->click();
    press_ok(shown);
    return zov::IdCancel;
  });
  view->on_tree_operation(1);
  // The whole list is compared, so it also shows that the change took a single write.
  EXPECT_EQ(device.writes, (write_list{{525, 1}}));
  EXPECT_EQ(held(525, 1), 0);
  EXPECT_EQ(c_view_para_routing_tree::image_of(root), c_view_para_logik_tree::InactiveImage);

  // From here the relay holds 0 and refuses the change back to 1. The root must keep the inactive
  // picture, since it follows the relay and not the button pressed.
  device.refusing = true;
  during<c_dlg_logik_onoff>(plugin_ids::dialog::LogicOnOff, [this](c_dlg_logik_onoff& shown) {
    shown.item_as<QAbstractButton>(c_dlg_logik_onoff::IdcActive)->click();
    press_ok(shown);
    return zov::IdCancel;
  });
  view->on_tree_operation(1);
  EXPECT_EQ(c_view_para_routing_tree::image_of(root), c_view_para_logik_tree::InactiveImage);
}

// Nothing is put into the relay and no parameter mode is entered. Functions without inputs are
// printed too, in contrast to unused LED slots, which are left out.
TEST_F(LogicTreeWindow, AnEmptyLogicPrintsIts32Blocks) {
  c_view_para_logik_tree* view = open_logic();
  ASSERT_NE(view, nullptr);
  bool shown = false;
  zov::gui::ModalScripts::expect(c_dlg_list_output::DialogId, [&](QDialog& d) {
    auto& list = static_cast<c_dlg_list_output&>(d).list();
    shown = true;
    // At least four rows for each of the 32 functions, 128 in all; more are allowed.
    EXPECT_GE(list.GetItemCount(), 32 * 4);
    // The print pads the number one place wider than the tree, where function 5 has two spaces
    // before it and not three.
    EXPECT_EQ(list.GetItemText(0, 0), "Logikfkt.   1");
    return int(QDialog::Rejected);
  });
  plugin->print_active_view();
  EXPECT_TRUE(shown);
}

} // namespace
} // namespace plugin_test
