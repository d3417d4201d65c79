// The parameter tree views' base and tree control, and the internal and external protection
// trees on a simulated relay: the control's clicks, menus and double clicks, the mode strips,
// the delayed build in slices (closed at every slice), editing a location in parameter mode
// and the prints.

#include "common/list/visual_list_ctrl.h"
#include "platform/gui/command_manager.h"
#include "platform/gui/control_ids.h"
#include "platform/gui/modal_script.h"
#include "platform/text/cp1252.h"
#include "plugin/core/c_dll_module.h"
#include "plugin/core/plugin_ids.h"
#include "plugin/dialogs/c_dlg_list_output.h"
#include "plugin/dialogs/dialog_pictures.h"
#include "plugin/dialogs/c_dlg_winding.h"
#include "plugin/dialogs/dialog_ids.h"
#include "plugin/views/c_view_protection_tree.h"
#include "plugin/views/para_list_parts.h"
#include "plugin/views/tests/simulated_relay_client.h"
#include "plugin/views/tests/view_test_support.h"
#include "platform/gui/tests/drawn_highlight.h"

#include <QLabel>
#include <QMenu>
#include <QRadioButton>
#include <QApplication>
#include <QMouseEvent>
#include <QTest>
#include <QTreeWidgetItemIterator>

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace plugin_test {
namespace {

using zov::gui::testing::process_pending;

// The relay's client, counting writes.
class relay_client final : public simulated_relay_client {
public:
  // Notes the parameter before the call is passed on, so a write that the simulated relay refuses
  // is counted as well.
  int32_t write_parameter(int32_t user, int32_t code, uint16_t element, int32_t value, int32_t* written,
                          int32_t* corrected) override {
    writes.push_back(code);
    return simulated_relay_client::write_parameter(user, code, element, value, written, corrected);
  }
  // While set: the value the relay holds for StrayCode, outside its choices, with its text.
  int32_t read_parameter_info(int32_t code, uint16_t set, uint16_t element, int32_t* valid, int32_t* type,
                              int32_t* value, int32_t* minimum, int32_t* maximum, uint16_t* factor) override {
    // The simulated relay answers first and only the value is replaced afterwards. Result, type
    // and limits stay the relay's own, so the caller sees a successful read of a value that fits
    // no choice.
    const int32_t result =
        simulated_relay_client::read_parameter_info(code, set, element, valid, type, value, minimum, maximum, factor);
    if (stray_value && code == StrayCode && value)
      *value = *stray_value;
    return result;
  }
  int32_t get_parameter_choice_text(int32_t type, uint16_t selector, int32_t value, char* buffer,
                                    uint16_t length) override {
    // Matches the value alone, whatever parameter type is asked. The text needs two bytes with its
    // end mark; a shorter buffer goes to the base class.
    if (stray_value && value == *stray_value && length > 1) {
      buffer[0] = '?';
      buffer[1] = 0;
      return rpc_result::done;
    }
    return simulated_relay_client::get_parameter_choice_text(type, selector, value, buffer, length);
  }

  static constexpr int32_t StrayCode = 631; // protection trip 3
  // Empty means that both overrides pass everything through unchanged. A test sets it before it
  // opens the tree, so that the build already reads it.
  std::optional<int32_t> stray_value;
  std::vector<int32_t> writes; // the parameter of every write
};

// Records the tree operations the control calls.
struct recording_owner final : c_para_tree_callback {
  void on_tree_operation(int operation) override { operations.push_back(operation); }
  std::vector<int> operations;
};

// The base of the tests here: a simulated relay that notes writes, and dialogs that run only from
// a script. Its helpers fire the views' timers by hand, so a build advances exactly as far as a
// test wants.
class ProtectionTreeWindows : public ViewTestOn<relay_client> {
protected:
  void SetUp() override {
    ViewTestOn::SetUp();
    // A dialog that no test expects is refused and recorded, and TearDown reports it; otherwise it
    // would wait for input that never comes.
    zov::gui::ModalScripts::refuse_unscripted(true);
  }
  void TearDown() override {
    // The list has to be read before the reset below, which clears the scripts for the next test.
    EXPECT_TRUE(zov::gui::ModalScripts::unscripted_runs().empty()) << "a dialog ran that the test did not script";
    zov::gui::ModalScripts::reset();
    ViewTestOn::TearDown();
  }

  template <class View>
  View* open_tree(int32_t item) {
    View* view = open<View>(item);
    if (view) {
      // Fires the delayed start only. No slice has run when the view is returned, so the caller
      // decides how far the build goes. A null view is passed on for the caller to assert.
      EXPECT_TRUE(view->timers().fire(View::BuildTimer));
    }
    return view;
  }
  // Runs the build's slices to the end. @return how many ran.
  static int build(c_view_para_tree& view) {
    int slices = 0;
    // fire answers false once the timer is no longer running, so the loop ends when the last slice
    // has stopped it.
    while (view.timers().fire(c_view_para_tree::SliceTimer))
      ++slices;
    return slices;
  }
  // Opens the tree, runs slices of its build, closes it; for every count of slices.
  template <class View>
  void close_at_every_slice(int32_t item, int slice_count) {
    // Each round opens a new window and runs one slice more than the round before, from 0 to
    // slice_count - 1. The build must still be going on at every close, so slice_count may not
    // exceed the number of slices the build takes.
    for (int slices = 0; slices < slice_count; ++slices) {
      auto* view = open_tree<View>(item);
      ASSERT_NE(view, nullptr);
      for (int slice = 0; slice < slices; ++slice)
        ASSERT_TRUE(view->timers().fire(c_view_para_tree::SliceTimer)) << "slice " << slice;
      EXPECT_TRUE(view->building());
      // Emptied just before the close, so that any progress seen afterwards can only come from a
      // slice that ran too late.
      host.progress.clear();
      close(*view); // the view is gone, its slice timer with it
      // Gives events still in the queue the chance to reach the closed view; a late slice would
      // show here.
      process_pending();
      EXPECT_TRUE(open_windows().empty()) << "closed after " << slices << " slices";
      EXPECT_TRUE(host.progress.empty()) << "no slice ran after the close, " << slices;
    }
  }
  static QTreeWidgetItem* item_with_data(QTreeWidget& tree, uint32_t data) {
    // Walks the tree from top to bottom, parents before their children, and answers the first
    // match. Data 0 is no useful search value, since items that stand for no location share it.
    for (QTreeWidgetItemIterator it(&tree); *it; ++it)
      if (c_para_tree_ctrl::item_data(*it) == data)
        return *it;
    return nullptr;
  }
  static std::vector<std::string> texts_of(QTreeWidget& tree) {
    std::vector<std::string> texts;
    for (QTreeWidgetItemIterator it(&tree); *it; ++it)
      texts.push_back((*it)->text(0).toStdString());
    return texts;
  }
  static int location_items(QTreeWidget& tree) {
    int count = 0;
    // The comparison adds 1 for each item with data. Roots and function headings carry 0 and are
    // left out.
    for (QTreeWidgetItemIterator it(&tree); *it; ++it)
      count += c_para_tree_ctrl::item_data(*it) != 0;
    return count;
  }
  // A winding dialog's script: click the button of control id, then OK.
  static void choose(int dialog_id, int control_id) {
    // Only queues the script, so it must be called before the dialog opens. The control id is
    // captured by value because the script runs after this function has returned.
    zov::gui::ModalScripts::expect(dialog_id, [control_id](QDialog& shown) {
      auto* button = dynamic_cast<QRadioButton*>(zov::gui::find_control(&shown, control_id));
      EXPECT_NE(button, nullptr);
      // An ASSERT cannot be used here, since it returns no value from a function that must return
      // one. The check keeps a missing button from crashing the script after the failure is noted.
      if (button)
        button->click();
      QTest::keyClick(&shown, Qt::Key_Return);
      // The Return key has already ended the dialog with OK; the tests see the chosen winding
      // written in spite of this answer.
      return zov::IdCancel;
    });
  }
};

// ---- The tree control ----

// A small logic tree: a root (data 0) with items of data 33 and 99 (outside the tree's range).
class TreeControl : public ProtectionTreeWindows {
protected:
  void SetUp() override {
    ProtectionTreeWindows::SetUp();
    // The control has no parent, so the unique_ptr owns it. The items made below belong to the
    // control, and their pointers are valid only until it is reset.
    tree = std::make_unique<c_para_tree_ctrl>(para_tree_kind::logik, nullptr);
    tree->resize(300, 300);
    root = new QTreeWidgetItem(tree.get(), QStringList{"root"});
    active = new QTreeWidgetItem(root, QStringList{"active"});
    active->setData(0, c_para_tree_ctrl::ItemDataRole, 33);
    unknown = new QTreeWidgetItem(root, QStringList{"unknown"});
    unknown->setData(0, c_para_tree_ctrl::ItemDataRole, 99);
    // Children of a collapsed item have no rectangle to click on, so the root is expanded, and the
    // tree is then shown and laid out before a test asks for positions.
    root->setExpanded(true);
    tree->show();
    process_pending();
  }
  void TearDown() override {
    // The control goes first, while the fixture's surroundings still stand and the owner it may
    // point to still exists.
    tree.reset();
    ProtectionTreeWindows::TearDown();
  }
  QPoint on(QTreeWidgetItem* item) const { return tree->visualItemRect(item).center(); }
  // The item drawn highlighted now, when exactly one of them is; else null.
  QTreeWidgetItem* drawn_marked() {
    // Looks at what is painted, not at the selection. Two highlighted items give null just like
    // none, so a comparison with the expected item catches both.
    QTreeWidgetItem* drawn = nullptr;
    for (QTreeWidgetItem* item : {root, active, unknown})
      if (zov::gui::testing::drawn_highlighted(*tree, tree->indexFromItem(item))) {
        if (drawn)
          return nullptr;
        drawn = item;
      }
    return drawn;
  }
  // Left of the item's icon: its indentation.
  QPoint beside(QTreeWidgetItem* item) const {
    // The rectangle of an item starts behind its indentation. Four pixels further left is still
    // its row but no longer the item.
    const QRect rect = tree->visualItemRect(item);
    return {rect.left() - 4, rect.center().y()};
  }
  void double_click(QPoint point) {
    // Sends the double click alone, without the press and release that a real one brings. A press
    // would select the item and undo the selection that the test has set up.
    QMouseEvent event(QEvent::MouseButtonDblClick, point, tree->viewport()->mapToGlobal(point), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(tree->viewport(), &event);
  }

  std::unique_ptr<c_para_tree_ctrl> tree;
  QTreeWidgetItem* root = nullptr;
  QTreeWidgetItem* active = nullptr;
  QTreeWidgetItem* unknown = nullptr;
  recording_owner owner;
};

TEST_F(TreeControl, ADoubleClickCallsTheOperationOfTheSelectedItemsData) {
  tree->setCurrentItem(active);
  double_click(on(active));
  // Without an owner the double click must simply pass; there is nobody to call yet.
  EXPECT_TRUE(owner.operations.empty()) << "before the view set itself as the owner";

  tree->set_owner(&owner);
  tree->setCurrentItem(active);
  double_click(on(active));
  // Comparing the whole list also shows that one double click calls the operation once and not
  // twice.
  EXPECT_EQ(owner.operations, std::vector<int>{1}); // logic item 33: operation 1

  for (QTreeWidgetItem* other : {root, unknown}) {
    tree->setCurrentItem(other);
    double_click(on(other));
  }
  tree->setCurrentItem(active);
  // The item stays the current one but is no longer selected, which separates the two: the control
  // must go by the selection.
  active->setSelected(false);
  double_click(on(active));
  EXPECT_EQ(owner.operations, std::vector<int>{1}) << "data 0, data out of range and no selection call nothing";
}

TEST_F(TreeControl, ARightClickSelectsAndOpensTheMenuOfItsDataOnly) {
  // A right click moves both the selection and the separate mark of the item clicked last. The two
  // are checked apart because the keys later move only the first.
  QTest::mouseClick(tree->viewport(), Qt::RightButton, {}, on(root));
  EXPECT_EQ(tree->currentItem(), root);
  EXPECT_EQ(tree->drop_highlighted(), root);
  EXPECT_EQ(drawn_marked(), root);
  EXPECT_EQ(tree->open_menu(), nullptr) << "a root shows no menu";

  QTest::mouseClick(tree->viewport(), Qt::RightButton, {}, beside(active));
  EXPECT_EQ(tree->drop_highlighted(), root) << "a click beside an item marks nothing";
  EXPECT_EQ(drawn_marked(), root);
  EXPECT_EQ(tree->open_menu(), nullptr);

  QTest::mouseClick(tree->viewport(), Qt::RightButton, {}, on(active));
  EXPECT_EQ(tree->currentItem(), active);
  EXPECT_EQ(tree->drop_highlighted(), active);
  EXPECT_EQ(drawn_marked(), active);
  // The click returns while the menu is still open, so its entries can be read and the test goes
  // on without a script.
  QMenu* menu = tree->open_menu();
  ASSERT_NE(menu, nullptr);
  ASSERT_EQ(menu->actions().size(), 1);
  EXPECT_EQ(menu->actions()[0]->text().toStdString(), "Aktiv xxx");
  EXPECT_EQ(menu->actions()[0]->data().toUInt(), 35029u);
  EXPECT_FALSE(menu->actions()[0]->isEnabled()) << "no view handles the command";
  // An open menu would take the next click for itself, so it is closed before the tree is clicked
  // again.
  menu->close();

  QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, on(unknown));
  EXPECT_EQ(tree->drop_highlighted(), unknown);
  EXPECT_EQ(drawn_marked(), unknown);

  // The item with data 33 stands directly above the one with 99, so one step up leads to it.
  QTest::keyClick(tree.get(), Qt::Key_Up);
  EXPECT_EQ(tree->currentItem(), active) << "the keys move the selection";
  EXPECT_EQ(drawn_marked(), unknown) << "and the mark stays on the item clicked last, the one item highlighted";
}

// ---- The protection trees ----

// Online a strip of three blues along the top edge, offline one of three yellows.
TEST_F(ProtectionTreeWindows, TheStripShowsTheModeTheTreeWasOpenedIn) {
  for (const int32_t offline : {0, 1}) {
    // The mode is set before the window opens, and each round closes its window, so the second
    // round starts with a new view.
    plugin_state().offline = offline;
    auto* view = open<c_view_para_externeSchutz_tree>(plugin_ids::item::ExternalProtection);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->banners().online()->isHidden(), offline == 1) << "offline " << offline;
    EXPECT_EQ(view->banners().offline()->isHidden(), offline == 0) << "offline " << offline;
    const dialog_pictures::c_mode_strip* strip = offline ? view->banners().offline() : view->banners().online();
    const QImage picture = strip->strip().toImage();
    // Three rows of pixels, one for each shade; the loop below takes one sample in the middle of
    // each.
    ASSERT_EQ(picture.height(), 3);
    std::set<QRgb> shades;
    for (int y = 0; y < 3; ++y) {
      const QColor shade = picture.pixelColor(picture.width() / 2, y);
      shades.insert(shade.rgb());
      // Compares the colour parts with each other instead of exact values. A row of red 250, green
      // 220 and blue 120 would pass as yellow, since 250 > 180 and 220 > 160.
      if (offline)
        EXPECT_TRUE(shade.red() > shade.blue() + 60 && shade.green() > shade.blue() + 40) << "yellow " << y;
      else
        EXPECT_TRUE(shade.blue() > shade.red() + 60 && shade.blue() > shade.green()) << "blue " << y;
    }
    // The set drops equal colours, so three entries mean that all three rows differ.
    EXPECT_EQ(shades.size(), 3u);
    EXPECT_EQ(view->stop_flag(), 0u);
    close(*view);
  }
  plugin_state().offline = 0;
}

TEST_F(ProtectionTreeWindows, TheInternalTreeShowsEveryFunctionWithItsLocationsAfterItsDelay) {
  auto* view = open<c_view_para_interneSchutz_tree>(plugin_ids::item::InternalProtection);
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->tree().topLevelItemCount(), 0) << "the tree comes with the build timer";
  EXPECT_EQ(view->timers().period(c_view_para_interneSchutz_tree::BuildTimer), 500u);
  ASSERT_TRUE(view->timers().fire(c_view_para_interneSchutz_tree::BuildTimer));
  // The delay runs once: the timer must stop when it fires, or the tree would be built again and
  // again.
  EXPECT_FALSE(view->timers().running(c_view_para_interneSchutz_tree::BuildTimer));
  EXPECT_EQ(build(*view), 37); // the root, the progress, 34 functions, the end
  EXPECT_FALSE(view->building());
  QTreeWidget& tree = view->tree();
  ASSERT_EQ(tree.topLevelItemCount(), 1);
  EXPECT_EQ(tree.topLevelItem(0)->text(0).toStdString(), "Interner Schutz");
  // One more than the 34 functions, because Therm Replica has two locations, the items with data
  // 19 and 20.
  EXPECT_EQ(location_items(tree), 35);
  QTreeWidgetItem* forward = item_with_data(tree, 5); // "I >> F"
  ASSERT_NE(forward, nullptr);
  // A location hangs under its function and the function under its group, so the way up from data
  // 5 leads through "I >> F" to "I >>".
  EXPECT_EQ(forward->parent()->text(0).toStdString(), "I >> F");
  EXPECT_EQ(forward->parent()->parent()->text(0).toStdString(), "I >>");
  // rfind with start 0 finds the text only at the very beginning. What follows is the winding,
  // which depends on the value stored in the relay.
  EXPECT_EQ(forward->text(0).toStdString().rfind("Auslöseort    ", 0), 0u) << forward->text(0).toStdString();
  EXPECT_EQ(item_with_data(tree, 20)->parent(), item_with_data(tree, 19)->parent()) << "both under Therm Replica";
  ASSERT_FALSE(host.progress.empty());
  EXPECT_EQ(host.progress.front(), 0);
  EXPECT_EQ(host.progress.back(), 100);
}

