// The chart's interaction over a laid-out chart and a fake view: cursors and their drag,
// zoom to the cursors, the rubber band with its stack of steps, panning, Escape, channels
// dragged from the tree and the value tip of a group.
#include "viewer/chart/chart_interaction.h"

#include "platform/gui/tests/recording_canvas.h"
#include "viewer/chart/chart_painter.h"
#include "viewer/chart/kelvara_texts.h"
#include "viewer/core/c_prefs.h"
#include "viewer/core/c_recorder.h"
#include "viewer/core/viewer_ids.h"

#include <gtest/gtest.h>

namespace viewer {
namespace {

using zov::gui::Rect;

// Stands in for the window: it answers with fixed sizes and notes what the interaction asks of it.
// ScrollTo takes a position as it comes, without limiting it, so any limit a test sees was set by
// the interaction. The client size of 800 by 600 gives the 4 : 3 aspect that the zoom tests
// calculate with.
class FakeView final : public chart_view_port {
public:
  zov::gui::Size ClientSize() const override { return client; }
  zov::gui::Point ScrollPosition() const override { return scroll; }
  void ScrollTo(int x, int y) override {
    scroll = {x, y};
    ++scrolls;
  }
  void SetCapture(bool on) override { captured = on; }
  void SetCursorShape(int s) override { shape = s; }
  void Invalidate(const Rect& r) override { invalidated.push_back(r); }
  void Repaint() override { ++repaints; }
  void CursorsMoved() override { ++cursor_updates; }
  void RowsChanged() override { ++row_changes; }
  void EndTreeDrag() override { ++drags_ended; }
  void FitWidthSwitchedOff() override { ++fit_off; }

  zov::gui::Size client{800, 600};
  zov::gui::Point scroll{0, 0};
  bool captured = false;
  int shape = ShapeArrow;
  std::vector<Rect> invalidated;
  int scrolls = 0, repaints = 0, cursor_updates = 0, row_changes = 0, drags_ended = 0, fit_off = 0;
};

// Three analog channels of 1000 samples every 1 ms (trigger 500) and a binary track; rows:
// U0 and U1 grouped, then the binary track.
class Interaction : public ::testing::Test {
protected:
  // The language is shared by the whole program, so it is set again for every test. U2 is loaded
  // but put in no row, which leaves a channel to drag in. The first layout runs before the
  // interaction has a view, so the fake's counters still stand at zero when a test begins.
  void SetUp() override {
    use_texts(text_language::english);
    for (const char* name : {"U0", "U1", "U2"})
      recorder.AddAnalogChannel(name, "V", "", 0, -1, 0, 1'000'000, 1000, 500);
    recorder.AddBinaryTrack("Trip", "", 0, -1, 0, 1'000'000, 1000, 500);
    recorder.InitWindow();
    recorder.FinishLoad();
    // Rows hold plain pointers to channels that the recorder owns.
    recorder.Rows().push_back({{analog(0), analog(1)}, nullptr, nullptr});
    recorder.Rows().push_back({{}, recorder.DigitalChannels()[0].get(), nullptr});
    prefs.SetChannelWidth(1000);
    layout();
    interaction.SetView(&view);
  }
  CAnalogChannel* analog(size_t i) { return recorder.AnalogChannels()[i].get(); }
  // Draw places the rows when a layout is pending; AfterLayout then lets the interaction finish
  // what needs the new places, such as the scrolling after a zoom. Tests call this after each
  // change of zoom or rows, before they look at positions.
  void layout() {
    chart.Draw(canvas);
    interaction.AfterLayout();
  }
  // The x is a chart coordinate, as the mouse handlers take it, not one relative to the scrolled
  // view. An x of 0 comes back with a failed expectation when the sample cannot be placed.
  int x_of(int sample) {
    int x = 0;
    EXPECT_TRUE(recorder.ReferenceChannel()->SampleToX(sample, x));
    return x;
  }
  // at() throws for a row that was not laid out instead of reading past the end.
  int row_middle(int row) {
    const Rect& r = chart.RowRects().at(static_cast<size_t>(row));
    return (r.top + r.bottom) / 2;
  }
  void drag(int x0, int y0, int x1, int y1) {
    interaction.OnLButtonDown(x0, y0);
    interaction.OnMouseMove(x1, y1);
    interaction.OnLButtonUp(x1, y1);
  }

