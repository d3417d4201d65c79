// The main frame: tool bars in both modes, the menu and accelerator tables, command enabling
// (zoom, copy), the hovered label in pane 3, the rulers' toggle, printing, the window's
// placement and the command line's master switch.

#include "editor/app/c_main_frame.h"

#include "common/registry/registry.h"
#include "editor/app/c_zov_plonder_app.h"
#include "editor/app/command_line.h"
#include "editor/app/frame_placement.h"
#include "editor/app/lazy_svg_icon.h"
#include "editor/app/symbol_toolbox.h"
#include "editor/view/c_zov_plonder_view.h"
#include "editor/view/pentrix_ids.h"
#include "editor/view/pentrix_texts.h"
#include "editor/view/ruler_bar.h"
#include "editor/model/tests/view_fixtures.h"
#include "platform/gui/command_target.h"
#include "platform/gui/svg_picture.h"
#include "platform/gui/tests/event_pump.h"
#include "platform/gui/tests/gui_test_app.h"

#include <QAccessible>
#include <QGuiApplication>
#include <QScreen>
#include <QAction>
#include <QLabel>
#include <QStatusBar>
#include <QFileInfo>
#include <QMenuBar>
#include <QPrinter>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>

#include <gtest/gtest.h>

#include <algorithm>

