// c_sizing_bar: layout sizes, the sizing edge per docking side, and resizing by the edge.

#include "main/dockbar/c_sizing_bar.h"
#include "main/dockbar/tests/dock_test_support.h"
#include "platform/core/ui_port.h"
#include "platform/gui/modal_script.h"
#include "platform/gui/tests/gui_test_app.h"

#include <QDialog>
#include <QAbstractButton>
#include <QMessageBox>

#include <gtest/gtest.h>

#include <memory>

using namespace zov::gui;
using namespace zov::gui::testing;
using namespace dock_test;

namespace {

// The calls build on each other, so their order counts. LengthY raises the 20 to the minimum 50
// and keeps it as the floating height; Commit then keeps 400 as the floating width, giving 400 by
// 50. Calls without mode bits answer with a width but store nothing.
TEST(SizingBarLayout, DynamicLayoutFollowsTheModeBits) {
  test_app();
  QMainWindow frame;
  auto* bar = new c_sizing_bar;
  ASSERT_TRUE(bar->create(&frame, {230, 100}, 1, 0x50002800));
  // The low half of 0x50002800 is kept as the bar style 0x2800, while the window style keeps the
  // high half 0x5000 with other low bits.
  EXPECT_EQ(bar->bar_style(), 0x2800u);
  EXPECT_EQ(bar->window_style(), 0x5000004Eu);
  EXPECT_EQ(bar->CalcDynamicLayout(0, lm::MruWidth), (Size{230, 100}));
  EXPECT_EQ(bar->CalcDynamicLayout(20, lm::LengthY), (Size{230, 50})); // not below the minimum
  EXPECT_EQ(bar->CalcDynamicLayout(400, lm::Commit), (Size{400, 50}));
  EXPECT_EQ(bar->CalcDynamicLayout(30, 0), (Size{50, 50}));   // width: not below the minimum
  EXPECT_EQ(bar->CalcDynamicLayout(120, 0), (Size{120, 50}));
  EXPECT_EQ(bar->floating_size(), (Size{400, 50}));           // the width branch changes nothing
  EXPECT_EQ(bar->CalcDynamicLayout(0, lm::HorzDock | lm::Stretch | lm::Horz), (Size{32767, 100}));
  EXPECT_EQ(bar->CalcDynamicLayout(0, lm::VertDock | lm::Stretch), (Size{230, 32767}));
  // The stretched fixed layout depends on the frame: 640 plus 4 gives the 644 below, while the
  // height stays the bar's own 100.
  frame.resize(640, 480);
  EXPECT_EQ(bar->CalcFixedLayout(false, true), (Size{644, 100}));
  EXPECT_FALSE(c_sizing_bar().create(nullptr, {1, 1}, 1, 0));
}

// The calculation is static and needs no window. For a left bar 230 wide, the 6 pixel edge leaves
// a client up to 224 and fills 224 to 230. Docked cases lack one bit of 0x0F00, a different one
// for each side; side 0 keeps all four and has no edge.
TEST(SizingBarLayout, TheEdgeFacesTheMiddleOfTheFrame) {
  struct Case {
    unsigned side;
    Rect client;
    Rect border;
    unsigned bits;
  } cases[] = {
      {dock_bar_ids::Top, {0, 0, 230, 394}, {0, 394, 230, 400}, 0x0700},
      {dock_bar_ids::Left, {0, 0, 224, 400}, {224, 0, 230, 400}, 0x0B00},
      {dock_bar_ids::Right, {6, 0, 230, 400}, {0, 0, 6, 400}, 0x0E00},
      {dock_bar_ids::Bottom, {0, 6, 230, 400}, {0, 0, 230, 6}, 0x0D00},
      {0, {0, 0, 230, 400}, {}, 0x0F00},
  };
  for (const Case& c : cases) {
    const c_sizing_bar::NcLayout nc = c_sizing_bar::calc_nc_layout(c.side, {230, 400}, 6);
    EXPECT_EQ(nc.client, c.client) << c.side;
    EXPECT_EQ(nc.border, c.border) << c.side;
    EXPECT_EQ(nc.border_bits, c.bits) << c.side;
  }
}

// A bar docked at the left of a shown frame. The width is read after the pending events, once the
// layout has settled, because the drag tests compare against it.
struct LeftBar : ::testing::Test {
  void SetUp() override {
    test_app();
    ModalScripts::reset();
    bar = new c_sizing_bar;
    dock(frame, *bar, dock_bar_ids::Left);
    ASSERT_TRUE(show_frame(frame));
    process_pending();
    ASSERT_EQ(bar->dock_side(), dock_bar_ids::Left);
    width = bar->vertical_size().cx;
  }
  void TearDown() override { ModalScripts::reset(); }
  QWidget* window() const { return bar->bar_window(); }
  // Three pixels in from the right lies inside the six pixel edge. The point is worked out at each
  // call, so it follows the edge after a resize.
  QPoint edge() const { return QPoint(window()->width() - 3, window()->height() / 2); }

