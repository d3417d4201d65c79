// The device services that need a relay: offline they show the refusal box with the
// service's number (or nothing where the relay's answer does not matter), leave their
// out-values zero and answer as the calling contract fixes.

#include "offline/client/dt_rpc_kuv_offline.h"

#include "offline/client/client_output.h"
#include "offline/firmware/server_calls.h"

using offline_output::clear;
using offline_output::copy_text;
using offline_output::put;
namespace server_call = fw::server_call;

namespace {

// The relay server's module, and the checks in it that report a refused request: the
// operation's number.
constexpr std::string_view server_module = "srv_kuv";
constexpr int server_request_24_check = 24;
constexpr int server_request_25_check = 25;
// Goes to error_abort and not to error_set, so it appears in the alert box instead of the warning
// box.
constexpr int restart_check = 50;

// The text of server state 0, the state a refused query answers.
constexpr int server_inactive_text = 1271;

// What device_service_32 gives in its record while the library is busy.
constexpr uint8_t busy_record = 255;

} // namespace

// Hands an empty step to the template so that the busy test and the order of box, step and answer
// stay in one place. The answer must itself be an int32_t: an argument that needs a conversion
// matches the template better, and the call then fails to compile because a number cannot be
// called.
int32_t dt_rpc_kuv_offline::refuse_call(int service, int32_t answer) {
  return refuse_call(service, [] {}, answer);
}

// Defined here and not in the header, so only this source file can instantiate it. The step runs
// after the box, which is what puts the error_set box second in server_request_24. While the
// library is busy the step is skipped, so a busy answer leaves the out-values as the caller had
// them.
template <typename Then>
int32_t dt_rpc_kuv_offline::refuse_call(int service, Then&& then, int32_t answer) {
  if (busy())
    return rpc_result::busy;
  refuse(service);
  then();
  return answer;
}

int32_t dt_rpc_kuv_offline::get_measured_value(int32_t, int32_t, dt_kuv_measured_value* value) {
  return refuse_call(server_call::measured_value, [&] { clear(value); }); // scale 0: no value
}

int32_t dt_rpc_kuv_offline::get_measured_name_text(int32_t, char* buffer, uint16_t length) {
  return refuse_call(server_call::measured_name_text, [&] { copy_text(buffer, length, ""); });
}

int32_t dt_rpc_kuv_offline::get_measured_value_text(int32_t, int32_t, char* buffer, uint16_t length) {
  return refuse_call(server_call::measured_value_text, [&] { copy_text(buffer, length, ""); });
}

int32_t dt_rpc_kuv_offline::switch_active_set(uint16_t, int32_t, int32_t* ok) {
  return refuse_call(server_call::switch_active_set, [&] { put(ok, 0); });
}

// Ignores its arguments and shows no box, so the answer done does not tell the caller that
// anything was carried out.
int32_t dt_rpc_kuv_offline::device_service_15(int32_t, int32_t, int32_t) {
  return busy() ? rpc_result::busy : rpc_result::done;
}

// Answers done without a box, so a caller recognises that there is no time only by the zeroes in
// the clock, such as year 0 and day 0.
int32_t dt_rpc_kuv_offline::get_date_time(dt_kuv_clock* clock) {
  if (busy())
    return rpc_result::busy;
  clear(clock);
  return rpc_result::done;
}

int32_t dt_rpc_kuv_offline::get_event_count(uint16_t kind, uint16_t* last_record, uint16_t* record_count) {
  if (busy())
    return rpc_result::busy;
  // Zeroed before the kind is looked at, so an unknown kind such as 3 also leaves zeroes, although
  // it answers refused and shows no box.
  put(last_record, 0);
  put(record_count, 0);
  if (kind != rpc_recorder::events && kind != rpc_recorder::faults)
    return rpc_result::refused;
  refuse(kind == rpc_recorder::events ? server_call::event_count : server_call::fault_count);
  return rpc_result::done;
}

int32_t dt_rpc_kuv_offline::read_event(uint16_t kind, uint16_t, uint16_t* entry_number, uint16_t* fault_number,
                                       dt_kuv_time_stamp* time, char* module_text, char* code_text,
                                       char* information_text, uint16_t text_length, int32_t* record_valid) {
  if (busy())
    return rpc_result::busy;
  put(entry_number, 0);
  put(fault_number, 0);
  clear(time);
  // One length serves all three buffers, so each of them has to hold at least text_length
  // characters.
  for (char* text : {module_text, code_text, information_text})
    copy_text(text, text_length, "");
  put(record_valid, 0);
  // The boxes appear in the order in which the services are listed. Events go through four calls
  // and then set record_valid to 1 while the record itself stays zeroed; faults have no
  // information text, go through three calls and keep record_valid at 0.
  if (kind == rpc_recorder::events) {
    for (int service : {server_call::event_record, server_call::record_module_text, server_call::record_code_text,
                        server_call::record_information_text})
      refuse(service);
    put(record_valid, 1);
  } else if (kind == rpc_recorder::faults) {
    for (int service : {server_call::fault_record, server_call::record_module_text, server_call::record_code_text})
      refuse(service);
  } else {
    return rpc_result::refused;
  }
  return rpc_result::done;
}

