// The main window as the main program builds it on the layer: an MDI frame with a four-pane
// owner-drawn status bar, the program tree docked at the left in a tabbed sizing bar, two
// document windows, a command whose enabling follows the connection state, a window timer,
// a message box answered by a script, and a screenshot of it all.

#include "common/statusbar/x_status_bar.h"
#include "main/dockbar/c_tab_bar.h"
#include "platform/core/ui_port.h"
#include "platform/gui/action_container.h"
#include "platform/gui/child_frame.h"
#include "platform/gui/class_registry.h"
#include "platform/gui/command_manager.h"
#include "platform/gui/doc_manager.h"
#include "platform/gui/doc_template.h"
#include "platform/gui/document.h"
#include "platform/gui/idle_processor.h"
#include "platform/gui/mdi_frame.h"
#include "platform/gui/modal_script.h"
#include "platform/gui/progress_ctrl.h"
#include "platform/gui/resource_chain.h"
#include "platform/gui/resource_provider.h"
#include "platform/gui/view.h"
#include "platform/gui/window_timers.h"
#include "platform/gui/tests/gui_test_app.h"

#include <QAction>
#include <QDir>
#include <QLabel>
#include <QAbstractButton>
#include <QMessageBox>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <cstdio>

using namespace zov::gui;
using namespace zov::gui::testing;

namespace {

// The handlers, the tool bar, the menu and the string table share these two ids; execute() and
// button_of() find a command by them.
constexpr unsigned CmdConnect = 33004;
constexpr unsigned CmdDisconnect = 33005;
constexpr unsigned PollTimer = 1051;
// The position in this array is the pane index used by SetText, SetMode and SetPos: 0 is the
// separator, 1 is 10000, 2 is 61216 and 3 is 59152. SetUp gives the last three their strings.
constexpr unsigned Indicators[] = {SeparatorId, 10000, 61216, 59152};

// Stands in the first tab of the tree bar. build() never names the class; it asks add_view for
// "c_prog_tree", the name registered below.
class ProgramTree : public View {
public:
  ProgramTree() {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* tree = new QTreeWidget;
    tree->setHeaderHidden(true);
    auto* root = new QTreeWidgetItem(tree, {QStringLiteral("KUV-T 3.00")});
    for (const char* item : {"Messwerte", "Parameter", "Ereignisrekorder", "Fehlerrekorder"})
      new QTreeWidgetItem(root, {QString::fromUtf8(item)});
    // Comes after the four children are in the tree, since it expands the items that exist at the
    // time of the call.
    tree->expandAll();
    layout->addWidget(tree);
  }
};

class ValuesView : public View {
public:
  ValuesView() {
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("I1 = 0,00 A\nI2 = 0,00 A\nI3 = 0,00 A")));
  }
};

// These static objects tie the class names to their types before any test runs. add_view and the
// document template find the classes by these strings, so a changed name must change in both
// places. The plain Document serves as the document class.
const ClassRegistration<View, ProgramTree> g_tree("c_prog_tree");
const ClassRegistration<View, ValuesView> g_values("c_v_values");
const ClassRegistration<Document, Document> g_doc("c_d_values");

// The frame: connection state, status bar and tree bar, the poll timer and the close check.
class TestMainFrame : public MdiFrame {
public:
  int state = 0; // 0 not connected, 1 online
  XStatusBar* status = nullptr;
  c_tab_bar* tree_bar = nullptr;

  // Makes the status bar first and gives up with false if that fails. The tree view comes last,
  // when its bar is already docked in the frame, and its success is the result of the whole build.
  bool build() {
    status = new XStatusBar;
    if (!status->CreateStatusBar(this, Indicators, 4, sbps::Stretch))
      return false;
    status->SetMode(1, 0x40800000);
    status->SetMode(2, 0x100001);
    status->SetMode(3, 0x100001);
    status->SetRange(1, 0, 100);
    status->SetText(2, " ", "");
    status->SetText(3, "-", "");
    tree_bar = new c_tab_bar;
    // A bar docked at the left or right takes the 230 as its width; one at the top or bottom would
    // take the 100 as its height. The test ends by checking that the docked bar is 230 wide.
    tree_bar->create(this, {230, 100}, 1, 0x50002800);
    tree_bar->set_bar_style(0x0104);
    tree_bar->enable_docking(cbrs::AlignLeft);
    dock_bar(tree_bar, dock_bar_ids::Left);
    timers().set(PollTimer, 2500);
    return tree_bar->add_view("Programm", "c_prog_tree");
  }

protected:
  // Stops the timer, refreshes pane 2 from the connection state and starts the timer again, so the
  // next period counts from the end of this work. Without the second set() the poll would run just
  // once.
  void on_timer(unsigned id) override {
    if (id != PollTimer)
      return;
    timers().kill(PollTimer);
    status->SetText(2, state == 1 ? "Schutzparametersatz 1" : " ", "");
    timers().set(PollTimer, 2500);
  }
  // Any state but 0 vetoes the close after telling the user why, and close() then returns false.
  // In state 0 the base class decides.
  bool can_close() override {
    if (state == 0)
      return MdiFrame::can_close();
    zov::message_box("Sie sind noch verbunden.\nBitte erst die Verbindung beenden.\n", "", zov::mb::Ok | zov::mb::IconInformation);
    return false;
  }
};