// The internal tree takes 37 slices, so its last round closes the window after 36, with only the
// final one outstanding. The first round of each tree closes before any slice has run.
TEST_F(ProtectionTreeWindows, ClosingTheWindowAtAnySliceEndsTheBuild) {
  close_at_every_slice<c_view_para_externeSchutz_tree>(plugin_ids::item::ExternalProtection, 15);
  close_at_every_slice<c_view_para_interneSchutz_tree>(plugin_ids::item::InternalProtection, 37);
}

TEST_F(ProtectionTreeWindows, TheExternalTreeShowsItsTwelveTripLocations) {
  auto* view = open_tree<c_view_para_externeSchutz_tree>(plugin_ids::item::ExternalProtection);
  ASSERT_NE(view, nullptr);
  build(*view);
  QTreeWidget& tree = view->tree();
  ASSERT_EQ(tree.topLevelItemCount(), 1);
  QTreeWidgetItem* root = tree.topLevelItem(0);
  EXPECT_EQ(root->text(0).toStdString(), "Externer Schutz");
  // All locations hang directly under the root, without the function level of the internal tree.
  ASSERT_EQ(root->childCount(), 12);
  EXPECT_EQ(root->child(0)->text(0).toStdString(), "Schutzausl.  1");
  EXPECT_EQ(root->child(11)->text(0).toStdString(), "LS - Versager");
  EXPECT_EQ(location_items(tree), 12);
  // The whole sequence is compared, so a step that is missing, repeated or out of order fails. The
  // last report jumps from 46 to 100.
  EXPECT_EQ(host.progress, (std::vector<int16_t>{0, 7, 15, 23, 30, 38, 46, 100}));
}

