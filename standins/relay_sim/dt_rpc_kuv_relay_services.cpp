// The device services of the relay client: measured values, point states, recorders,
// clock (read and set), resets and restarts. Services that no caller of the system uses
// are refused.

#include "standins/relay_sim/dt_rpc_kuv_relay.h"

#include "interfaces/dt_kuv_clock_words.h"

#include "offline/client/client_output.h"
#include "standins/relay_sim/device_time.h"
#include "standins/relay_sim/measurements.h"
#include "standins/relay_sim/points.h"
#include "standins/relay_sim/recorders.h"
#include "standins/relay_sim/relay_client_call.h"

#include <optional>
#include <string>

using offline_output::clear;
using offline_output::copy_text;
using offline_output::put;
using relay_sim::relay_device;

namespace {

constexpr std::string_view server_state = "RUN";

// Copies a device text, or refuses (with the empty text) when the device has none.
int32_t give_text(const std::optional<std::string>& text, char* buffer, uint16_t length) {
  // Copied before the result is chosen, so a refusal leaves an empty text in the buffer and not
  // that of an earlier call.
  copy_text(buffer, length, text.value_or(""));
  return text ? rpc_result::done : rpc_result::refused;
}

} // namespace

// The outputs are written inside the answer call: when the relay is silent or boots, they keep
// what the caller had in them. The other services that fill their outputs this way behave alike.
int32_t dt_rpc_kuv_relay::get_measured_value(int32_t index, int32_t display_mode, dt_kuv_measured_value* value) {
  return answer([&](relay_device& relay) {
    if (!value)
      return rpc_result::null_argument;
    const auto measured = relay_sim::measurements::value(index, display_mode, relay.now(), relay.memory());
    *value = measured.value_or(dt_kuv_measured_value{});
    // An index without a value is refused, but the output has then already been set to an empty
    // value.
    return measured ? rpc_result::done : rpc_result::refused;
  });
}

int32_t dt_rpc_kuv_relay::get_measured_name_text(int32_t index, char* buffer, uint16_t length) {
  return answer([&](relay_device& relay) {
    return give_text(relay_sim::measurements::name(index, relay.language()), buffer, length);
  });
}

// Gives the unit that belongs to the display mode, not the value as text. The relay object is not
// used, yet the call still goes through answer, so a silent relay gives no unit either.
int32_t dt_rpc_kuv_relay::get_measured_value_text(int32_t index, int32_t display_mode, char* buffer,
                                                  uint16_t length) {
  return answer([&](relay_device&) {
    return give_text(relay_sim::measurements::unit(index, display_mode), buffer, length);
  });
}

int32_t dt_rpc_kuv_relay::get_date_time(dt_kuv_clock* clock) {
  return answer([&](relay_device& relay) {
    if (!clock)
      return rpc_result::null_argument;
    *clock = relay_sim::to_clock(relay.now());
    return rpc_result::done;
  });
}

// Sets the device clock. from_clock_words makes the clock record from the three words, and
// set_clock decides whether it is taken; its refusal becomes the result.
int32_t dt_rpc_kuv_relay::device_service_15(int32_t first, int32_t second, int32_t third) {
  return answer([&](relay_device& relay) {
    return relay.set_clock(from_clock_words(first, second, third)) ? rpc_result::done : rpc_result::refused;
  });
}

int32_t dt_rpc_kuv_relay::get_event_count(uint16_t kind, uint16_t* last_record, uint16_t* record_count) {
  return answer([&](relay_device& relay) {
    if (!given({last_record, record_count}))
      return rpc_result::null_argument;
    // Nothing comes back for a kind without a recorder window; both numbers are then 0 and the
    // call is refused, so a caller can tell this from a window that holds 0 records.
    const auto window = relay_sim::recorders::records(kind, relay.now(), relay.memory());
    *last_record = window ? window->last_record : 0;
    *record_count = window ? window->count : 0;
    return window ? rpc_result::done : rpc_result::refused;
  });
}

