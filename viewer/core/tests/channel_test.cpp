// The channels: the scale steps, the y scale chosen from the peak, time texts, the shift to the
// time offset, interpolated value texts and the mapping between x and samples.

#include "platform/core/resource_scope_port.h"
#include "viewer/core/c_analog_channel.h"
#include "viewer/core/c_digital_channel.h"
#include "viewer/core/c_logical_channel.h"
#include "viewer/core/step_table.h"
#include "viewer/core/viewer_ids.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

namespace viewer {
namespace {

// Builds a channel in the order its storage needs: the count, then InitSamples, then the values.
// The check is an EXPECT because an ASSERT cannot be used in a function that returns a value.
std::unique_ptr<CAnalogChannel> analog(const std::vector<double>& values, double interval = 1.0, double offset = 0.0) {
  auto channel = std::make_unique<CAnalogChannel>();
  channel->SetCount(static_cast<int>(values.size()));
  channel->SetInterval(interval);
  channel->SetOffset(offset);
  channel->SetUnit("kV");
  EXPECT_TRUE(channel->InitSamples());
  for (size_t i = 0; i < values.size(); ++i)
    channel->SetSample(static_cast<int>(i), values[i]);
  return channel;
}

// Copies the samples into a vector, so that a test can compare them as a whole and a failure
// prints them.
std::vector<double> samples_of(const CAnalogChannel& channel) {
  const auto s = channel.Samples().samples();
  return {s.begin(), s.end()};
}

TEST(StepTable, EntriesRunFromNanoToPetaWithTheirDivisionsAndDecimals) {
  struct entry_case {
    int index;
    double step;
    int subdivisions;
    int decimals;
  };
  // Four indexes make a factor of ten: 37 is 2.5 and 41 is 25. The last three entries leave this
  // order, as 72 is 9e7 and so smaller than 71 with 7.5e8; a search has to go by index and cannot
  // count on rising steps.
  const entry_case cases[] = {{0, 1e-9, 4, 11},  {1, 2.5e-9, 5, 11}, {36, 1.0, 4, 2},  {37, 2.5, 5, 2},
                              {41, 25.0, 5, 1},  {47, 750.0, 3, 0},  {71, 7.5e8, 3, 0}, {72, 9e7, 3, 0},
                              {73, 9e10, 3, 0},  {74, 9e15, 3, 0}};
  for (const entry_case& c : cases) {
    const scale_step& entry = step_table()[static_cast<size_t>(c.index)];
    EXPECT_DOUBLE_EQ(entry.step, c.step) << c.index;
    EXPECT_EQ(entry.subdivisions, c.subdivisions) << c.index;
    EXPECT_EQ(entry.decimals, c.decimals) << c.index;
  }
}

// Ticks at zero and every step after it left to right, then those before zero right to left,
// only inside the plot; a step that is not positive (no scale) gives none.
TEST(TimeAxisTicks, TicksInsideThePlotAroundTheTrigger) {
  struct tick_case {
    double zero_x, step, left, right;
    std::vector<double> xs; // negative multiples after the positive ones
    std::vector<bool> negative;
  };
  // In the first case 100, 140 and 180 lie inside 50 to 200, and then 60 follows from the other
  // side. In the second, 35 is left of the plot, so the ticks begin with the second multiple, 60.
  const tick_case cases[] = {
      {100, 40, 50, 200, {100, 140, 180, 60}, {false, false, false, true}},
      {10, 25, 50, 120, {60, 85, 110}, {false, false, false}},      // the trigger left of the plot
      {300, 50, 50, 120, {100, 50}, {true, true}},                 // right of it
      {100, 50, 100, 200, {100, 150, 200}, {false, false, false}}, // both edges included
      {100, 0, 50, 200, {}, {}},
      {100, -5, 50, 200, {}, {}},
  };
  for (const tick_case& c : cases) {
    const std::vector<axis_tick> ticks = time_axis_ticks(c.zero_x, c.step, c.left, c.right);
    std::vector<double> xs;
    std::vector<bool> negative;
    for (const axis_tick& t : ticks) {
      xs.push_back(t.x);
      negative.push_back(t.negative);
      // The multiple is counted from the trigger and carries no sign, even when the first ticks
      // are outside the plot. With zero at 300 and a step of 50, the tick at 100 is multiple 4
      // with negative set.
      EXPECT_DOUBLE_EQ(t.x, c.zero_x + (t.negative ? -1 : 1) * t.multiple * c.step);
    }
    EXPECT_EQ(xs, c.xs) << c.zero_x << " " << c.step;
    EXPECT_EQ(negative, c.negative) << c.zero_x << " " << c.step;
  }
  // This step would give 10^18 ticks across the plot, so the list is cut at max_axis_ticks.
  EXPECT_EQ(time_axis_ticks(0, 1e-12, 0, 1e6).size(), static_cast<std::size_t>(max_axis_ticks));
}

TEST(AnalogScale, TheFirstStepAboveThePeakTimesTheFactor) {
  struct scale_case {
    double peak;
    double factor;
    int index;
  };
  // The step has to be greater than the peak, not equal: 1.0 takes 2.5 at index 37, and 1.0 times
  // 2.5 takes index 38. The sign is ignored, so -600 takes 750. 8e7 takes 68, which comes before
  // the smaller 9e7 at 72, and a peak above every step takes the last entry.
  const scale_case cases[] = {
      {0.0, 1.0, 0}, {1.0, 1.0, 37}, {0.99, 1.0, 36}, {1.0, 2.5, 38}, {-600.0, 1.0, 47}, {1e16, 1.0, 74}, {8e7, 1.0, 68},
  };
  for (const scale_case& c : cases) {
    auto channel = analog({0.0, c.peak});
    channel->SetFactor(c.factor);
    EXPECT_EQ(channel->GetAutoScale(), c.index) << c.peak << " x " << c.factor;
  }
}

TEST(TimeText, RelativeToTheTriggerWithTheUnit) {
  struct time_case {
    int sample;
    int decimals;
    int subtract_offset;
    const char* text;
  };
  // The time is the distance to the trigger times the interval: (125 - 100) * 0.5 = 12.5. Decimals
  // of -1 print only the digits needed; otherwise the number is padded to four characters more
  // than its decimals, so 2 gives "  0.00". Subtracting the offset turns 0 into -0.1.
  const time_case cases[] = {
      {100, -1, 0, "0 [ms]"},     {100, 2, 0, "  0.00 [ms]"}, {125, -1, 0, "12.5 [ms]"},   {120, -1, 0, "10 [ms]"},
      {90, 1, 0, " -5.0 [ms]"},    {100, -1, 1, "-0.1 [ms]"},  {124, 0, 0, "  12 [ms]"},
  };
  for (const time_case& c : cases) {
    CAnalogChannel channel;
    channel.SetTrigger(100);
    channel.SetInterval(0.5);
    channel.SetOffset(0.1);
    std::string text;
    EXPECT_EQ(channel.FormatTime(c.sample, text, c.subtract_offset, c.decimals), 1);
    EXPECT_EQ(text, c.text) << c.sample << " " << c.decimals;
  }
}

// The interface carries intervals in whole nanoseconds; a whole rate's interval rounded so
// (1,200 Hz: 833,333 ns) shows the rate's times, any other interval its own.
TEST(TimeText, AnIntervalRoundedFromAWholeRateShowsTheRatesTimes) {
  struct rate_case {
    uint32_t interval_ns;
    int sample;
    const char* text;
  };
  // Fifteen intervals of 833,333 ns are 12.499995 ms, but 15 / 1,200 s is 12.5 ms. 1,234,567 ns is
  // no rounded rate: the nearest, 810 Hz, would round to 1,234,568 ns, so its times are printed as
  // they are.
  const rate_case cases[] = {
      {833'333, 15, "12.5 [ms]"},     {833'333, 1'200, "1000 [ms]"},  {208'333, 48, "10 [ms]"},
      {333'333, 3, "1 [ms]"},         {1'000'000, 7, "7 [ms]"},       {250'000, 3, "0.75 [ms]"},
      {1'234'567, 1, "1.234567 [ms]"}, {1'234'567, 10, "12.34567 [ms]"},
  };
  for (const rate_case& c : cases) {
    CAnalogChannel channel;
    channel.SetInterval(c.interval_ns / 1'000'000.0);
    std::string text;
    EXPECT_EQ(channel.FormatTime(c.sample, text, 0, -1), 1);
    EXPECT_EQ(text, c.text) << c.interval_ns << " " << c.sample;
  }
}

TEST(Alignment, ShiftsWholeIntervalsAndKeepsTheRest) {
  struct align_case {
    double offset_intervals;
    std::vector<double> samples;
    double offset_left;
  };
  // The offset is rounded down to whole intervals, so what is left is from 0 up to less than one
  // interval. -2.5 becomes -3: the samples move right by three, zeros come in, and 0.5 remains.
  // 1.5 moves them left by one. -7 pushes all six samples out.
  const align_case cases[] = {
      {-2.5, {0, 0, 0, 1, 2, 3}, 0.5},
      {1.5, {2, 3, 4, 5, 6, 0}, 0.5},
      {0.5, {1, 2, 3, 4, 5, 6}, 0.5},
      {-7.0, {0, 0, 0, 0, 0, 0}, 0.0},
  };
  for (const align_case& c : cases) {
    SCOPED_TRACE(c.offset_intervals);
    // The interval is 2 and not 1, so a mix-up of offsets in milliseconds and in intervals would
    // show.
    auto channel = analog({1, 2, 3, 4, 5, 6}, 2.0, c.offset_intervals * 2.0);
    channel->AlignToOffset();
    EXPECT_EQ(samples_of(*channel), c.samples);
    EXPECT_DOUBLE_EQ(channel->GetOffset(), c.offset_left * 2.0);
  }
}

// Without a positive interval there is no whole number of intervals to shift by.
TEST(Alignment, SkippedWithoutAPositiveInterval) {
  for (const double interval : {0.0, -1.0}) {
    auto channel = analog({1, 2, 3}, interval, -2.5);
    // The channel has to stay as it is, samples and offset alike, because the shift is the offset
    // divided by the interval.
    channel->AlignToOffset();
    EXPECT_EQ(samples_of(*channel), (std::vector<double>{1, 2, 3}));
    EXPECT_EQ(channel->GetOffset(), -2.5);
  }
}

TEST(Alignment, DigitalStatesShiftLikeSamples) {
  CDigitalChannel track;
  track.SetCount(4);
  track.SetInterval(1.0);
  // -1.5 rounds down to -2, so both states move right by two. The places that open up become
  // Unknown, not Off, since nothing was recorded there.
  track.SetOffset(-1.5);
  ASSERT_TRUE(track.InitStates());
  track.SetState(0, 1);
  track.SetState(1, 0);
  track.AlignToOffset();
  EXPECT_EQ(track.GetState(0), CDigitalChannel::Unknown);
  EXPECT_EQ(track.GetState(1), CDigitalChannel::Unknown);
  EXPECT_EQ(track.GetState(2), CDigitalChannel::On);
  EXPECT_EQ(track.GetState(3), CDigitalChannel::Off);
  EXPECT_DOUBLE_EQ(track.GetOffset(), 0.5);
}

TEST(Interpolation, BetweenNeighboursByTheOffsetToTheReference) {
  struct value_case {
    double offset; // the channel's offset; the reference is 0
    int sample;
    int flag;
    const char* text;
    int flag_after;
  };
  // Samples 10, 20, 40, 80 at 1 ms.
  const value_case cases[] = {
      {0.0, 2, 0, "40 kV", 0},    {0.25, 1, 0, "25 kV", 0},   {0.75, 1, 0, "17.5 kV", 0},
      {0.25, 3, 0, "80 kV", 0},   {-0.25, 2, 0, "35 kV", 0},  {-0.75, 2, 0, "50 kV", 0},
      {-0.75, 3, 0, "80 kV", 0},  {0.3, 0, 0, "10 kV", 0},    {-0.25, 0, 0, "10 kV", 0},
      {0.25, 1, 1, "25 kV", 1},
      // the tie: half an interval goes the usual way, or once the other way with the flag set
      {0.5, 1, 0, "30 kV", 0},    {0.5, 1, 1, "15 kV", 0},    {-0.5, 2, 0, "30 kV", 0},
      {-0.5, 2, 1, "60 kV", 0},   {0.5, 3, 0, "80 kV", 0},
  };
  for (const value_case& c : cases) {
    auto channel = analog({10, 20, 40, 80}, 1.0, c.offset);
    channel->SetInterpolationFlag(c.flag);
    std::string text;
    ASSERT_EQ(channel->ValueText(c.sample, text), 1);
    EXPECT_EQ(text, c.text) << "offset " << c.offset << " sample " << c.sample << " flag " << c.flag;
    // The flag is used up only by a tie: 0.5 clears it, while 0.25 leaves it set for a later call.
    EXPECT_EQ(channel->GetInterpolationFlag(), c.flag_after);
  }
}

TEST(Interpolation, TheReferenceOffsetReplacesTheTipsWhenAsked) {
  auto channel = analog({10, 20, 40}, 1.0, 0.25);
  // The tip's offset equals the channel's, so the distance is 0 and the sample shows unchanged.
  // With the reference at 0.0 the distance is 0.25, which gives 20 + 0.25 * 20 = 25.
  channel->SetTipReferenceOffset(0.25);
  channel->SetReferenceOffset(0.0);
  std::string text;
  channel->ValueText(1, text);
  EXPECT_EQ(text, "20 kV") << "no distance to the tip's offset";
  channel->SetUseReference(1);
  channel->ValueText(1, text);
  EXPECT_EQ(text, "25 kV");
  // With three samples, 3 and -1 are both outside and give 0.
  EXPECT_EQ(channel->ValueText(3, text), 0);
  EXPECT_EQ(channel->ValueText(-1, text), 0);
  channel->SetFactor(2.5);
  channel->SetName("Ua");
  EXPECT_EQ(channel->DisplayName(), "2.5 * Ua");
  // The reference is still in use here, so 20 also shows that the raw text is not interpolated,
  // and it has no unit.
  channel->RawValueText(1, text);
  EXPECT_EQ(text, "20") << "values stay raw whatever the display factor";
}

TEST(Mapping, BetweenXAndSamplesInsideThePlot) {
  CAnalogChannel channel;
  channel.SetCount(100);
  channel.SetWindow(10, 60);
  // The label takes the first 20 pixels of the row, so the plot runs from 20 to 120 with two
  // pixels to a sample.
  channel.SetLabelWidth(20);
  channel.PlaceInRow(0, 120); // 100 pixels for 50 samples
  int sample = -1, x = -1;
  EXPECT_EQ(channel.XToSample(50, sample), 0) << "no time scale chosen yet";
  // The mapping works only after this call, so the window and the place in the row are set before
  // it.
  channel.ChooseTimeScale(30);
  ASSERT_EQ(channel.GetTimeScaleIndex(), 41) << "25 samples of 1 ms are 50 pixels";
  struct x_case {
    int x;
    int sample;
  };
  // Inside the plot x is rounded to the nearest sample: 21 is 10.5 and gives 11. Over the label
  // the window's start is returned. The right edge, 120, still gives the window's end, 60, but
  // anything beyond it gives the last sample inside, 59.
  for (const x_case c : {x_case{0, 10}, {19, 10}, {20, 10}, {21, 11}, {24, 12}, {120, 60}, {121, 59}, {500, 59}}) {
    ASSERT_EQ(channel.XToSample(c.x, sample), 1);
    EXPECT_EQ(sample, c.sample) << c.x;
  }
  // Samples outside the window are held to the plot: 5 gives its first pixel, 20, and both 60 and
  // 99 its last, 119. Going to x and back therefore does not return every sample.
  for (const x_case c : {x_case{20, 5}, {30, 15}, {119, 60}, {119, 99}}) {
    ASSERT_EQ(channel.SampleToX(c.sample, x), 1);
    EXPECT_EQ(x, c.x) << c.sample;
  }
  std::string text;
  ASSERT_EQ(channel.TimeTextAtX(24, text), 1);
  EXPECT_EQ(text, "12 [ms]");
}

// A string table with just the three state names; any other id is reported as not found.
class TableTexts final : public zov::ResourceScopePort {
public:
  zov::ResourceSet* current() override { return nullptr; }
  zov::ResourceSet* set_current(zov::ResourceSet*) override { return nullptr; }
  std::optional<std::string> find_string(unsigned id) override {
    const std::map<unsigned, std::string> texts = {
        {ids::StateUnknown, "Unknown"}, {ids::StateOn, "On"}, {ids::StateOff, "Off"}};
    const auto found = texts.find(id);
    return found == texts.end() ? std::nullopt : std::optional<std::string>(found->second);
  }
};

TEST(DigitalTexts, StateNamesFromTheStringTableAndPlainDigits) {
  TableTexts texts;
  // The port is shared by the whole program and texts is a local object, so the previous port is
  // kept here to be put back at the end.
  zov::ResourceScopePort* previous = zov::install_resource_scope_port(&texts);
  CDigitalChannel track;
  track.SetCount(3);
  ASSERT_TRUE(track.InitStates());
  // Sample 0 is left unset to give Unknown and "?", and the 7 shows that any value other than 0
  // reads as On with the digit 1.
  track.SetState(1, 0);
  track.SetState(2, 7);
  const char* names[] = {"Unknown", "Off", "On"};
  const char* raw[] = {"?", "0", "1"};
  for (int i = 0; i < 3; ++i) {
    std::string text;
    ASSERT_EQ(track.ValueText(i, text), 1);
    EXPECT_EQ(text, names[i]);
    ASSERT_EQ(track.RawValueText(i, text), 1);
    EXPECT_EQ(text, raw[i]);
  }
  std::string text;
  EXPECT_EQ(track.ValueText(3, text), 0);
  zov::install_resource_scope_port(previous);
}

TEST(EventTexts, TheLastEventAtOrBeforeTheSample) {
  CLogicalChannel track;
  // Added out of order, since ValueText depends on the order of the samples and not on the order
  // of arrival.
  track.AddEvent(120, "Trip");
  track.AddEvent(40, "Start");
  track.AddEvent(120, "Close");
  struct text_case {
    int sample;
    const char* text;
  };
  // Sample 39 lies before the first event, which is a valid answer with an empty text and not a
  // failure. The last event holds for every later sample; no count was set on the track.
  for (const text_case c : {text_case{39, ""}, {40, "Start"}, {119, "Start"}, {120, "Trip;     Close"}, {5000, "Trip;     Close"}}) {
    // Starts with old text so that the empty answer at 39 has to come from ValueText clearing it.
    std::string text = "stale";
    EXPECT_EQ(track.ValueText(c.sample, text), 1);
    EXPECT_EQ(text, c.text) << c.sample;
  }
}

} // namespace
} // namespace viewer