  // The order matters: members are built from top to bottom and destroyed in reverse, and the
  // chart and the interaction refer to the recorder, the preferences and the view declared before
  // them.
  CRecorder recorder;
  CPrefs prefs;
  chart_painter chart{recorder, prefs};
  zov::gui::RecordingCanvas canvas;
  FakeView view;
  chart_interaction interaction{recorder, chart, prefs};
};

// The second cursor starts at 999, the last sample shown, because the window's end of 1000 is one
// past it. HitCursor gives the cursor's number or 0 for none; 4 pixels away still hits, 5 no
// longer does, and hidden cursors are not hit at all.
TEST_F(Interaction, CursorsStartAtTheWindowAndAreHitWithinFivePixels) {
  interaction.SetCursors(1);
  EXPECT_EQ(chart.GetCursor1(), 0);
  EXPECT_EQ(chart.GetCursor2(), 999);
  EXPECT_EQ(view.cursor_updates, 1);
  const int x = x_of(0);
  EXPECT_EQ(interaction.HitCursor(x + 4), 1);
  EXPECT_EQ(interaction.HitCursor(x + 5), 0);
  interaction.SetCursors(0);
  EXPECT_EQ(interaction.HitCursor(x), 0);
}

// The order of the cursors does not matter, and both their samples stay visible: 100 and 900 give
// the window 100 to 901. Cursors 10 and 12 span three samples and zoom; 10 and 11 span two and
// leave the window at 0 to 1000.
TEST_F(Interaction, ZoomToCursorsShowsTheSpanBetweenThemOfMoreThanTwoSamples) {
  const struct {
    int first, second, start, end;
  } cases[] = {{900, 100, 100, 901}, {100, 900, 100, 901}, {10, 12, 10, 13}, {10, 11, 0, 1000}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.first) + " " + std::to_string(c.second));
    // The cases share one recorder, so the window and the changed mark of the previous case are
    // taken back first.
    recorder.SetWindow(0, 1000);
    recorder.SetWorkspaceChanged(0);
    chart.ShowCursors(1);
    chart.SetCursors(c.first, c.second);
    interaction.ZoomToCursors();
    EXPECT_EQ(recorder.GetWindowStart(), c.start);
    EXPECT_EQ(recorder.GetWindowEnd(), c.end);
    EXPECT_EQ(analog(2)->GetWindowEnd(), c.end) << "every channel takes the window";
    // An end of 1000 occurs only in the refused case, which must not mark the workspace as
    // changed.
    EXPECT_EQ(recorder.GetWorkspaceChanged(), c.end != 1000 ? 1 : 0);
    EXPECT_EQ(chart.GetCursor1(), c.first) << "the cursors keep their samples";
    // This zoom narrows the window of samples and leaves the display factor alone, so there is no
    // step to go back to.
    EXPECT_TRUE(interaction.ZoomStack().empty());
  }
}

TEST_F(Interaction, ADraggedCursorFollowsTheMouseWithinTheWindow) {
  interaction.SetCursors(1);
  const int start = x_of(0);
  // Two pixels beside the line is within reach, so the press takes hold of the first cursor
  // instead of starting a zoom.
  interaction.OnLButtonDown(start + 2, row_middle(0));
  EXPECT_EQ(interaction.GetCursorDrag(), 1);
  EXPECT_EQ(interaction.GetZoomActive(), 0) << "a cursor drag starts no rubber band";
  interaction.OnMouseMove(x_of(300), row_middle(0));
  EXPECT_EQ(chart.GetCursor1(), 300);
  EXPECT_GE(view.invalidated.size(), 2u) << "old and new line are painted again";
  // Far to the right of the chart the cursor stops at the last sample of the window.
  interaction.OnMouseMove(x_of(999) + 500, row_middle(0));
  EXPECT_EQ(chart.GetCursor1(), 999);
  interaction.OnLButtonUp(0, 0);
  EXPECT_EQ(interaction.GetCursorDrag(), 0);
  interaction.OnMouseMove(x_of(999), row_middle(0));
  EXPECT_EQ(view.shape, ShapeCursorLine);
}