  Application& app = test_app(); // before the frame
  QMainWindow frame;
  c_sizing_bar* bar = nullptr;
  int width = 0;
};

// The edge covers w - 6 to w - 1, so w - 7 is the first column that belongs to the client.
TEST_F(LeftBar, HasItsSizingEdgeInTheRightmostSixPixels) {
  const int w = window()->width();
  EXPECT_EQ(bar->border_rect(), (Rect{w - 6, 0, w, window()->height()}));
  EXPECT_EQ(bar->client()->geometry(), QRect(0, 0, w - 6, window()->height()));
  EXPECT_EQ(bar->bar_style() & cbrs::BorderAny, 0x0B00u);
  EXPECT_EQ(bar->hit_test({w - 1, 5}), HtSize);
  EXPECT_EQ(bar->hit_test({w - 7, 5}), HtClient);
  EXPECT_EQ(bar->cursor_at({w - 3, 5}), Qt::SizeHorCursor);
  EXPECT_EQ(bar->cursor_at({10, 5}), Qt::ArrowCursor);
}

// The drag passes a halfway point at 20 pixels, but the result is measured from the press: 40, not
// 60. The 7 pixels down have no effect. The stored size changes at once, the widget's width after
// the events are processed.
TEST_F(LeftBar, DraggingTheEdgeFortyPixelsRightWidensTheBarByForty) {
  drag(window(), edge(), edge() + QPoint(40, 7));
  EXPECT_FALSE(bar->is_tracking());
  EXPECT_EQ(bar->vertical_size().cx, width + 40);
  process_pending();
  EXPECT_EQ(bar->width(), width + 40);
}

TEST_F(LeftBar, TheWidthStaysBetweenTheMinimumAndTheFrameWidth) {
  drag(window(), edge(), edge() + QPoint(-5000, 0));
  EXPECT_EQ(bar->vertical_size().cx, 50);
  process_pending();
  // Read again after the layout pass, since the second drag starts from this width. The upper
  // limit applies to the movement: from 50 in a frame 1000 wide, pulling by 5000 ends at 1050.
  const int narrow = bar->vertical_size().cx;
  drag(window(), edge(), edge() + QPoint(5000, 0));
  EXPECT_EQ(bar->vertical_size().cx, narrow + frame.width());
}

TEST_F(LeftBar, LosingTheMouseToAMessageBoxCancelsTheDrag) {
  // Starts as true so that the test fails if the script never runs.
  bool tracking_while_box_shows = true;
  ModalScripts::expect(dialog_ids::MessageBox, [&](QDialog& box) {
    tracking_while_box_shows = bar->is_tracking();
    static_cast<QMessageBox&>(box).button(QMessageBox::Ok)->click();
    return zov::IdOk;
  });
  send_mouse(window(), QEvent::MouseButtonPress, edge());
  send_mouse(window(), QEvent::MouseMove, edge() + QPoint(60, 0));
  ASSERT_TRUE(bar->is_tracking());
  zov::message_box("Verbindung unterbrochen", "Halvane", zov::mb::Ok);
  // This release comes after the drag was cancelled and must not apply the 60 pixels moved before
  // the box.
  send_mouse(window(), QEvent::MouseButtonRelease, edge() + QPoint(60, 0));
  EXPECT_FALSE(tracking_while_box_shows);
  EXPECT_FALSE(bar->is_tracking());
  EXPECT_EQ(bar->vertical_size().cx, width);
  EXPECT_EQ(QWidget::mouseGrabber(), nullptr);
}

// The double click toggles: the first floats the bar, the second brings it back to the left side.
// A floating bar reports side 0 and keeps all border bits.
TEST_F(LeftBar, AFloatingBarHasNoEdgeAndADoubleClickDocksItAgain) {
  send_mouse(window(), QEvent::MouseButtonDblClick, QPoint(10, 10));
  process_pending();
  ASSERT_TRUE(bar->isFloating());
  EXPECT_EQ(bar->dock_side(), 0u);
  EXPECT_TRUE(bar->border_rect().is_empty());
  EXPECT_EQ(bar->bar_style() & cbrs::BorderAny, cbrs::BorderAny);
  // Steps of 3 cannot jump over a six pixel edge, if there were one.
  for (int x = 0; x < window()->width(); x += 3)
    EXPECT_EQ(bar->hit_test({x, 5}), HtClient);
  send_mouse(window(), QEvent::MouseButtonPress, QPoint(window()->width() - 2, 5));
  EXPECT_FALSE(bar->is_tracking());
  send_mouse(window(), QEvent::MouseButtonRelease, QPoint(window()->width() - 2, 5));
  send_mouse(window(), QEvent::MouseButtonDblClick, QPoint(10, 10));
  process_pending();
  EXPECT_FALSE(bar->isFloating());
  EXPECT_EQ(bar->dock_side(), dock_bar_ids::Left);
}

// A top bar has its edge at the bottom, and its height is kept in horizontal_size().cy, apart from
// the width a left or right bar uses.
TEST(SizingBar, ATopBarResizesItsHeightAndMovesDown) {
  test_app();
  QMainWindow frame;
  auto* bar = new c_sizing_bar;
  dock(frame, *bar, dock_bar_ids::Top);
  ASSERT_TRUE(show_frame(frame));
  process_pending();
  ASSERT_EQ(bar->dock_side(), dock_bar_ids::Top);
  const int height = bar->horizontal_size().cy;
  QWidget* window = bar->bar_window();
  EXPECT_EQ(bar->cursor_at({5, window->height() - 2}), Qt::SizeVerCursor);
  const QPoint edge(window->width() / 2, window->height() - 3);
  drag(window, edge, edge + QPoint(30, 25)); // only the vertical movement counts
  EXPECT_EQ(bar->horizontal_size().cy, height + 25);
}

} // namespace