TEST_F(ProtectionTreeWindows, OutsideTheParameterModeNoLocationCanBeEdited) {
  auto* view = open_tree<c_view_para_externeSchutz_tree>(plugin_ids::item::ExternalProtection);
  ASSERT_NE(view, nullptr);
  build(*view);
  view->tree().setCurrentItem(item_with_data(view->tree(), 3));
  view->on_tree_operation(1); // a double click: no dialog (unscripted dialogs would be recorded)
  auto* manager = zov::gui::CommandManager::instance();
  ASSERT_NE(manager, nullptr);
  manager->add_context(view->context(), true); // the route that the focus in the tree gives
  manager->update_contexts();
  // The query goes through the view's own handler, which refuses the command outside the parameter
  // mode; the line before lets the manager take in the context just added.
  EXPECT_FALSE(manager->query(LocationCommand).enabled());
  // The manager would otherwise keep a context that belongs to the view and goes with it.
  manager->remove_context(view->context());
  EXPECT_EQ(relay_value(631, 0), relay_value(631, 1));
}

TEST_F(ProtectionTreeWindows, InParameterModeTheWindingOfAFunctionIsInTheRelayAfterReopening) {
  enter_parameter_mode();
  auto* view = open_tree<c_view_para_interneSchutz_tree>(plugin_ids::item::InternalProtection);
  ASSERT_NE(view, nullptr);
  build(*view);
  QTreeWidgetItem* forward = item_with_data(view->tree(), 5); // "I >> F", parameter 605
  ASSERT_NE(forward, nullptr);
  // Takes the winding opposite to the stored one, so that OK is a real change: a stored 1 is
  // answered with W1 and 0 expected, any other value with W2 and 1.
  const int32_t before = relay_value(605, 0);
  const int control = before == 1 ? c_dlg_winding_both::IdcW1 : c_dlg_winding_both::IdcW2;
  const int32_t wanted = before == 1 ? 0 : 1;
  view->tree().setCurrentItem(forward);

  // The command waits for the menu to close; then the dialog runs.
  auto* manager = zov::gui::CommandManager::instance();
  manager->add_context(view->context(), true); // the route that the focus in the tree gives
  manager->update_contexts();
  ASSERT_TRUE(manager->query(LocationCommand).enabled());
  // Executing only starts the location timer. The script is queued after this line, so a dialog
  // that ran at once would be recorded as unscripted and fail the test.
  ASSERT_TRUE(manager->execute(LocationCommand));
  manager->remove_context(view->context());
  EXPECT_EQ(view->timers().period(c_view_para_interneSchutz_tree::LocationTimer), 100u);
  choose(plugin_ids::dialog::WindingBoth, control);
  ASSERT_TRUE(view->timers().fire(c_view_para_interneSchutz_tree::LocationTimer));
  // A script no longer pending has been used up, which proves that the dialog really ran.
  EXPECT_FALSE(zov::gui::ModalScripts::pending(plugin_ids::dialog::WindingBoth));
  EXPECT_EQ(relay_value(605, 0), wanted);
  EXPECT_EQ(device.writes, std::vector<int32_t>{605});
  // Kept as a copy, because closing the window destroys the item. The reopened tree reads the
  // relay afresh and must come to the same text.
  const QString edited = forward->text(0);
  EXPECT_EQ(edited.toStdString().rfind("Auslöseort    ", 0), 0u);

  close(*view);
  view = open_tree<c_view_para_interneSchutz_tree>(plugin_ids::item::InternalProtection);
  ASSERT_NE(view, nullptr);
  build(*view);
  EXPECT_EQ(item_with_data(view->tree(), 5)->text(0), edited);
  EXPECT_EQ(relay_value(605, 0), wanted);
}

