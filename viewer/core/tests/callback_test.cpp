// The chart model as a converter sees it, called through CRecorderCallback: what each operation
// stores, what it refuses, and the model's clear, reset and window after a load.

#include "viewer/core/c_recorder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace viewer {
namespace {

// The tests change the model mostly through the callback interface and look at the result through
// the model itself, which is the same object.
class RecorderCallback : public ::testing::Test {
protected:
  // A colour of -1 asks for the next default colour. The defaults give ten samples at 1 ms, and
  // the trigger is fixed at sample 2, which the time and window tests rely on.
  int32_t add_analog(const char* name, int32_t colour = -1, int32_t count = 10, uint32_t interval_ns = 1'000'000,
                     int32_t offset_ns = 0) {
    return callback.AddAnalogChannel(name, "A", "", 0, colour, offset_ns, interval_ns, count, 2);
  }

  // The argument is the number of samples all channels of the record may hold together. It is
  // small so that tests can reach the limit.
  CRecorder model{1000};
  CRecorderCallback& callback = model;
};

TEST_F(RecorderCallback, HeaderTextsOnlyInsideTheirEightLines) {
  EXPECT_EQ(callback.IsReady(), 1);
  // Header texts answer 1 for stored and 0 for refused, unlike the Add operations, which return an
  // index or -1.
  EXPECT_EQ(callback.SetHeaderText(7, "last line"), 1);
  EXPECT_EQ(model.GetHeaderText(7), "last line");
  EXPECT_EQ(callback.SetHeaderText(8, "x"), 0);
  EXPECT_EQ(callback.SetHeaderText(-1, "x"), 0);
  EXPECT_EQ(callback.SetHeaderText(2, nullptr), 0);
  for (int line = 0; line < 7; ++line)
    EXPECT_EQ(model.GetHeaderText(line), " ") << line;
}

TEST_F(RecorderCallback, DefaultColoursComeInTurnAndStartAgainAfterClear) {
  // There are six default colours, so the seventh entry is the first one again.
  const std::vector<uint32_t> expected = {0xFF0000, 0x00AF00, 0x0000FF, 0x808000, 0x008080, 0x800080, 0xFF0000};
  for (size_t i = 0; i < expected.size(); ++i)
    ASSERT_EQ(add_analog("I"), static_cast<int32_t>(i));
  ASSERT_EQ(add_analog("mine", 0x123456), 7);
  // The result is 0 although eight analog channels exist, because each kind of channel counts its
  // own indexes. The colour counter is shared: seven defaults were handed out before, and 7 modulo
  // 6 picks the second colour.
  EXPECT_EQ(callback.AddBinaryTrack("trip", "", 0, -1, 0, 1'000'000, 10, 2), 0);
  for (size_t i = 0; i < expected.size(); ++i)
    EXPECT_EQ(model.AnalogChannels()[i]->GetColour(), expected[i]) << i;
  EXPECT_EQ(model.AnalogChannels()[7]->GetColour(), 0x123456u);
  EXPECT_EQ(model.DigitalChannels()[0]->GetColour(), 0x00AF00u) << "an explicit colour did not advance the counter";
  model.Clear();
  ASSERT_EQ(add_analog("again"), 0);
  EXPECT_EQ(model.AnalogChannels()[0]->GetColour(), 0xFF0000u);
}

TEST_F(RecorderCallback, TimesArriveInNanosecondsAndAreKeptInMilliseconds) {
  struct time_case {
    uint32_t interval_ns;
    int32_t offset_ns;
    double interval_ms;
    double offset_ms;
  };
  // 3,000,000,000 ns does not fit a signed 32-bit number, so the interval has to stay unsigned on
  // its way in. The offset is signed, and -500,000 ns becomes -0.5 ms.
  const time_case cases[] = {{1'000'000, 0, 1.0, 0.0}, {3'000'000'000u, 0, 3000.0, 0.0}, {250'000, -500'000, 0.25, -0.5}};
  for (const time_case& c : cases) {
    const int32_t index = add_analog("U L1   ", 5, 4, c.interval_ns, c.offset_ns);
    ASSERT_GE(index, 0);
    const CAnalogChannel& channel = *model.AnalogChannels()[static_cast<size_t>(index)];
    EXPECT_DOUBLE_EQ(channel.GetInterval(), c.interval_ms);
    EXPECT_DOUBLE_EQ(channel.GetOffset(), c.offset_ms);
    EXPECT_EQ(channel.GetName(), "U L1") << "trailing blanks dropped";
    EXPECT_EQ(channel.GetUnit(), "A");
    EXPECT_EQ(channel.GetCount(), 4);
    EXPECT_EQ(channel.GetTrigger(), 2);
  }
}

TEST_F(RecorderCallback, SamplesStatesAndTextsInsideTheirChannelsOnly) {
  ASSERT_EQ(add_analog("I"), 0);
  // With ten samples, 9 is the last valid index; 10, -1 and a channel that does not exist are
  // refused.
  EXPECT_EQ(callback.SetAnalogSample(0, 9, -7.5), 1);
  EXPECT_EQ(callback.SetAnalogSample(0, 10, 1.0), 0);
  EXPECT_EQ(callback.SetAnalogSample(0, -1, 1.0), 0);
  EXPECT_EQ(callback.SetAnalogSample(1, 0, 1.0), 0);
  EXPECT_EQ(model.AnalogChannels()[0]->GetSample(9), -7.5);
  // The peak is a magnitude, so the sample -7.5 gives 7.5.
  EXPECT_EQ(model.AnalogChannels()[0]->GetPeak(), 7.5);

  ASSERT_EQ(callback.AddBinaryTrack("trip", "", 0, -1, 0, 1'000'000, 3, 0), 0);
  // Any value other than 0 is stored as On, here 5. Sample 2 is left out on purpose and has to
  // stay Unknown.
  EXPECT_EQ(callback.SetBinaryState(0, 0, 5), 1);
  EXPECT_EQ(callback.SetBinaryState(0, 1, 0), 1);
  EXPECT_EQ(callback.SetBinaryState(0, 3, 1), 0);
  EXPECT_EQ(callback.SetBinaryState(1, 0, 1), 0);
  const CDigitalChannel& trip = *model.DigitalChannels()[0];
  EXPECT_EQ(trip.GetState(0), CDigitalChannel::On);
  EXPECT_EQ(trip.GetState(1), CDigitalChannel::Off);
  EXPECT_EQ(trip.GetState(2), CDigitalChannel::Unknown);

  ASSERT_EQ(callback.AddEventTrack("mode", "", 0, -1, 0, 1'000'000, 3, 0), 0);
  // The track has three samples, yet events at 120 and at -1 are accepted: an event's position is
  // not held to the count.
  EXPECT_NE(callback.AddEventText(0, 120, "Trip"), 0);
  EXPECT_NE(callback.AddEventText(0, 120, "Close"), 0);
  EXPECT_NE(callback.AddEventText(0, -1, "Start"), 0);
  EXPECT_EQ(callback.AddEventText(0, 5, nullptr), 0);
  EXPECT_EQ(callback.AddEventText(1, 5, "x"), 0);
  const auto& events = model.LogicalChannels()[0]->Events();
  // Three accepted texts give two events, because the second text at 120 is joined to the first.
  // The list is ordered by sample, so -1 stands first although it came last.
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0].sample, -1);
  EXPECT_EQ(events[1].text, "Trip;     Close");
}

// A refused channel leaves the model as it was: no list grows, the colour counter stays.
TEST_F(RecorderCallback, RefusedChannelsChangeNothing) {
  // Takes 600 of the 1000 samples, so a count of 401 is the smallest that no longer fits.
  ASSERT_EQ(add_analog("kept", -1, 600), 0);
  struct refusal {
    const char* what;
    int32_t result;
  };
  // The calls run in the order written, while the table is being filled, and all on the same
  // model. The checks after the loop therefore see the sum of all refusals.
  const refusal refusals[] = {
      {"null name", callback.AddAnalogChannel(nullptr, "A", "", 0, -1, 0, 1, 1, 0)},
      {"null unit", callback.AddAnalogChannel("I", nullptr, "", 0, -1, 0, 1, 1, 0)},
      {"null reserved", callback.AddAnalogChannel("I", "A", nullptr, 0, -1, 0, 1, 1, 0)},
      {"negative count", add_analog("I", -1, -1)},
      {"beyond the record's sample budget", add_analog("I", -1, 401)},
      {"binary track, null name", callback.AddBinaryTrack(nullptr, "", 0, -1, 0, 1, 1, 0)},
      {"binary track, null reserved", callback.AddBinaryTrack("t", nullptr, 0, -1, 0, 1, 1, 0)},
      {"binary track, negative count", callback.AddBinaryTrack("t", "", 0, -1, 0, 1, -5, 0)},
      {"binary track beyond the budget", callback.AddBinaryTrack("t", "", 0, -1, 0, 1, 401, 0)},
      {"event track, null name", callback.AddEventTrack(nullptr, "", 0, -1, 0, 1, 1, 0)},
      {"event track, negative count", callback.AddEventTrack("e", "", 0, -1, 0, 1, -1, 0)},
  };
  for (const refusal& r : refusals)
    EXPECT_EQ(r.result, -1) << r.what;
  EXPECT_EQ(model.AnalogChannels().size(), 1u);
  EXPECT_TRUE(model.DigitalChannels().empty());
  EXPECT_TRUE(model.LogicalChannels().empty());
  // The two are the time scale, which the model keeps in this list, and the channel "kept".
  EXPECT_EQ(model.AllChannels().size(), 2u);
  EXPECT_EQ(model.GetColourCounter(), 1);
  // Index 1 shows that the refused channels used up no index either.
  EXPECT_EQ(add_analog("fits", -1, 400), 1) << "the budget left is exactly 400 samples";

  // A recorder without the fixture's budget of 1000, so that this budget cannot be the reason for
  // the refusal.
  CRecorder roomy;
  const auto beyond = static_cast<int32_t>(CRecorder::max_channel_samples + 1);
  EXPECT_EQ(roomy.AddAnalogChannel("I", "A", "", 0, -1, 0, 1, beyond, 0), -1) << "beyond one channel's limit";
  EXPECT_EQ(roomy.AddBinaryTrack("t", "", 0, -1, 0, 1, beyond, 0), -1);
}

TEST_F(RecorderCallback, TheWindowComesFromTheFirstChannelOfTheFirstKindPresent) {
  // Without a channel the window still gets an end of 1 and an interval of 1.0, so neither is
  // zero.
  model.InitWindow();
  EXPECT_EQ(model.GetWindowEnd(), 1) << "no channel";
  EXPECT_EQ(model.GetRecordInterval(), 1.0);
  EXPECT_EQ(model.GetRecordTrigger(), 0);

  // The event track is added first and has the most samples, but neither counts: analog goes
  // before digital and digital before logical.
  ASSERT_EQ(callback.AddEventTrack("e", "", 0, -1, 0, 4'000'000, 50, 5), 0);
  ASSERT_EQ(callback.AddBinaryTrack("d", "", 0, -1, 0, 2'000'000, 40, 4), 0);
  model.InitWindow();
  EXPECT_EQ(model.GetRecordSampleCount(), 40) << "digital before logical";
  EXPECT_EQ(model.GetRecordInterval(), 2.0);
  EXPECT_EQ(model.GetRecordTrigger(), 4);

  ASSERT_EQ(add_analog("a", -1, 30, 500'000), 0);
  model.InitWindow();
  EXPECT_EQ(model.GetRecordSampleCount(), 30);
  EXPECT_EQ(model.GetRecordInterval(), 0.5);
  EXPECT_EQ(model.GetRecordTrigger(), 2);
  // The window of 30 is given to every channel, including the tracks with 40 and 50 samples and
  // the time scale.
  for (const CChannel* channel : model.AllChannels()) {
    EXPECT_EQ(channel->GetWindowStart(), 0);
    EXPECT_EQ(channel->GetWindowEnd(), 30);
  }
  EXPECT_EQ(model.TimeScale().GetCount(), 30);
  EXPECT_EQ(model.TimeScale().GetTrigger(), 2);
  EXPECT_EQ(model.TimeScale().GetInterval(), 0.5);
}

TEST_F(RecorderCallback, ClearAndResetEmptyTheModel) {
  ASSERT_EQ(add_analog("a"), 0);
  ASSERT_EQ(callback.SetHeaderText(3, "13.12.2000"), 1);
  // A row holds plain pointers to channels that the model's lists keep, so rows must not outlive
  // the channels. Here Reset empties the rows before Clear removes the channels.
  model.Rows().push_back({{model.AnalogChannels()[0].get()}, nullptr, nullptr});
  std::string name;
  EXPECT_EQ(model.GetRowName(0, name), 1);
  EXPECT_EQ(name, "a");
  EXPECT_EQ(model.ReferenceChannel(), model.AnalogChannels()[0].get());
  EXPECT_EQ(model.HasChannels(), 1);

  model.Reset();
  EXPECT_EQ(model.GetHeaderText(3), " ");
  EXPECT_TRUE(model.Rows().empty());
  EXPECT_EQ(model.GetRowName(0, name), 0);
  // Reset gives the time scale its starting window back, with the trigger in the middle.
  EXPECT_EQ(model.TimeScale().GetWindowEnd(), 1000);
  EXPECT_EQ(model.TimeScale().GetTrigger(), 500);
  model.Clear();
  // Clear leaves the time scale in the list, but HasChannels does not count it.
  ASSERT_EQ(model.AllChannels().size(), 1u);
  EXPECT_EQ(model.AllChannels()[0], &model.TimeScale());
  EXPECT_EQ(model.HasChannels(), 0);
  EXPECT_TRUE(model.AnalogChannels().empty());
}

TEST(RecorderFileName, CharactersAFileNameCannotCarryBecomeUnderscores) {
  // Each refused character becomes one underscore and runs are not merged: ")+[" turns into three.
  // The dot is replaced too, so an extension can only be added afterwards.
  std::string name = "Rec 1: I(L1)+[x]/y.z";
  CRecorder::MakeFileName(name);
  EXPECT_EQ(name, "Rec_1__I_L1___x__y_z");
}

// The second record of the same shape takes the storage of the first, which is not cleared: what
// its converter leaves out still reads 0, in the samples, the summaries and the peak.
TEST_F(RecorderCallback, ARecordLoadedAfterAnotherShowsOnlyItsOwnSamples) {
  constexpr int32_t count = 400; // two channels within the fixture's budget
  for (int record = 0; record < 2; ++record) {
    // The same order runs before both records: empty the model, add the channels, store the
    // values, then InitWindow and FinishLoad.
    model.Reset();
    model.Clear();
    ASSERT_EQ(callback.AddAnalogChannel("U", "V", "", 0, -1, 0, 1'000'000, count, 0), 0);
    ASSERT_EQ(callback.AddBinaryTrack("trip", "", 0, -1, 0, 1'000'000, count, 0), 0);
    if (record == 0) {
      // Fills every sample with a value the second record does not have, so that anything left
      // over would show as 900 or On.
      for (int32_t s = 0; s < count; ++s) {
        callback.SetAnalogSample(0, s, 900.0);
        callback.SetBinaryState(0, s, 1);
      }
    } else {
      // The second record stores one sample and one state only; the other 399 of each have to read
      // as not set.
      callback.SetAnalogSample(0, 100, -3.0);
      callback.SetBinaryState(0, 200, 0);
    }
    model.InitWindow();
    ASSERT_TRUE(model.FinishLoad());
  }
  const CAnalogChannel& u = *model.AnalogChannels()[0];
  const CDigitalChannel& trip = *model.DigitalChannels()[0];
  EXPECT_EQ(u.GetSample(99), 0.0);
  EXPECT_EQ(u.GetSample(100), -3.0);
  EXPECT_EQ(u.GetSample(count - 1), 0.0);
  EXPECT_EQ(u.GetPeak(), 3.0);
  // The envelope is checked beside the single samples because a summary kept from the first record
  // would still give a maximum of 900.
  const min_max<double> whole = u.Samples().envelope(0, count);
  EXPECT_EQ(whole.min, -3.0);
  EXPECT_EQ(whole.max, 0.0);
  EXPECT_EQ(trip.GetState(199), CDigitalChannel::Unknown);
  EXPECT_EQ(trip.GetState(200), CDigitalChannel::Off);
  // One Off among 399 Unknown gives Off as the maximum, so Unknown ranks below Off.
  EXPECT_EQ(trip.States().envelope(0, count).max, CDigitalChannel::Off);
}

} // namespace
} // namespace viewer
