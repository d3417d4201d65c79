// Drawing single channels on a recording canvas: scales, traces from summaries, binary boxes,
// event boxes, the time axis and the ruler's marker.
#include "viewer/chart/channel_painter.h"

#include "platform/gui/tests/recording_canvas.h"
#include "viewer/core/c_analog_channel.h"
#include "viewer/core/c_digital_channel.h"
#include "viewer/core/c_logical_channel.h"
#include "viewer/core/c_marker.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace viewer {
namespace {

using zov::gui::RecordingCanvas;
using zov::gui::Rect;
using Kind = RecordingCanvas::Kind;

// 1000 pixels wide, so a window of 1000 samples puts one sample on each pixel and sample n at x =
// 10 + n. The positions expected below rest on this.
constexpr Rect row{10, 0, 1010, 200};
// Arial of 11 pixels: 11 pixels high, 6 wide a character on the recording canvas.
const zov::gui::LogFont font = [] {
  zov::gui::LogFont arial;
  // Negative as in GDI: the height of the characters themselves, not of the line's cell.
  arial.height = -11;
  arial.weight = 400;
  arial.set_face("Arial");
  return arial;
}();

// The window takes in the whole channel, its end being one past the last sample. The interval is
// in milliseconds, and the colour is what the tests later pick a trace out by.
void set_up(CChannel& channel, int count, int trigger) {
  channel.SetCount(count);
  channel.SetTrigger(trigger);
  channel.SetInterval(1.0);
  channel.SetWindow(0, count);
  channel.SetColour(0x0000FF);
}

std::vector<std::string> texts_of(const RecordingCanvas& canvas) {
  std::vector<std::string> texts;
  for (const auto& op : canvas.texts())
    texts.push_back(op.text);
  return texts;
}

// Compares whole texts: looking for "Ua" does not find "2.5 * Ua".
bool has_text(const RecordingCanvas& canvas, const std::string& text) {
  const auto texts = texts_of(canvas);
  return std::find(texts.begin(), texts.end(), text) != texts.end();
}

// Kind and colour together tell a trace, a box or a grid line from the rest, so the part a test
// looks for needs a colour of its own. The order of drawing is kept.
std::vector<RecordingCanvas::Op> ops_of(const RecordingCanvas& canvas, Kind kind, zov::gui::ColorRef colour) {
  std::vector<RecordingCanvas::Op> found;
  for (const auto& op : canvas.ops())
    if (op.kind == kind && op.color == colour)
      found.push_back(op);
  return found;
}

// An analog channel whose samples are zero until a test sets them. InitSamples follows set_up,
// which gives the count.
struct Analog {
  CAnalogChannel channel;
  explicit Analog(int count, int trigger = 0) {
    channel.SetName("Ua");
    channel.SetUnit("V");
    set_up(channel, count, trigger);
    channel.InitSamples();
  }
};

// The peak of 1.0 sets the range for both directions: although the samples reach only -0.4 below
// zero, the labels go down to -2.50 in the same steps of 0.5 as above.
TEST(AnalogScale, PeakOneUsesTheTwoAndAHalfScaleWithItsFiveLabelsEachSide) {
  Analog ua(1000);
  ua.channel.SetSample(10, 1.0);
  ua.channel.SetSample(20, -0.4);
  RecordingCanvas canvas;
  ua.channel.SetLabelWidth(label_width(ua.channel, canvas, font));
  const axis_marks marks = layout_and_draw(ua.channel, {canvas, font}, row);

  EXPECT_EQ(ua.channel.GetScale(), 37);
  for (const char* label : {"0 V", "0.50", "1.00", "1.50", "2.00", "2.50", "-0.50", "-2.50"})
    EXPECT_TRUE(has_text(canvas, label)) << label << "\n" << canvas.describe();
  EXPECT_FALSE(has_text(canvas, "3.00"));
  // Five levels above and five below the baseline, the top one a half height up.
  ASSERT_EQ(marks.grid_levels.size(), 10u);
  // The upper levels come first and end with the highest at index 4; the lower ones follow and end
  // with the lowest at index 9.
  EXPECT_EQ(marks.grid_levels[4], ua.channel.GetBaseline() - ua.channel.GetHalfHeight());
  EXPECT_EQ(marks.grid_levels[9], ua.channel.GetBaseline() + ua.channel.GetHalfHeight());
}

TEST(AnalogTrace, ChannelOfZerosTakesTheSmallestScaleAndDrawsAFlatLineOnItsBaseline) {
  Analog ua(300);
  RecordingCanvas canvas;
  layout_and_draw(ua.channel, {canvas, font}, row);
  EXPECT_EQ(ua.channel.GetScale(), 0);
  // 300 samples across 1000 pixels are fewer than one a column, so the trace consists of lines and
  // not of filled bars.
  const auto trace = ops_of(canvas, Kind::Line, 0x0000FF);
  // Without this check an empty trace would pass the loop below.
  ASSERT_FALSE(trace.empty());
  for (const auto& line : trace) {
    EXPECT_EQ(line.rect.top, ua.channel.GetBaseline());
    EXPECT_EQ(line.rect.bottom, ua.channel.GetBaseline());
  }
}

TEST(AnalogTrace, DisplayFactorScalesTheTraceAndNamesTheChannel) {
  Analog ua(100);
  ua.channel.SetSample(50, 1.0);
  ua.channel.SetFactor(2.5);
  // The peak becomes 1.0 x 2.5 = 2.5, the whole range of this scale, so it has to reach a full
  // half height. With the scale fixed, only the factor can lift it there.
  ua.channel.SetScale(37); // the same scale with and without the factor
  RecordingCanvas canvas;
  layout_and_draw(ua.channel, {canvas, font}, row);
  EXPECT_TRUE(has_text(canvas, "2.5 * Ua"));
  const int expected_top = ua.channel.GetBaseline() - ua.channel.GetHalfHeight(); // 2.5 of 2.5
  int highest = ua.channel.GetBaseline();
  // y grows downwards, so the highest point is the smallest y. Both ends count, as a line may rise
  // or fall.
  for (const auto& line : ops_of(canvas, Kind::Line, 0x0000FF))
    highest = std::min({highest, line.rect.top, line.rect.bottom});
  EXPECT_EQ(highest, expected_top);
}

// A million samples on 1000 columns are 1000 to a column: sample 500,123 falls into column 500 and
// sample 700,001 into column 700. Drawing one picked sample for each column would lose both.
TEST(AnalogTrace, ManySamplesPerPixelDrawOneBarPerColumnThatKeepsASingleSpike) {
  Analog ua(1'000'000);
  ua.channel.SetSample(500'123, 1.0);
  ua.channel.SetSample(700'001, -0.5);
  // Comes after the SetSample calls, so that the summary holds the spike and the dip.
  ASSERT_TRUE(ua.channel.BuildSummary());
  ua.channel.SetScale(37);
  RecordingCanvas canvas;
  layout_and_draw(ua.channel, {canvas, font}, row);

  const auto trace = ops_of(canvas, Kind::Fill, 0x0000FF);
  EXPECT_LE(trace.size(), static_cast<size_t>(row.width())); // one bar per pixel column
  // Pixels for one unit, as a half height stands for 2.5 units. The casts below drop the fraction,
  // which moves the expected y towards the baseline and so into the bar.
  const double per_unit = ua.channel.GetHalfHeight() / 2.5;
  const int spike_top = ua.channel.GetBaseline() - static_cast<int>(1.0 * per_unit);
  const int dip_bottom = ua.channel.GetBaseline() + static_cast<int>(0.5 * per_unit);
  // The top row of pixels belongs to a bar, the bottom one does not, as with a rectangle filled in
  // GDI.
  const auto column_reaches = [&](int x, int y) {
    return std::any_of(trace.begin(), trace.end(), [&](const auto& bar) {
      return bar.rect.left == x && bar.rect.width() == 1 && bar.rect.top <= y && bar.rect.bottom > y;
    });
  };
  EXPECT_TRUE(column_reaches(row.left + 500, spike_top));
  EXPECT_TRUE(column_reaches(row.left + 700, dip_bottom));
  // The counter-check: column 300 holds only zeros, so its bar must stay away from the height of
  // the spike.
  EXPECT_FALSE(column_reaches(row.left + 300, spike_top));
}

TEST(AnalogTrace, PointsMarkEverySampleAfterTheFirst) {
  Analog ua(10);
  ua.channel.SetPoints(1);
  RecordingCanvas canvas;
  layout_and_draw(ua.channel, {canvas, font}, row);
  int marks = 0;
  // A point is recognised by its 5 by 5 rectangle, and each match adds one. Ten samples have nine
  // after the first.
  for (const auto& op : canvas.ops())
    marks += op.kind == Kind::Rectangle && op.rect.width() == 5 && op.rect.height() == 5;
  EXPECT_EQ(marks, 9);
}

// With the switch off only the time the track is on gets a box, 11 high. With it on, the off
// stretches before and after get boxes 5 high, hence 5, 11, 5.
struct BoxCase {
  int show_all_states;
  std::vector<int> heights; // of the grey boxes, left to right
};

class DigitalBoxes : public ::testing::TestWithParam<BoxCase> {};

TEST_P(DigitalBoxes, TrackOnFromSample100To199) {
  CDigitalChannel track;
  track.SetName("Trip");
  set_up(track, 1000, 0);
  track.InitStates();
  for (int i = 0; i < 1000; ++i)
    track.SetState(i, i >= 100 && i < 200);
  RecordingCanvas canvas;
  layout_and_draw(track, {canvas, font, 0xFFFFFF, 0x808080, GetParam().show_all_states}, row);

  const auto boxes = ops_of(canvas, Kind::Fill, digital_box_colour);
  // Asserted, because the loop uses the box number as an index into heights.
  ASSERT_EQ(boxes.size(), GetParam().heights.size()) << canvas.describe();
  for (size_t i = 0; i < boxes.size(); ++i) {
    EXPECT_EQ(boxes[i].rect.height(), GetParam().heights[i]);
    EXPECT_EQ(boxes[i].rect.bottom, track.GetBaseline());
  }
  // The change found at sample 100 closes the stretch at the x of sample 99.
  const auto on = std::find_if(boxes.begin(), boxes.end(), [](const auto& b) { return b.rect.height() == 11; });
  ASSERT_NE(on, boxes.end());
  // The change back at sample 200 is drawn one sample early too, so the box runs from x 109 to 209
  // and keeps its true width of 100.
  EXPECT_EQ(on->rect.left, row.left + 99);
  EXPECT_EQ(on->rect.right, row.left + 199);
}

// The names appear in the test report; GoogleTest requires them to differ from each other.
INSTANTIATE_TEST_SUITE_P(ShowAllStates, DigitalBoxes,
                         ::testing::Values(BoxCase{0, {11}}, BoxCase{1, {5, 11, 5}}),
                         [](const auto& info) { return info.param.show_all_states ? "All" : "OnOnly"; });

// "Close" needs 5 x 6 = 30 pixels and has 880, from x 130 to the row's right edge at 1010.
TEST(LogicalTrack, EventBoxesStartAtTheirSampleAndShowTheTextThatFits) {
  CLogicalChannel events;
  events.SetName("E");
  set_up(events, 1000, 0);
  events.AddEvent(100, "Trip");  // 20 pixels to the next event: no room for its 24
  events.AddEvent(120, "Close"); // to the right edge
  RecordingCanvas canvas;
  layout_and_draw(events, {canvas, font}, row);

  EXPECT_TRUE(has_text(canvas, "Close"));
  EXPECT_FALSE(has_text(canvas, "Trip"));
  const int baseline = events.GetBaseline();
  const auto lines = ops_of(canvas, Kind::Line, 0x0000FF);
  // A line's rectangle keeps its start and end as drawn, here with the end above the start, so the
  // comparison fixes the direction as well.
  const auto has_line = [&](Rect r) {
    return std::any_of(lines.begin(), lines.end(), [&](const auto& l) { return l.rect == r; });
  };
  EXPECT_TRUE(has_line({110, baseline, 116, baseline - 11})) << canvas.describe(); // bevel up at sample 100
  EXPECT_TRUE(has_line({row.right, baseline, row.right, baseline - 11}));           // square end at the edge
}

TEST(TimeAxis, TicksFromTheTriggerBothWaysWithLabelsOutsideTheName) {
  CMarker scale;
  set_up(scale, 1000, 500);
  RecordingCanvas canvas;
  const axis_marks marks = layout_and_draw(scale, {canvas, font}, row);
  // Labels of ten characters need 60 pixels: 75 ms (one pixel a sample) is the first step.
  ASSERT_EQ(scale.GetTimeScaleIndex(), 43);
  // The trigger lies at 10 + 500 = 510. 585 and 435 are one step of 75 pixels to either side, and
  // 60 is six steps to the left, 510 - 450.
  for (const int x : {510, 585, 435, 60})
    EXPECT_NE(std::find(marks.ticks.begin(), marks.ticks.end(), x), marks.ticks.end()) << x;
  for (const char* label : {"0.0", "75.0", "-75.0", "[ms]"})
    EXPECT_TRUE(has_text(canvas, label)) << label;
  // Minor ticks halfway between two major ones.
  const auto lines = ops_of(canvas, Kind::Line, 0x000000);
  // 1095 / 2 is cut to 547, the column the minor tick is expected in.
  const int mid = (510 + 585) / 2;
  EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [&](const auto& l) {
    return l.rect.left == mid && l.rect.right == mid;
  }));
}

TEST(TimeAxis, GridDrawsDottedLinesAtEveryTickAndLevel) {
  Analog ua(1000, 500);
  ua.channel.SetGrid(1);
  RecordingCanvas canvas;
  // The grid gets a colour apart from those of the trace and the axis, so that the count below
  // takes in grid lines alone.
  const axis_marks marks = layout_and_draw(ua.channel, {canvas, font, 0xFFFFFF, 0x123456}, row);
  const auto grid = ops_of(canvas, Kind::Line, 0x123456);
  // Levels once; ticks were recorded by both axis passes.
  EXPECT_EQ(grid.size(), marks.grid_levels.size() + marks.ticks.size() / 2);
}

TEST(Marker, DrawsAtItsSampleAndRemembersTheRectangle) {
  CMarker scale;
  set_up(scale, 1000, 500);
  scale.SetMarker(250);
  RecordingCanvas canvas;
  layout_and_draw(scale, {canvas, font}, row);
  const auto lines = ops_of(canvas, Kind::Line, CMarker::default_marker_colour);
  ASSERT_EQ(lines.size(), 1u);
  // Sample 250 at one pixel a sample, counted from the row's left edge at 10.
  EXPECT_EQ(lines[0].rect.left, 260);
  EXPECT_EQ(scale.MarkerRect(), (rect{258, scale.GetBaseline() - 14, 262, scale.GetBaseline() + 2}));
  EXPECT_EQ(scale.PreviousMarkerRect(), scale.MarkerRect());
}

TEST(Layout, NothingIsDrawnInARowTooLowOrWithAnEmptyWindow) {
  Analog ua(100);
  RecordingCanvas canvas;
  layout_and_draw(ua.channel, {canvas, font}, {10, 0, 1010, 20}); // 20 - 2 x 11 <= 0
  // The second call gets a row of full height, so only the empty window can keep it from drawing.
  // Both calls share the canvas, and the one check at the end covers them.
  ua.channel.SetWindow(50, 50);
  layout_and_draw(ua.channel, {canvas, font}, row);
  EXPECT_TRUE(canvas.ops().empty()) << canvas.describe();
}

} // namespace
} // namespace viewer