int32_t dt_rpc_kuv_offline::read_measured_values(uint16_t kind, uint16_t, uint16_t, int32_t* number,
                                                 dt_kuv_measured_value* value, int32_t* valid) {
  if (busy())
    return rpc_result::busy;
  // Each kind gets the zeroes, and only then do the kinds part: events answer done without a box,
  // faults show one first, and anything else is refused without a box.
  put(number, 0);
  clear(value);
  put(valid, 0);
  if (kind == rpc_recorder::faults)
    refuse(server_call::fault_record_values);
  else if (kind != rpc_recorder::events)
    return rpc_result::refused;
  return rpc_result::done;
}

int32_t dt_rpc_kuv_offline::device_service_20() {
  if (busy())
    return rpc_result::busy;
  for (int service :
       {server_call::device_service_20_first, server_call::device_service_20_second, server_call::device_service_20_third})
    refuse(service);
  return rpc_result::done;
}

int32_t dt_rpc_kuv_offline::execute_reset(int32_t, int32_t* done) {
  return refuse_call(server_call::execute_reset, [&] { put(done, 0); });
}

int32_t dt_rpc_kuv_offline::device_service_22(int32_t) {
  return refuse_call(server_call::device_service_22, rpc_result::refused);
}

int32_t dt_rpc_kuv_offline::device_service_23(uint16_t, int32_t, int32_t, int32_t) {
  return refuse_call(server_call::device_service_23, rpc_result::refused);
}

int32_t dt_rpc_kuv_offline::server_request_24() {
  return refuse_call(
      server_call::server_request_24, [&] { m_device.env().error_set(server_module, server_request_24_check); },
      rpc_result::refused);
}

int32_t dt_rpc_kuv_offline::server_request_25(int32_t) {
  return refuse_call(
      server_call::server_request_25, [&] { m_device.env().error_set(server_module, server_request_25_check); },
      rpc_result::refused);
}

// Shows the refusal box as a side effect of building the text and makes no busy test of its own,
// so the caller has to test busy() first, as get_server_state_text does. Without loaded texts the
// result is an empty string.
std::string dt_rpc_kuv_offline::server_state_text() {
  refuse(server_call::server_state);
  c_offline_texts* texts = m_device.texts();
  return texts ? texts->text(server_inactive_text) : std::string();
}

int32_t dt_rpc_kuv_offline::get_server_state_text(char* buffer) {
  if (busy())
    return rpc_result::busy;
  // The operation takes no length, so the limit is the fixed rpc_server_state_length and the
  // caller's buffer must be at least that large.
  copy_text(buffer, rpc_server_state_length, server_state_text());
  return rpc_result::done;
}

int32_t dt_rpc_kuv_offline::read_status_block(uint32_t* states) {
  return refuse_call(server_call::status_block, [&] { put(states, 0); });
}

int32_t dt_rpc_kuv_offline::get_status_item_text(uint16_t, char* buffer, uint16_t length) {
  return refuse_call(server_call::status_item_text, [&] { copy_text(buffer, length, ""); });
}

int32_t dt_rpc_kuv_offline::read_relay_states(uint32_t* states) {
  return refuse_call(server_call::relay_states, [&] { put(states, 0); });
}

int32_t dt_rpc_kuv_offline::device_service_31(int32_t, int32_t, int32_t) {
  return busy() ? rpc_result::busy : rpc_result::done;
}

int32_t dt_rpc_kuv_offline::device_service_32(uint16_t, uint8_t* record) {
  // Written out in place of refuse_call because here the busy answer also writes to the record,
  // while refuse_call returns busy without running its step.
  if (busy()) {
    put(record, busy_record);
    return rpc_result::busy;
  }
  refuse(server_call::device_service_32);
  return rpc_result::done;
}

int32_t dt_rpc_kuv_offline::device_service_33(uint16_t, char* buffer, uint16_t length) {
  return refuse_call(server_call::device_service_33, [&] { copy_text(buffer, length, ""); });
}

