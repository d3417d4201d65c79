// The restart watch: one sign-of-life request a tick; the restart counts as seen when the relay
// stops answering normally and then answers again (or still does not answer); it gives up with
// one message after its time limit, and working offline it has nothing to wait for.

#include "plugin/core/c_restart_watch.h"

#include "platform/core/tests/scripted_ui_port.h"
#include "plugin/core/plugin_ids.h"
#include "plugin/core/tests/attached_host.h"
#include "plugin/core/tests/german_texts.h"
#include "plugin/core/tests/refusing_rpc_kuv.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace plugin_test {
namespace {

// Answers the device-information request with the scripted result codes in turn; after the
// script, with its last code.
class restarting_device final : public refusing_rpc_kuv {
public:
  int32_t get_device_info(uint32_t* type, int32_t*, uint16_t*, uint16_t*, uint16_t*, uint16_t*, uint16_t*,
                          uint16_t*, uint16_t*, uint16_t*) override {
    // Past the end of the script the last code repeats for good, so answers must hold at least one
    // entry: on an empty vector size() - 1 would wrap around.
    const std::size_t at = std::min(requests, answers.size() - 1);
    ++requests;
    if (answers[at] == rpc_result::done)
      *type = 6;
    return answers[at];
  }

  std::vector<int32_t> answers{rpc_result::done};
  std::size_t requests = 0;
};

class watch_window final : public c_restart_watch_window {
public:
  void end_restart_watch(bool restart_seen) override { ends.push_back(restart_seen); }
  std::vector<bool> ends;
};

class RestartWatch : public ::testing::Test {
protected:
  // Ticks until the watch ends, at most limit times; the tick that ended it, or none.
  std::optional<int> ticks_to_end(int limit = c_restart_watch::tick_limit + 5) {
    for (int tick = 1; tick <= limit; ++tick) {
      watch.tick();
      if (watch.ended())
        return tick;
    }
    return std::nullopt;
  }
  std::vector<zov::ScriptedUiPort::Call> boxes() const { return ui.boxes(); }