TEST_F(ProtectionTreeWindows, OkWithoutAChangeWritesNothingAndTheRadioFormAlwaysWrites) {
  enter_parameter_mode();
  auto* view = open_tree<c_view_para_interneSchutz_tree>(plugin_ids::item::InternalProtection);
  ASSERT_NE(view, nullptr);
  build(*view);
  // A trip location: OK on the same choice writes nothing.
  view->tree().setCurrentItem(item_with_data(view->tree(), 5));
  const int32_t trip = relay_value(605, 0);
  // The script presses Return and touches no button, so the dialog ends with OK on the choice it
  // opened with.
  zov::gui::ModalScripts::expect(plugin_ids::dialog::WindingBoth, [](QDialog& shown) {
    QTest::keyClick(&shown, Qt::Key_Return);
    return zov::IdCancel;
  });
  view->on_tree_operation(1);
  EXPECT_EQ(relay_value(605, 0), trip);
  EXPECT_TRUE(device.writes.empty());

  // A measuring location (kind 1): the radio form opens on the stored winding; W2 is written.
  view->tree().setCurrentItem(item_with_data(view->tree(), 4)); // "I >>", parameter 595
  // A measuring location runs the other dialog, with its own buttons. The value stored before is
  // not looked at, because this form is expected to write whichever winding it was.
  choose(plugin_ids::dialog::Winding, c_dlg_winding::IdcRadioW2);
  view->on_tree_operation(1);
  EXPECT_FALSE(zov::gui::ModalScripts::pending(plugin_ids::dialog::Winding));
  EXPECT_EQ(relay_value(595, 0), 1);
  EXPECT_EQ(device.writes, std::vector<int32_t>{595});
}

