// The device services that need a relay: offline they show the refusal box with the
// service's number (or nothing where the relay's answer does not matter), leave their
// out-values zero and answer as the calling contract fixes.

#include "offline/client/dt_rpc_kuv_offline.h"

#include "offline/client/client_output.h"

using offline_output::clear;
using offline_output::copy_text;
using offline_output::put;

namespace {

constexpr std::string_view server_module = "srv_kuv";

} // namespace

int32_t dt_rpc_kuv_offline::get_measured_value(int32_t, int32_t, dt_kuv_measured_value* value) {
  if (busy())
    return rpc_result::busy;
  refuse(76);
  clear(value); // scale 0: no value
  return rpc_result::done;
}

int32_t dt_rpc_kuv_offline::get_measured_name_text(int32_t, char* buffer, uint16_t length) {
  if (busy())
    return rpc_result::busy;
  refuse(81);
  copy_text(buffer, length, "");
  return rpc_result::done;
}

int32_t dt_rpc_kuv_offline::get_measured_value_text(int32_t, int32_t, char* buffer, uint16_t length) {
  if (busy())
    return rpc_result::busy;
  refuse(87);
  copy_text(buffer, length, "");
  return rpc_result::done;
}

int32_t dt_rpc_kuv_offline::switch_active_set(uint16_t, int32_t, int32_t* ok) {
  if (busy())
    return rpc_result::busy;
  refuse(179);
  put(ok, 0);
  return rpc_result::done;
}

int32_t dt_rpc_kuv_offline::device_service_15(int32_t, int32_t, int32_t) {
  return busy() ? rpc_result::busy : rpc_result::done;
}

int32_t dt_rpc_kuv_offline::get_date_time(dt_kuv_clock* clock) {
  if (busy())
    return rpc_result::busy;
  clear(clock);
  return rpc_result::done;
}

