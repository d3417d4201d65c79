// The chart's layout, painting and pagination over a chart model filled as a converter fills
// it, drawn on a recording canvas.
#include "platform/core/resource_scope_port.h"
#include "viewer/chart/chart_painter.h"

#include "platform/core/tests/scripted_ui_port.h"
#include "platform/gui/tests/recording_canvas.h"
#include "viewer/chart/kelvara_texts.h"
#include "viewer/chart/pref_fonts.h"
#include "viewer/core/c_recorder.h"
#include "viewer/core/viewer_ids.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace viewer {
namespace {

using zov::gui::RecordingCanvas;
using zov::gui::Rect;

// The tests add each channel with this in place of a data source and set the samples they need one
// by one.
constexpr char no_data[] = "";

// Builds a chart over an empty recorder, with English texts so that tests can compare wording. The
// chart is declared after the recorder and the preferences because it is constructed from them and
// goes on reading them: a test that changes the zoom later sees it in the next layout.
class Chart : public ::testing::Test {
protected:
  void SetUp() override { use_texts(text_language::english); }

  // Sets sample 10 alone to the peak, so the peak by itself decides which scale the channel gets.
  // The index returned is the one the recorder takes for setting further samples.
  int add_analog(const char* name, double peak) {
    const int index = recorder.AddAnalogChannel(name, "V", no_data, 0, -1, 0, 1'000'000, 1000, 500);
    recorder.SetAnalogSample(index, 10, peak);
    return index;
  }
  int add_binary(const char* name) { return recorder.AddBinaryTrack(name, no_data, 0, -1, 0, 1'000'000, 1000, 500); }
  // To be called once the last channel is added and before rows are pushed, since the rows hold
  // pointers taken from the recorder's channel lists.
  void finish() {
    recorder.InitWindow();
    recorder.FinishLoad();
  }
  // Gives every channel the name "U" and a row of its own, so a test can count drawn rows by
  // counting that text.
  void analog_rows(int count) {
    for (int i = 0; i < count; ++i) {
      add_analog("U", 1.0);
    }
    finish();
    for (const auto& channel : recorder.AnalogChannels())
      recorder.Rows().push_back({{channel.get()}, nullptr, nullptr});
  }