TEST_F(ProtectionTreeWindows, ThePrintsListEveryLocationAndDashesWhatTheRelayDoesNotAnswer) {
  auto* internal = open_tree<c_view_para_interneSchutz_tree>(plugin_ids::item::InternalProtection);
  ASSERT_NE(internal, nullptr);
  // The relay falls silent after the window is open and before the print, so the list has to be
  // filled without any values. No slice of the tree has run either; the print does not wait for
  // the build.
  device.silent_after(0);
  bool shown = false;
  zov::gui::ModalScripts::expect(c_dlg_list_output::DialogId, [&](QDialog& d) {
    // The cast is unchecked and relies on the script running for this dialog id only.
    auto& dialog = static_cast<c_dlg_list_output&>(d);
    shown = true;
    // One row for each location, the same 35 as in the tree, even though nothing could be read.
    EXPECT_EQ(dialog.list().GetItemCount(), 35);
    // Rows count from 0, so row 18 is the nineteenth, matching the location with data 19.
    EXPECT_EQ(dialog.list().GetItemText(18, 0).toStdString(), "Therm Replica");
    EXPECT_EQ(dialog.list().GetItemText(18, 3).toStdString(), "---");
    return int(QDialog::Rejected);
  });
  plugin->print_active_view();
  // The checks are inside the script and would be silently missing if no dialog came, so the flag
  // proves that it ran.
  EXPECT_TRUE(shown);

  // Must come before the external tree is opened and printed, since that print expects real
  // values.
  device.answer_again();
  auto* external = open_tree<c_view_para_externeSchutz_tree>(plugin_ids::item::ExternalProtection);
  ASSERT_NE(external, nullptr);
  shown = false;
  zov::gui::ModalScripts::expect(c_dlg_list_output::DialogId, [&](QDialog& d) {
    auto& dialog = static_cast<c_dlg_list_output&>(d);
    shown = true;
    EXPECT_EQ(dialog.list().GetItemCount(), 12);
    EXPECT_EQ(dialog.list().GetItemText(11, 0).toStdString(), "LS - Versager");
    EXPECT_NE(dialog.list().GetItemText(11, 1).toStdString(), "---");
    return int(QDialog::Rejected);
  });
  // Both windows are open now; the external tree was opened last and is therefore the active one
  // that gets printed.
  plugin->print_active_view();
  EXPECT_TRUE(shown);
}

