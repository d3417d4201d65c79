// The main program's start-up through its library: the frame with its panes, tool bar, menu
// and program tree, the splash screen, what start-up writes to the store, the connection
// overview and a screenshot of it all.

#include "common/registry/registry.h"
#include "common/statusbar/x_status_bar.h"
#include "main/app/c_prog_tree.h"
#include "main/app/c_splash_wnd.h"
#include "main/app/halvane_ids.h"
#include "main/app/halvane_pictures.h"
#include "main/app/window_placement.h"
#include "platform/gui/resource_chain.h"
#include "main/app/tests/halvane_test_support.h"
#include "main/dockbar/c_tab_bar.h"
#include "common/prefs/c_prefs.h"
#include "common/prefs/prefs_names.h"
#include "platform/gui/child_frame.h"
#include "platform/gui/command_manager.h"
#include "platform/gui/doc_template.h"
#include "platform/gui/document.h"

#include <QApplication>
#include <QDir>
#include <QGuiApplication>
#include <QScreen>
#include <QKeyEvent>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QShowEvent>
#include <QTest>
#include <QToolBar>
#include <QTreeWidget>
#include <QWindow>

#include <cstdio>

namespace {

using halvane_test::HalvaneTest;
using zov::gui::testing::process_pending;
using zov::gui::testing::test_app;

// Starts the whole program through its library and checks the frame, the splash screen, the
// registry values that start-up writes, the connection overview and a picture of it all. What
// start-up reads, such as the stored window place or the tool bar switch, has to be written before
// start(); after that the tests work through app and frame(). The splash timer is fired by hand
// instead of being waited for, and deferred deletions are carried out with flush_deletes before a
// closed window is expected to be gone.
std::string stored_text(HKEY root, const char* path, const char* name) {
  CRegistry registry(root);
  CString text;
  // Missing keys and missing values come back as a readable marker, so a failed comparison says so
  // instead of showing an empty text.
  if (!registry.VerifyKey(root, path) || !registry.Read(name, text))
    return "<missing>";
  return text;
}

using halvane_test::stored_number;

// The search covers all descendants of the frame and gives a null pointer if there is no tool bar,
// so a caller that is not sure has to check.
QToolBar* tool_bar_of(CMainFrame& frame) { return frame.findChild<QToolBar*>(); }

using StartUp = HalvaneTest;

TEST_F(StartUp, BuildsTheFrameWithItsPanesBarsAndProgramTree) {
  ASSERT_TRUE(start());
  CMainFrame& main = frame();
  EXPECT_TRUE(main.isVisible());
  EXPECT_EQ(main.windowTitle(), "Halvane Soft");
  // The program's title ends in two spaces that the window title does not have, so the two are
  // compared with different texts.
  EXPECT_EQ(app->main_title(), "Halvane Soft  ");
  EXPECT_EQ(test_app().main_window(), &main);

  ASSERT_NE(main.status(), nullptr);
  EXPECT_EQ(main.status()->pane_count(), 4);
  EXPECT_EQ(main.status()->GetID(1), halvane::pane::Progress);
  EXPECT_EQ(main.status()->GetID(2), halvane::pane::ParameterSet);
  EXPECT_EQ(main.status()->GetID(3), halvane::pane::Device);
  EXPECT_NE(main.status()->GetProgressCtrl(1), nullptr);
  EXPECT_EQ(main.status()->GetText(2, true), " ");
  EXPECT_EQ(main.status()->GetText(3, true), "-");
  EXPECT_TRUE(main.status_ready());

  ASSERT_NE(main.tree_bar(), nullptr);
  EXPECT_EQ(main.dockWidgetArea(main.tree_bar()), Qt::LeftDockWidgetArea);
  EXPECT_EQ(main.tree_bar()->tab_label(0), "Programm");
  ASSERT_NE(main.program_tree(), nullptr);
  EXPECT_EQ(c_prog_tree::instance(), main.program_tree());
  EXPECT_EQ(main.program_tree()->tree_ctrl()->topLevelItemCount(), 0);
  EXPECT_EQ(main.program_tree()->images().size(), 3u);

  QToolBar* tools = tool_bar_of(main);
  ASSERT_NE(tools, nullptr);
  EXPECT_FALSE(tools->isMovable());
  // Separators are actions as well; leaving them out makes the number depend on the buttons alone.
  int buttons = 0;
  for (QAction* action : tools->actions())
    buttons += action->isSeparator() ? 0 : 1;
  EXPECT_EQ(buttons, 19) << "tool bar 128: no companion-program buttons";
  ASSERT_NE(main.menuBar(), nullptr);
  QStringList menus;
  for (QAction* action : main.menuBar()->actions())
    menus << action->text();
  EXPECT_EQ(menus, (QStringList{"&Datei", "&Parameter", "&Ansicht", "&Fenster", "?"}));

  EXPECT_TRUE(main.timers().running(halvane::timer::StatusPoll));
  EXPECT_EQ(main.timers().period(halvane::timer::StatusPoll), 2500u);
  EXPECT_TRUE(zov::gui::DocManager::current()->documents().empty()) << "no document at start";
  EXPECT_TRUE(ui.boxes().empty());
}

// A place stored on a larger screen, or with another size, opens whole on this one, moved back
// only as far as it must.
TEST_F(StartUp, AStoredPlacePastTheScreensEdgesOpensWholeOnIt) {
  const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
  window_placement::stored record;
  record.status = window_placement::ShowNormal;
  record.left = area.width() - 100; // the record counts from the work area's corner
  record.top = area.height() - 50;
  // On a work area of 1000 by 800 this gives left 900 and right 1650, top 750 and bottom 1350. At
  // three quarters of the area the window fits, so moving it is enough and it need not shrink.
  record.right = record.left + area.width() * 3 / 4;
  record.bottom = record.top + area.height() * 3 / 4;
  ASSERT_TRUE(window_placement::write_profile(record));
  ASSERT_TRUE(start());
  process_pending();
  const QRect placed = frame().frameGeometry();
  EXPECT_TRUE(area.contains(placed)) << placed.x() << "," << placed.y() << " " << placed.width() << "x" << placed.height();
  // Touching the right and bottom edges exactly shows the shortest possible move; a window that
  // was centred or put in the corner at the top left would pass the check above but not these.
  EXPECT_EQ(placed.right(), area.right());
  EXPECT_EQ(placed.bottom(), area.bottom());
}

TEST_F(StartUp, KelvaraSwitchChoosesTheToolBarWithCompanionButtons) {
  // Written before start(), because the tool bar is chosen while the frame is being built. The
  // result is two buttons more than the 19 of the default bar.
  c_prefs(prefs::kelvara).write_value(1);
  ASSERT_TRUE(start());
  int buttons = 0;
  for (QAction* action : tool_bar_of(frame())->actions())
    buttons += action->isSeparator() ? 0 : 1;
  EXPECT_EQ(buttons, 21);
}

TEST_F(StartUp, WritesTheSupportedVersionsAndTheConnectionState) {
  // Both planted values differ from what start-up must leave behind, 7 against 3 and "AN" against
  // "AUS", so the checks fail if start-up merely keeps what it finds.
  c_prefs("F5_DXN-KUV_major").write_value(7);
  CRegistry registry(HKEY_LOCAL_MACHINE);
  ASSERT_TRUE(registry.OpenOrCreate(HKEY_LOCAL_MACHINE, prefs::key_path));
  ASSERT_TRUE(registry.Write(prefs::dx_verbindung, "AN"));

  ASSERT_TRUE(start());
  EXPECT_EQ(stored_text(HKEY_LOCAL_MACHINE, prefs::key_path, prefs::dx_verbindung), "AUS");
  EXPECT_EQ(stored_number("F1_DXN-KUV_major"), 2);
  EXPECT_EQ(stored_number("F1_DXN-KUV_minor"), 6);
  EXPECT_EQ(stored_number("F1_DXN-KUV_bugfix"), 8);
  EXPECT_EQ(stored_number("F5_DXN-KUV_major"), 3) << "replaced at every start";
  EXPECT_EQ(stored_number("T_DXN-KUV_major"), 3);
}

TEST_F(StartUp, CommandLineDecidesTheSplashScreenAndOpensNoFile) {
  ASSERT_TRUE(start({"Halvane", "/tmp/some.kuv"}));
  EXPECT_TRUE(app->splash_enabled());
  ASSERT_NE(c_splash_wnd::current(), nullptr);
  EXPECT_TRUE(c_splash_wnd::current()->isVisible());
  EXPECT_TRUE(zov::gui::DocManager::current()->documents().empty()) << "a file name has no effect";

  // The switches work with a slash or a hyphen and without regard to case, but only as whole
  // words: /Embeddingx below does not count as /Embedding. splash_wanted needs just the argument
  // list, so no second start is necessary.
  for (const char* off : {"/Embedding", "-embedding", "/Automation"})
    EXPECT_FALSE(CHalvaneApp::splash_wanted({"Halvane", off})) << off;
  EXPECT_TRUE(CHalvaneApp::splash_wanted({"Halvane", "/Embeddingx", "file.kuv"}));
}

// The splash screen is a window owned by the main window. A window manager keeps an owned
// window above its owner only when the owner was there first, and the main window shows after
// the splash screen: the splash screen comes forward again whenever the main window is shown
// or activated.
TEST_F(StartUp, TheSplashScreenIsOwnedByTheMainWindowAndStaysAboveIt) {
  ASSERT_TRUE(start({"Halvane"}));
  c_splash_wnd* splash = c_splash_wnd::current();
  ASSERT_NE(splash, nullptr);
  EXPECT_TRUE(splash->isVisible());
  EXPECT_EQ(splash->parentWidget(), &frame());
  EXPECT_TRUE(splash->isWindow());
  EXPECT_EQ(splash->windowType(), Qt::SplashScreen);
  EXPECT_FALSE(splash->windowFlags() & Qt::WindowStaysOnTopHint) << "above its owner, not above other programs";
  ASSERT_NE(splash->windowHandle(), nullptr);
  // The transient parent is what tells the window manager about the ownership; the parent widget
  // alone exists only inside Qt.
  EXPECT_EQ(splash->windowHandle()->transientParent(), frame().windowHandle());

  // Qt sends ZOrderChange to a widget when it is raised, so counting these events counts the
  // raises. Returning false lets every event pass on as usual.
  struct raise_counter : QObject {
    int raised = 0;
    bool eventFilter(QObject*, QEvent* event) override {
      raised += event->type() == QEvent::ZOrderChange;
      return false;
    }
  } counter;
  splash->installEventFilter(&counter);
  QShowEvent shown;
  // sendEvent delivers before it returns, so the count can be checked at once and does not depend
  // on a window manager.
  QApplication::sendEvent(&frame(), &shown);
  EXPECT_EQ(counter.raised, 1) << "raised when the main window shows";
  QEvent activated(QEvent::WindowActivate);
  QApplication::sendEvent(&frame(), &activated);
  EXPECT_EQ(counter.raised, 2) << "raised when the main window is activated";
  splash->removeEventFilter(&counter);
}

TEST_F(StartUp, SplashClosesAfterItsTimeOrAtTheFirstInputWhichItTakes) {
  ASSERT_TRUE(start({"Halvane"}));
  c_splash_wnd* splash = c_splash_wnd::current();
  ASSERT_NE(splash, nullptr);
  EXPECT_EQ(splash->timers().period(halvane::timer::Splash), 2500u);
  EXPECT_EQ(splash->parentWidget(), &frame());
  // Fires the timer directly, so the test does not have to wait for the period checked above.
  ASSERT_TRUE(splash->timers().fire(halvane::timer::Splash));
  zov::gui::testing::flush_deletes();
  EXPECT_EQ(c_splash_wnd::current(), nullptr);

  // Shown again: a key press in the tree closes it and never reaches the tree.
  ASSERT_TRUE(c_splash_wnd::show_splash_screen(&frame()));
  QTreeWidget* tree = frame().program_tree()->tree_ctrl();
  // The filter on the tree sees what is delivered to the tree. A count of 0 therefore means that
  // the splash screen took the key before it got there, not that the tree ignored it.
  int keys_seen = 0;
  struct Counter : QObject {
    int* seen;
    explicit Counter(int* s) : seen(s) {}
    bool eventFilter(QObject*, QEvent* e) override {
      if (e->type() == QEvent::KeyPress)
        ++*seen;
      return false;
    }
  } counter(&keys_seen);
  tree->installEventFilter(&counter);
  QTest::keyClick(tree, Qt::Key_Down);
  zov::gui::testing::flush_deletes();
  EXPECT_EQ(c_splash_wnd::current(), nullptr);
  EXPECT_EQ(keys_seen, 0);
  tree->removeEventFilter(&counter);

  // And a mouse click.
  ASSERT_TRUE(c_splash_wnd::show_splash_screen(&frame()));
  // In a scrolling view the mouse events go to the viewport, not to the view itself.
  QTest::mouseClick(tree->viewport(), Qt::LeftButton);
  zov::gui::testing::flush_deletes();
  EXPECT_EQ(c_splash_wnd::current(), nullptr);
}

TEST_F(StartUp, NoSplashScreenWithoutItsPicture) {
  ASSERT_TRUE(start());
  // Taking the pictures out of the chain makes the splash picture impossible to find, and showing
  // must then fail without leaving a half-made window behind.
  zov::gui::ResourceChain::remove(&halvane_pictures::instance());
  EXPECT_FALSE(c_splash_wnd::show_splash_screen(&frame()));
  EXPECT_EQ(c_splash_wnd::current(), nullptr);
  // The picture set is a shared instance, so it has to go back into the chain for the tests that
  // follow. The checks before it are EXPECT and not ASSERT, so this line is reached even when they
  // fail.
  zov::gui::ResourceChain::add(&halvane_pictures::instance());
  EXPECT_TRUE(c_splash_wnd::show_splash_screen(&frame()));
}

TEST_F(StartUp, ConnectionOverviewOpensOnceAndAgainAfterClosing) {
  ASSERT_TRUE(start());
  app->open_program_item(0, halvane::item::Overview);
  zov::gui::Document* overview = app->connection_overview();
  ASSERT_NE(overview, nullptr);
  EXPECT_EQ(overview->title(), "Schaubild");
  EXPECT_EQ(overview->doc_template(), app->doc_template(halvane::doc::Overview));
  // The second opening takes the other way in, through the command. Both ways must find the
  // document that is already open, hence the same pointer and a single child frame.
  ASSERT_TRUE(test_app().commands().execute(halvane::cmd::Overview));
  EXPECT_EQ(app->connection_overview(), overview);
  EXPECT_EQ(frame().child_frames().size(), 1u);

  frame().child_frames().front()->close();
  // The closed frame and its document are gone only after the deferred deletions have run; until
  // then the overview could still be reported as open.
  zov::gui::testing::flush_deletes();
  EXPECT_EQ(app->connection_overview(), nullptr);
  EXPECT_TRUE(frame().child_frames().empty());

  app->open_program_item(0, halvane::item::Overview);
  ASSERT_NE(app->connection_overview(), nullptr);
  EXPECT_EQ(app->connection_overview()->title(), "Schaubild");
  // No flush_deletes follows here: closing everything must have let go of the overview by the time
  // the call returns.
  app->open_program_item(0, halvane::item::CloseAll);
  EXPECT_EQ(app->connection_overview(), nullptr);
  EXPECT_TRUE(frame().child_frames().empty());
}

TEST_F(StartUp, ScreenshotOfTheStartedProgram) {
  ASSERT_TRUE(start({"Halvane"}));
  frame().resize(1100, 720);
  ASSERT_TRUE(test_app().commands().execute(halvane::cmd::Overview));
  frame().set_message_text("Bereit");
  frame().set_progress(35);
  process_pending();

  // grab() draws the frame with its child widgets. The splash screen is a window of its own and
  // would be absent, so it is drawn in afterwards.
  QPixmap shot = frame().grab();
  c_splash_wnd* splash = c_splash_wnd::current();
  ASSERT_NE(splash, nullptr) << "the splash screen still shows";
  {
    // Centres the splash picture: with a shot 1100 wide and a splash 400 wide it starts at x =
    // 350. The block ends the painter before the pixmap is saved, since a pixmap should not be
    // used elsewhere while it is being painted on.
    QPainter p(&shot);
    p.drawPixmap(QPoint((shot.width() - splash->width()) / 2, (shot.height() - splash->height()) / 2), splash->grab());
  }
  const QString folder = QStringLiteral(ZOV_TEST_OUTPUT_DIR);
  QDir().mkpath(folder);
  const QString path = folder + QStringLiteral("/halvane_start.png");
  ASSERT_TRUE(shot.save(path));
  std::printf("screenshot: %s\n", path.toUtf8().constData());
  // The picture is meant to be looked at; the test itself only makes sure that it was saved and is
  // not unexpectedly small.
  EXPECT_GT(shot.width(), 600);
}

} // namespace