TEST_F(Interaction, RubberBandKeepsTheViewsAspectAndGrowsFromTheAnchor) {
  const int y = row_middle(0);
  interaction.OnLButtonDown(400, y);
  EXPECT_TRUE(view.captured);
  EXPECT_EQ(view.shape, ShapeZoom);
  interaction.OnMouseMove(300, y - 50); // up and left: dx 100, dy 50
  const Rect band = interaction.GetZoomRect();
  EXPECT_EQ(band.right, 400);
  // Whichever way the mouse goes, the pressed point stays a corner of the band: here the lower
  // right one, after the move down and right the upper left one.
  EXPECT_EQ(band.left, 300);
  EXPECT_EQ(band.bottom, y);
  EXPECT_EQ(band.top, y - 75); // 100 / (800 / 600)
  // The factor is the view's width over the band's, 800 / 100 = 8. The longer move decides once
  // the aspect is counted in: 100 across ask for 75 down, more than the 50 moved. Below, 300 down
  // ask for 400 across, more than the 20 moved, so the factor is 800 / 400 = 2.
  EXPECT_DOUBLE_EQ(interaction.GetPendingZoomFactor(), 8.0);
  EXPECT_EQ(chart.GetZoomBandShown(), 1);
  interaction.OnMouseMove(420, y + 300); // down and right: dy decides
  EXPECT_EQ(interaction.GetZoomRect().left, 400);
  EXPECT_EQ(interaction.GetZoomRect().top, y);
  EXPECT_EQ(interaction.GetZoomRect().right, 800);
  EXPECT_DOUBLE_EQ(interaction.GetPendingZoomFactor(), 2.0);
  interaction.OnLButtonUp(420, y + 300);
  EXPECT_FALSE(view.captured);
  ASSERT_EQ(interaction.ZoomStack().size(), 1u);
  // The stack keeps the zoom from before the step, which is what going back needs; the new one is
  // in the preferences.
  EXPECT_EQ(interaction.ZoomStack()[0].zoom, 1.0);
  EXPECT_DOUBLE_EQ(prefs.GetZoom(), 2.0);
  EXPECT_EQ(chart.GetLayoutPending(), 1);
  // The scroll position can only be checked after this, since the band's content gets its new
  // place in the layout.
  layout();
  EXPECT_GT(view.scroll.x, 0) << "the band's content is scrolled into view";
  EXPECT_GT(view.scroll.y, 0);
}

TEST_F(Interaction, ZoomBackReturnsStepByStepAndUnzoomToTheStart) {
  const int y = row_middle(0);
  drag(100, y, 500, y + 300); // factor 2
  layout();
  const zov::gui::Point after_first = view.scroll;
  // Mouse positions count from the chart's origin, so the scroll is added to keep this drag in the
  // visible part. The factors multiply: 2 x 2 = 4.
  drag(after_first.x + 100, after_first.y + 10, after_first.x + 500, after_first.y + 310); // factor 2 again
  layout();
  EXPECT_DOUBLE_EQ(prefs.GetZoom(), 4.0);
  ASSERT_EQ(interaction.CanZoomBack(), 1);
  interaction.ZoomBack();
  layout();
  EXPECT_DOUBLE_EQ(prefs.GetZoom(), 2.0);
  // A step brings back the scroll position along with the zoom.
  EXPECT_EQ(view.scroll, after_first);
  interaction.ZoomBack();
  layout();
  EXPECT_DOUBLE_EQ(prefs.GetZoom(), 1.0);
  EXPECT_EQ(view.scroll, (zov::gui::Point{0, 0}));
  EXPECT_EQ(interaction.CanZoomBack(), 0);

  drag(100, y, 500, y + 300);
  // Narrowing the window apart from the zoom shows that Unzoom resets both, and empties the stack,
  // where ZoomBack would take one step.
  recorder.SetWindow(100, 200);
  interaction.Unzoom();
  layout();
  EXPECT_TRUE(interaction.ZoomStack().empty());
  EXPECT_DOUBLE_EQ(prefs.GetZoom(), 1.0);
  EXPECT_EQ(recorder.GetWindowStart(), 0);
  EXPECT_EQ(recorder.GetWindowEnd(), 1000);
  EXPECT_EQ(view.scroll, (zov::gui::Point{0, 0}));
}

// A press and release on one spot gives a band without width, which counts as factor 1. It is a
// zoom step all the same: it goes on the stack and ends the fitting to the view's width, which the
// view is told once.
TEST_F(Interaction, AClickPushesAStepOfFactorOneAndSwitchesMaxWidthOff) {
  chart.SetFitWidth(1, 800);
  drag(200, row_middle(0), 200, row_middle(0));
  ASSERT_EQ(interaction.ZoomStack().size(), 1u);
  EXPECT_DOUBLE_EQ(prefs.GetZoom(), 1.0);
  EXPECT_EQ(chart.GetFitWidth(), 0);
  EXPECT_EQ(view.fit_off, 1);
}

