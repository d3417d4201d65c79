#pragma once
// A device client for the tests of the parameter mode and of the set switch: it answers the
// edit-session and set-switch requests as the test scripts them and logs each request
// ("state", "begin 2", "finish 1", "session 2,3", "switch 4") with the user code it carried.

#include "plugin/core/tests/refusing_rpc_kuv.h"

#include <deque>
#include <string>
#include <vector>

namespace plugin_test {

class parameter_mode_device final : public refusing_rpc_kuv {
public:
  // An answer of a request that reports whether the device took it.
  struct answer {
    int32_t result;
    int32_t taken;
  };

  int32_t get_edit_state(int32_t user, int32_t* state) override {
    note("state", user);
    if (!states.empty()) {
      state_now = states.front();
      states.pop_front();
    }
    *state = state_now;
    return state_result;
  }
  int32_t begin_edit(uint16_t set, int32_t user, int32_t* ok) override {
    note("begin " + std::to_string(set), user);
    *ok = begin_ack;
    return begin_result;
  }
  int32_t finish_edit(int32_t save, int32_t user, int32_t* ok) override {
    note("finish " + std::to_string(save), user);
    return next(finish_answers, ok);
  }
  int32_t send_session_command(uint16_t first, uint16_t second) override {
    log.push_back("session " + std::to_string(first) + "," + std::to_string(second));
    return rpc_result::done;
  }
  int32_t switch_active_set(uint16_t set, int32_t user, int32_t* ok) override {
    note("switch " + std::to_string(set), user);
    return next(switch_answers, ok);
  }

  // get_edit_state answers the states in turn, then state_now.
  int32_t state_now = 0;
  std::deque<int32_t> states;
  int32_t state_result = rpc_result::done;
  int32_t begin_ack = 1;
  int32_t begin_result = rpc_result::done;
  // finish_edit and switch_active_set answer these in turn, then take every request.
  std::deque<answer> finish_answers;
  std::deque<answer> switch_answers;

  std::vector<std::string> log;
  std::vector<int32_t> users; // of every request but the session command

private:
  void note(std::string request, int32_t user) {
    log.push_back(std::move(request));
    users.push_back(user);
  }
  static int32_t next(std::deque<answer>& answers, int32_t* taken) {
    answer now{rpc_result::done, 1};
    if (!answers.empty()) {
      now = answers.front();
      answers.pop_front();
    }
    *taken = now.taken;
    return now.result;
  }
};

} // namespace plugin_test
