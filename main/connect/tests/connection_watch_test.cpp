// The watch over an online connection, poll by poll: a relay that answers as before is left
// alone; one that went is connected anew once it answers again, or at once where it answers on
// the identifiers of a new CAN device number; one silent for long is told once.

#include "main/connect/c_connection_watch.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using verdict = c_connection_watch::verdict;

struct poll {
  bool answered;
  bool moved;
};

TEST(ConnectionWatch, FollowsTheRelayPollByPoll) {
  const struct {
    const char* name;
    std::vector<poll> polls;
    std::vector<verdict> verdicts;
  } cases[] = {
      {"answering on", {{true, false}, {true, false}}, {verdict::fine, verdict::fine}},
      {"a restart: gone, then back",
       {{false, false}, {true, false}, {true, false}},
       {verdict::lost, verdict::reconnect, verdict::fine}},
      {"a new CAN device number, answering there at once", {{true, true}}, {verdict::reconnect}},
      {"a new CAN device number, still restarting",
       {{false, true}, {false, true}, {true, true}},
       {verdict::lost, verdict::lost, verdict::reconnect}},
      {"silent for long: told once, then found again",
       {{false, false}, {false, false}, {false, false}, {false, false}, {false, false}, {true, false}},
       {verdict::lost, verdict::lost, verdict::tell_lost, verdict::lost, verdict::lost, verdict::reconnect}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    c_connection_watch watch;
    std::vector<verdict> seen;
    for (const poll& p : c.polls)
      seen.push_back(watch.follow(p.answered, p.moved));
    EXPECT_EQ(seen, c.verdicts);
  }
}

TEST(ConnectionWatch, ANewConnectionStartsWithNothingLost) {
  c_connection_watch watch;
  watch.follow(false, false);
  watch.follow(false, false);
  watch.start_over();
  EXPECT_FALSE(watch.lost());
  EXPECT_EQ(watch.follow(true, false), verdict::fine);
  EXPECT_EQ(watch.follow(false, false), verdict::lost) << "the count of silent polls began anew";
}

} // namespace
