// A long load on both roads (the record converter and the COMTRADE reader): the progress port
// sees the samples come in against those declared, and a stop leaves an empty chart without
// a message; the next load runs as if nothing had happened.

#include "tools/recordgen/comtrade_generator.h"
#include "tools/recordgen/record_generator.h"
#include "viewer/core/c_recorder.h"
#include "viewer/core/load_progress.h"
#include "viewer/core/tests/viewer_test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

namespace viewer {
namespace {

// Answers "go on" to the first polls, "stop" from poll stop_at on; remembers every poll.
class ScriptedProgress final : public CLoadProgress {
public:
  void Started(const std::string& path) override { events.push_back("started " + path); }
  bool Continue(int64_t stored, int64_t declared) override {
    polls.emplace_back(stored, declared);
    return stop_at == 0 || polls.size() < stop_at;
  }
  void Ended() override { events.push_back("ended"); }

  size_t stop_at = 0; // 0: never stop
  std::vector<std::pair<int64_t, int64_t>> polls;
  std::vector<std::string> events;
};

struct road {
  const char* name;
  std::function<std::string(const std::string& folder)> write; // the record's path
  int64_t samples;                                             // all channels' samples
};

constexpr int32_t long_record = 100'000;

const road roads[] = {
    {"converter",
     [](const std::string& folder) {
       const std::string path = folder + "/long.dsb";
       EXPECT_TRUE(recordgen::write_record_file(recordgen::example_record(4, long_record), path));
       return path;
     },
     0},
    {"comtrade binary",
     [](const std::string& folder) {
       recordgen::comtrade_spec spec;
       spec.analog = 4;
       spec.digital = 2;
       spec.samples = long_record;
       spec.binary = true;
       EXPECT_TRUE(recordgen::write_comtrade_files(spec, folder + "/long.cfg", folder + "/long.dat"));
       return folder + "/long.cfg";
     },
     int64_t{6} * long_record},
};

class LoadProgress : public test::LoadingTest {
protected:
  void SetUp() override { host.progress = &progress; }
  ScriptedProgress progress;
};

TEST_F(LoadProgress, ALongLoadReportsItsSamplesAgainstThoseDeclared) {
  for (const road& r : roads) {
    progress = ScriptedProgress();
    const std::string path = r.write(folder.path());
    ASSERT_EQ(loader.OpenByExtension(path), 1) << r.name;
    EXPECT_TRUE(boxes.box_texts().empty()) << r.name;
    EXPECT_EQ(progress.events, (std::vector<std::string>{"started " + path, "ended"})) << r.name;
    ASSERT_GE(progress.polls.size(), 4u) << r.name;
    // The first polls come before the channels take their storage, before any sample.
    EXPECT_EQ(progress.polls.front().first, 0) << r.name;
    for (size_t i = 1; i < progress.polls.size(); ++i)
      EXPECT_GE(progress.polls[i].first, progress.polls[i - 1].first) << r.name;
    EXPECT_GT(progress.polls.back().first, progress.polls.front().first) << r.name;
    for (const auto& [stored, declared] : progress.polls)
      EXPECT_LE(stored, declared) << r.name;
    if (r.samples) {
      EXPECT_EQ(progress.polls.back().second, r.samples) << r.name;
    }
    EXPECT_GE(model.SamplesStored(), progress.polls.back().first) << r.name;
  }
}

TEST_F(LoadProgress, AStoppedLoadLeavesAnEmptyChartWithoutAMessageAndTheNextLoadRuns) {
  for (const road& r : roads) {
    const std::string path = r.write(folder.path());
    // A record loaded before: the stopped load replaces it by an empty chart, never by half.
    progress = ScriptedProgress();
    ASSERT_EQ(loader.OpenByExtension(path), 1) << r.name;
    const auto whole = progress.polls;
    const size_t whole_polls = whole.size();
    // The poll half way through the samples (a poll can report many at once).
    const auto half_way = std::find_if(whole.begin(), whole.end(),
                                       [&](const auto& poll) { return 2 * poll.first >= whole.back().first; });

    progress = ScriptedProgress();
    progress.stop_at = static_cast<size_t>(half_way - whole.begin()) + 1;
    host.calls.clear();
    EXPECT_EQ(loader.OpenByExtension(path), 0) << r.name;
    EXPECT_TRUE(boxes.box_texts().empty()) << r.name;
    EXPECT_FALSE(model.HasChannels()) << r.name;
    EXPECT_EQ(model.GetHeaderText(0), " ") << r.name;
    EXPECT_FALSE(model.LoadStopped()) << r.name;
    EXPECT_EQ(host.calls, (std::vector<std::string>{"reset", "tree"})) << r.name;
    EXPECT_EQ(progress.events.back(), "ended") << r.name;
    // The polls went on while the loader wound down (the windows keep answering), and the
    // samples stored before the stop are all there are.
    ASSERT_GE(progress.polls.size(), progress.stop_at) << r.name;
    EXPECT_GT(progress.polls[progress.stop_at - 1].first, 0) << r.name;
    EXPECT_LE(progress.polls.size(), whole_polls + 1) << r.name;

    progress = ScriptedProgress();
    ASSERT_EQ(loader.OpenByExtension(path), 1) << r.name;
    EXPECT_TRUE(model.HasChannels()) << r.name;
    EXPECT_TRUE(boxes.box_texts().empty()) << r.name;
  }
}

TEST_F(LoadProgress, AStoppedModelRefusesEverySampleUntilItIsCleared) {
  progress.stop_at = 3; // after the polls before the two channels' storage
  model.SetLoadProgress(&progress);
  const int32_t analog = model.AddAnalogChannel("IA", "A", "", 0, -1, 0, 1'000'000, 2 * CRecorder::poll_samples, 0);
  const int32_t digital = model.AddBinaryTrack("Trip", "", 0, -1, 0, 1'000'000, 2 * CRecorder::poll_samples, 0);
  ASSERT_GE(analog, 0);
  ASSERT_GE(digital, 0);
  int32_t s = 0;
  while (s < 2 * CRecorder::poll_samples && model.SetAnalogSample(analog, s, 1.0) == 1)
    ++s;
  EXPECT_EQ(s, CRecorder::poll_samples - 1); // the sample that reached the poll was refused
  EXPECT_TRUE(model.LoadStopped());
  EXPECT_EQ(model.SetBinaryState(digital, 0, 1), 0);
  constexpr int64_t p = CRecorder::poll_samples;
  EXPECT_EQ(progress.polls, (std::vector<std::pair<int64_t, int64_t>>{{0, 0}, {0, 2 * p}, {p, 4 * p}}));
  model.Clear();
  EXPECT_FALSE(model.LoadStopped());
  model.SetLoadProgress(nullptr);
}

} // namespace
} // namespace viewer