TEST_F(ProtectionTreeWindows, AValueOutsideTheChoicesShowsTheOtherImageAndNoButtonChecked) {
  enter_parameter_mode();
  // Set before the tree opens, so that the build reads it. The client then reports 3 for one
  // parameter and "?" as its text.
  device.stray_value = 3;
  auto* view = open_tree<c_view_para_externeSchutz_tree>(plugin_ids::item::ExternalProtection);
  ASSERT_NE(view, nullptr);
  build(*view);
  QTreeWidgetItem* stray = item_with_data(view->tree(), 3);
  ASSERT_NE(stray, nullptr);
  EXPECT_EQ(stray->text(0).toStdString(), "Auslöseort    ?");
  // Equal cache keys mean that both share the same picture data, which is a cheaper and stricter
  // test than comparing pixels.
  EXPECT_EQ(stray->icon(0).cacheKey(), view->image(2).cacheKey()) << "image 2, not that of W1 or W2";
  // Without this difference the check above would prove nothing, as one picture could stand for
  // several cases.
  EXPECT_NE(view->image(2).cacheKey(), view->image(3).cacheKey());
  bool shown = false;
  zov::gui::ModalScripts::expect(plugin_ids::dialog::WindingBoth, [&](QDialog& dialog) {
    shown = true;
    for (const int id : {c_dlg_winding_both::IdcW1, c_dlg_winding_both::IdcW2, c_dlg_winding_both::IdcBoth}) {
      auto* button = dynamic_cast<QRadioButton*>(zov::gui::find_control(&dialog, id));
      // The lookup comes first in the condition, so a button that is missing fails the check
      // instead of being dereferenced.
      EXPECT_TRUE(button && !button->isChecked()) << id;
    }
    return zov::IdCancel;
  });
  view->tree().setCurrentItem(stray);
  view->on_tree_operation(1);
  EXPECT_TRUE(shown);
  // Opening the dialog on such a value and cancelling it must leave the relay as it was.
  EXPECT_TRUE(device.writes.empty());
}

} // namespace
} // namespace plugin_test
