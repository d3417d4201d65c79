// The rows of an ASCII data file handed over in columns, the text cut into blocks and pieces
// that threads read side by side: every value, state, refusal and named sample equal to what
// the reading value by value gives, however the text is cut; a stopped load reads no further.

#include "standins/comtrade_reader/comtrade_data.h"
#include "tools/recordgen/comtrade_generator.h"
#include "viewer/core/c_recorder.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdio>
#include <memory>
#include <string>

namespace comtrade_reader {
namespace {

struct file_closer {
  void operator()(std::FILE* file) const { std::fclose(file); }
};

// The data text read into a model of its own: value by value, or in columns cut as split says.
struct ascii_reading {
  viewer::CRecorder model;
  data_problem problem;
  bool read = false;

  ascii_reading(const record_plan& plan, const std::string& text, const text_split* split,
                viewer::CLoadProgress* progress = nullptr) {
    model.SetLoadProgress(progress);
    data_targets targets;
    for (size_t c = 0; c < plan.analog.size(); ++c)
      EXPECT_GE(model.AddAnalogChannel("A", "V", "", 0, -1, 0, plan.interval_ns, plan.samples, 0), 0);
    for (size_t d = 0; d < plan.digital.size(); ++d)
      EXPECT_GE(model.AddBinaryTrack("D", "", 0, -1, 0, plan.interval_ns, plan.samples, 0), 0);
    std::unique_ptr<std::FILE, file_closer> file(std::tmpfile());
    EXPECT_NE(file, nullptr);
    EXPECT_EQ(std::fwrite(text.data(), 1, text.size(), file.get()), text.size());
    std::rewind(file.get());
    read = split ? read_data(file.get(), plan, targets, model, &model, problem, *split)
                 : read_data(file.get(), plan, targets, model, nullptr, problem);
    model.InitWindow();
  }
};

record_plan plan_of(int analog, int digital, int32_t samples) {
  record_plan plan;
  plan.format = data_format::ascii;
  plan.samples = samples;
  plan.interval_ns = 250'000;
  for (int c = 0; c < analog; ++c)
    plan.analog.push_back({"A", "V", 0.1 * (c + 1), c % 2 ? -0.75 : 0.0, 0});
  plan.digital.assign(static_cast<size_t>(digital), "D");
  return plan;
}

std::string generated_rows(int analog, int digital, int32_t samples) {
  recordgen::comtrade_spec spec;
  spec.analog = analog;
  spec.digital = digital;
  spec.samples = samples;
  spec.rate = 4000;
  return recordgen::comtrade_files(spec).dat;
}

// Both readings agree in result, the problem and its sample, every value to the bit and every state.
void expect_same(const ascii_reading& values, const ascii_reading& columns) {
  ASSERT_EQ(values.read, columns.read);
  EXPECT_EQ(values.problem.kind, columns.problem.kind);
  EXPECT_EQ(values.problem.sample, columns.problem.sample);
  const auto& a = values.model.AnalogChannels();
  const auto& b = columns.model.AnalogChannels();
  ASSERT_EQ(a.size(), b.size());
  for (size_t c = 0; c < a.size(); ++c)
    for (int s = 0; s < a[c]->GetCount(); ++s)
      ASSERT_EQ(std::bit_cast<uint64_t>(a[c]->GetSample(s)), std::bit_cast<uint64_t>(b[c]->GetSample(s)))
          << "channel " << c << " sample " << s;
  const auto& x = values.model.DigitalChannels();
  const auto& y = columns.model.DigitalChannels();
  ASSERT_EQ(x.size(), y.size());
  for (size_t d = 0; d < x.size(); ++d)
    for (int s = 0; s < x[d]->GetCount(); ++s)
      ASSERT_EQ(x[d]->GetState(s), y[d]->GetState(s)) << "track " << d << " sample " << s;
}

// Cuts of the text: one block read whole; blocks that end inside lines, in pieces of every size;
// blocks shorter than one line; more pieces than lines.
const text_split splits[] = {{}, {1000, 3, 1, 2}, {4093, 7, 100, 3}, {7, 4, 1, 4}, {64 << 10, 8, 1, 8}};

std::string with_line(std::string text, int line, const std::string& replacement) {
  size_t at = 0;
  for (int l = 0; l < line; ++l)
    at = text.find('\n', at) + 1;
  return text.replace(at, text.find('\n', at) - at, replacement);
}

TEST(AsciiColumns, EveryCutOfTheTextReadsWhatTheValueByValueReadingReads) {
  const std::string rows = generated_rows(3, 18, 500);
  const struct {
    const char* name;
    record_plan plan;
    std::string text;
  } files[] = {
      {"generated", plan_of(3, 18, 500), rows},
      {"digital only", plan_of(0, 5, 3), "1,0,1,0,,7,0\n2,250,0,1,1,,1\n3,500,1,1,1,1,1\n"},
      {"analog only, empty and blank fields, numbers of every form, no line end at the end", plan_of(4, 0, 4),
       "1,0,5,,-0,1e3\r\n2,,  ,0.125, 12 ,-7.5\r\n3,500,+4,-0.0,1E-3,99999999999999999999\r\n4,750,1,2,3,4"},
      {"rows after the last sample, damaged there", plan_of(3, 18, 480), rows + "x\n"},
      {"a damaged row in the middle", plan_of(3, 18, 500), with_line(rows, 236, "237,59000,1,2,x")},
      {"a row of too few fields", plan_of(3, 18, 500), with_line(rows, 411, "412,102750,1,2,3")},
      {"a row cut short by the file's end", plan_of(3, 18, 500), rows.substr(0, rows.size() - 10)},
      {"fewer rows than samples", plan_of(3, 18, 501), rows},
      {"an empty line", plan_of(3, 18, 500), with_line(rows, 3, "")},
      {"lines ended by CR alone", plan_of(2, 0, 3), "1,0,1,2\r2,250,3,4\r3,500,5,6\r"},
      {"an empty file", plan_of(2, 1, 2), ""},
  };
  for (const auto& file : files) {
    SCOPED_TRACE(file.name);
    const ascii_reading values(file.plan, file.text, nullptr);
    for (const text_split& split : splits) {
      SCOPED_TRACE(std::to_string(split.block_bytes) + " bytes a block, " + std::to_string(split.pieces) + " pieces");
      expect_same(values, ascii_reading(file.plan, file.text, &split));
    }
  }
}

// The damaged row is named by its sample however the pieces fall around it.
TEST(AsciiColumns, ADamagedRowIsNamedByItsSample) {
  const std::string rows = generated_rows(2, 3, 300);
  for (const int line : {0, 1, 149, 150, 298, 299})
    for (const text_split& split : splits) {
      const ascii_reading columns(plan_of(2, 3, 300), with_line(rows, line, "1,2,3,4,5,6,?"), &split);
      EXPECT_FALSE(columns.read);
      EXPECT_EQ(columns.problem.kind, data_problem::damaged);
      EXPECT_EQ(columns.problem.sample, line + 1) << split.block_bytes << " " << split.pieces;
    }
}

// Stops the load once samples are stored.
class stop_after final : public viewer::CLoadProgress {
public:
  explicit stop_after(int64_t samples) : m_samples(samples) {}
  bool Continue(int64_t stored, int64_t) override { return stored < m_samples; }

private:
  int64_t m_samples;
};

// A load stopped while the rows come in ends at the next hand-over: the damage further on is
// never read.
TEST(AsciiColumns, AStoppedLoadReadsNoFurther) {
  const int32_t samples = 40'000;
  const std::string rows = with_line(generated_rows(4, 2, samples), samples - 1, "damaged");
  stop_after progress(100'000);
  const text_split split{64 << 10, 2, 1, 2};
  const ascii_reading columns(plan_of(4, 2, samples), rows, &split, &progress);
  EXPECT_FALSE(columns.read);
  EXPECT_EQ(columns.problem.kind, data_problem::refused);
  EXPECT_TRUE(columns.model.LoadStopped());
  EXPECT_GT(columns.problem.sample, 1);
  EXPECT_LT(columns.problem.sample, samples);
}

} // namespace
} // namespace comtrade_reader