  german_texts texts;
  zov::ScriptedUiPort ui;
  zov::ScopedUiPort ui_scope{ui};
  restarting_device device;
  // Optional so that a test can take the host away or attach a new one; it is declared after
  // device, whose address it is given.
  std::optional<attached_host> host{std::in_place, &device};
  watch_window window;
  c_restart_watch watch{window};
};

TEST_F(RestartWatch, TheRestartIsSeenWhenTheRelayGoesAndComesBack) {
  constexpr int32_t done = rpc_result::done, gone = rpc_result::no_answer, refused = rpc_result::refused,
                    busy = rpc_result::busy, nothing = rpc_result::nothing_read, null = rpc_result::null_argument;
  struct script {
    const char* name;
    std::vector<int32_t> answers;
    int ending_tick;
  };
  // Two steps are needed: a code that shows the relay gone, then one that shows it back or still
  // silent. With {done, done, done, gone, done} the first three change nothing, tick 4 sees it go
  // and tick 5 ends the watch. Refused and busy count as gone before the restart is seen, and as
  // not yet back after it.
  const script scripts[] = {
      {"no answer twice", {gone, gone}, 2},
      {"no answer, then an answer", {gone, done}, 2},
      {"refused, then an answer", {refused, done}, 2},
      {"busy, then no answer", {busy, gone}, 2},
      {"answers normally first", {done, done, done, gone, done}, 5},
      {"refused and busy after the restart keep it waiting", {gone, refused, busy, refused, done}, 5},
      {"other codes are no sign either way", {nothing, null, gone, nothing, null, done}, 6},
  };
  for (const script& s : scripts) {
    restarting_device relay;
    relay.answers = s.answers;
    host->host.client = &relay;
    watch_window seen;
    c_restart_watch restart(seen);
    int tick = 0;
    // The limit keeps a script that never ends the watch from looping for ever; such a row fails
    // on the tick count instead.
    while (!restart.ended() && tick < c_restart_watch::tick_limit) {
      restart.tick();
      ++tick;
    }
    EXPECT_EQ(tick, s.ending_tick) << s.name;
    EXPECT_EQ(restart.current_phase(), c_restart_watch::phase::done) << s.name;
    EXPECT_EQ(seen.ends, std::vector<bool>{true}) << s.name;
    EXPECT_EQ(relay.requests, static_cast<std::size_t>(s.ending_tick)) << s.name << ": one request a tick";
  }
  EXPECT_TRUE(boxes().empty());
}

TEST_F(RestartWatch, ARelayThatKeepsAnsweringEndsTheWatchOnlyAtItsTimeLimitWithOneMessage) {
  // Stops one tick short of the limit, so the next tick alone must bring the end, the report to
  // the window and the message.
  for (int tick = 1; tick < c_restart_watch::tick_limit; ++tick)
    watch.tick();
  EXPECT_FALSE(watch.ended()) << "still waiting after " << c_restart_watch::tick_limit - 1 << " s";
  EXPECT_TRUE(window.ends.empty());

  watch.tick();
  EXPECT_EQ(watch.current_phase(), c_restart_watch::phase::gave_up);
  EXPECT_EQ(window.ends, std::vector<bool>{false});
  ASSERT_EQ(boxes().size(), 1u);
  EXPECT_EQ(boxes()[0].text, "Der Neustart des KUV wurde nicht erkannt. Bitte prüfen Sie die Verbindung zum Gerät.");

  watch.tick();
  watch.tick();
  EXPECT_EQ(device.requests, static_cast<std::size_t>(c_restart_watch::tick_limit)) << "an ended watch asks nothing";
  EXPECT_EQ(window.ends.size(), 1u);
  EXPECT_EQ(boxes().size(), 1u);
}

TEST_F(RestartWatch, ARestartSeenButNeverEndedGivesUpAtTheLimitToo) {
  device.answers = {rpc_result::no_answer, rpc_result::busy};
  // The busy code repeats, so the restart is seen at tick 1 and never completed. The limit counts
  // from the first tick of the watch; seeing the restart does not start it anew.
  EXPECT_EQ(ticks_to_end(), c_restart_watch::tick_limit);
  EXPECT_EQ(window.ends, std::vector<bool>{false});
  ASSERT_EQ(boxes().size(), 1u);
  EXPECT_EQ(boxes()[0].text,
            "Das KUV hat sich nach dem Neustart nicht wieder gemeldet. Bitte prüfen Sie die Verbindung zum Gerät.")
      << "the relay went and did not come back";
}

TEST_F(RestartWatch, WithoutAClientOrHostTheTicksAskNothingButTheLimitStillHolds) {
  for (const bool without_host : {false, true}) {
    // Attaches a fresh host each round, so its count of client requests starts at zero and the
    // second round can remove it entirely.
    host.emplace(&device);
    if (without_host)
      host.reset();
    else
      host->host.client = nullptr;
    watch_window unseen;
    c_restart_watch restart(unseen);
    for (int tick = 1; tick < c_restart_watch::tick_limit; ++tick)
      restart.tick();
    EXPECT_FALSE(restart.ended()) << without_host;
    if (!without_host) {
      EXPECT_EQ(host->host.client_requests, c_restart_watch::tick_limit - 1) << "the client is asked for each tick";
    }
    restart.tick();
    EXPECT_EQ(unseen.ends, std::vector<bool>{false}) << without_host;
  }
  EXPECT_EQ(device.requests, 0u);
  // One message for each round: ticks without a client count towards the limit like any others.
  EXPECT_EQ(boxes().size(), 2u);
}

TEST_F(RestartWatch, TheClientIsTakenAfreshSoALateClientIsWatched) {
  host->host.client = nullptr;
  watch.tick();
  watch.tick();
  host->host.client = &device;
  device.answers = {rpc_result::no_answer, rpc_result::done};
  watch.tick();
  // Two ticks without a client are not taken for two missing answers, which would have ended the
  // watch already; only the device's own no_answer moves the phase.
  EXPECT_EQ(watch.current_phase(), c_restart_watch::phase::restart_seen);
  watch.tick();
  EXPECT_EQ(window.ends, std::vector<bool>{true});
  EXPECT_EQ(watch.ticks(), 4);
}

TEST_F(RestartWatch, WorkingOfflineThereIsNothingToWaitFor) {
  EXPECT_TRUE(c_restart_watch::wait_needed());
  plugin_state().offline = 1;
  EXPECT_FALSE(c_restart_watch::wait_needed());
  // A true end here means only that the dialog may close: no request was sent, so nothing was
  // observed.
  EXPECT_EQ(ticks_to_end(), 1);
  EXPECT_EQ(window.ends, std::vector<bool>{true}) << "the dialog ends at once";
  EXPECT_EQ(device.requests, 0u);
  EXPECT_TRUE(boxes().empty());
}

// The watch of a requested restart runs from the request: a restart over before its window
// opened ends the window at its first tick. A window that no request preceded watches from its opening, whatever an earlier restart did.
TEST_F(RestartWatch, ARequestedRestartIsWatchedFromTheRequestAndOnlyThatOne) {
  device.answers = {rpc_result::no_answer, rpc_result::done};
  c_restart_watch::restart_asked();
  // The bound of 3 only guards the loop; the two scripted answers finish the watch after two
  // ticks, and unattended() then ends it. The request count of 2 further down confirms this.
  for (int tick = 0; tick < 3 && c_restart_watch::asked().unattended(); ++tick)
    c_restart_watch::asked().tick(); // the ticker, while messages stand
  EXPECT_EQ(c_restart_watch::asked().current_phase(), c_restart_watch::phase::done);

  watch_window first;
  c_restart_watch& shown = c_restart_watch::for_window(first);
  EXPECT_TRUE(first.ends.empty()) << "the window hears of it at its first tick";
  // This tick hands over the result already found and sends no request.
  shown.tick();
  EXPECT_EQ(first.ends, std::vector<bool>{true});
  EXPECT_EQ(device.requests, 2u) << "an ended watch asks nothing";
  // The window is a local object while the watch is reached through static functions; it is
  // released here, so that the next window starts a watch of its own.
  shown.forget_window();

  watch_window second;
  c_restart_watch& unasked = c_restart_watch::for_window(second);
  // The script is used up, so each tick gets done; the result of the finished watch must not leak
  // into this one.
  for (int tick = 0; tick < 5; ++tick)
    unasked.tick();
  EXPECT_TRUE(second.ends.empty()) << "a relay that answers on has not restarted";
  EXPECT_EQ(unasked.current_phase(), c_restart_watch::phase::waiting_for_restart);
  unasked.forget_window();
  EXPECT_TRUE(boxes().empty());
}

} // namespace
} // namespace plugin_test
