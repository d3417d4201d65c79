// c_tab_bar: views by class name in tabs, the active view, tab switching and the layout of
// the tab control and views in the client area.

#include "main/dockbar/c_tab_bar.h"
#include "main/dockbar/tests/dock_test_support.h"
#include "platform/core/tests/scripted_ui_port.h"
#include "platform/gui/class_registry.h"
#include "platform/gui/document.h"
#include "platform/gui/main_frame.h"
#include "platform/gui/view.h"
#include "platform/gui/tests/gui_test_app.h"

#include <QFrame>
#include <QTabBar>

#include <gtest/gtest.h>

#include <stdexcept>

using namespace zov::gui;
using namespace zov::gui::testing;
using namespace dock_test;

namespace {

class TabView : public View {};
const ClassRegistration<View, TabView> g_tab_view("c_tab_test_view");

// Throws while it is being made, to take add_view down its failure path with a registered class.
class FailingView : public View {
public:
  FailingView() { throw std::runtime_error("view failed"); }
};
const ClassRegistration<View, FailingView> g_failing_view("c_tab_failing_view");

// The frame becomes the bar's parent on docking and deletes it, so the fixture keeps a plain
// pointer. The frame is shown before the tests add views, which lets them check real visibility.
struct Tabs : ::testing::Test {
  void SetUp() override {
    test_app();
    bar = new c_tab_bar;
    dock(frame, *bar, dock_bar_ids::Left);
    ASSERT_TRUE(show_frame(frame));
  }
  Application& app = test_app(); // before the frame
  MainFrame frame;
  c_tab_bar* bar = nullptr;
};

TEST_F(Tabs, TheFirstViewIsShownAndActiveLaterOnesWaitForTheirTab) {
  ASSERT_TRUE(bar->add_view("Programm", "c_tab_test_view"));
  View* first = bar->tab_view(0);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->parentWidget(), bar->client());
  EXPECT_TRUE(first->isVisible());
  EXPECT_TRUE(first->isEnabled());
  EXPECT_EQ(frame.active_view(), first);
  EXPECT_EQ(bar->current_view(), first);

  ASSERT_TRUE(bar->add_view("Geräte", "c_tab_test_view"));
  View* second = bar->tab_view(1);
  EXPECT_FALSE(second->isVisible());
  EXPECT_FALSE(second->isEnabled());
  EXPECT_EQ(frame.active_view(), first);
  // current_view() and active_tab() differ here: the second view is current although tab 0 is
  // still the one shown.
  EXPECT_EQ(bar->current_view(), second); // the view last added
  EXPECT_EQ(bar->tab_row()->count(), 2);
  EXPECT_EQ(bar->tab_row()->tabText(1), QStringLiteral("Geräte"));

  // Changing the row's index signals the bar, which swaps the views; show_tab(0) below goes the
  // other way and moves the row.
  bar->tab_row()->setCurrentIndex(1); // the user picks the tab
  EXPECT_EQ(bar->active_tab(), 1);
  EXPECT_TRUE(second->isVisible());
  EXPECT_TRUE(second->isEnabled());
  EXPECT_FALSE(first->isVisible());
  EXPECT_FALSE(first->isEnabled());
  EXPECT_EQ(frame.active_view(), second);

  bar->show_tab(0);
  EXPECT_EQ(bar->tab_row()->currentIndex(), 0);
  EXPECT_EQ(frame.active_view(), first);
  // No tab, the tab already active, the first index past the end, and one far beyond it.
  for (int ignored : {-1, 0, 2, 99}) {
    bar->show_tab(ignored);
    EXPECT_EQ(bar->active_tab(), 0);
  }
}

// An unregistered name fails before a tab is made, so the records and the tab row both stay empty.
TEST_F(Tabs, AViewOfAnUnknownClassAddsNoTab) {
  EXPECT_FALSE(bar->add_view("Programm", "c_no_such_view"));
  EXPECT_EQ(bar->tab_count(), 0);
  EXPECT_EQ(bar->tab_row()->count(), 0);
}