  CRecorder recorder;
  CPrefs prefs;
  chart_painter chart{recorder, prefs};
  RecordingCanvas canvas;
};

// Zoom 1.5 turns the default 400 x 200 pixels of an analog row into 600 x 300. The rows start at
// 10 + 88 + 10 = 108, the binary row 310 further down at 418, and the chart ends at 458 without
// timestamps or 465 with them.
TEST_F(Chart, LayoutPutsRowsBelowTheHeaderWithBinaryRowsByTheTextHeight) {
  add_analog("Ua", 1.0);
  add_binary("Trip");
  finish();
  recorder.Rows().push_back({{recorder.AnalogChannels()[0].get()}, nullptr, nullptr});
  recorder.Rows().push_back({{}, recorder.DigitalChannels()[0].get(), nullptr});
  prefs.SetZoom(1.5);

  struct Case {
    int time_stamps;
    int binary_height; // the probe text is 11 pixels high
  };
  // Both cases run on the same chart, so the second also shows that a changed timestamp setting
  // reaches the next layout and takes the axis off the bottom of the binary row.
  for (const Case c : {Case{0, 20}, Case{1, 27}}) {
    chart.SetTimestamps(c.time_stamps);
    ASSERT_EQ(chart.CalcLayout(canvas), 1);
    const int top = 10 + 8 * 11 + 10;
    EXPECT_EQ(chart.GetRowsTop(), top);
    ASSERT_EQ(chart.RowRects().size(), 2u);
    EXPECT_EQ(chart.RowRects()[0], (Rect{10, top, 10 + 600, top + 300}));
    EXPECT_EQ(chart.RowRects()[1], (Rect{10, top + 310, 10 + 600, top + 310 + c.binary_height}));
    EXPECT_EQ(chart.GetChartHeight(), top + 310 + c.binary_height + 10 + 10);
    EXPECT_EQ(chart.GetScrollSize(), (zov::gui::Size{620, chart.GetChartHeight()}));
    EXPECT_EQ(recorder.DigitalChannels()[0]->GetAxisAtBottom(), c.time_stamps ? 0 : 1);
  }
}

TEST_F(Chart, AGroupSharesTheLargestScaleAndPlacesItsNamesSideBySide) {
  add_analog("A", 1.0);  // 2.5 on its own
  add_analog("Bb", 10.0); // 25
  finish();
  recorder.Rows().push_back({{recorder.AnalogChannels()[0].get(), recorder.AnalogChannels()[1].get()}, nullptr, nullptr});
  chart.Draw(canvas);

  const auto& a = *recorder.AnalogChannels()[0];
  const auto& b = *recorder.AnalogChannels()[1];
  // Both report the scale of the larger channel. With a scale each, the curves of one row could
  // not be compared by height.
  EXPECT_EQ(a.GetScale(), 41);
  EXPECT_EQ(b.GetScale(), 41);
  EXPECT_EQ(a.GetNameX(), 10);
  EXPECT_EQ(b.GetNameX(), 10 + 6 + 6); // "A" and the gap
  // Every channel of the chart leaves the same room for the y labels.
  EXPECT_EQ(a.GetLabelWidth(), b.GetLabelWidth());
  EXPECT_EQ(recorder.TimeScale().GetLabelWidth(), a.GetLabelWidth());
}

// On paper the names of a group keep the gap they have on screen: 6 pixels of a 96 dpi screen
// are as wide on a printer of any resolution.
TEST_F(Chart, APrintedGroupSpacesItsNamesAsOnScreen) {
  add_analog("A", 1.0);
  add_analog("Bb", 10.0);
  finish();
  recorder.Rows().push_back({{recorder.AnalogChannels()[0].get(), recorder.AnalogChannels()[1].get()}, nullptr, nullptr});
  const auto& a = *recorder.AnalogChannels()[0];
  const auto& b = *recorder.AnalogChannels()[1];
  // At 96 dpi a character is 6 pixels wide, at 480 dpi 30 and at 1200 dpi 75, and the gap between
  // the names has to grow in the same proportion.
  for (const int dpi : {96, 192, 480, 1200}) {
    const int char_width = 6 * dpi / 96;
    RecordingCanvas printer(char_width, 13 * dpi / 96, dpi);
    // The page is 8 x 11 inches at each resolution, so only the pixel density differs between the
    // turns.
    ASSERT_EQ(chart.BeginPrinting(printer, {dpi * 8, dpi * 11}), 1) << dpi;
    chart.PrintPage(printer, 1);
    const int gap = b.GetNameX() - a.GetNameX() - char_width; // "A" is one character
    // Multiplied out instead of divided, so that no rounding hides a wrong gap: at 480 dpi a gap
    // of 30 gives 2880 on both sides.
    EXPECT_EQ(gap * 96, 6 * dpi) << dpi;
  }
}

TEST_F(Chart, CursorsAreDrawnAcrossTheRowsAtTheReferenceChannelsSamples) {
  analog_rows(2);
  chart.ShowCursors(1);
  chart.SetCursors(100, 900);
  // Drawing comes before the SampleToX calls because the channels get their place on the canvas
  // with it.
  chart.Draw(canvas);
  int x1 = 0, x2 = 0;
  ASSERT_TRUE(recorder.ReferenceChannel()->SampleToX(100, x1));
  ASSERT_TRUE(recorder.ReferenceChannel()->SampleToX(900, x2));
  // A cursor is one vertical line from the top of the first row to the bottom of the last, not a
  // piece per row, so the rectangle looked for has the same x on both sides.
  const auto line_at = [&](int x, zov::gui::ColorRef colour) {
    return std::any_of(canvas.ops().begin(), canvas.ops().end(), [&](const auto& op) {
      return op.kind == RecordingCanvas::Kind::Line && op.color == colour &&
             op.rect == Rect{x, chart.GetRowsTop(), x, chart.GetRowsBottom()};
    });
  };
  EXPECT_TRUE(line_at(x1, chart_painter::cursor1_colour));
  EXPECT_TRUE(line_at(x2, chart_painter::cursor2_colour));
}

// The result is the row under the point or -1, and index is the place for a new row or -1. One of
// the two is -1 in each case here.
TEST_F(Chart, HitRowAnswersTheRowOrWhereANewRowWouldGo) {
  analog_rows(3);
  chart.CalcLayout(canvas);
  const auto& rects = chart.RowRects();
  // A value HitRow has no reason to give, so an index left unset would show.
  int index = 99;
  EXPECT_EQ(chart.HitRow(50, rects[1].top + 5, index), 1);
  EXPECT_EQ(index, -1);
  EXPECT_EQ(chart.HitRow(50, rects[1].bottom + 3, index), -1); // the gap below row 1
  EXPECT_EQ(index, 2);
  // A point above all rows inserts before the first one.
  EXPECT_EQ(chart.HitRow(50, 0, index), -1);
  EXPECT_EQ(index, 0);
}

// The fitted width is the view's less 20 pixels of margin: 820 gives 800 and 500 gives 480. A view
// of 20 would leave nothing, so it is refused and the earlier 480 stays in force.
TEST_F(Chart, FitWidthFollowsTheViewButNotBelowTwentyPixels) {
  analog_rows(1);
  chart.SetFitWidth(1, 820);
  EXPECT_EQ(prefs.GetFittedWidth(), 800);
  EXPECT_TRUE(chart.OnViewSize(500));
  EXPECT_EQ(prefs.GetFittedWidth(), 480);
  EXPECT_FALSE(chart.OnViewSize(20));
  EXPECT_EQ(prefs.GetFittedWidth(), 480);
  chart.CalcLayout(canvas);
  EXPECT_EQ(chart.RowRects()[0].width(), 480);
}

TEST_F(Chart, GridOnEveryChannelButTheTimeScale) {
  analog_rows(2);
  chart.SetGrid(1);
  for (const CChannel* channel : recorder.AllChannels())
    EXPECT_EQ(channel->GetGrid(), channel == &recorder.TimeScale() ? 0 : 1);
}

TEST_F(Chart, CopyDrawsTheRowAtTheOriginWithItsSize) {
  analog_rows(2);
  chart.CalcLayout(canvas);
  int width = 0, height = 0;
  // With two rows the indices are 0 and 1, so 2 is past the end and must be refused.
  EXPECT_FALSE(chart.DrawRowForCopy(canvas, 2, width, height));
  // Cleared so that the check below sees only what the accepted call draws.
  canvas.clear();
  ASSERT_TRUE(chart.DrawRowForCopy(canvas, 1, width, height));
  EXPECT_EQ(width, chart.RowRects()[1].width());
  EXPECT_EQ(height, chart.RowRects()[1].height());
  // In the chart row 1 starts at 108 + 210 = 318, below its own height of 200. Any operation left
  // at its chart position would therefore fail here.
  for (const auto& op : canvas.ops())
    EXPECT_LT(op.rect.top, height) << canvas.describe();
}

// A page of 800 x 1100 pixels at 96 dpi less the default margins holds three analog rows of
// 50 mm between the time scales, four without them.
struct PageCase {
  int time_stamps;
  // Row indices at which a new page must begin: 2 ends the first page after row 1.
  std::vector<int> page_breaks;
  std::vector<std::pair<int, int>> pages; // first and last row
};

// Adds a PageCase to the chart fixture, so each case starts with a fresh recorder and chart.
class Pagination : public Chart, public ::testing::WithParamInterface<PageCase> {};

TEST_P(Pagination, RowsFillPagesInOrder) {
  analog_rows(10);
  chart.SetTimestamps(GetParam().time_stamps);
  // Set before BeginPrinting, which divides the rows into pages.
  chart.PageBreaks() = GetParam().page_breaks;
  const int count = chart.BeginPrinting(canvas, {800, 1100});
  ASSERT_EQ(count, static_cast<int>(GetParam().pages.size()));
  for (size_t i = 0; i < GetParam().pages.size(); ++i) {
    const CPrintPage& page = chart.Pages()[i];
    EXPECT_EQ(page.first_row, GetParam().pages[i].first) << i;
    EXPECT_EQ(page.last_row, GetParam().pages[i].second) << i;
    EXPECT_EQ(page.row_rects.size(), static_cast<size_t>(page.last_row - page.first_row + 1));
    // Timestamps replace the time scales, so a page then has no top scale, and the room it frees
    // takes a fourth row.
    EXPECT_EQ(page.top_scale.is_empty(), GetParam().time_stamps == 1);
    for (const Rect& r : page.row_rects)
      EXPECT_LT(r.bottom, page.footer_lines[0]);
  }
}

// A forced break restarts the count: after rows 0 and 1, the pages again take three rows each from
// row 2 on, and the last takes the two that remain.
INSTANTIATE_TEST_SUITE_P(
    Pages, Pagination,
    ::testing::Values(PageCase{0, {}, {{0, 2}, {3, 5}, {6, 8}, {9, 9}}},
                      PageCase{0, {2}, {{0, 1}, {2, 4}, {5, 7}, {8, 9}}},
                      PageCase{1, {}, {{0, 3}, {4, 7}, {8, 9}}}),
    [](const auto& info) {
      // The names must differ from case to case and hold only letters, digits or underscores, or
      // the test framework rejects them.
      return std::string(info.param.time_stamps ? "TimeStamps" : "Scales") +
             (info.param.page_breaks.empty() ? "" : "WithBreak");
    });

TEST_F(Chart, APrintedPageCarriesTheHeaderTheRowsAndItsPageLine) {
  analog_rows(10);
  for (int i = 0; i < 8; ++i)
    recorder.SetHeaderText(i, ("Header " + std::to_string(i)).c_str());
  // At this height a page takes four rows, so the ten rows make pages 0 to 3, 4 to 7 and 8 to 9.
  ASSERT_EQ(chart.BeginPrinting(canvas, {800, 1200}), 3);
  canvas.clear();
  chart.PrintPage(canvas, 2);
  std::vector<std::string> texts;
  for (const auto& op : canvas.texts())
    texts.push_back(op.text);
  // Looked for on page 2, because the header has to be repeated beyond the first page.
  for (int i = 0; i < 8; ++i)
    EXPECT_NE(std::find(texts.begin(), texts.end(), "Header " + std::to_string(i)), texts.end());
  EXPECT_NE(std::find(texts.begin(), texts.end(), "Page 2 / 3"), texts.end());
  EXPECT_EQ(std::count(texts.begin(), texts.end(), "U"), 4); // the names of rows 4 to 7
  canvas.clear();
  // Page numbers start at 1, so 4 is the first one past the end and must draw nothing.
  chart.PrintPage(canvas, 4);
  EXPECT_TRUE(canvas.ops().empty());
}

// Record texts are Windows-1252 bytes: the screen and the printed page show their letters,
// the names of analog, binary and event rows, a unit, an event's text and the header alike.
TEST_F(Chart, RecordTextsInTheirEightBitCodeShowTheirLettersOnScreenAndOnPaper) {
  // The unit's literal is split because a hex escape takes in every hex digit that follows: the
  // "A" would become part of it. The same holds for "en" in the binary track's name.
  const int analog = recorder.AddAnalogChannel("Str\xF6m IA", "\xB5" "A", no_data, 0, -1, 0, 1'000'000, 1000, 500);
  recorder.SetAnalogSample(analog, 10, 1.0);
  add_binary("Schlie\xDF" "en");
  const int events = recorder.AddEventTrack("Z\xE4hler", no_data, 0, -1, 0, 1'000'000, 1000, 500);
  // Byte 80 hex is the euro sign in Windows-1252 but a control code in Latin-1, so this text tells
  // the two apart.
  recorder.AddEventText(events, 100, "Ausl\xF6sung \x80");
  finish();
  recorder.Rows().push_back({{recorder.AnalogChannels()[0].get()}, nullptr, nullptr});
  recorder.Rows().push_back({{}, recorder.DigitalChannels()[0].get(), nullptr});
  recorder.Rows().push_back({{}, nullptr, recorder.LogicalChannels()[0].get()});
  recorder.SetHeaderText(2, "Esta\xE7\xE3o de Medi\xE7\xE3o Oscil\xF3grafo");
  // The unit is checked through the y label at zero, which is drawn as number, space and unit.
  const std::vector<std::string> shown = {"Str\u00F6m IA", "0 \u00B5A", "Schlie\u00DFen", "Z\u00E4hler",
                                          "Ausl\u00F6sung \u20AC", "Esta\u00E7\u00E3o de Medi\u00E7\u00E3o Oscil\u00F3grafo"};
  const auto drawn = [&] {
    std::vector<std::string> texts;
    for (const auto& op : canvas.texts())
      texts.push_back(op.text);
    return texts;
  };
  chart.CalcLayout(canvas);
  chart.Draw(canvas);
  std::vector<std::string> on_screen = drawn();
  canvas.clear();
  ASSERT_GE(chart.BeginPrinting(canvas, {800, 1200}), 1);
  canvas.clear();
  chart.PrintPage(canvas, 1);
  std::vector<std::string> on_paper = drawn();
  for (const std::string& text : shown) {
    EXPECT_NE(std::find(on_screen.begin(), on_screen.end(), text), on_screen.end()) << text;
    EXPECT_NE(std::find(on_paper.begin(), on_paper.end(), text), on_paper.end()) << text;
  }
  // The record keeps its own bytes for what the viewer writes.
  EXPECT_EQ(recorder.AnalogChannels()[0]->GetName(), "Str\xF6m IA");
}

TEST_F(Chart, ARowTallerThanAPageIsRefusedWithAMessageAndNoPages) {
  analog_rows(2);
  // 300 mm are about 1134 pixels at 96 dpi. The 66 that remain of 1200 are too few for margins,
  // header and footer.
  prefs.SetPrintChannelHeight(300);
  zov::ScriptedUiPort port;
  // Takes the message box for the length of this scope and records its text, so the test does not
  // wait for an answer.
  zov::ScopedUiPort installed(port);
  EXPECT_EQ(chart.BeginPrinting(canvas, {800, 1200}), 0);
  EXPECT_TRUE(chart.Pages().empty());
  ASSERT_EQ(port.box_texts().size(), 1u);
  EXPECT_EQ(port.box_texts()[0], zov::load_string(ids::RowsTooTall));
  EXPECT_NE(port.box_texts()[0].find("Channels are scaled too big!"), std::string::npos);
}

TEST(PrintFont, ScreenHeightBecomesPointsAtThePrintersResolution) {
  const zov::gui::LogFont screen = get_font(CPrefs(), pref_font::display); // Arial, -11
  // The screen height of 11 is read as points, 72 to the inch: 11 * 600 / 72 gives 91 in whole
  // numbers. The minus sign is kept because it marks a character height, not a cell height.
  EXPECT_EQ(print_font(screen, 600).height, -(11 * 600 / 72));
  EXPECT_EQ(print_font(screen, 600).face(), "Arial");
}

TEST(PageLine, FillsPageAndCountAndIgnoresFurtherPlaceholders) {
  EXPECT_EQ(page_line("Page %d / %d", 2, 5), "Page 2 / 5");
  // The third %d and the %s have no value and vanish, while the spaces around them stay: "1 2" is
  // followed by two spaces.
  EXPECT_EQ(page_line("%d %d %d %s", 1, 2), "1 2  ");
}

} // namespace
} // namespace viewer