namespace pentrix {
namespace {

// Answers the new-drawing question with a fixed choice, so OnNewDocument runs through without a
// dialog; whatever else DocumentPorts offers keeps its base behaviour.
class NewOnly final : public DocumentPorts {
public:
  std::optional<NewDrawingChoice> ask_new_drawing() override { return NewDrawingChoice{4, "03.00.00"}; }
};

// Separators are actions of the bar too, so they are left out and the counts in the tests are of
// commands alone.
int buttons(const QToolBar* bar) {
  int count = 0;
  for (const QAction* a : bar->actions())
    count += a->isSeparator() ? 0 : 1;
  return count;
}

// The members stand in order of dependence: the document holds the ports and the frame works on
// the document, so destruction in reverse takes the frame first, then the document, then its
// ports. The frame is built by make and not by the fixture, because the master switch is a
// constructor argument that differs between tests.
class Frame : public ::testing::Test {
protected:
  // The order matters: the application must exist before a widget is made, and the language is set
  // before the frame, which takes its action texts while it is built. The frame is told of the new
  // drawing only once OnNewDocument has succeeded.
  void make(bool master) {
    zov::gui::testing::test_app();
    use_texts(text_language::english);
    frame = std::make_unique<CMainFrame>(doc, master, dir.path().toStdString());
    ASSERT_TRUE(doc.OnNewDocument());
    frame->document_changed();
    frame->resize(900, 800);
    frame->show();
  }
  QTemporaryDir dir;
  NewOnly ports;
  CZOV_PlonderDoc doc{ports};
  std::unique_ptr<CMainFrame> frame;
};

TEST_F(Frame, ViewAndAlignBarsAreLargerInMasterMode) {
  make(false);
  EXPECT_EQ(buttons(frame->tool_bar(cmd::bar_view)), 10);
  EXPECT_EQ(buttons(frame->tool_bar(cmd::bar_align)), 8);
  EXPECT_EQ(buttons(frame->tool_bar(cmd::bar_draw)), 6);
  EXPECT_EQ(buttons(frame->tool_bar(cmd::bar_standard)), 13);
  EXPECT_EQ(buttons(frame->tool_bar(cmd::bar_configurations)), 4);
  // Assigning a new frame in make would build it while the old one still lived on the same
  // document; the reset ends the first before the second begins.
  frame.reset();
  make(true);
  EXPECT_EQ(buttons(frame->tool_bar(cmd::bar_view)), 17);
  EXPECT_EQ(buttons(frame->tool_bar(cmd::bar_align)), 10);
}

TEST_F(Frame, TitleMenusAndAcceleratorsFollowTheTables) {
  make(false);
  EXPECT_EQ(frame->windowTitle(), QStringLiteral("Untitled - ZOV PENTRIX - <KUV2-T>"));
  const QList<QAction*> top = frame->menuBar()->actions();
  ASSERT_EQ(top.size(), 4);
  EXPECT_EQ(top[0]->text(), QStringLiteral("&File"));
  EXPECT_EQ(frame->action(cmd::file_save)->text(), QStringLiteral("&Save\tCtrl+S"));
  EXPECT_EQ(frame->action(cmd::save_selected)->text(), QStringLiteral("Save Selec&ted...\tCtrl+T"));
  // The key lists are compared in order, so the first key of each is also the one Qt takes as the
  // action's main shortcut.
  struct Case {
    unsigned command;
    QList<QKeySequence> keys;
  } const cases[] = {
      {cmd::edit_copy, {QKeySequence(Qt::CTRL | Qt::Key_C), QKeySequence(Qt::CTRL | Qt::Key_Insert)}},
      {cmd::edit_cut, {QKeySequence(Qt::CTRL | Qt::Key_X), QKeySequence(Qt::Key_Delete)}},
      {cmd::edit_undo, {QKeySequence(Qt::CTRL | Qt::Key_Z), QKeySequence(Qt::ALT | Qt::Key_Backspace)}},
      {cmd::edit_clear_all, {QKeySequence(Qt::SHIFT | Qt::Key_Delete)}},
      {cmd::export_device, {QKeySequence(Qt::CTRL | Qt::Key_E)}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(frame->action(c.command)->shortcuts(), c.keys) << c.command;
  // Commands without their part of the editor stay disabled.
  EXPECT_FALSE(frame->action(cmd::export_device)->isEnabled());
  EXPECT_FALSE(frame->action(cmd::file_save)->isEnabled());
  EXPECT_FALSE(frame->action(cmd::panel_view)->isEnabled());
  // Every command on a bar or menu carries a name for assistive tools.
  for (const QToolBar* bar : frame->findChildren<QToolBar*>())
    for (const QAction* a : bar->actions())
      EXPECT_TRUE(a->isSeparator() || !a->text().isEmpty()) << bar->objectName().toStdString();
}

TEST_F(Frame, ZoomInIsDisabledAtFourHundredPercent) {
  make(false);
  // The loop has no body: run_command itself zooms, and its false result, once the command is
  // disabled, ends the loop. A zoom in that never became disabled would keep the test running for
  // ever.
  while (frame->run_command(cmd::zoom_in)) {
  }
  EXPECT_EQ(frame->view().zoom(), 400);
  EXPECT_FALSE(frame->action(cmd::zoom_in)->isEnabled());
  EXPECT_TRUE(frame->action(cmd::zoom_out)->isEnabled());
  // 100 percent is the lower end, so zoom out is disabled there. No events are processed between
  // the command and the check: the states must be up to date when run_command returns.
  frame->run_command(cmd::zoom_100);
  EXPECT_FALSE(frame->action(cmd::zoom_out)->isEnabled());
  EXPECT_FALSE(frame->action(cmd::zoom_fit_selection)->isEnabled());
  const draw::ShapeId line = doc.model().insert(testing::line({60, 100}, {64, 100}));
  frame->view().select({line});
  // The action was disabled a moment ago and no events have been handled since the selection, so
  // run_command has to judge the command by the present selection, not by the state last shown.
  ASSERT_TRUE(frame->run_command(cmd::zoom_fit_selection));
  EXPECT_EQ(frame->view().zoom(), 400); // a short line fills the window at the largest zoom
}

TEST_F(Frame, CopyIsDisabledForSwitchgearAloneAndHoverFillsPaneThree) {
  make(false);
  const draw::ShapeId symbol = doc.model().insert(testing::switchgear_symbol(30, 80, "SWG,#S2"));
  frame->view().select({symbol});
  zov::gui::testing::process_pending(); // the states follow once the turn's events are handled
  EXPECT_FALSE(frame->action(cmd::edit_copy)->isEnabled());
  EXPECT_TRUE(frame->action(cmd::edit_cut)->isEnabled());
  // The point is given in drawing coordinates, 5 right of and 10 below the place the symbol was
  // inserted at, and turned into viewport pixels, so the test holds at whatever zoom and scroll
  // position the view has.
  QTest::mouseMove(frame->view().viewport(), frame->view().mapFromScene(QPointF(35, 90)));
  EXPECT_EQ(frame->pane_text(3), QStringLiteral("SWG,#S2"));
}

// The keys the menus show ("Select All\tCtrl+A", "Redo\tCtrl+Y") run their commands.
TEST_F(Frame, ShortcutsShownInTheMenusRunTheirCommands) {
  make(false);
  // Qt runs a window's shortcuts only while that window is active, so showing the frame is not
  // enough here.
  ASSERT_TRUE(zov::gui::testing::show_active(*frame));
  const draw::ShapeId first = doc.model().insert(testing::line({60, 100}, {64, 100}));
  const draw::ShapeId second = doc.model().insert(testing::line({60, 110}, {64, 110}));
  // A disabled action ignores its shortcut. The inserts only ask for new command states, so these
  // are computed before the first key is pressed.
  zov::gui::testing::process_pending();
  // Counted from the model and not written as 2, since a new drawing already holds shapes of its
  // own.
  const std::size_t shapes = doc.model().shapes().size();
  frame->view().setFocus();
  QTest::keyClick(&frame->view(), Qt::Key_A, Qt::ControlModifier);
  EXPECT_EQ(frame->view().selection().size(), shapes);
  EXPECT_TRUE(std::ranges::find(frame->view().selection(), first) != frame->view().selection().end());
  // Each insert is an undo step of its own and selecting is none, so one Ctrl+Z takes back the
  // second line and leaves the first.
  QTest::keyClick(&frame->view(), Qt::Key_Z, Qt::ControlModifier);
  ASSERT_EQ(doc.model().shapes().size(), shapes - 1);
  EXPECT_EQ(doc.model().find(second), nullptr);
  // Redo becomes possible only through the undo just made; without this turn of events its action
  // could still be disabled when Ctrl+Y arrives.
  zov::gui::testing::process_pending();
  QTest::keyClick(&frame->view(), Qt::Key_Y, Qt::ControlModifier);
  EXPECT_EQ(doc.model().shapes().size(), shapes);
}

// A burst of model notices (one per shape of a large change) computes the states once.
TEST_F(Frame, CommandStatesAreComputedOncePerTurnOfEvents) {
  make(false);
  int rule_runs = 0;
  // The rule given here does nothing but count, so its runs show how often the frame works out the
  // command states.
  frame->on_command(cmd::grid_properties, [] {}, [&rule_runs](zov::gui::CommandUi&) { ++rule_runs; });
  zov::gui::testing::process_pending();
  // Building the frame and adding the command have asked for states already; that work is done
  // first and its runs are dropped from the count.
  rule_runs = 0;
  for (int i = 0; i < 50; ++i)
    doc.model().insert(testing::line({60, 100 + i}, {64, 100 + i}));
  EXPECT_EQ(rule_runs, 0);
  zov::gui::testing::process_pending();
  EXPECT_EQ(rule_runs, 1);
}

TEST_F(Frame, RulerCommandHidesBothWhenOneIsShown) {
  make(false);
  // Hidden directly and not through the command, to reach the mixed state. From there the first
  // run hides the ruler still shown, and the second, with both hidden, shows both.
  frame->ruler(false).hide();
  ASSERT_TRUE(frame->action(cmd::ruler)->isEnabled());
  frame->run_command(cmd::ruler);
  EXPECT_FALSE(frame->ruler(true).isVisible());
  EXPECT_FALSE(frame->ruler(false).isVisible());
  frame->run_command(cmd::ruler);
  EXPECT_TRUE(frame->ruler(true).isVisible());
  EXPECT_TRUE(frame->ruler(false).isVisible());
}

// The text of a PDF as poppler's pdftotext reads it (tools/deps.sh installs it).
std::string pdf_text(const QString& path) {
  QProcess reader;
  reader.start(QStringLiteral("pdftotext"), {path, QStringLiteral("-")});
  // A reader that cannot be started fails in waitForFinished as well. The function returns a
  // value, where ASSERT macros cannot be used, so it records the failure and returns an empty
  // text.
  if (!reader.waitForFinished(60000) || reader.exitStatus() != QProcess::NormalExit || reader.exitCode() != 0) {
    ADD_FAILURE() << "pdftotext did not read " << path.toStdString() << ": " << reader.errorString().toStdString();
    return {};
  }
  return reader.readAllStandardOutput().toStdString();
}

// A new drawing's information lines begin left of the page; the printout holds them whole.
TEST_F(Frame, TheDrawingPrintsIntoAPdfWithEveryShapeWhole) {
  make(false);
  QPrinter printer(QPrinter::HighResolution);
  printer.setOutputFormat(QPrinter::PdfFormat);
  const QString path = dir.filePath(QStringLiteral("drawing.pdf"));
  printer.setOutputFileName(path);
  // The printer object is still alive when the file is read, so print_to must have ended its
  // painting, and with it the PDF, by the time it returns.
  ASSERT_TRUE(frame->print_to(printer));
  const std::string text = pdf_text(path);
  for (const char* line : {"IL1", "IL2", "IL3", "< INFO", "DATA >", "Operate"})
    EXPECT_NE(text.find(line), std::string::npos) << line << " in:\n" << text;
}

// A command's icon is drawn when first asked for, and looks as the picture drawn at once would,
// disabled too; artwork that is missing gives a null icon, as a null picture did.
TEST(LazySvgIcon, LooksAsThePictureDrawnAtOnce) {
  zov::gui::testing::test_app();
  const QString file = QStringLiteral(":/pentrix_artwork/tools/circle.svg");
  const QIcon at_once(zov::draw_svg(file, QSize(16, 16)));
  const QIcon lazy = lazy_svg_icon(file, QSize(16, 16));
  // If the artwork were missing, both icons would be null and the picture comparisons below would
  // agree without testing anything.
  ASSERT_FALSE(at_once.isNull());
  EXPECT_FALSE(lazy.isNull());
  // An icon is not enlarged beyond its 16 pixels but may be made smaller, as an ordinary pixmap
  // icon behaves.
  EXPECT_EQ(lazy.actualSize(QSize(32, 32)), QSize(16, 16));
  EXPECT_EQ(lazy.actualSize(QSize(8, 8)), QSize(8, 8));
  for (QIcon::Mode mode : {QIcon::Normal, QIcon::Disabled, QIcon::Selected})
    EXPECT_EQ(lazy.pixmap(QSize(16, 16), mode).toImage(), at_once.pixmap(QSize(16, 16), mode).toImage()) << mode;
  EXPECT_TRUE(lazy_svg_icon(QStringLiteral(":/pentrix_artwork/tools/none.svg"), QSize(16, 16)).isNull());
}

// The stored numbers are left, top, right and bottom edges; the expected ones are left, top, width
// and height. On the screen of 1280 by 1000, edges 900 and 2000 make a width of 1100, so the left
// edge moves to 1280 - 1100 = 180 and the size stays. A frame under half the screen, or stored
// without its right and bottom, gets the default place: full width, from 10 down to the bottom
// edge.
TEST(FramePlacement, StoredRectanglesAreKeptWholeOnTheScreenAndAtLeastHalfItsSize) {
  struct Case {
    StoredFrame stored;
    FrameRect expected;
  } const cases[] = {
      {{-31, 10, 700, 600}, {0, 10, 731, 590}},
      {{100, 100, 400, 300}, {0, 10, 1280, 990}},     // smaller than half the screen
      {{900, 0, 2000, 900}, {180, 0, 1100, 900}},     // past the right edge
      {{1100, 0, 1900, 900}, {480, 0, 800, 900}},     // further past it
      {{0, 800, 700, 1400}, {0, 400, 700, 600}},      // past the bottom edge
      {{50, 60, std::nullopt, std::nullopt}, {0, 10, 1280, 990}},
      {{50, 5, 750, 605}, {50, 5, 700, 600}},          // within: unchanged
  };
  for (const Case& c : cases)
    EXPECT_EQ(clamp_frame(c.stored, {0, 0, 1280, 1000}), c.expected) << c.stored.left << "," << c.stored.top;
}

TEST(FramePlacement, TheFirstStartFindsNoKeyAndLaterStartsReadWhatWasWritten) {
  CRegistry registry(HKEY_CURRENT_USER);
  // The two subkeys are deleted before the key that holds them.
  registry.DeleteValueKey(HKEY_CURRENT_USER, "Software\\ZOV\\pentrix\\Settings");
  registry.DeleteValueKey(HKEY_CURRENT_USER, "Software\\ZOV\\pentrix\\Recent File List");
  registry.DeleteValueKey(HKEY_CURRENT_USER, "Software\\ZOV\\pentrix");
  // This call does more than look: it finds no key and leaves one behind, which is why the same
  // call on the next line gives a result. Another read before it would change what the test sees.
  EXPECT_EQ(read_frame(), std::nullopt);
  const std::optional<StoredFrame> empty = read_frame(); // the key exists now, without values
  ASSERT_TRUE(empty);
  EXPECT_FALSE(empty->right);
  write_frame(10, 20, 810, 620);
  const std::optional<StoredFrame> stored = read_frame();
  ASSERT_TRUE(stored);
  EXPECT_EQ(stored->left, 10);
  EXPECT_EQ(stored->top, 20);
  EXPECT_EQ(stored->right, 810);
  EXPECT_EQ(stored->bottom, 620);
}

// A switch before the path, even an unknown one such as "-x", is not taken for the file, and the
// bare word "master" does not turn the mode on.
TEST(PentrixCommandLine, MasterModeNeedsItsExplicitSwitch) {
  EXPECT_FALSE(parse_command_line({"/tmp/a.dra"}).master_mode);
  EXPECT_EQ(parse_command_line({"/p", "/tmp/a.dra"}).file, "/tmp/a.dra");
  const PentrixCommandLine line = parse_command_line({"--master", "-x", "/tmp/b.dra"});
  EXPECT_TRUE(line.master_mode);
  EXPECT_EQ(line.file, "/tmp/b.dra");
  EXPECT_FALSE(parse_command_line({"master"}).master_mode);
}

// Assistive tools read the status panes and the tool bar buttons by what they show: a pane by
// its text as it changes, a button by its tool tip.
// A place stored on a larger screen, or with another size, opens whole on this one.
TEST_F(Frame, AStoredPlacePastTheScreensEdgesOpensWholeOnIt) {
  const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
  const int left = area.right() - 100, top = area.bottom() - 50;
  // Three quarters of the screen is above the half that clamp_frame asks for, so the size is kept
  // and only the place changes. On an area of 800 by 600 at 0,0, right() is 799, so the stored
  // edges are 699 and 1299: 500 pixels past the edge.
  write_frame(left, top, left + area.width() * 3 / 4, top + area.height() * 3 / 4);
  make(false);
  place_and_show(*frame);
  zov::gui::testing::process_pending();
  // frameGeometry includes the title bar and borders that the window system adds, so the whole
  // window has to fit, not just its contents.
  const QRect placed = frame->frameGeometry();
  EXPECT_TRUE(area.contains(placed)) << placed.x() << "," << placed.y() << " " << placed.width() << "x" << placed.height();
  EXPECT_EQ(placed.right(), area.right());
  EXPECT_EQ(placed.bottom(), area.bottom());
}

TEST_F(Frame, PanesAndButtonsAreNamedByWhatTheyShow) {
  make(false);
  // Qt owns the interface it returns, so it is not deleted here. A widget without one gives an
  // empty name, which then fails the comparison.
  auto name_of = [](QWidget* widget) {
    QAccessibleInterface* part = QAccessible::queryAccessibleInterface(widget);
    return part ? part->text(QAccessible::Name) : QString();
  };
  for (int pane : {0, 3, 4}) {
    // The pane's number is part of the text, so a label found by its text belongs to this pane and
    // to no other.
    frame->set_pane_text(pane, QStringLiteral("SWG#S1SFN,0 %1").arg(pane));
    bool found = false;
    for (QLabel* shown : frame->findChildren<QLabel*>())
      if (shown->text() == frame->pane_text(pane)) {
        found = true;
        EXPECT_EQ(name_of(shown), frame->pane_text(pane)) << pane;
      }
    EXPECT_TRUE(found) << pane;
  }
  QToolBar* standard = frame->tool_bar(cmd::bar_standard);
  ASSERT_NE(standard, nullptr);
  // The button is a widget the tool bar makes for the action. Its name is expected plain, without
  // the ampersand and the key that a menu text such as "&Save\tCtrl+S" carries.
  QWidget* new_button = standard->widgetForAction(frame->action(cmd::file_new));
  ASSERT_NE(new_button, nullptr);
  EXPECT_EQ(name_of(new_button), QStringLiteral("New"));
  EXPECT_EQ(name_of(standard->widgetForAction(frame->action(cmd::ruler))), QStringLiteral("Show Ruler"));
}

} // namespace
} // namespace pentrix