// add_view catches the exception, shows its text in one message box and returns false. The
// scripted port takes that box in place of a real dialog; the scope is declared after the port and
// so ends before it.
TEST_F(Tabs, AViewThatFailsToBeMadeIsReportedAndAddsNoTab) {
  zov::ScriptedUiPort port;
  const zov::ScopedUiPort scope(port);
  EXPECT_FALSE(bar->add_view("Programm", "c_tab_failing_view"));
  EXPECT_EQ(bar->tab_count(), 0);
  ASSERT_EQ(port.boxes().size(), 1u);
  EXPECT_NE(port.boxes()[0].text.find("view failed"), std::string::npos);
}

TEST_F(Tabs, TheViewJoinsTheDocumentOfItsContext) {
  Document document;
  // The document lives on the stack and must not delete itself.
  document.set_auto_delete(false);
  CreateContext context;
  context.document = &document;
  ASSERT_TRUE(bar->add_view("Programm", "c_tab_test_view", &context));
  EXPECT_EQ(document.first_view(), bar->tab_view(0));
  EXPECT_EQ(bar->tab_view(0)->document(), &document);
}

// LabelCapacity is 32 with the terminating zero, which leaves 31 bytes. The second label has 30
// letters and a two-byte "ä", 32 bytes in all; half a character would be invalid UTF-8, so the
// whole one is dropped.
TEST_F(Tabs, ALongLabelIsKeptToThirtyOneBytes) {
  const std::string long_label(40, 'x');
  ASSERT_TRUE(bar->add_view(long_label.c_str(), "c_tab_test_view"));
  EXPECT_EQ(bar->tab_label(0), std::string(31, 'x'));
  const std::string umlauts = std::string(30, 'a') + "ä"; // the last character does not fit
  ASSERT_TRUE(bar->add_view(umlauts.c_str(), "c_tab_test_view"));
  EXPECT_EQ(bar->tab_label(1), std::string(30, 'a'));
}

TEST_F(Tabs, TabControlAndViewsFillTheClientArea) {
  ASSERT_TRUE(bar->add_view("Programm", "c_tab_test_view"));
  // The 6 pixel edge takes 236 down to 230. The tab control leaves 7 pixels left and right, so 216
  // remain, and 18 of the 400 in height. The view starts 2 pixels inside it and is 5 narrower and
  // 26 lower: 211 by 356.
  bar->bar_window()->resize(236, 400); // client 230 × 400, docked at the left
  EXPECT_EQ(bar->client()->size(), QSize(230, 400));
  EXPECT_EQ(bar->tab_control()->geometry(), QRect(7, 7, 216, 382));
  EXPECT_EQ(bar->tab_view(0)->geometry(), QRect(9, 9, 211, 356));

  MainFrame top_frame;
  auto* top = new c_tab_bar;
  dock(top_frame, *top, dock_bar_ids::Top);
  ASSERT_TRUE(show_frame(top_frame));
  process_pending();
  ASSERT_TRUE(top->add_view("Programm", "c_tab_test_view"));
  // Docked at the top, the control gives up 14 pixels of height instead of 18, so control and view
  // are both 4 taller than in the left bar.
  top->bar_window()->resize(230, 406); // client 230 × 400, docked at the top
  EXPECT_EQ(top->tab_control()->geometry(), QRect(7, 7, 216, 386));
  EXPECT_EQ(top->tab_view(0)->geometry(), QRect(9, 9, 211, 360));
}

TEST_F(Tabs, ClicksInTheClientAreaNeitherFloatNorMoveTheBar) {
  ASSERT_TRUE(bar->add_view("Programm", "c_tab_test_view"));
  EXPECT_EQ(bar->features(), QDockWidget::NoDockWidgetFeatures);
  // The point (3, 3) lies in the margin outside the tab control, which starts at (7, 7). The same
  // double click floats a plain c_sizing_bar; here the empty override swallows it.
  send_mouse(bar->bar_window(), QEvent::MouseButtonDblClick, QPoint(3, 3));
  process_pending();
  EXPECT_FALSE(bar->isFloating());
  EXPECT_EQ(bar->dock_side(), dock_bar_ids::Left);
}

} // namespace
