// A generated record loaded as the viewer loads it (the library by its name, the model's
// window and alignment afterwards), dumped channel by channel and compared with what the
// generator was given.

#include "converter/tests/convert_record.h"

#include "platform/core/tests/scripted_ui_port.h"
#include "platform/loader/library.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace kuv_converter {
namespace {

// Writes the start state and then each sample where the state changes, with + for on and - for
// off. Testing i == 0 first keeps GetState from being asked for sample -1.
std::string dump_track(const viewer::CDigitalChannel& track) {
  std::ostringstream out;
  out << track.GetName() << ":";
  for (int i = 0; i < track.GetCount(); ++i)
    if (i == 0 || track.GetState(i) != track.GetState(i - 1))
      out << " " << i << (track.IsOn(i) ? "+" : "-");
  return out.str();
}

// Writes sample=text for each event in stored order, so the expected string fixes the order and
// the spaces inside the texts as well.
std::string dump_events(const viewer::CLogicalChannel& track) {
  std::ostringstream out;
  out << track.GetName() << ":";
  for (const auto& event : track.Events())
    out << " " << event.sample << "=" << event.text;
  return out.str();
}

TEST(RecordDump, ChannelsAndTracksOfAGeneratedRecordAreWhatItWasMadeOf) {
  zov::ScriptedUiPort boxes;
  zov::ScopedUiPort installed(boxes);
  recordgen::record_spec spec = recordgen::example_record(6, 2000);
  spec.ratio1 = 200;
  // The scale is (1 + mantissa / 2^23) x 2^(exponent - 128). A mantissa of 2^21 therefore gives
  // 1.25 here, and exponent 131 on the next channel gives 8.
  spec.channels[4].mantissa = 1 << 21;
  spec.channels[5].exponent = 131;
  dt_file_object_memory file(recordgen::record_bytes(spec));

  viewer::CRecorder model;
  // Set before the load and compared afterwards, to show that the converter leaves the file name
  // in header text 0 alone.
  model.SetHeaderText(0, "/records/feeder.dsb");
  viewer::dt_block_file_reader reader;
  ASSERT_EQ(reader.attach(&file), 0);
  zov::Library library;
  ASSERT_TRUE(library.load("DR_KUV_V001.DLL")) << library.error();
  const auto entry = library.get_proc_as<READ_DATA_FOR_OMBREL_fn>(READ_DATA_FOR_OMBREL_export);
  ASSERT_NE(entry, nullptr);
  ASSERT_EQ(entry(&model, &reader), 1);
  // Library and reader are released before the model is examined, so the model must hold its own
  // data and keep nothing that points into either. The entry pointer must not be called after
  // this.
  library.free();
  reader.detach();
  model.InitWindow();
  ASSERT_TRUE(model.FinishLoad());

  EXPECT_EQ(model.GetHeaderText(0), "/records/feeder.dsb");
  EXPECT_EQ(model.GetHeaderText(2), "KUV T Feeder 1");
  EXPECT_EQ(model.GetHeaderText(3), "13.12.2000  13:05.07");
  EXPECT_EQ(model.GetHeaderText(7), "TRIGGER-TIME :        13/12/2000   13:05:07.000");
  EXPECT_EQ(model.GetRecordSampleCount(), 2000);
  EXPECT_EQ(model.GetRecordTrigger(), 500);
  EXPECT_EQ(model.GetRecordInterval(), 1.0);

  ASSERT_EQ(model.AnalogChannels().size(), spec.channels.size());
  const char* units[] = {"A", "A", "A", "V", "V", "V"};
  const uint32_t colours[] = {0x0000FF, 0x008000, 0xFF0000, 0x0000FF, 0x008000, 0xFF0000};
  for (size_t c = 0; c < spec.channels.size(); ++c) {
    SCOPED_TRACE(spec.channels[c].name);
    const viewer::CAnalogChannel& channel = *model.AnalogChannels()[c];
    EXPECT_EQ(channel.GetName(), spec.channels[c].name);
    EXPECT_EQ(channel.GetUnit(), units[c]);
    EXPECT_EQ(channel.GetColour(), colours[c]);
    EXPECT_EQ(channel.GetCount(), 2000);
    EXPECT_EQ(channel.GetTrigger(), 500);
    EXPECT_EQ(channel.GetInterval(), 1.0);
    EXPECT_EQ(channel.GetOffset(), 0.0);
    // Each sample is compared with the generator's own scaling of the same raw value. ASSERT ends
    // the test at the first mismatch rather than reporting thousands.
    for (int sample = 0; sample < 2000; ++sample) {
      const double expected = recordgen::scaled_value(spec, static_cast<int>(c), recordgen::sine_raw(static_cast<int>(c), sample));
      ASSERT_DOUBLE_EQ(channel.GetSample(sample), expected) << sample;
    }
  }
  // Literal raw values check three samples without the generator's formula, so a mistake shared by
  // generator and converter would still show. The third, for example, is 200 x 8 x 8660 =
  // 13,856,000.
  EXPECT_DOUBLE_EQ(model.AnalogChannels()[0]->GetSample(5), 200.0 * 1000) << "I L1 at its crest, factor 200";
  EXPECT_DOUBLE_EQ(model.AnalogChannels()[4]->GetSample(0), 200.0 * 1.25 * -8660);
  EXPECT_DOUBLE_EQ(model.AnalogChannels()[5]->GetSample(0), 200.0 * 8.0 * 8660);

  // Trip (bits 0 and 1) goes 01 at the trigger and 11 at sample 900; Mode is Local at 700 and
  // Remote at 1100.
  ASSERT_EQ(model.DigitalChannels().size(), 2u);
  // The step from 01 to 11 at sample 900 changes bit 1 only, so the first track has no entry
  // there.
  EXPECT_EQ(dump_track(*model.DigitalChannels()[0]), "Trip -- General: 0- 500+");
  EXPECT_EQ(dump_track(*model.DigitalChannels()[1]), "Trip -- Earth: 0- 900+");
  ASSERT_EQ(model.LogicalChannels().size(), 1u);
  // The entry at -1 is the state before the first change, and its text ends in a space, hence the
  // two spaces before 700.
  EXPECT_EQ(dump_events(*model.LogicalChannels()[0]), "Mode: -1= --  700=Local 1100=Remote");
  // The casts give both track kinds one element type for the list. The event track holds three
  // events but must still report the full time base of 2000 samples.
  for (const viewer::CChannel* track : {static_cast<const viewer::CChannel*>(model.DigitalChannels()[0].get()),
                                        static_cast<const viewer::CChannel*>(model.LogicalChannels()[0].get())}) {
    EXPECT_EQ(track->GetCount(), 2000);
    EXPECT_EQ(track->GetTrigger(), 500);
    EXPECT_EQ(track->GetInterval(), 1.0);
    EXPECT_EQ(track->GetWindowEnd(), 2000);
  }
  EXPECT_EQ(model.DigitalChannels()[0]->GetColour(), 0x008000u);
  EXPECT_TRUE(boxes.box_texts().empty());
}

} // namespace
} // namespace kuv_converter
