// The main frame at work: placement kept across runs, closing refused while connected, the
// status panes the host services and the parameter poll write, idle refresh and printing.

#include "common/statusbar/x_status_bar.h"
#include "common/prefs/app_profile.h"
#include "main/app/c_info_dlg.h"
#include "main/app/c_prog_tree.h"
#include "main/app/halvane_ids.h"
#include "main/app/tests/fake_plugin.h"
#include "main/app/tests/halvane_test_support.h"
#include "main/app/window_placement.h"
#include "platform/gui/command_manager.h"
#include "platform/gui/idle_processor.h"
#include "platform/gui/progress_ctrl.h"
#include "platform/registry/reg_file_store.h"
#include "platform/gui/tests/event_pump.h"
#include "platform/text/tests/test_support.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QGuiApplication>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QTest>
#include <QToolBar>
#include <QTreeWidget>

#include <fstream>

namespace {

using halvane_test::HalvaneTest;
using zov::gui::testing::test_app;

// Adds a fake plug-in to the running program. Tests that need it from the start call
// start_with_plugin; the others call start and may attach it later.
class Frame : public HalvaneTest {
protected:
  // A failed assertion leaves only this helper, not the test that called it.
  void start_with_plugin() {
    ASSERT_TRUE(start());
    app->set_plugin_source(&plugin);
  }
  // The plug-in is a member of this class, so the program has to let go of it before the base
  // class takes the program down. The pointer is tested because a test may end with no program
  // running.
  void TearDown() override {
    if (app)
      app->set_plugin_source(nullptr);
    HalvaneTest::TearDown();
  }
  fake_plugin plugin;
};

// Closes the window in one run and looks for it in the next, so the placement has to travel
// through the stored profile.
TEST_F(Frame, WindowComesBackWhereItWasClosed) {
  ASSERT_TRUE(start());
  const QRect work = QGuiApplication::primaryScreen()->availableGeometry();
  const QRect placed(work.left() + 70, work.top() + 40, 500, 360);
  frame().setGeometry(placed);
  // An accepted close is what writes the placement. The values are relative to the work area, and
  // right and bottom are left plus width and top plus height: 70 + 500 = 570 and 40 + 360 = 400.
  // QRect's own right() would be one less.
  ASSERT_TRUE(frame().close());
  EXPECT_EQ(app_profile::get_int("Frame", "Status"), window_placement::ShowNormal);
  EXPECT_EQ(app_profile::get_int("Frame", "Left"), 70);
  EXPECT_EQ(app_profile::get_int("Frame", "Top"), 40);
  EXPECT_EQ(app_profile::get_int("Frame", "Right"), 570);
  EXPECT_EQ(app_profile::get_int("Frame", "Bottom"), 400);
  stop();

  // A new program in the same test: it can know the placement only from what the first one stored.
  ASSERT_TRUE(start());
  ASSERT_TRUE(frame().restored_placement().has_value());
  EXPECT_EQ(frame().geometry(), placed);
  EXPECT_FALSE(frame().isMaximized());
}

TEST_F(Frame, ClosingIsRefusedWhileConnected) {
  ASSERT_TRUE(start());
  // The state is set directly, without a real connection, because the refusal depends on the state
  // alone. Each refused close shows one box, hence two after the loop.
  for (int state : {CHalvaneApp::Online, CHalvaneApp::Offline}) {
    app->set_state(state);
    EXPECT_FALSE(frame().close()) << state;
    EXPECT_TRUE(frame().isVisible());
  }
  ASSERT_EQ(ui.boxes().size(), 2u);
  EXPECT_EQ(ui.boxes()[0].text, "Sie sind noch verbunden.\nBitte erst die Verbindung beenden.\n");
  EXPECT_EQ(ui.boxes()[0].caption, "Halvane Soft");
  EXPECT_FALSE(app_profile::get_int("Frame", "Left")) << "no placement kept for a refused close";

  ASSERT_TRUE(test_app().commands().execute(halvane::cmd::Exit));
  EXPECT_TRUE(frame().isVisible()) << "the exit command is refused the same way";
  // Back in the unconnected state the same command closes the window, so it was the state that
  // held it open and not the command.
  app->set_state(CHalvaneApp::NotConnected);
  ASSERT_TRUE(test_app().commands().execute(halvane::cmd::Exit));
  EXPECT_FALSE(frame().isVisible());
}

TEST_F(Frame, HostServicesReachTheStatusPanes) {
  ASSERT_TRUE(start());
  XStatusBar& status = *frame().status();
  host.set_status_text("Lese Parametersatz");
  // The text is set for the pane's "on" state only; the text for "off" stays empty.
  EXPECT_EQ(status.GetText(0, true), "Lese Parametersatz");
  EXPECT_EQ(status.GetText(0, false), "");

  zov::gui::ProgressCtrl* progress = status.GetProgressCtrl(1);
  host.set_progress(40);
  EXPECT_EQ(progress->pos(), 40);
  // Values outside 0 to 100 must leave the bar at 40. 32767 is the largest value the int16_t
  // parameter can carry.
  for (int ignored : {101, -1, 32767})
    host.set_progress(int16_t(ignored));
  EXPECT_EQ(progress->pos(), 40);
  host.set_progress(100);
  EXPECT_EQ(progress->pos(), 0) << "100 empties the bar";

  app->set_parameter_mode(1);
  EXPECT_EQ(host.is_parameter_mode(), 1);
}

TEST_F(Frame, ParameterPaneFollowsThePoll) {
  ASSERT_TRUE(start());
  XStatusBar& status = *frame().status();
  // Fires the timer by hand, so the test need not wait for it. The assertion also fails when the
  // timer is not running, so each further poll proves that the one before armed it again.
  auto poll = [&] { ASSERT_TRUE(frame().timers().fire(halvane::timer::StatusPoll)); };

  app->set_parameter_mode(1);
  poll();
  EXPECT_EQ(status.GetText(2, true), "?") << "in parameter mode without a plug-in";
  EXPECT_TRUE(frame().timers().running(halvane::timer::StatusPoll)) << "armed again";

  app->set_plugin_source(&plugin);
  poll();
  EXPECT_EQ(status.GetText(2, true), "Schutzparametersatz 2 geladen");
  EXPECT_TRUE(frame().parameter_mode_seen());

  // The fake fills the buffer to its last byte without a terminator. The host must stop by itself,
  // and the pane then shows 255 of the 300 characters.
  plugin.status_text = std::string(300, 'x'); // fills the whole buffer without a terminator
  poll();
  EXPECT_EQ(status.GetText(2, true), std::string(255, 'x'));

  // The text changes together with the answer, so a host that ignored the answer would show
  // "ignored" in the pane.
  plugin.status_answer = 0;
  plugin.status_text = "ignored";
  poll();
  EXPECT_EQ(status.GetText(2, true), std::string(255, 'x')) << "an answer of 0 changes nothing";

  // Outside parameter mode the pane is blanked with a single space and the frame forgets that it
  // has seen the mode.
  app->set_parameter_mode(0);
  poll();
  EXPECT_EQ(status.GetText(2, true), " ");
  EXPECT_FALSE(frame().parameter_mode_seen());
  app->set_plugin_source(nullptr);
}

// The poll runs every 2.5 s while the program idles, and the command rules it updates ask for
// settings: an unchanged store is not read again for them. (The store's clock stands long after
// the files were written, so each version read has settled.)
TEST_F(Frame, TheIdlePollReadsNoStoreFileThatDidNotChange) {
  start_with_plugin();
  zov::RegFileStore& store = zov::RegFileStore::instance();
  // The product is 4 * 10^18, which still fits into int64_t (about 9.2 * 10^18). The clock
  // replaced here is kept, to be put back at the end.
  const zov::RegFileStore::Clock real_clock = store.use_clock([] { return int64_t{4000000000} * 1000000000; });
  ASSERT_TRUE(frame().timers().fire(halvane::timer::StatusPoll)); // reads what changed since the start
  // Counted only after one poll, because that poll may rightly read files that changed during the
  // start. From here on five polls must add nothing.
  const uint64_t before = store.file_reads();
  for (int poll = 0; poll < 5; ++poll)
    ASSERT_TRUE(frame().timers().fire(halvane::timer::StatusPoll));
  EXPECT_EQ(store.file_reads() - before, 0u);
  // The store is a single instance shared by the whole process, so a clock left behind would reach
  // the tests that follow.
  store.use_clock(real_clock);
}

// The end of parameter mode is recognised by a change: one poll sees the mode with flag 1, a later
// one gets flag 0. The host then tells the plug-in, closes its views, refills the tree, resets its
// own mode and shows one box.
TEST_F(Frame, DeviceEndingParameterModeIsHandledOnce) {
  start_with_plugin();
  app->set_parameter_mode(1);
  ASSERT_TRUE(frame().timers().fire(halvane::timer::StatusPoll)); // seen in parameter mode
  plugin.status_flag_out = 0;
  plugin.status_text = "Kein Parametriermodus";
  ASSERT_TRUE(frame().timers().fire(halvane::timer::StatusPoll));
  EXPECT_EQ(plugin.end_parameter_mode_calls, 1);
  // The 0 is the ask argument: the views are closed without asking the user, as the device has
  // already left the mode.
  EXPECT_EQ(plugin.close_all_calls, std::vector<int>{0});
  EXPECT_EQ(plugin.fill_modes, std::vector<int>{0});
  EXPECT_EQ(app->parameter_mode(), 0);
  ASSERT_EQ(ui.boxes().size(), 1u);
  // rfind with position 0 can match only at the start, so this tests how the text begins and
  // leaves the rest of the box open.
  EXPECT_EQ(ui.boxes()[0].text.rfind("Das Gerät hat den Parametriermodus beendet.", 0), 0u);
  EXPECT_EQ(frame().program_tree()->tree_ctrl()->topLevelItemCount(), 1) << "refilled with code 0";
  EXPECT_EQ(frame().status()->GetText(2, true), "Kein Parametriermodus");

  app->set_parameter_mode(1); // as if still flagged: later polls with flag 0 do nothing more
  ASSERT_TRUE(frame().timers().fire(halvane::timer::StatusPoll));
  EXPECT_EQ(plugin.end_parameter_mode_calls, 1);
  EXPECT_EQ(ui.boxes().size(), 1u);
}

TEST_F(Frame, LeavingByCommandSuppressesTheDeviceMessage) {
  start_with_plugin();
  app->set_parameter_mode(1);
  ASSERT_TRUE(frame().timers().fire(halvane::timer::StatusPoll));
  // Set between the poll that saw the mode and the one that gets flag 0. It marks the end as
  // wanted by the user, so the poll neither shows the box nor calls end_parameter_mode.
  app->set_leaving_parameter_mode(1);
  plugin.status_flag_out = 0;
  ASSERT_TRUE(frame().timers().fire(halvane::timer::StatusPoll));
  EXPECT_EQ(plugin.end_parameter_mode_calls, 0);
  EXPECT_TRUE(ui.boxes().empty());
}

TEST_F(Frame, IdleCallsThePluginOnlyWhileMeasuringContinuously) {
  start_with_plugin();
  // Neither connected nor measuring: idle rounds must pass the plug-in by.
  for (int i = 0; i < 3; ++i)
    test_app().idle().run_round();
  EXPECT_EQ(plugin.idle_calls, 0);

  app->set_state(CHalvaneApp::Online); // measuring is switched off outside an online connection
  app->set_continuous_measuring(1);
  plugin.idle_answer = 1;
  // The plug-in's answer becomes the result of the round: 1 asks for another round, 0 lets the
  // program rest. The two rounds make the two calls counted below.
  EXPECT_TRUE(test_app().idle().run_round()) << "the plug-in wants more idle time";
  plugin.idle_answer = 0;
  EXPECT_FALSE(test_app().idle().run_round());
  EXPECT_EQ(plugin.idle_calls, 2);

  app->set_plugin_source(nullptr);
  EXPECT_FALSE(test_app().idle().run_round()) << "no plug-in logged in";
}

TEST_F(Frame, AnimatedIconRunsAndRests) {
  ASSERT_TRUE(start());
  EXPECT_EQ(frame().anim_icon().frame_count(), 4);
  // Copies of a QIcon share their cache key, so comparing keys tells whether the window shows the
  // same icon again without comparing pixels.
  const qint64 rest = frame().windowIcon().cacheKey();
  frame().animate(true);
  ASSERT_TRUE(frame().timers().running(halvane::timer::Animation));
  EXPECT_EQ(frame().timers().period(halvane::timer::Animation), 200u);
  // Five ticks over four frames end on frame 0, as in 0, 1, 2, 3, 0: the first tick shows the
  // first frame and the fifth wraps round.
  for (int i = 0; i < 5; ++i)
    ASSERT_TRUE(frame().timers().fire(halvane::timer::Animation));
  EXPECT_EQ(frame().anim_icon().current_frame(), 0) << "after the last frame the first";
  EXPECT_NE(frame().windowIcon().cacheKey(), rest);
  frame().animate(false);
  EXPECT_FALSE(frame().timers().running(halvane::timer::Animation));
  EXPECT_EQ(frame().windowIcon().cacheKey(), frame().anim_icon().rest_icon().cacheKey());
  EXPECT_EQ(frame().anim_icon().rest_icon().cacheKey(), rest);
}

TEST_F(Frame, TreeItemsGoToThePluginOrTheMainProgram) {
  start_with_plugin();
  // A plain code goes to the plug-in and 0 goes nowhere, so only 4105 is recorded.
  app->open_program_item(0, 4105);
  app->open_program_item(0, 0);
  EXPECT_EQ(plugin.opened_items, std::vector<int>{4105});
  // With the top bit set the code belongs to the main program and must not reach the plug-in. The
  // cast is needed because the value does not fit a positive int.
  app->open_program_item(0, int(0x80000009u));
  EXPECT_TRUE(frame().child_frames().empty()) << "unknown own items do nothing";

  QTreeWidget* tree = frame().program_tree()->tree_ctrl();
  auto* item = new QTreeWidgetItem(tree, {QStringLiteral("Messwerte")});
  item->setData(0, c_prog_tree::ItemDataRole, 5);
  // Emits the signal itself, without mouse or layout. The handler takes the code from the item's
  // data role in column 0, here 5.
  emit tree->itemDoubleClicked(item, 0);
  EXPECT_EQ(plugin.opened_items, (std::vector<int>{4105, 5}));
}

// Enter, the key of the person who works without a mouse, opens the current item as a double
// click does; on an empty tree it does nothing.
TEST_F(Frame, EnterOnATreeItemOpensIt) {
  start_with_plugin();
  QTreeWidget* tree = frame().program_tree()->tree_ctrl();
  // The tree has no items yet, so there is no current item to open.
  QTest::keyClick(tree, Qt::Key_Return);
  EXPECT_TRUE(plugin.opened_items.empty());
  auto* values = new QTreeWidgetItem(tree, {QStringLiteral("Messwerte")});
  values->setData(0, c_prog_tree::ItemDataRole, 5);
  auto* set = new QTreeWidgetItem(tree, {QStringLiteral("Feldparameter")});
  set->setData(0, c_prog_tree::ItemDataRole, 4101);
  tree->setCurrentItem(set);
  QTest::keyClick(tree, Qt::Key_Return);
  tree->setCurrentItem(values);
  // Qt tells the Enter key of the number pad from Return; both must open the item. "Messwerte" was
  // added first, so Down then moves to "Feldparameter" below it.
  QTest::keyClick(tree, Qt::Key_Enter);
  QTest::keyClick(tree, Qt::Key_Down); // moves on, opens nothing
  EXPECT_EQ(plugin.opened_items, (std::vector<int>{4101, 5}));
  EXPECT_EQ(tree->currentItem(), set);
}

// A double click on a folder of the program tree opens or closes it, and so does Return; on an
// item it opens the item.
TEST_F(Frame, ADoubleClickOnAFolderOpensOrClosesItAndOnAnItemOpensIt) {
  start_with_plugin();
  frame().show();
  QTreeWidget* tree = frame().program_tree()->tree_ctrl();
  auto* folder = new QTreeWidgetItem(tree, {QStringLiteral("I/O status")});
  auto* inputs = new QTreeWidgetItem(folder, {QStringLiteral("Digitale Eingänge")});
  inputs->setData(0, c_prog_tree::ItemDataRole, 4120);
  zov::gui::testing::process_pending();
  // The item's rectangle is in viewport coordinates, so the clicks go to the viewport and not to
  // the tree. A single click comes first, as with a real mouse, and the rectangle is taken anew
  // each time because opening a folder moves the rows.
  const auto double_click = [&](QTreeWidgetItem* item) {
    const QPoint at = tree->visualItemRect(item).center();
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(tree->viewport(), Qt::LeftButton, {}, at);
    zov::gui::testing::process_pending();
  };
  double_click(folder);
  EXPECT_TRUE(folder->isExpanded());
  // Works only after the folder has been opened: an item in a closed folder has no rectangle to
  // click on.
  double_click(inputs);
  EXPECT_EQ(plugin.opened_items, std::vector<int>{4120});
  double_click(folder);
  EXPECT_FALSE(folder->isExpanded());
  tree->setCurrentItem(folder);
  QTest::keyClick(tree, Qt::Key_Return);
  EXPECT_TRUE(folder->isExpanded()) << "Return as the double click";
  // The list still holds just the 4120 of the inputs item, although the folder was activated three
  // times.
  EXPECT_EQ(plugin.opened_items, std::vector<int>{4120}) << "a folder opens no window";
}

// The connection overview that the open command (Ctrl+O) opens is the one the program keeps:
// a second open brings it forward, and closing all windows closes it.
TEST_F(Frame, TheOverviewOfTheOpenCommandIsTheOneCloseAllCloses) {
  ASSERT_TRUE(start());
  const zov::test::TempFolder folder;
  const std::string file = folder.path() + "/anschluss.bmp";
  std::ofstream(file) << "";
  zov::gui::CommandManager& commands = zov::gui::Application::instance()->commands();
  // Refreshes the commands before running one, since a command disabled by an earlier state would
  // be refused, and then handles the events that opening or closing left in the queue.
  const auto run = [&](unsigned id) {
    commands.update_all();
    EXPECT_TRUE(commands.execute(id)) << id;
    zov::gui::testing::process_pending();
  };
  ui.answer_path(file);
  run(halvane::cmd::FileOpen);
  ASSERT_NE(app->connection_overview(), nullptr);
  EXPECT_EQ(zov::gui::DocManager::current()->documents().size(), 1u);
  // The second open gets the same path, so the document already there must be found by it. The
  // overview command then has to arrive at that document too, and the count stays at 1.
  ui.answer_path(file);
  run(halvane::cmd::FileOpen);
  run(halvane::cmd::Overview);
  EXPECT_EQ(zov::gui::DocManager::current()->documents().size(), 1u) << "not opened twice";
  run(halvane::cmd::CloseAll);
  // The program must drop its own pointer to the overview as well, not just the document from the
  // list.
  EXPECT_EQ(app->connection_overview(), nullptr);
  EXPECT_TRUE(zov::gui::DocManager::current()->documents().empty());
}

// The tree's own image list is attached: an item that brings no picture of its own shows the
// list's first image, drawn as if the item carried it.
TEST_F(Frame, AnItemWithoutAPictureShowsTheFirstImageOfTheTree) {
  start_with_plugin();
  c_prog_tree& program = *frame().program_tree();
  QTreeWidget* tree = program.tree_ctrl();
  // The second image is needed below, to show that the comparison can tell two pictures apart.
  ASSERT_GE(program.images().size(), 2u);
  tree->resize(200, 120);
  // Clearing first puts each item in the same row with the same text, so two grabs can differ only
  // by the picture drawn.
  const auto row_picture = [tree](const QIcon& icon) {
    tree->clear();
    auto* item = new QTreeWidgetItem(tree, {QStringLiteral("Gerät")});
    if (!icon.isNull())
      item->setIcon(0, icon);
    return tree->viewport()->grab(tree->visualItemRect(item)).toImage();
  };
  const QImage without = row_picture({});
  EXPECT_EQ(without, row_picture(program.images()[0]));
  // Without this check the equality above would also hold if no picture were drawn at all.
  EXPECT_NE(without, row_picture(program.images()[1]));
  program.clear();
}

TEST_F(Frame, PrintingAllSheetsWithNoPagesShowsNoDialog) {
  start_with_plugin();
  app->set_state(CHalvaneApp::Online);
  plugin.pages = 0;
  ASSERT_TRUE(test_app().commands().execute(halvane::cmd::PrintAll));
  EXPECT_EQ(plugin.begin_print_calls, 1);
  // Beginning with 0 pages opens no print job, so the host must not call the end either.
  EXPECT_EQ(plugin.end_print_calls, 0);
  // A dialog run without a script would be listed here; an empty list shows that none was opened.
  EXPECT_TRUE(zov::gui::ModalScripts::unscripted_runs().empty()) << "no print dialog";

  app->set_state(CHalvaneApp::NotConnected);
  // The command's enabled state follows the program state only when it is updated; after that a
  // disabled command refuses to run.
  test_app().commands().update_all();
  EXPECT_FALSE(test_app().commands().execute(halvane::cmd::PrintAll)) << "only while connected";
}

// The menu of the menu bar whose title (without its mnemonic) is title; null when none is.
QMenu* menu_bar_menu(QMainWindow& frame, const QString& title) {
  // text() returns a copy, so removing the mnemonic for the comparison leaves the menu entry
  // itself unchanged.
  for (QAction* entry : frame.menuBar()->actions())
    if (entry->menu() && entry->text().remove(QLatin1Char('&')) == title)
      return entry->menu();
  return nullptr;
}

TEST_F(Frame, AToolBarHiddenFromItsMenuIsShownAgainFromTheMenuBar) {
  ASSERT_TRUE(start());
  auto* tool_bar = frame().findChild<QToolBar*>();
  ASSERT_NE(tool_bar, nullptr);
  ASSERT_FALSE(tool_bar->isHidden());

  // Qt hands the ownership of this menu to the caller, so the test has to delete it.
  std::unique_ptr<QMenu> bars_menu(frame().createPopupMenu());
  ASSERT_NE(bars_menu, nullptr);
  ASSERT_FALSE(bars_menu->actions().isEmpty());
  for (QAction* entry : bars_menu->actions()) {
    EXPECT_FALSE(entry->text().isEmpty()) << "an entry without text";
    EXPECT_TRUE(entry->isEnabled()) << entry->text().toStdString();
  }
  QAction* bar_entry = bars_menu->actions().front();
  EXPECT_EQ(bar_entry->text(), "Symbolleiste");
  EXPECT_TRUE(bar_entry->isChecked());
  // Hides the bar through one menu, so that the menu bar must pick up a change it did not make
  // itself.
  bar_entry->trigger();
  EXPECT_TRUE(tool_bar->isHidden());

  QMenu* view = menu_bar_menu(frame(), "Ansicht");
  ASSERT_NE(view, nullptr) << "the menu bar offers the bars";
  ASSERT_EQ(view->actions().size(), 1);
  QAction* view_entry = view->actions().front();
  // The entry's check mark is brought up to date by the command update, so it is read only after
  // one, here and again after the bar is shown.
  test_app().commands().update_all();
  EXPECT_EQ(view_entry->text(), "Symbolleiste");
  EXPECT_FALSE(view_entry->isChecked());
  view_entry->trigger();
  EXPECT_FALSE(tool_bar->isHidden());
  test_app().commands().update_all();
  EXPECT_TRUE(view_entry->isChecked());
}

// Every button of the tool bar has a name on the accessibility bus, also Qt's own for the
// buttons that do not fit, which stands there hidden while all fit.
TEST_F(Frame, EveryButtonOfTheToolBarIsNamedOnTheBusQtsOwnToo) {
  ASSERT_TRUE(start());
  auto* tool_bar = frame().findChild<QToolBar*>();
  ASSERT_NE(tool_bar, nullptr);
  // The search goes through children of all levels and includes hidden ones, which brings in Qt's
  // own extension button.
  const auto buttons = tool_bar->findChildren<QAbstractButton*>();
  ASSERT_FALSE(buttons.isEmpty());
  for (QAbstractButton* button : buttons) {
    QAccessibleInterface* bus = QAccessible::queryAccessibleInterface(button);
    ASSERT_NE(bus, nullptr);
    EXPECT_FALSE(bus->text(QAccessible::Name).trimmed().isEmpty()) << button->objectName().toStdString();
  }
  // Found by the object name Qt gives it, and named here in the German of the program.
  const auto* more = tool_bar->findChild<QAbstractButton*>(QStringLiteral("qt_toolbar_ext_button"));
  ASSERT_NE(more, nullptr);
  EXPECT_EQ(more->accessibleName(), QStringLiteral("Weitere Schaltflächen"));
}

TEST_F(Frame, NoMenuEntryIsWithoutText) {
  ASSERT_TRUE(start());
  test_app().commands().update_all();
  std::vector<QMenu*> menus;
  for (QAction* entry : frame().menuBar()->actions())
    if (entry->menu())
      menus.push_back(entry->menu());
  ASSERT_FALSE(menus.empty());
  // Submenus are appended while the loop runs, so it goes by index and reads the size anew each
  // time; iterators would become invalid when the vector grows. This way nested menus are reached
  // at any depth.
  for (size_t i = 0; i < menus.size(); ++i)
    for (QAction* entry : menus[i]->actions()) {
      // A separator has no text by nature and would fail the check below.
      if (entry->isSeparator())
        continue;
      EXPECT_FALSE(entry->text().isEmpty()) << "in " << menus[i]->title().toStdString();
      if (entry->menu())
        menus.push_back(entry->menu());
    }
}

// An assistive tool's press on the tool bar's disconnect button ends in the button's click,
// which triggers the command's action: Qt's modal blocking of mouse and keys does not stop it.
TEST_F(Frame, AModalDialogBlocksAProgrammaticPressOnTheWindowBeneath) {
  start_with_plugin();
  app->set_state(CHalvaneApp::Online);
  zov::gui::CommandManager& commands = test_app().commands();
  commands.update_all();
  QAction* disconnect = commands.action(halvane::cmd::DisconnectTool);
  ASSERT_TRUE(disconnect->isEnabled());

  bool ran_modally = false;
  int state_after_press = -1;
  int state_after_call = -1;
  // The script runs inside the execute call below, so the locals it captures by reference are
  // still alive. If it never ran, ran_modally would stay false and the test would fail.
  zov::gui::ModalScripts::expect(c_info_dlg::DialogId, [&](QDialog& dialog) {
    ran_modally = QApplication::activeModalWidget() == &dialog;
    disconnect->trigger();
    state_after_press = app->state();
    // Any other road to the disconnect keeps the plug-in's library under a running dialog too.
    app->Disconnect();
    state_after_call = app->state();
    return zov::IdCancel;
  });
  ASSERT_TRUE(commands.execute(halvane::cmd::Info));
  EXPECT_TRUE(ran_modally);
  EXPECT_EQ(state_after_press, CHalvaneApp::Online) << "nothing beneath the dialog ran";
  EXPECT_EQ(state_after_call, CHalvaneApp::Online) << "the plug-in stays loaded while a dialog runs";

  // The counter-check: the same action, pressed without a dialog, does disconnect, so it was the
  // dialog that stopped it before.
  disconnect->trigger();
  EXPECT_EQ(app->state(), CHalvaneApp::NotConnected) << "without the dialog, the press disconnects";
}

TEST(WindowPlacement, StoredPlacementIsKeptWholeWithinTheWorkArea) {
  using window_placement::box;
  using window_placement::stored;
  const box work{0, 30, 1280, 1024}; // a bar of 30 pixels at the top
  struct Case {
    stored record;
    bool placed;
    int show = 0, x = 0, y = 0, width = 0, height = 0;
  };
  // The numbers after the show command are top, left, bottom, right. In the first row x = 50 + 0,
  // y = 100 + 30 = 130, width = 650 - 50 = 600 and height = 500 - 100 = 400. A box that sticks out
  // is moved and keeps its size: at the right x = 1280 - 600 = 680, at the bottom y = 1024 - 400 =
  // 624. Only one larger than the work area is cut, to 1280 by 994. In the last row right minus
  // left does not fit 32 bits, so the size must be worked out in a wider type.
  const Case cases[] = {
      {{1, 100, 50, 500, 650}, true, 1, 50, 130, 600, 400},            // as stored, moved by the work area
      {{3, 100, 50, 500, 650}, true, 3, 50, 130, 600, 400},            // maximised
      {{1, 100, 700, 500, 1300}, true, 1, 680, 130, 600, 400},         // past the right edge: ends at it
      {{1, 700, 700, 1100, 1300}, true, 1, 680, 624, 600, 400},        // past the right and bottom edges
      {{1, 100, 5000, 500, 5600}, true, 1, 680, 130, 600, 400},        // far right
      {{1, 5000, 50, 5400, 650}, true, 1, 50, 624, 600, 400},          // far below
      {{1, 100, -5000, 500, -4400}, true, 1, 0, 130, 600, 400},        // far left
      {{1, -800, 50, -400, 650}, true, 1, 50, 30, 600, 400},           // above the top
      {{1, 0, 0, 5000, 9000}, true, 1, 0, 30, 1280, 994},              // larger than the work area
      {{1, 100, 50, 100, 650}, false},                                 // empty
      {{1, 100, 650, 500, 50}, false},                                 // inside out
      {{-1, 100, 50, 500, 650}, false},                                // a value missing
      {{1, 100, 50, -1, 650}, false},
      {{9, 100, 50, 500, 650}, true, 1, 50, 130, 600, 400},            // unknown show command
      {{1, INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX}, true, 1, 0, 30, 1280, 994},
  };
  for (const Case& c : cases) {
    const auto placed = window_placement::restore(c.record, work);
    ASSERT_EQ(placed.has_value(), c.placed) << c.record.left << "," << c.record.top;
    // A rejected record has no placement to compare; that it was expected to be rejected is
    // checked just above.
    if (!placed)
      continue;
    EXPECT_EQ(placed->show, c.show);
    EXPECT_EQ(placed->x, c.x) << c.record.left;
    EXPECT_EQ(placed->y, c.y) << c.record.top;
    EXPECT_EQ(placed->width, c.width);
    EXPECT_EQ(placed->height, c.height);
  }
}

TEST(WindowPlacement, RecordIsKeptInWorkAreaCoordinates) {
  const window_placement::box work{0, 30, 1280, 1024};
  // The box is left, top, right, bottom on the screen. Subtracting the work area's top of 30 gives
  // 130 - 30 = 100 and 530 - 30 = 500; left and right stay, as the area starts at 0.
  const auto record = window_placement::record_of(3, {50, 130, 650, 530}, work);
  EXPECT_EQ(record.status, 3);
  EXPECT_EQ(record.left, 50);
  EXPECT_EQ(record.top, 100);
  EXPECT_EQ(record.right, 650);
  EXPECT_EQ(record.bottom, 500);
  // Restoring with the same work area adds the 30 again, so the window returns to y = 130 and does
  // not creep by the height of the bar from run to run.
  const auto back = window_placement::restore(record, work);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->x, 50);
  EXPECT_EQ(back->y, 130);
}

} // namespace