int32_t dt_rpc_kuv_relay::read_event(uint16_t kind, uint16_t record, uint16_t* entry_number, uint16_t* fault_number,
                                     dt_kuv_time_stamp* time, char* module_text, char* code_text,
                                     char* information_text, uint16_t text_length, int32_t* record_valid) {
  return answer([&](relay_device& relay) {
    // The three text buffers are not among the required outputs: a null one does not lead to
    // null_argument.
    if (!given({entry_number, fault_number, time, record_valid}))
      return rpc_result::null_argument;
    // Refused before the outputs are touched, unlike a missing record below, which clears them.
    if (kind != rpc_recorder::events && kind != rpc_recorder::faults)
      return rpc_result::refused;
    // The entry is looked up at the present device time and with its texts in the relay's
    // language, so the same record can read differently after a change of language.
    const auto held = relay_sim::recorders::read(kind, record, relay.now(), relay.memory(), relay.language());
    const relay_sim::recorders::entry entry = held.value_or(relay_sim::recorders::entry{});
    *entry_number = entry.entry_number;
    *fault_number = entry.fault_number;
    *time = entry.time;
    // One length serves all three texts, so each buffer must have room for text_length characters.
    copy_text(module_text, text_length, entry.module);
    copy_text(code_text, text_length, entry.code);
    copy_text(information_text, text_length, entry.information);
    *record_valid = held ? 1 : 0;
    // A record that is not held is no refusal: the result is done, with record_valid 0, zero
    // numbers and empty texts. Callers must look at record_valid before they use the rest.
    return rpc_result::done;
  });
}

int32_t dt_rpc_kuv_relay::read_measured_values(uint16_t kind, uint16_t group, uint16_t index, int32_t* number,
                                               dt_kuv_measured_value* value, int32_t* valid) {
  return answer([&](relay_device& relay) {
    if (!given({number, value, valid}))
      return rpc_result::null_argument;
    // The same two kinds as in read_event are accepted; another kind is refused with the outputs
    // left alone.
    if (kind != rpc_recorder::events && kind != rpc_recorder::faults)
      return rpc_result::refused;
    // Event records carry no values; a fault record carries those of its fault.
    const auto recorded = kind == rpc_recorder::faults
                              ? relay_sim::recorders::fault_value(group, index, relay.now(), relay.memory())
                              : std::nullopt;
    *number = recorded ? recorded->measurement : 0;
    *value = recorded ? recorded->value : dt_kuv_measured_value{};
    *valid = recorded ? 1 : 0;
    // The end of a fault's values shows in valid, not in the result: past the last one, number and
    // valid are 0 and the call is still done. For events this is so at index 0 already.
    return rpc_result::done;
  });
}

int32_t dt_rpc_kuv_relay::execute_reset(int32_t function, int32_t* done) {
  return answer([&](relay_device& relay) {
    // The reset runs once and its outcome is kept, because it goes out twice: in done and as the
    // result. A null done is not answered with null_argument.
    const bool reset = relay.execute_reset(function);
    put(done, reset ? 1 : 0);
    return reset ? rpc_result::done : rpc_result::refused;
  });
}

int32_t dt_rpc_kuv_relay::get_server_state_text(char* buffer) {
  return answer([&](relay_device&) {
    // The text is fixed, as a relay that restarts or boots does not get this far: answer has then
    // returned no_answer or busy. The buffer needs room for rpc_server_state_length characters.
    copy_text(buffer, rpc_server_state_length, server_state);
    return rpc_result::done;
  });
}

// The status block is the state of the inputs in one 32-bit word, computed for the present device
// time; get_status_item_text names its items.
int32_t dt_rpc_kuv_relay::read_status_block(uint32_t* states) {
  return answer([&](relay_device& relay) {
    if (!states)
      return rpc_result::null_argument;
    *states = relay_sim::points::input_states(relay.now());
    return rpc_result::done;
  });
}

int32_t dt_rpc_kuv_relay::get_status_item_text(uint16_t index, char* buffer, uint16_t length) {
  return answer([&](relay_device& relay) {
    // Input names come from the relay object, while the logic names in get_info_text come from the
    // points table and depend on the language.
    return give_text(relay.input_name(index), buffer, length);
  });
}

int32_t dt_rpc_kuv_relay::read_relay_states(uint32_t* states) {
  return answer([&](relay_device& relay) {
    if (!states)
      return rpc_result::null_argument;
    *states = relay_sim::points::relay_states(relay.now());
    return rpc_result::done;
  });
}

