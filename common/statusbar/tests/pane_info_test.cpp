// XPaneInfo: defaults, colour pairs, numbers, fonts, scrolling steps and the progress control.

#include "common/statusbar/x_pane_info.h"
#include "common/statusbar/x_status_bar.h"
#include "platform/gui/progress_ctrl.h"
#include "platform/gui/qt_convert.h"
#include "platform/gui/control_ids.h"
#include "platform/gui/tests/gui_test_app.h"

#include <QPalette>

#include <gtest/gtest.h>

#include <memory>

using namespace zov::gui;
using zov::gui::testing::test_app;

namespace {

// Checks the pane record on its own: each test sets values and reads them back, and nothing is
// painted. The fixture makes the shared application first, because palettes, fonts and child
// widgets need one. Colours, texts, numbers, fonts and scroll offsets work without a bar. The
// progress kind does not: SetMode creates its control on the bar that is current at that moment,
// so the last two tests also cover who owns that control and when it goes.
struct PaneInfo : ::testing::Test {
  void SetUp() override { test_app(); }
};

TEST_F(PaneInfo, DefaultsComeFromTheMenuColoursWithTheOffTextHalved) {
  // The palette belongs to the whole application, so it is changed only while the pane is
  // constructed. The checks run after it is put back, so they hold only if the constructor stored
  // the colours. With a window grey of 192 and black text, the off text is 96, half of 192.
  const QPalette saved = QApplication::palette();
  QPalette grey = saved;
  grey.setColor(QPalette::Window, QColor(192, 192, 192));
  grey.setColor(QPalette::WindowText, QColor(0, 0, 0));
  QApplication::setPalette(grey);
  XPaneInfo pane;
  QApplication::setPalette(saved);

  EXPECT_EQ(pane.GetFgColor(true), rgb(0, 0, 0));
  EXPECT_EQ(pane.GetFgColor(false), rgb(96, 96, 96));
  EXPECT_EQ(pane.GetBkColor(true), rgb(192, 192, 192));
  EXPECT_EQ(pane.GetBkColor(false), rgb(192, 192, 192));
  EXPECT_EQ(pane.GetMode(), pane_mode::Text);
  EXPECT_EQ(pane.GetText(true), "");
  EXPECT_EQ(pane.GetProgressCtrl(), nullptr);
}

TEST_F(PaneInfo, AnOffColourOfMinusOneMeansTheDefault) {
  XPaneInfo pane;
  // Read from the pane instead of written as numbers, since the defaults depend on the palette of
  // the machine.
  const ColorRef default_off_text = pane.GetFgColor(false);
  const ColorRef default_off_back = pane.GetBkColor(false);
  pane.SetFgColor(rgb(255, 0, 0), rgb(1, 2, 3));
  EXPECT_EQ(pane.GetFgColor(false), rgb(1, 2, 3));
  // DefaultColor does not mean "leave the off colour alone": the 1, 2, 3 set just before is
  // dropped.
  pane.SetFgColor(rgb(255, 0, 0), DefaultColor);
  EXPECT_EQ(pane.GetFgColor(true), rgb(255, 0, 0));
  EXPECT_EQ(pane.GetFgColor(false), default_off_text);
  pane.SetBkColor(rgb(0, 0, 255));
  EXPECT_EQ(pane.GetBkColor(true), rgb(0, 0, 255));
  EXPECT_EQ(pane.GetBkColor(false), default_off_back);
}

TEST_F(PaneInfo, NumbersAreTheStatesTextsReadAndWrittenAsDecimals) {
  XPaneInfo pane;
  // Increment stores the new number as the text and answers it. A text that is no number counts as
  // 0, so "abc" becomes "1".
  pane.SetText("41", "abc");
  EXPECT_EQ(pane.Increment(true), 42);
  EXPECT_EQ(pane.GetText(true), "42");
  EXPECT_EQ(pane.GetNumber(false), 0);
  EXPECT_EQ(pane.Increment(false), 1);
  EXPECT_EQ(pane.GetText(false), "1");
  EXPECT_EQ(pane.Decrement(true), 41);
  pane.SetNumber(-7, 12);
  EXPECT_EQ(pane.GetText(true), "-7");
  EXPECT_EQ(pane.GetNumber(false), 12);
  pane.SetText(nullptr, "x");
  EXPECT_EQ(pane.GetText(true), "");
  // Picture names live in the same two strings as the texts, which is why the off picture is
  // readable through GetText.
  pane.SetBitmap("IDB_ON", "IDB_OFF");
  EXPECT_EQ(pane.GetBitmap(true), "IDB_ON");
  EXPECT_EQ(pane.GetText(false), "IDB_OFF");
}

TEST_F(PaneInfo, FontsByFacePointSizeAndHeight) {
  XPaneInfo pane;
  pane.SetFont("Arial", 100); // 10 points
  EXPECT_EQ(pane.GetFontName(), "Arial");
  // The size is given in tenths of a point and kept as a negative pixel height: at 96 dpi, 100 *
  // 96 / 720 gives 13, stored as -13.
  EXPECT_EQ(pane.GetFontSize(), -(100 * screen_dpi() / 720));
  pane.SetFontSize(-20);
  EXPECT_EQ(pane.GetFontSize(), -20);
  pane.SetFontName("A face name much longer than thirty-one characters");
  EXPECT_EQ(pane.GetFontName(), std::string("A face name much longer than thirty-one characters").substr(0, 31));
  QFont font(QStringLiteral("Liberation Serif"));
  font.setPixelSize(17);
  pane.SetFont(font);
  EXPECT_EQ(pane.GetFontSize(), -17);
  pane.SetFont(static_cast<const QFont*>(nullptr)); // nothing
  EXPECT_EQ(pane.GetFontSize(), -17);
}

TEST_F(PaneInfo, ScrollStepsRunUpToTheLimitAndRestart) {
  XPaneInfo repeat;
  std::vector<int> offsets;
  for (int i = 0; i < 11; ++i) {
    // Built anew on each pass, so a growing offset can only come from the counter the pane keeps
    // between calls.
    Rect r{100, 0, 200, 20};
    repeat.HScroll(r, 10, 1);
    offsets.push_back(100 - r.left);
    EXPECT_EQ(r.right, 200); // only the left edge moves
  }
  EXPECT_EQ(offsets, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 1}));

  XPaneInfo marquee; // without repeat: leaves to the left, comes back in from the right
  std::vector<int> tops;
  for (int i = 0; i < 5; ++i) {
    Rect r{0, 50, 10, 60};
    // The last argument is the offset at which the counter restarts after the limit. Steps 1 to 3
    // give 49, 48, 47; then -10 puts the top at 50 + 10 = 60, and -9 at 59.
    marquee.VScroll(r, 3, -10);
    tops.push_back(r.top);
  }
  EXPECT_EQ(tops, (std::vector<int>{49, 48, 47, 60, 59}));
}