int32_t dt_rpc_kuv_offline::get_event_count(uint16_t kind, uint16_t* last_record, uint16_t* record_count) {
  if (busy())
    return rpc_result::busy;
  put(last_record, 0);
  put(record_count, 0);
  if (kind != 1 && kind != 2)
    return rpc_result::refused;
  refuse(kind == 1 ? 221 : 226);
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
  for (char* text : {module_text, code_text, information_text})
    copy_text(text, text_length, "");
  put(record_valid, 0);
  if (kind == 1) {
    for (int service : {232, 238, 244, 250})
      refuse(service);
    put(record_valid, 1);
  } else if (kind == 2) {
    for (int service : {257, 238, 244})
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
  put(number, 0);
  clear(value);
  put(valid, 0);
  if (kind == 2)
    refuse(262);
  else if (kind != 1)
    return rpc_result::refused;
  return rpc_result::done;
}

int32_t dt_rpc_kuv_offline::device_service_20() {
  if (busy())
    return rpc_result::busy;
  for (int service : {367, 372, 377})
    refuse(service);
  return rpc_result::done;
}

int32_t dt_rpc_kuv_offline::execute_reset(int32_t, int32_t* done) {
  if (busy())
    return rpc_result::busy;
  refuse(397);
  put(done, 0);
  return rpc_result::done;
}

int32_t dt_rpc_kuv_offline::device_service_22(int32_t) {
  if (busy())
    return rpc_result::busy;
  refuse(402);
  return rpc_result::refused;
}

int32_t dt_rpc_kuv_offline::device_service_23(uint16_t, int32_t, int32_t, int32_t) {
  if (busy())
    return rpc_result::busy;
  refuse(408);
  return rpc_result::refused;
}

int32_t dt_rpc_kuv_offline::server_request_24() {
  if (busy())
    return rpc_result::busy;
  refuse(415);
  m_device.env().error_set(server_module, 24);
  return rpc_result::refused;
}

int32_t dt_rpc_kuv_offline::server_request_25(int32_t) {
  if (busy())
    return rpc_result::busy;
  refuse(421);
  m_device.env().error_set(server_module, 25);
  return rpc_result::refused;
}

std::string dt_rpc_kuv_offline::server_state_text() {
  // The server state query is refused and answers 0, whose text is 1271.
  refuse(427);
  c_offline_texts* texts = m_device.texts();
  return texts ? texts->text(1271) : std::string();
}

int32_t dt_rpc_kuv_offline::get_server_state_text(char* buffer) {
  if (busy())
    return rpc_result::busy;
  constexpr size_t buffer_length = 16;
  copy_text(buffer, buffer_length, server_state_text());
  return rpc_result::done;
}

int32_t dt_rpc_kuv_offline::read_status_block(uint32_t* states) {
  if (busy())
    return rpc_result::busy;
  refuse(203);
  put(states, 0);
  return rpc_result::done;
}

int32_t dt_rpc_kuv_offline::get_status_item_text(uint16_t, char* buffer, uint16_t length) {
  if (busy())
    return rpc_result::busy;
  refuse(209);
  copy_text(buffer, length, "");
  return rpc_result::done;
}

int32_t dt_rpc_kuv_offline::read_relay_states(uint32_t* states) {
  if (busy())
    return rpc_result::busy;
  refuse(215);
  put(states, 0);
  return rpc_result::done;
}

int32_t dt_rpc_kuv_offline::device_service_31(int32_t, int32_t, int32_t) {
  return busy() ? rpc_result::busy : rpc_result::done;
}

int32_t dt_rpc_kuv_offline::device_service_32(uint16_t, uint8_t* record) {
  if (busy()) {
    put(record, 255);
    return rpc_result::busy;
  }
  refuse(268);
  return rpc_result::done;
}

int32_t dt_rpc_kuv_offline::device_service_33(uint16_t, char* buffer, uint16_t length) {
  if (busy())
    return rpc_result::busy;
  refuse(274);
  copy_text(buffer, length, "");
  return rpc_result::done;
}

int32_t dt_rpc_kuv_offline::device_service_34(uint16_t, int32_t) {
  if (busy())
    return rpc_result::busy;
  refuse(281);
  return rpc_result::done;
}

int32_t dt_rpc_kuv_offline::device_service_35(uint16_t, int32_t, char* buffer, uint16_t length) {
  if (busy())
    return rpc_result::busy;
  refuse(286);
  copy_text(buffer, length, "");
  return rpc_result::done;
}

int32_t dt_rpc_kuv_offline::device_service_36(uint16_t, uint16_t) {
  if (busy())
    return rpc_result::busy;
  refuse(303);
  return rpc_result::done;
}

int32_t dt_rpc_kuv_offline::device_service_37() {
  if (busy())
    return rpc_result::busy;
  refuse(308);
  return rpc_result::done;
}

int32_t dt_rpc_kuv_offline::device_service_38() {
  if (busy())
    return rpc_result::busy;
  refuse(314);
  return rpc_result::done;
}

int32_t dt_rpc_kuv_offline::device_service_39() {
  if (busy())
    return rpc_result::busy;
  refuse(329);
  return rpc_result::done;
}

int32_t dt_rpc_kuv_offline::device_service_40(uint16_t code, int32_t) {
  if (busy())
    return rpc_result::busy;
  // Each range of codes goes to its own (refused) relay server call.
  if (code == 99 || code <= 10)
    refuse(357);
  else if (code >= 100)
    refuse(362);
  else
    refuse(351);
  return rpc_result::done;
}

int32_t dt_rpc_kuv_offline::device_service_41(uint16_t, int32_t) {
  if (busy())
    return rpc_result::busy;
  refuse(382);
  return rpc_result::done;
}

int32_t dt_rpc_kuv_offline::device_service_42(int32_t, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t) {
  if (busy())
    return rpc_result::busy;
  refuse(387);
  return rpc_result::done;
}

int32_t dt_rpc_kuv_offline::device_service_43(int32_t, int32_t) {
  if (busy())
    return rpc_result::busy;
  refuse(392);
  return rpc_result::done;
}

int32_t dt_rpc_kuv_offline::device_service_45() {
  if (busy())
    return rpc_result::busy;
  refuse(291);
  return rpc_result::done;
}

int32_t dt_rpc_kuv_offline::send_session_command(uint16_t, uint16_t) {
  return busy() ? rpc_result::busy : rpc_result::done;
}

int32_t dt_rpc_kuv_offline::device_service_47(int32_t, uint16_t, uint16_t* c) {
  if (busy())
    return rpc_result::busy;
  refuse(334);
  put(c, 0);
  return rpc_result::done;
}

int32_t dt_rpc_kuv_offline::device_service_48(void*) {
  if (busy())
    return rpc_result::busy;
  refuse(339);
  return rpc_result::done;
}

int32_t dt_rpc_kuv_offline::device_service_49(void*) {
  if (busy())
    return rpc_result::busy;
  refuse(345);
  return rpc_result::done;
}

int32_t dt_rpc_kuv_offline::request_restart(int32_t kind) {
  if (busy())
    return rpc_result::busy;
  constexpr int display_text = 434, wait = 439, stop = 444, debug_mode_query = 449;
  if (kind < 1 || kind > 3)
    return rpc_result::done;
  refuse(display_text); // texts 832, 833, 834 for kinds 1, 2, 3
  if (kind != 1) {
    refuse(wait);
    refuse(stop);
  }
  if (kind != 2) {
    // The relay restarts itself: the debug-mode query answers "no", so after its wait the
    // firmware raises the abort that reboots it.
    refuse(debug_mode_query);
    refuse(wait);
    m_device.env().error_abort(server_module, 50);
  }
  return rpc_result::done;
}

int32_t dt_rpc_kuv_offline::read_info_block(uint32_t* states) {
  if (busy())
    return rpc_result::busy;
  put(states, 0);
  return rpc_result::refused;
}

int32_t dt_rpc_kuv_offline::get_info_text(uint16_t, char* buffer, uint16_t length) {
  if (busy())
    return rpc_result::busy;
  copy_text(buffer, length, "");
  return rpc_result::refused;
}