// The info block holds the logic states, whose names get_info_text gives.
int32_t dt_rpc_kuv_relay::read_info_block(uint32_t* states) {
  return answer([&](relay_device& relay) {
    if (!states)
      return rpc_result::null_argument;
    *states = relay_sim::points::logic_states(relay.now());
    return rpc_result::done;
  });
}

int32_t dt_rpc_kuv_relay::get_info_text(uint16_t number, char* buffer, uint16_t length) {
  return answer([&](relay_device& relay) {
    return give_text(relay_sim::points::logic_name(number, relay.language()), buffer, length);
  });
}

// Both arguments are ignored: the command is accepted from any relay that answers and changes
// nothing in it.
int32_t dt_rpc_kuv_relay::send_session_command(uint16_t, uint16_t) {
  return answer([](relay_device&) { return rpc_result::done; });
}

int32_t dt_rpc_kuv_relay::request_restart(int32_t kind) {
  // The relay's own result code is passed on, not reduced to done or refused as in execute_reset.
  return answer([&](relay_device& relay) { return relay.request_restart(kind); });
}

// --- services without a caller in the system ---

int32_t dt_rpc_kuv_relay::refuse_service() {
  // Refusing through answer keeps the order of results: a missing relay gives no_answer and a
  // booting one busy, so refused also tells the caller that the relay is up.
  return answer([](relay_device&) { return rpc_result::refused; });
}

int32_t dt_rpc_kuv_relay::device_service_20() { return refuse_service(); }
int32_t dt_rpc_kuv_relay::device_service_22(int32_t) { return refuse_service(); }
int32_t dt_rpc_kuv_relay::device_service_23(uint16_t, int32_t, int32_t, int32_t) { return refuse_service(); }
int32_t dt_rpc_kuv_relay::server_request_24() { return refuse_service(); }
int32_t dt_rpc_kuv_relay::server_request_25(int32_t) { return refuse_service(); }
int32_t dt_rpc_kuv_relay::device_service_31(int32_t, int32_t, int32_t) { return refuse_service(); }
int32_t dt_rpc_kuv_relay::device_service_32(uint16_t, uint8_t*) { return refuse_service(); }
int32_t dt_rpc_kuv_relay::device_service_33(uint16_t, char* buffer, uint16_t length) {
  // Emptied outside answer, so the buffer holds an empty text even when no relay answers;
  // give_text, called within answer, leaves it alone in that case.
  copy_text(buffer, length, "");
  return refuse_service();
}
int32_t dt_rpc_kuv_relay::device_service_34(uint16_t, int32_t) { return refuse_service(); }
int32_t dt_rpc_kuv_relay::device_service_35(uint16_t, int32_t, char* buffer, uint16_t length) {
  copy_text(buffer, length, "");
  return refuse_service();
}
int32_t dt_rpc_kuv_relay::device_service_36(uint16_t, uint16_t) { return refuse_service(); }
int32_t dt_rpc_kuv_relay::device_service_37() { return refuse_service(); }
int32_t dt_rpc_kuv_relay::device_service_38() { return refuse_service(); }
int32_t dt_rpc_kuv_relay::device_service_39() { return refuse_service(); }
int32_t dt_rpc_kuv_relay::device_service_40(uint16_t, int32_t) { return refuse_service(); }
int32_t dt_rpc_kuv_relay::device_service_41(uint16_t, int32_t) { return refuse_service(); }
int32_t dt_rpc_kuv_relay::device_service_42(int32_t, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t) {
  return refuse_service();
}
int32_t dt_rpc_kuv_relay::device_service_43(int32_t, int32_t) { return refuse_service(); }
int32_t dt_rpc_kuv_relay::device_service_45() { return refuse_service(); }
int32_t dt_rpc_kuv_relay::device_service_47(int32_t, uint16_t, uint16_t* c) {
  // As with the texts above, the output is set before the relay is asked and so is 0 for every
  // result.
  put(c, 0);
  return refuse_service();
}
int32_t dt_rpc_kuv_relay::device_service_48(void*) { return refuse_service(); }
int32_t dt_rpc_kuv_relay::device_service_49(void*) { return refuse_service(); }