TEST_F(Interaction, ABandBeyondThirtyTwoThousandPixelsOrCancelledChangesNothing) {
  const int y = row_middle(0);
  interaction.OnLButtonDown(200, y);
  // One pixel down asks for 1.33 across, and 800 / 1.33 = 600. The chart of 1000 pixels would grow
  // to 600,000, far beyond the limit, so the release zooms nothing.
  interaction.OnMouseMove(201, y + 1); // factor 600
  EXPECT_EQ(view.shape, ShapeRefused);
  interaction.OnLButtonUp(201, y + 1);
  EXPECT_TRUE(interaction.ZoomStack().empty());
  EXPECT_DOUBLE_EQ(prefs.GetZoom(), 1.0);

  interaction.OnLButtonDown(200, y);
  // This band is 200 by 150, an allowed factor of 4, so only the cancelling keeps the later
  // release from zooming.
  interaction.OnMouseMove(400, y + 150);
  interaction.CancelAction();
  EXPECT_EQ(interaction.GetZoomActive(), 0);
  EXPECT_FALSE(view.captured);
  EXPECT_EQ(chart.GetZoomBandShown(), 0);
  interaction.OnLButtonUp(400, y + 150);
  EXPECT_TRUE(interaction.ZoomStack().empty());
  EXPECT_DOUBLE_EQ(prefs.GetZoom(), 1.0);
}

TEST_F(Interaction, TheRightButtonPansWithinTheChart) {
  prefs.SetZoom(4.0);
  // The zoom was set directly in the preferences, so the test itself has to ask for the new
  // layout. At factor 4 the chart is larger than the view and can be moved.
  chart.SetLayoutPending();
  layout();
  interaction.OnRButtonDown(100, 100);
  EXPECT_EQ(view.shape, ShapePan);
  EXPECT_TRUE(view.captured);
  interaction.OnMouseMove(60, 80);
  // The content follows the mouse: 40 to the left and 20 up scroll by 40 and 20 the other way.
  EXPECT_EQ(view.scroll, (zov::gui::Point{40, 20}));
  // The scroll of 40 and 20 is added because the position is a chart coordinate; within the view
  // the mouse is at 200, 200. Pressed at 100, 100, that would scroll to -100.
  interaction.OnMouseMove(40 + 200, 20 + 200); // back beyond the start: stops at 0
  EXPECT_EQ(view.scroll, (zov::gui::Point{0, 0}));
  interaction.OnRButtonUp(0, 0);
  EXPECT_EQ(view.shape, ShapeArrow);
  EXPECT_FALSE(view.captured);
}

