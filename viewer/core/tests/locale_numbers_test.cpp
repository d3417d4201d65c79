// Numbers in the viewer's files and texts under a locale whose decimal sign is a comma, as the
// process has it once Qt's application object has taken the locale of a German environment:
// the text export, the channels' value and time texts and the COMTRADE pair come out byte for
// byte as under "C", and a COMTRADE pair written under either reads back the same.

#include "platform/text/tests/comma_locale.h"
#include "tools/recordgen/record_generator.h"
#include "viewer/core/c_analog_channel.h"
#include "viewer/core/c_digital_channel.h"
#include "viewer/core/comtrade_export.h"
#include "viewer/core/tests/viewer_test_support.h"
#include "viewer/core/value_export.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

namespace viewer {
namespace {

using zov::test::expect_the_same_under_a_comma_locale;

class NumbersUnderACommaLocale : public test::LoadingTest {
protected:
  // Analog "IA" [A] 1.5, -2, 0.25 and "U L1" [kV] 10.125, 20, 30, every 0.5 ms, trigger 1.
  void add_channels() {
    for (const auto& [name, unit, values] : {std::tuple{"IA", "A", std::vector<double>{1.5, -2, 0.25}},
                                             std::tuple{"U L1", "kV", std::vector<double>{10.125, 20, 30}}}) {
      const int32_t index = model.AddAnalogChannel(name, unit, "", 0, -1, 0, 500'000, 3, 1);
      ASSERT_GE(index, 0);
      for (size_t s = 0; s < values.size(); ++s)
        model.SetAnalogSample(index, static_cast<int32_t>(s), values[s]);
    }
    model.InitWindow();
  }

  // The samples of every analog channel and the states of every binary one.
  std::vector<std::vector<double>> loaded_samples() {
    std::vector<std::vector<double>> samples;
    for (const auto& channel : model.AnalogChannels()) {
      samples.emplace_back();
      for (int s = 0; s < channel->GetCount(); ++s)
        samples.back().push_back(channel->GetSample(s));
    }
    for (const auto& channel : model.DigitalChannels()) {
      samples.emplace_back();
      for (int s = 0; s < channel->GetCount(); ++s)
        samples.back().push_back(channel->GetState(s));
    }
    return samples;
  }
};

TEST_F(NumbersUnderACommaLocale, TheTextExportAndTheChannelTextsKeepTheirPoint) {
  add_channels();
  const auto texts = [&] {
    std::vector<std::string> out{build_text_export(model, {1, 1})};
    for (const auto& channel : model.AnalogChannels())
      for (int s = 0; s < channel->GetCount(); ++s) {
        std::string value, raw, time, fixed_time;
        channel->ValueText(s, value);
        channel->RawValueText(s, raw);
        channel->FormatTime(s, time, 0, -1);
        channel->FormatTime(s, fixed_time, 0, 3);
        out.insert(out.end(), {value, raw, time, fixed_time});
      }
    return out;
  };
  const std::vector<std::string> plain = texts();
  EXPECT_EQ(test::lines_of(plain[0]).back(), "2\t0.25 \t30 \t");
  EXPECT_EQ(plain[1], "1.5 A");
  EXPECT_EQ(plain[3], "-0.5 [ms]");
  EXPECT_EQ(plain[4], " -0.500 [ms]");
  expect_the_same_under_a_comma_locale(texts);
}

TEST_F(NumbersUnderACommaLocale, AComtradePairIsWrittenAndReadTheSame) {
  const std::string record = folder / "generated.dsb";
  recordgen::record_spec spec = recordgen::example_record(6, 400);
  spec.second_text = "13.12.2000  13:05:07.125";
  ASSERT_TRUE(recordgen::write_record_file(spec, record));
  ASSERT_EQ(loader.LoadDisturbanceRecord(record), 1);
  const std::vector<int> every_channel(model.AllChannels().size() - 1, 1);
  const auto written = [&] {
    const comtrade_texts files = build_comtrade_export(model, every_channel);
    return std::vector<std::string>{files.cfg, files.dat};
  };
  expect_the_same_under_a_comma_locale(written);

  const std::vector<std::string> pair = written();
  const std::string cfg = folder / "pair.cfg";
  test::write_file(cfg, pair[0]);
  test::write_file(comtrade_data_path(cfg), pair[1]);
  const auto read_back = [&] {
    EXPECT_EQ(loader.LoadComtrade(cfg), 1);
    return std::tuple{model.GetRecordSampleCount(), model.GetRecordInterval(), model.GetHeaderText(3), loaded_samples()};
  };
  expect_the_same_under_a_comma_locale(read_back);
  EXPECT_TRUE(boxes.box_texts().empty());
}

} // namespace
} // namespace viewer