// Builds the whole window anew for a test and takes it down again. The frame is a pointer filled
// in SetUp because a widget may not be made before the application exists, which the first call
// there ensures.
struct MainWindow : ::testing::Test {
  void SetUp() override {
    test_app();
    ModalScripts::reset();
    ModalScripts::refuse_unscripted(true);
    // These strings go in before the frame and commands that use their ids. In a command's string
    // the part after the line break becomes the tool tip: "Verbinden" for CmdConnect. String 128
    // names the document windows, so the second one opened is titled "Messwerte2".
    strings.add(10000, "XXXXXXXXXXXXXXXXXXX");
    strings.add(61216, "Schutzparametersatz 1");
    strings.add(59152, "X KUV-XXX / XXX.XXX X");
    strings.add(128, "\nMesswerte\n");
    strings.add(CmdConnect, "Verbindungsaufbau zum KUV\nVerbinden");
    strings.add(CmdDisconnect, "Verbindung beenden\nTrennen");
    // The chain is given the address of a fixture member, so TearDown has to remove it before the
    // fixture goes.
    ResourceChain::add(&strings);

    frame = std::make_unique<TestMainFrame>();
    frame->setWindowTitle(QStringLiteral("Halvane Soft"));
    test_app().set_main_window(frame.get());
    ASSERT_TRUE(frame->build());

    CommandManager& commands = test_app().commands();
    ActionContainer& tools = commands.create_tool_bar("test.toolbar.main", "Standard");
    // A group is appended before the commands that name it, here and in the menu below.
    tools.append_group("connect");
    tools.add_command(CmdConnect, "connect");
    tools.add_command(CmdDisconnect, "connect");
    frame->add_tool_bar(tools);
    ActionContainer& file = commands.create_menu("test.menu.file", "&Datei");
    file.append_group("connect");
    file.append_group("exit");
    file.add_command(57665, "exit");
    file.add_command(CmdConnect, "connect");
    file.add_command(CmdDisconnect, "connect");
    file.add_separator("connect");
    ActionContainer& menu_bar = commands.create_menu_bar("test.menubar");
    menu_bar.add_container(file);
    frame->set_menu_bar(menu_bar);
    // The first function runs the command, the second sets whether it is enabled. Connect is
    // enabled in state 0 and Disconnect in state 1, so one of the two is available at a time. Both
    // capture the fixture, which is why TearDown removes the handlers.
    test_app().on_command(
        CmdConnect, [this] { connect(); }, [this](CommandUi& ui) { ui.enable(frame->state == 0); });
    test_app().on_command(
        CmdDisconnect, [this] { frame->state = 0; }, [this](CommandUi& ui) { ui.enable(frame->state == 1); });

    // The application takes ownership of the template; the fixture keeps a plain pointer to open
    // documents with.
    doc_template = &test_app().add_doc_template(std::make_unique<DocTemplate>(128, "c_d_values", "ChildFrame", "c_v_values"));
    frame->resize(1000, 640);
    ASSERT_TRUE(show_active(*frame));
  }
  // The order matters: the handlers go first because they point into this fixture, then state 0
  // keeps can_close from showing its box, then documents and frame are removed. The strings stay
  // in the chain until the pending deletes are done.
  void TearDown() override {
    test_app().commands().remove_handlers(GlobalContext);
    frame->state = 0;
    DocManager::current()->close_all_documents();
    frame.reset();
    flush_deletes();
    ResourceChain::remove(&strings);
    ModalScripts::reset();
  }
  // Leaves pane 2 alone; that text follows with the next tick of the poll timer. Position 40 lies
  // in the 0 to 100 range set for pane 1.
  void connect() {
    frame->state = 1;
    frame->status->SetText(0, "Verbunden mit KUV-T", "");
    frame->status->SetText(3, "T KUV-T 3.00 / 003.000 6", "");
    frame->status->SetPos(1, 40);
  }
  // Goes from the command id to its action and from there to the button the tool bar made for it.
  // The result is null if the action has no tool button on that bar.
  QToolButton* button_of(unsigned id) {
    auto* bar = qobject_cast<QToolBar*>(test_app().commands().container("test.toolbar.main")->widget());
    return qobject_cast<QToolButton*>(bar->widgetForAction(test_app().commands().action(id)));
  }

