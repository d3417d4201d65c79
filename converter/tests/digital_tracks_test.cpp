// The digital tracks of a record: events replayed into binary and event tracks, placed on the
// samples of the analog time base, sorted, delivered; the record time; malformed digital data.

#include "converter/kuv_digital_tracks.h"
#include "converter/tests/convert_record.h"

#include "platform/core/tests/scripted_ui_port.h"
#include "viewer/core/tests/viewer_test_support.h"
#include "viewer/core/viewer_ids.h"

#include <gtest/gtest.h>

#include <bit>
#include <string>
#include <vector>

namespace kuv_converter {
namespace {

using recordgen::record_spec;
using test::convert;

// Event stamps count milliseconds, and the record time ties this one to the trigger sample. At 1
// ms per sample a stamp lands on sample stamp - 10000 + 250, so 10010 is sample 260. The tests
// subtract up to 400 from this unsigned value, so it must stay larger than that.
constexpr uint32_t trigger_stamp = 10'000;
constexpr int trigger = 250;
// Valid samples run from 0 to 999: stamp 9750 is the first and 10749 the last.
constexpr int samples = 1000;

// One analog channel of 1000 samples at 1 ms, triggered at sample 250.
record_spec base_record() {
  // The generator's own digital blocks are cleared, so a test sees only the tracks it defines
  // itself.
  record_spec spec = recordgen::example_record(1, samples);
  spec.trigger = trigger;
  spec.definitions.clear();
  spec.state_texts.clear();
  spec.events.clear();
  // Stamp, milliseconds of the day, and days counted from 1 January 1980: 47,107,000 ms is
  // 13:05:07 and day 7652 is 13 December 2000. The stamp must equal trigger_stamp, or the sample
  // numbers expected below would shift.
  spec.time = recordgen::record_time{trigger_stamp, 47'107'000, 7652};
  return spec;
}

// The first sample of each stretch of equal states, with the state: {sample, state}, ...
std::vector<std::pair<int, int>> stretches(const viewer::CDigitalChannel& track) {
  // A state is kept only when it differs from the last one kept, so a track of 1000 samples that
  // switches on at 260 becomes {0, off}, {260, on}. A track without samples gives an empty list.
  std::vector<std::pair<int, int>> result;
  for (int i = 0; i < track.GetCount(); ++i)
    if (result.empty() || result.back().second != track.GetState(i))
      result.push_back({i, track.GetState(i)});
  return result;
}

// These tests are not parameterised by delivery, so convert uses its default and hands samples
// over value by value. Member order matters: installed refers to boxes, so boxes has to be
// constructed before it and destroyed after it.
class DigitalTracks : public ::testing::Test {
protected:
  const viewer::test::ViewerTexts texts;
  zov::ScriptedUiPort boxes;
  zov::ScopedUiPort installed{boxes};
  viewer::CRecorder model;
};

constexpr int off = viewer::CDigitalChannel::Off;
constexpr int on = viewer::CDigitalChannel::On;

TEST_F(DigitalTracks, EachChangedBitBecomesATrackOnTheAnalogSamples) {
  record_spec spec = base_record();
  // The first number is the kind: 0 yields one binary track per changed bit, 1 a single event
  // track. The second is the number of bits, here three.
  spec.definitions = {{0, 3, "Trip", 0}};
  // Each text names its definition, then the bit it belongs to (for an event track, the value).
  // When two texts share a bit the first one wins, so "L3" is used.
  spec.state_texts = {{0, 0, "L1"}, {0, 2, "L3"}, {0, 2, "not the first"}};
  // 0b101 switches bits 0 and 2 together. Bit 1 never changes and gets no track, hence two tracks
  // from a three-bit definition.
  spec.events = {{trigger_stamp + 10, 0, 0b101}};
  ASSERT_EQ(convert(spec, model), 1);
  ASSERT_EQ(model.DigitalChannels().size(), 2u);
  const auto& bit0 = *model.DigitalChannels()[0];
  const auto& bit2 = *model.DigitalChannels()[1];
  EXPECT_EQ(bit0.GetName(), "Trip -- L1");
  EXPECT_EQ(bit2.GetName(), "Trip -- L3");
  const std::vector<std::pair<int, int>> expected = {{0, off}, {260, on}};
  EXPECT_EQ(stretches(bit0), expected);
  EXPECT_EQ(stretches(bit2), expected);
  EXPECT_EQ(bit0.GetCount(), samples);
  EXPECT_EQ(bit0.GetTrigger(), trigger);
  EXPECT_EQ(bit0.GetColour(), 0x008000u);
}

TEST_F(DigitalTracks, ChangesAtAndBeyondTheEdgesOfTheRecord) {
  struct edge_case {
    const char* what;
    std::vector<recordgen::digital_event> events;
    std::vector<std::pair<int, int>> stretches; // empty: no track
  };
  // Offsets from the trigger stamp become samples by adding 250: -300 is sample -50, -250 is
  // sample 0, +749 is sample 999 and +750 is sample 1000, already outside. A bit that changes only
  // before sample 0 yields no track, while a change exactly at sample 0 sets the start state and
  // counts.
  const edge_case cases[] = {
      {"only before the first sample", {{trigger_stamp - 300, 0, 1}}, {}},
      {"at the first sample: the start state", {{trigger_stamp - 250, 0, 1}, {trigger_stamp + 100, 0, 0}},
       {{0, on}, {350, off}}},
      {"at the last sample", {{trigger_stamp, 0, 1}, {trigger_stamp + 749, 0, 0}}, {{0, off}, {250, on}, {999, off}}},
      {"one past the last sample", {{trigger_stamp, 0, 1}, {trigger_stamp + 750, 0, 0}}, {{0, off}, {250, on}}},
      {"beyond the record", {{trigger_stamp, 0, 1}, {trigger_stamp + 751, 0, 0}}, {{0, off}, {250, on}}},
      {"before the trigger", {{trigger_stamp - 20, 0, 1}}, {{0, off}, {230, on}}},
  };
  for (const edge_case& c : cases) {
    record_spec spec = base_record();
    spec.definitions = {{0, 1, "A", 0}};
    spec.events = c.events;
    model.Clear();
    ASSERT_EQ(convert(spec, model), 1) << c.what;
    if (c.stretches.empty()) {
      EXPECT_TRUE(model.DigitalChannels().empty()) << c.what;
      continue;
    }
    ASSERT_EQ(model.DigitalChannels().size(), 1u) << c.what;
    EXPECT_EQ(stretches(*model.DigitalChannels()[0]), c.stretches) << c.what;
  }
}

TEST_F(DigitalTracks, ValueChangesBecomeTextsOfOneEventTrack) {
  record_spec spec = base_record();
  spec.definitions = {{1, 0, "Mode", 0}};
  spec.state_texts = {{0, 1, "Local"}, {0, 2, "Remote"}};
  // The first stamp falls on sample -150 and is reported at sample -1 as the state on entry. The
  // two changes at +5 share sample 255, so their texts are joined in event order. Value 9 has no
  // state text and still produces an event, with an empty text.
  spec.events = {{trigger_stamp - 400, 0, 2}, {trigger_stamp + 5, 0, 1}, {trigger_stamp + 5, 0, 2},
                 {trigger_stamp + 40, 0, 9}};
  ASSERT_EQ(convert(spec, model), 1);
  ASSERT_EQ(model.LogicalChannels().size(), 1u);
  const auto& mode = *model.LogicalChannels()[0];
  EXPECT_EQ(mode.GetName(), "Mode");
  const auto& events = mode.Events();
  ASSERT_EQ(events.size(), 3u);
  EXPECT_EQ(events[0].sample, -1);
  EXPECT_EQ(events[0].text, "Remote") << "the state before the record begins";
  EXPECT_EQ(events[1].sample, 255);
  EXPECT_EQ(events[1].text, "Local;     Remote");
  EXPECT_EQ(events[2].sample, 290);
  EXPECT_EQ(events[2].text, "") << "a value without a text";
}

TEST_F(DigitalTracks, DeliveredInTheOrderOfTheirDefinitions) {
  record_spec spec = base_record();
  // Kinds are mixed on purpose: D0 and D2 are binary, D1 is an event track, and D3 has kind 2,
  // whose event yields no track but does not fail the conversion.
  spec.definitions = {{0, 2, "D0", 0}, {1, 0, "D1", 0}, {0, 1, "D2", 0}, {2, 0, "D3", 0}};
  // D2 changes first and bit 1 of D0 changes before bit 0 (value 2 at 251, value 3 at 253).
  // Delivery in order of time would therefore differ from the expected order, which is by
  // definition and then by bit.
  spec.events = {{trigger_stamp, 2, 1}, {trigger_stamp, 3, 1}, {trigger_stamp + 1, 0, 2},
                 {trigger_stamp + 2, 1, 4}, {trigger_stamp + 3, 0, 3}};
  ASSERT_EQ(convert(spec, model), 1);
  std::vector<std::string> order;
  for (const viewer::CChannel* channel : model.AllChannels())
    order.push_back(channel->GetName());
  // A binary track whose bit has no state text keeps the separator, giving "D0 --", while an event
  // track bears the plain definition name.
  EXPECT_EQ(order, (std::vector<std::string>{"", "I L1", "D0 --", "D0 --", "D1", "D2 --"}));
  EXPECT_EQ(stretches(*model.DigitalChannels()[0]), (std::vector<std::pair<int, int>>{{0, off}, {253, on}})) << "bit 0";
  EXPECT_EQ(stretches(*model.DigitalChannels()[1]), (std::vector<std::pair<int, int>>{{0, off}, {251, on}})) << "bit 1";
  EXPECT_EQ(model.DigitalChannels()[2]->GetColour(), 0x800000u) << "definition 2";
}

TEST_F(DigitalTracks, EventsOfDefinitionsTheRecordLacksAreReportedOnce) {
  record_spec spec = base_record();
  spec.definitions = {{0, 1, "A", 0}};
  // Only definition 0 exists. The events for 3 and 7 are skipped, one before and one after the
  // valid event, so the replay must go on past a bad entry and still show a single message.
  spec.events = {{trigger_stamp, 3, 1}, {trigger_stamp + 1, 0, 1}, {trigger_stamp + 2, 7, 1}};
  ASSERT_EQ(convert(spec, model), 1);
  EXPECT_EQ(model.DigitalChannels().size(), 1u);
  EXPECT_EQ(boxes.box_texts(), std::vector<std::string>{"The file contains incorrect digital tracks data"});
  EXPECT_EQ(boxes.box_texts(), std::vector<std::string>{viewer::test::english(viewer::ids::RecordIncorrectDigitalTracks)});
}

TEST_F(DigitalTracks, MalformedDigitalBlocksFailTheConversion) {
  struct malformed_case {
    const char* what;
    std::vector<recordgen::block_address> omitted;
    std::map<recordgen::block_address, std::vector<uint8_t>> replaced;
    int32_t result;
  };
  // The expected lengths follow from the record built below: two definitions need 2 x 40 = 80
  // bytes and two events 2 x 12 = 24, so 40 and 36 bytes both fail. Only the summary may be
  // absent; once it is there, the blocks it counts are required.
  const malformed_case cases[] = {
      {"no digital summary: no tracks", {{5, 6}}, {}, 1},
      {"no definitions", {{5, 7}}, {}, 0},
      {"no state texts", {{5, 8}}, {}, 0},
      {"no events", {{5, 9}}, {}, 0},
      {"a summary of 7 bytes", {}, {{{5, 6}, std::vector<uint8_t>(7)}}, 0},
      {"one definition short", {}, {{{5, 7}, std::vector<uint8_t>(40)}}, 0},
      {"an event too many", {}, {{{5, 9}, std::vector<uint8_t>(36)}}, 0},
      {"a record time of 13 bytes: no time text", {}, {{{5, 1}, std::vector<uint8_t>(13)}}, 1},
  };
  for (const malformed_case& c : cases) {
    record_spec spec = base_record();
    spec.definitions = {{0, 1, "A", 0}, {1, 0, "B", 0}};
    spec.state_texts = {{1, 1, "one"}};
    spec.events = {{trigger_stamp, 0, 1}, {trigger_stamp, 1, 1}};
    spec.omitted = c.omitted;
    spec.replaced = c.replaced;
    model.Reset();
    model.Clear();
    EXPECT_EQ(convert(spec, model), c.result) << c.what;
    // Both successful cases leave the time texts blank. That includes the record without a digital
    // summary, although its time block is intact.
    if (c.result == 1) {
      EXPECT_EQ(model.GetHeaderText(3), " ") << c.what;
      EXPECT_EQ(model.GetHeaderText(7), " ") << c.what;
    }
    if (!c.omitted.empty() && c.result == 1) {
      EXPECT_TRUE(model.DigitalChannels().empty() && model.LogicalChannels().empty()) << c.what;
    }
  }
}

TEST_F(DigitalTracks, AnEventOfAnUnknownKindFailsButAnUnusedOneDoesNot) {
  record_spec spec = base_record();
  // Kind 4 is unknown, but it matters only when an event refers to the definition, as the event
  // added below does.
  spec.definitions = {{0, 1, "A", 0}, {4, 0, "odd", 0}};
  spec.events = {{trigger_stamp, 0, 1}};
  EXPECT_EQ(convert(spec, model), 1);
  spec.events.push_back({trigger_stamp + 1, 1, 1});
  model.Clear();
  EXPECT_EQ(convert(spec, model), 0);
}

// A binary track holds a state for every sample of the analog time base. Where no sample rows
// hold those samples (no analog channel, or no sample block), the tracks name samples the file
// does not hold, and count against the limit of a record without sample block.
TEST_F(DigitalTracks, TracksWithoutSampleRowsNameAtMostTheLimitOfSamples) {
  // 2^19 samples, half the limit of 2^20 (1,048,576): two tracks or channels reach the limit
  // exactly and pass, a third makes 1,572,864 and is refused.
  constexpr int32_t long_record = 1 << 19;
  const struct {
    const char* what;
    int channels;
    bool sample_block;
    uint16_t bits_changed;
    int32_t result;
    std::string named;
  } cases[] = {
      {"two tracks: the limit", 0, true, 0b11, 1, ""},
      {"three tracks", 0, true, 0b111, 0, std::to_string(3 * long_record)},
      {"one channel without samples and one track", 1, false, 0b1, 1, ""},
      {"one channel without samples and two tracks", 1, false, 0b11, 0, std::to_string(3 * long_record)},
      {"three tracks beside a channel's sample rows", 1, true, 0b111, 1, ""},
  };
  for (const auto& c : cases) {
    record_spec spec = base_record();
    // With no channels there are no sample rows, even where the case keeps the sample block, so
    // the tracks still count against the limit.
    spec.channels.resize(static_cast<size_t>(c.channels));
    spec.samples = long_record;
    spec.raw = [](int, int64_t) { return 1; };
    if (!c.sample_block)
      spec.omitted = {{5, 5}};
    spec.definitions = {{0, 3, "Trip", 0}};
    spec.events = {{trigger_stamp + 10, 0, c.bits_changed}};
    model.Clear();
    boxes.clear();
    EXPECT_EQ(convert(spec, model), c.result) << c.what;
    if (c.result == 1) {
      // Each set bit changes once from 0 and so makes one track, which lets the bit count predict
      // the number of tracks.
      EXPECT_EQ(model.DigitalChannels().size(), static_cast<size_t>(std::popcount(c.bits_changed))) << c.what;
      EXPECT_TRUE(boxes.box_texts().empty()) << c.what;
      continue;
    }
    EXPECT_TRUE(model.DigitalChannels().empty()) << c.what << ": no track takes storage";
    EXPECT_EQ(boxes.box_texts(), (std::vector<std::string>{viewer::test::english(
                                     viewer::ids::RecordSamplesWithoutBlock, {c.named, "1048576"})}))
        << c.what;
  }
}

TEST(RecordTime, DayAndTimeOfDayAsTheHeaderTextAndTheTriggerToTheMillisecond) {
  struct time_case {
    uint32_t ms_of_day;
    uint16_t days;
    const char* text;
    const char* trigger;
  };
  // Day 59 is 29 February in the leap year 1980, while in 1981 day 424 is 28 February and day 425
  // is 1 March. Hours are not carried into the date, so 90,000,000 ms reads 25:00. The header text
  // drops the milliseconds without rounding: 59,999 ms shows 59 seconds.
  const time_case cases[] = {
      {47'107'000, 7652, "13.12.2000  13:05.07", "TRIGGER-TIME :        13/12/2000   13:05:07.000"},
      {0, 0, "01.01.1980  0:00.00", "TRIGGER-TIME :        01/01/1980   00:00:00.000"},
      {59'999, 59, "29.02.1980  0:00.59", "TRIGGER-TIME :        29/02/1980   00:00:59.999"},
      {3'600'000, 366, "01.01.1981  1:00.00", "TRIGGER-TIME :        01/01/1981   01:00:00.000"},
      {90'000'000, 424, "28.02.1981  25:00.00", "TRIGGER-TIME :        28/02/1981   25:00:00.000"},
      {23'623'517, 425, "01.03.1981  6:33.43", "TRIGGER-TIME :        01/03/1981   06:33:43.517"},
      {0, 7364, "29.02.2000  0:00.00", "TRIGGER-TIME :        29/02/2000   00:00:00.000"},
  };
  for (const time_case& c : cases) {
    EXPECT_EQ(record_time_text(c.ms_of_day, c.days), c.text) << c.days;
    EXPECT_EQ(trigger_time_text(c.ms_of_day, c.days), c.trigger) << c.days;
  }
}

TEST(TrackColours, ByDefinitionNumber) {
  // Number 24 still has a colour of its own, while 25 and everything tested above it gives 0, as
  // do the numbers 15 and 20 within the range.
  const std::pair<uint32_t, int32_t> cases[] = {{0, 0x008000},  {24, 0x008000}, {5, 0x800000},  {6, 0x0080FF},
                                                {8, 0x00BEBE},  {12, 0x0000FF}, {19, 0xFF0000}, {16, 0x808080},
                                                {15, 0},        {20, 0},        {25, 0},        {65535, 0}};
  for (const auto& [definition, colour] : cases)
    EXPECT_EQ(definition_colour(definition), colour) << definition;
}

} // namespace
} // namespace kuv_converter