int32_t dt_rpc_kuv_offline::device_service_34(uint16_t, int32_t) {
  return refuse_call(server_call::device_service_34);
}

int32_t dt_rpc_kuv_offline::device_service_35(uint16_t, int32_t, char* buffer, uint16_t length) {
  return refuse_call(server_call::device_service_35, [&] { copy_text(buffer, length, ""); });
}

int32_t dt_rpc_kuv_offline::device_service_36(uint16_t, uint16_t) {
  return refuse_call(server_call::device_service_36);
}

int32_t dt_rpc_kuv_offline::device_service_37() {
  return refuse_call(server_call::device_service_37);
}

int32_t dt_rpc_kuv_offline::device_service_38() {
  return refuse_call(server_call::device_service_38);
}

int32_t dt_rpc_kuv_offline::device_service_39() {
  return refuse_call(server_call::device_service_39);
}

int32_t dt_rpc_kuv_offline::device_service_40(uint16_t code, int32_t) {
  if (busy())
    return rpc_result::busy;
  // Each range of codes goes to its own (refused) relay server call; code 99 goes with the low ones.
  constexpr uint16_t last_low_code = 10, also_low_code = 99, first_high_code = 100;
  // Code 99 is tested together with the low codes before the high ones, because it lies below
  // first_high_code and would otherwise fall through to the middle call. So 0 to 10 and 99 go low,
  // 11 to 98 go to the middle, and 100 and above go high.
  if (code == also_low_code || code <= last_low_code)
    refuse(server_call::device_service_40_low_codes);
  else if (code >= first_high_code)
    refuse(server_call::device_service_40_high_codes);
  else
    refuse(server_call::device_service_40_middle_codes);
  return rpc_result::done;
}

int32_t dt_rpc_kuv_offline::device_service_41(uint16_t, int32_t) {
  return refuse_call(server_call::device_service_41);
}

int32_t dt_rpc_kuv_offline::device_service_42(int32_t, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t) {
  return refuse_call(server_call::device_service_42);
}

int32_t dt_rpc_kuv_offline::device_service_43(int32_t, int32_t) {
  return refuse_call(server_call::device_service_43);
}

int32_t dt_rpc_kuv_offline::device_service_45() {
  return refuse_call(server_call::device_service_45);
}

int32_t dt_rpc_kuv_offline::send_session_command(uint16_t, uint16_t) {
  return busy() ? rpc_result::busy : rpc_result::done;
}

int32_t dt_rpc_kuv_offline::device_service_47(int32_t, uint16_t, uint16_t* c) {
  return refuse_call(server_call::device_service_47, [&] { put(c, 0); });
}

// The pointer is neither read nor written, so its value does not matter.
int32_t dt_rpc_kuv_offline::device_service_48(void*) {
  return refuse_call(server_call::device_service_48);
}

int32_t dt_rpc_kuv_offline::device_service_49(void*) {
  return refuse_call(server_call::device_service_49);
}

int32_t dt_rpc_kuv_offline::request_restart(int32_t kind) {
  if (busy())
    return rpc_result::busy;
  // An unknown kind does nothing and still answers done. Past this point only three kinds are
  // left, which is what allows the tests below to use "not device" for panel or device_after_stop,
  // and "not panel" for device or device_after_stop.
  if (kind != rpc_restart::device && kind != rpc_restart::panel && kind != rpc_restart::device_after_stop)
    return rpc_result::done;
  refuse(server_call::display_text); // a text of its own for each kind
  // The two blocks overlap on purpose of the third kind: panel runs only this one (three boxes
  // with the text), device only the next (four with the abort), and device_after_stop both, one
  // after the other (six).
  if (kind != rpc_restart::device) {
    refuse(server_call::wait);
    refuse(server_call::stop);
  }
  if (kind != rpc_restart::panel) {
    // The relay restarts itself: the debug-mode query answers "no", so after its wait the
    // firmware raises the abort that reboots it.
    refuse(server_call::debug_mode_query);
    refuse(server_call::wait);
    m_device.env().error_abort(server_module, restart_check);
  }
  return rpc_result::done;
}

int32_t dt_rpc_kuv_offline::read_info_block(uint32_t* states) {
  if (busy())
    return rpc_result::busy;
  // Unlike read_status_block this shows no box, so the refusal reaches the caller through the code
  // alone.
  put(states, 0);
  return rpc_result::refused;
}

int32_t dt_rpc_kuv_offline::get_info_text(uint16_t, char* buffer, uint16_t length) {
  if (busy())
    return rpc_result::busy;
  copy_text(buffer, length, "");
  return rpc_result::refused;
}