  // Declared before the frame, so it is in force before the frame starts its timer and outlasts
  // it.
  WindowTimers::ManualTime manual_time; // the poll timer ticks when the test fires it
  StringTable strings;
  std::unique_ptr<TestMainFrame> frame;
  DocTemplate* doc_template = nullptr;
};

TEST_F(MainWindow, RunsAsTheMainProgramsFrameAndShowsItsPanes) {
  // The frame's parts.
  ASSERT_EQ(frame->status_bar(), frame->status);
  EXPECT_EQ(frame->status->pane_count(), 4);
  EXPECT_EQ(frame->dockWidgetArea(frame->tree_bar), Qt::LeftDockWidgetArea);
  EXPECT_EQ(frame->active_view(), frame->tree_bar->tab_view(0));
  Document* first = doc_template->open_document_file("");
  Document* second = doc_template->open_document_file("");
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  frame->tile(false);
  EXPECT_EQ(frame->child_frames().size(), 2u);
  EXPECT_EQ(frame->active_child()->windowTitle(), "Messwerte2");

  // The connect command follows the state; the idle round updates the tool bar.
  process_pending();
  // Enabling is refreshed in the idle round, not at the moment the state changes. That is why
  // another round runs after the click before the buttons are checked again.
  test_app().idle().run_round();
  QToolButton* connect_button = button_of(CmdConnect);
  ASSERT_NE(connect_button, nullptr);
  EXPECT_TRUE(connect_button->isEnabled());
  EXPECT_FALSE(button_of(CmdDisconnect)->isEnabled());
  EXPECT_EQ(connect_button->toolTip(), "Verbinden");
  QTest::mouseClick(connect_button, Qt::LeftButton);
  EXPECT_EQ(frame->state, 1);
  test_app().idle().run_round();
  EXPECT_FALSE(connect_button->isEnabled());
  EXPECT_TRUE(button_of(CmdDisconnect)->isEnabled());
  EXPECT_FALSE(test_app().commands().execute(CmdConnect)); // refused while connected

  // The poll timer by its id.
  EXPECT_EQ(frame->timers().period(PollTimer), 2500u);
  // The click above has set state to 1, so this tick writes the parameter set text rather than a
  // blank.
  EXPECT_TRUE(frame->timers().fire(PollTimer));
  EXPECT_EQ(frame->status->GetText(2, true), "Schutzparametersatz 1");
  EXPECT_TRUE(frame->timers().running(PollTimer));

  // Closing while connected: the message box, answered by its script; the frame stays.
  std::string shown;
  // The script has to be in place before close(), which runs the box and returns only when it is
  // answered. It copies the text out because the box is gone afterwards.
  ModalScripts::expect(dialog_ids::MessageBox, [&](QDialog& box) {
    auto& message = static_cast<QMessageBox&>(box);
    shown = message.text().toStdString();
    message.button(QMessageBox::Ok)->click();
    return zov::IdOk;
  });
  EXPECT_FALSE(frame->close());
  EXPECT_EQ(shown, "Sie sind noch verbunden.\nBitte erst die Verbindung beenden.\n");
  EXPECT_TRUE(frame->isVisible());
  EXPECT_TRUE(ModalScripts::unscripted_runs().empty());

  // The screenshot.
  process_pending();
  const QString folder = QStringLiteral(ZOV_TEST_OUTPUT_DIR);
  QDir().mkpath(folder);
  const QString path = folder + QStringLiteral("/main_frame.png");
  const QPixmap shot = frame->grab();
  ASSERT_TRUE(shot.save(path));
  std::printf("screenshot: %s\n", path.toUtf8().constData());
  const QImage bar = frame->status->grab().toImage();
  // The grabbed image is measured in device pixels, so this equality needs a screen scale of 1.
  EXPECT_EQ(bar.width(), frame->width());
  EXPECT_EQ(frame->status->GetProgressCtrl(1)->pos(), 40);
  EXPECT_EQ(frame->tree_bar->vertical_size().cx, 230);
  EXPECT_EQ(frame->tree_bar->width(), 230);
  EXPECT_TRUE(frame->tree_bar->tab_view(0)->isVisible());
}

} // namespace