TEST_F(Interaction, ChannelsDraggedFromTheTree) {
  // Worked out once: every case below starts from the same two rows, so the gap stays where it is.
  const int between = chart.RowRects()[0].bottom + 5; // the gap below the group row
  const struct {
    const char* what;
    size_t channel; // analog index, or 9 for the binary track
    int y_row;      // -1: between the rows
    int shape;
    size_t rows;
    size_t group;
  } cases[] = {
      {"analog onto a group that holds it", 0, 0, ShapeRefused, 2, 2},
      {"analog onto a group without it", 2, 0, ShapeJoinGroup, 2, 3},
      {"analog between rows", 0, -1, ShapeNewRow, 3, 2},
      {"binary onto a group", 9, 0, ShapeRefused, 2, 2},
      {"binary onto its row", 9, 1, ShapeRefused, 2, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // An accepted drop changes the rows, so each case puts the two original ones back and lays
    // them out again.
    recorder.Rows() = {{{analog(0), analog(1)}, nullptr, nullptr}, {{}, recorder.DigitalChannels()[0].get(), nullptr}};
    chart.SetLayoutPending();
    layout();
    CChannel* dragged = c.channel == 9 ? static_cast<CChannel*>(recorder.DigitalChannels()[0].get()) : analog(c.channel);
    interaction.SetDragging(1, dragged);
    const int y = c.y_row < 0 ? between : row_middle(c.y_row);
    // The move alone settles the shape that shows whether a drop is allowed; the release then
    // carries it out or leaves the rows as they are.
    interaction.OnMouseMove(200, y);
    EXPECT_EQ(view.shape, c.shape);
    interaction.OnLButtonUp(200, y);
    EXPECT_EQ(interaction.GetTreeDrag(), 0);
    ASSERT_EQ(recorder.Rows().size(), c.rows);
    EXPECT_EQ(recorder.Rows()[0].group.size(), c.group);
    EXPECT_EQ(view.shape, ShapeArrow);
    // A drop between rows adds the channel without taking it from its group: U0 now stands in
    // both, and the first group still has two.
    if (c.rows == 3) {
      EXPECT_EQ(recorder.Rows()[1].group, std::vector<CAnalogChannel*>{analog(0)}) << "the new row stands between";
    }
    // Only the two accepted drops, a third row or a third group member, change the workspace; a
    // refused one leaves the mark at 0.
    EXPECT_EQ(recorder.GetWorkspaceChanged(), c.rows == 3 || c.group == 3 ? 1 : 0);
    recorder.SetWorkspaceChanged(0);
  }
}

// Three channels and eight more make eleven, index 0 to 10. The group is filled with the first
// ten, so the last one is refused for lack of room and not because the group already holds it.
TEST_F(Interaction, AGroupTakesNoEleventhChannel) {
  for (int i = 0; i < 8; ++i)
    recorder.AddAnalogChannel("X", "V", "", 0, -1, 0, 1'000'000, 1000, 500);
  recorder.Rows()[0].group.clear();
  for (size_t i = 0; i < 10; ++i)
    recorder.Rows()[0].group.push_back(analog(i));
  chart.SetLayoutPending();
  layout();
  interaction.SetDragging(1, analog(10));
  interaction.OnMouseMove(200, row_middle(0));
  EXPECT_EQ(view.shape, ShapeRefused);
  interaction.OnLButtonUp(200, row_middle(0));
  EXPECT_EQ(recorder.Rows()[0].group.size(), 10u);
}

TEST_F(Interaction, EscapeEndsATreeDragWithoutADrop) {
  interaction.SetDragging(1, analog(2));
  // Over the gap a release would add a row, so two rows at the end show that the cancelled drag
  // drops nothing.
  interaction.OnMouseMove(200, chart.RowRects()[0].bottom + 5);
  interaction.CancelAction();
  EXPECT_EQ(view.drags_ended, 1);
  interaction.OnLButtonUp(200, chart.RowRects()[0].bottom + 5);
  EXPECT_EQ(recorder.Rows().size(), 2u);
}

// With a sample every 1 ms, B is shifted by 0.4 ms against A. At A's sample 60 there is no sample
// of B, so its value is interpolated, and a line saying so stands before it.
TEST(ValueTip, AGroupWithDifferentOffsetsShowsInterpolatedForTheFartherChannel) {
  use_texts(text_language::english);
  CRecorder recorder;
  recorder.AddAnalogChannel("A", "V", "", 0, -1, 0, 1'000'000, 100, 50);
  recorder.AddAnalogChannel("B", "V", "", 0, -1, 400'000, 1'000'000, 100, 50);
  recorder.InitWindow();
  recorder.FinishLoad();
  recorder.Rows().push_back({{recorder.AnalogChannels()[0].get(), recorder.AnalogChannels()[1].get()}, nullptr, nullptr});
  CPrefs prefs;
  chart_painter chart(recorder, prefs);
  zov::gui::RecordingCanvas canvas;
  chart.Draw(canvas);
  chart_interaction interaction(recorder, chart, prefs);
  interaction.tip_text_colour = 0x123456;
  int x = 0;
  ASSERT_TRUE(recorder.AnalogChannels()[0]->SampleToX(60, x));
  const Rect& row = chart.RowRects()[0];
  std::vector<std::string> lines;
  std::vector<uint32_t> colours;
  ASSERT_EQ(interaction.BuildValueTip(x, (row.top + row.bottom) / 2, lines, colours), 1);
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_NE(lines[0].find("[ms]"), std::string::npos) << lines[0];
  // rfind with position 0 tests whether the line begins with the text.
  EXPECT_EQ(lines[1].rfind("A : ", 0), 0u) << lines[1];
  EXPECT_EQ(lines[2], "Interpolated");
  EXPECT_EQ(lines[3].rfind("B : ", 0), 0u) << lines[3];
  // Colours run parallel to the lines: the time takes the tip's own text colour, a value that of
  // its channel.
  EXPECT_EQ(colours[0], 0x123456u);
  EXPECT_EQ(colours[1], recorder.AnalogChannels()[0]->GetColour());
  // The same vectors are passed again, so the four lines of the first tip have to be cleared.
  EXPECT_EQ(interaction.BuildValueTip(x, row.bottom + 5, lines, colours), 1) << "between rows: a tip without lines";
  EXPECT_TRUE(lines.empty());
}

} // namespace
} // namespace viewer