TEST_F(PaneInfo, WithoutAProgressControlTheProgressOperationsAnswerMinusOne) {
  XPaneInfo pane;
  EXPECT_EQ(pane.SetPos(5), -1);
  EXPECT_EQ(pane.OffsetPos(5), -1);
  EXPECT_EQ(pane.SetStep(5), -1);
  EXPECT_EQ(pane.StepIt(), -1);
  pane.SetRange(0, 10); // nothing to do
}

TEST_F(PaneInfo, TheProgressKindOwnsOneControlOnTheLatestBar) {
  XStatusBar bar;
  XPaneInfo pane;
  pane.SetMode(pane_mode::Progress | pane_mode::Smooth);
  ProgressCtrl* control = pane.GetProgressCtrl();
  ASSERT_NE(control, nullptr);
  EXPECT_EQ(control->parentWidget(), &bar);
  EXPECT_EQ(control_id(control), 1);
  EXPECT_TRUE(control->is_smooth());
  pane.SetMode(pane_mode::Progress);
  EXPECT_EQ(pane.GetProgressCtrl(), control); // the first control stays

  pane.SetRange(0, 100);
  // These calls answer the value before the change: the position goes 0, 30, 50, the step goes
  // from 10 to 25, and StepIt answers 50 while moving to 75.
  EXPECT_EQ(pane.SetPos(30), 0);
  EXPECT_EQ(pane.OffsetPos(20), 30);
  EXPECT_EQ(pane.SetStep(25), 10);
  EXPECT_EQ(pane.StepIt(), 50);
  EXPECT_EQ(control->pos(), 75);

  // A copy takes the mode but not the control, so two panes never share one.
  XPaneInfo copy(pane);
  EXPECT_EQ(copy.GetProgressCtrl(), nullptr);
  EXPECT_EQ(copy.GetMode(), pane.GetMode());
  XPaneInfo other;
  other.SetMode(pane_mode::Progress);
  ASSERT_NE(other.GetProgressCtrl(), nullptr);
  other = copy; // the target's own control goes
  EXPECT_EQ(other.GetProgressCtrl(), nullptr);
  EXPECT_EQ(bar.findChildren<ProgressCtrl*>().size(), 1);

  pane.SetMode(pane_mode::Text | dt::Center);
  EXPECT_EQ(pane.GetProgressCtrl(), nullptr);
  EXPECT_TRUE(bar.findChildren<ProgressCtrl*>().isEmpty());
}

TEST_F(PaneInfo, AControlWhoseBarWentIsForgottenNotUsed) {
  // The pane outlives the bar here. The bar deletes its child control, and the pane must notice
  // that instead of keeping a dangling pointer.
  XPaneInfo pane;
  {
    XStatusBar bar;
    pane.SetMode(pane_mode::Progress);
    ASSERT_NE(pane.GetProgressCtrl(), nullptr);
  }
  EXPECT_EQ(pane.GetProgressCtrl(), nullptr);
  EXPECT_EQ(pane.SetPos(50), -1);
  pane.SetMode(pane_mode::Progress); // no bar left: no control
  EXPECT_EQ(pane.GetProgressCtrl(), nullptr);
}

} // namespace
