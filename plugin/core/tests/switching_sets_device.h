/*
 * Plays a relay's edit session as a small state machine over a map of parameter values. begin_edit
 * moves it from none to transfer, repeated get_edit_state calls bring it to editing, and
 * finish_edit returns it to none from wherever it stands. Accepted writes go into the same map
 * that read_parameter_info answers from, so a test can read back what was written. Tests set the
 * public fields beforehand to choose the answers, and afterwards look at the recorded calls.
 */
#pragma once
// A relay for the tests of the switchable parameter sets: the four parameters (active set 297,
// mode 298, input sets 300 and 299) and an edit session. begin_edit starts loading the set,
// which is loaded after loading_polls state requests (never when negative); writes are
// accepted only in the loaded session. Every call is recorded.

#include "plugin/core/tests/refusing_rpc_kuv.h"

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <set>
#include <vector>

namespace plugin_test {

namespace switching_parameters {
inline constexpr int32_t ActiveSet = 297;
inline constexpr int32_t Mode = 298;
inline constexpr int32_t SetInputInactive = 299;
inline constexpr int32_t SetInputActive = 300;
} // namespace switching_parameters

class switching_device final : public refusing_rpc_kuv {
public:
  struct write {
    int32_t code;
    int32_t value;
    bool operator==(const write&) const = default;
  };

  // At the start set 1 is active and the mode is 0, "Aus".
  std::map<int32_t, int32_t> values{{switching_parameters::ActiveSet, 1},
                                    {switching_parameters::Mode, 0},
                                    {switching_parameters::SetInputInactive, 1},
                                    {switching_parameters::SetInputActive, 2}};
  int32_t state = rpc_edit_state::none;
  // Returned by get_edit_state after the state is filled in. Loading moves on even when this
  // reports a failure.
  int32_t state_result = rpc_result::done;
  int32_t begin_ok = 1;
  // With 2, the first two requests still answer transfer and the third answers editing. The
  // counter then stands at -1, so a later session finishes loading only if the test sets it again.
  int loading_polls = 2;
  std::set<int32_t> refused_codes;
  // Result and ok are set independently, so a call can be done and still be declined.
  int32_t switch_result = rpc_result::done;
  int32_t switch_ok = 1;

  int state_requests = 0;
  std::vector<uint16_t> begun;
  std::vector<write> writes;
  std::vector<int32_t> finishes; // the save argument of each finish_edit
  std::vector<uint16_t> switches;

  int32_t read_parameter_info(int32_t code, uint16_t, uint16_t, int32_t* valid, int32_t* type, int32_t* value,
                              int32_t* minimum, int32_t* maximum, uint16_t* factor) override {
    const auto found = values.find(code);
    if (found == values.end())
      return rpc_result::refused;
    *valid = 1;
    const bool mode = code == switching_parameters::Mode;
    *type = mode ? 13 : 24; // as the relay describes them
    *value = found->second;
    *minimum = mode ? 0 : 1;
    *maximum = mode ? 2 : 4;
    *factor = 1;
    return rpc_result::done;
  }
  int32_t get_parameter_choice_text(int32_t, uint16_t, int32_t value, char* buffer, uint16_t length) override {
    static const char* const modes[] = {"Aus", "Befehl", "Digitaleingang"};
    // Keeps the index inside the table. The copy is terminated only if length exceeds the text:
    // "Digitaleingang" needs 15.
    if (value < 0 || value > 2)
      return rpc_result::refused;
    std::strncpy(buffer, modes[value], length);
    return rpc_result::done;
  }
  int32_t get_edit_state(int32_t user, int32_t* answer) override {
    EXPECT_EQ(user, 3);
    ++state_requests;
    // Counts only while loading. The test for >= 0 comes before the decrement, so a negative value
    // stays as it is.
    if (state == rpc_edit_state::transfer && loading_polls >= 0 && --loading_polls < 0)
      state = rpc_edit_state::editing;
    *answer = state;
    return state_result;
  }
  int32_t begin_edit(uint16_t set, int32_t user, int32_t* ok) override {
    EXPECT_EQ(user, 3);
    begun.push_back(set);
    *ok = begin_ok;
    if (begin_ok == 1)
      state = rpc_edit_state::transfer; // loading
    return rpc_result::done;
  }
  int32_t write_parameter(int32_t user, int32_t code, uint16_t, int32_t value, int32_t* written,
                          int32_t* corrected) override {
    EXPECT_EQ(user, 3);
    // Recorded before the write is judged, so declined attempts are listed too; they answer done
    // with written 0.
    writes.push_back({code, value});
    const bool accepted = state == rpc_edit_state::editing && !refused_codes.contains(code);
    *written = accepted ? 1 : 0;
    *corrected = 0;
    if (accepted)
      values[code] = value;
    return rpc_result::done;
  }
  int32_t finish_edit(int32_t save, int32_t user, int32_t* ok) override {
    EXPECT_EQ(user, 3);
    // The save argument is only recorded: values already written stay in the map either way.
    finishes.push_back(save);
    *ok = state != rpc_edit_state::none ? 1 : 0;
    state = rpc_edit_state::none;
    return rpc_result::done;
  }
  int32_t switch_active_set(uint16_t set, int32_t user, int32_t* ok) override {
    EXPECT_EQ(user, 3);
    // Only recorded: the value of parameter 297 does not follow the switch.
    switches.push_back(set);
    *ok = switch_ok;
    return switch_result;
  }
};

} // namespace plugin_test
