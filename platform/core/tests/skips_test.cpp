// The run of a test program fails on a test that skipped itself, unless it needs root: the
// planted program (planted_skips.cpp) run as CTest runs a test program, and by parts.

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <string>

namespace {

// status stays -1 when the program could not be started or did not exit normally, so it matches
// neither 0 nor 1.
struct PlantedRun {
  int status = -1;
  std::string output;
};

PlantedRun run_planted(const std::string& arguments) {
  PlantedRun run;
  // popen hands over stdout only; the list of skipped tests goes to stderr and has to be merged
  // in.
  const std::string command = std::string(ZOV_PLANTED_SKIPS) + " " + arguments + " 2>&1";
  FILE* pipe = ::popen(command.c_str(), "r");
  if (!pipe)
    return run;
  std::array<char, 4096> buffer{};
  size_t read = 0;
  while ((read = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0)
    run.output.append(buffer.data(), read);
  // Reading to the end comes first, so the program cannot be stuck on a full pipe while pclose
  // waits for it.
  const int status = ::pclose(pipe);
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

TEST(SkippedTests, ATestSkippedByItsOrderFailsTheRunAndIsNamed) {
  const PlantedRun run = run_planted("--gtest_filter=PlantedSkips.RunsFirst:PlantedSkips.SkipsWhereAnotherRanBefore");
  EXPECT_EQ(run.status, 1) << run.output;
  // The name right after the word picks out the line run_all_tests prints; googletest's own skip
  // line has a bracket between them.
  EXPECT_NE(run.output.find("SKIPPED PlantedSkips.SkipsWhereAnotherRanBefore"), std::string::npos) << run.output;
  EXPECT_EQ(run.output.find("SKIPPED PlantedSkips.RunsFirst"), std::string::npos) << run.output;
}

// With the other test filtered out, another_ran is still false and the body is checked instead of
// skipped.
TEST(SkippedTests, TheSameTestRunAloneChecksAndPasses) {
  const PlantedRun run = run_planted("--gtest_filter=PlantedSkips.SkipsWhereAnotherRanBefore");
  EXPECT_EQ(run.status, 0) << run.output;
  EXPECT_EQ(run.output.find("SKIPPED"), std::string::npos) << run.output;
}

TEST(SkippedTests, OnlyATestThatNeedsRootMaySkip) {
  const PlantedRun run = run_planted("--gtest_filter=PlantedSkips.NeedsRoot");
  EXPECT_EQ(run.status, 0) << run.output;
  // As root the test runs its body and gives no reason for a skip; the exit status is 0 either
  // way.
  if (::geteuid() != 0) {
    EXPECT_NE(run.output.find("needs root: a second user is played by root's child"), std::string::npos) << run.output;
  }
}

TEST(SkippedTests, AWholeShuffledRunFailsWhereverTheOrderPutsTheSkip) {
  // A run fails exactly where the planted test came after the other; the seeds give both orders.
  bool seen[2] = {false, false};
  for (const char* seed : {"1", "2", "3", "4", "5", "6"}) {
    const PlantedRun run = run_planted(std::string("--gtest_shuffle --gtest_random_seed=") + seed);
    const bool skipped = run.output.find("SKIPPED PlantedSkips.SkipsWhereAnotherRanBefore") != std::string::npos;
    // Both tests run under every seed, so both markers are found and the smaller position is the
    // test that started earlier.
    const bool first = run.output.find("[ RUN      ] PlantedSkips.SkipsWhereAnotherRanBefore") <
                       run.output.find("[ RUN      ] PlantedSkips.RunsFirst");
    EXPECT_EQ(skipped, !first) << "seed " << seed << "\n" << run.output;
    EXPECT_EQ(run.status, skipped ? 1 : 0) << "seed " << seed << "\n" << run.output;
    // The flag serves as index: seen[0] for a run without the skip, seen[1] for one with it.
    seen[skipped] = true;
  }
  // Without both orders the loop would have proved only one half of the rule.
  EXPECT_TRUE(seen[0] && seen[1]) << "the seeds did not give both orders";
}

} // namespace
