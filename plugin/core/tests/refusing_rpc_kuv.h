/*
 * Gives each operation it overrides the same answer, rpc_result::refused, and does nothing else:
 * it keeps no state, logs no call and writes through no output pointer. Code under test calls
 * through dt_rpc_kuv, so the virtual call reaches a derived client's own answer where there is one
 * and falls back to the refusal here otherwise. An operation that a test did not expect therefore
 * shows as a refused call and not as invented data.
 */
#pragma once
// A device client for tests that refuses every operation. Tests derive from it and answer the
// few operations they exercise.

#include "interfaces/dt_rpc_kuv.h"

// The parameters are unnamed because none is used, so a caller's output variables keep what they
// held before; look at the result before reading them. With override, a signature changed in
// dt_rpc_kuv fails to compile here instead of leaving a separate method that is never called
// through the interface.
class refusing_rpc_kuv : public dt_rpc_kuv {
public:
  int32_t get_version(dt_kuv_version*) override { return rpc_result::refused; }
  int32_t get_measured_value(int32_t, int32_t, dt_kuv_measured_value*) override { return rpc_result::refused; }
  // The text buffer is not even terminated here, so a caller that shows it without checking the
  // result needs it initialised. The same goes for the other text operations.
  int32_t get_measured_name_text(int32_t, char*, uint16_t) override { return rpc_result::refused; }
  int32_t get_measured_value_text(int32_t, int32_t, char*, uint16_t) override { return rpc_result::refused; }
  int32_t read_parameter_info(int32_t, uint16_t, uint16_t, int32_t*, int32_t*, int32_t*, int32_t*, int32_t*, uint16_t*) override { return rpc_result::refused; }
  int32_t get_parameter_choice_text(int32_t, uint16_t, int32_t, char*, uint16_t) override { return rpc_result::refused; }
  int32_t get_parameter_name_text(int32_t, uint16_t, char*, uint16_t) override { return rpc_result::refused; }
  int32_t get_parameter_unit_text(int32_t, char*, uint16_t) override { return rpc_result::refused; }
  int32_t begin_edit(uint16_t, int32_t, int32_t*) override { return rpc_result::refused; }
  // The call itself fails here, and the written and corrected outputs stay as they were. This
  // differs from recording_relay_client while refusing, which returns done with written set to 0:
  // there the call succeeds and the relay declines the value.
  int32_t write_parameter(int32_t, int32_t, uint16_t, int32_t, int32_t*, int32_t*) override { return rpc_result::refused; }
  int32_t finish_edit(int32_t, int32_t, int32_t*) override { return rpc_result::refused; }
  int32_t switch_active_set(uint16_t, int32_t, int32_t*) override { return rpc_result::refused; }
  int32_t get_edit_state(int32_t, int32_t*) override { return rpc_result::refused; }
  int32_t get_parameter_usage(int32_t, int32_t*, int32_t*, uint16_t*, int32_t) override { return rpc_result::refused; }
  // The number in such a name is the method's place in this list, with get_version as 1; this is
  // the fifteenth. Keep the sequence when adding an operation, or names and places drift apart.
  int32_t device_service_15(int32_t, int32_t, int32_t) override { return rpc_result::refused; }
  int32_t get_date_time(dt_kuv_clock*) override { return rpc_result::refused; }
  int32_t get_event_count(uint16_t, uint16_t*, uint16_t*) override { return rpc_result::refused; }
  // A derived client that answers this has to fill the numbers, the time stamp, three texts and
  // the final flag itself, since nothing is preset here. The one length follows the three text
  // buffers.
  int32_t read_event(uint16_t, uint16_t, uint16_t*, uint16_t*, dt_kuv_time_stamp*, char*, char*, char*, uint16_t, int32_t*) override { return rpc_result::refused; }
  int32_t read_measured_values(uint16_t, uint16_t, uint16_t, int32_t*, dt_kuv_measured_value*, int32_t*) override { return rpc_result::refused; }
  int32_t device_service_20() override { return rpc_result::refused; }
  int32_t execute_reset(int32_t, int32_t*) override { return rpc_result::refused; }
  int32_t device_service_22(int32_t) override { return rpc_result::refused; }
  int32_t device_service_23(uint16_t, int32_t, int32_t, int32_t) override { return rpc_result::refused; }
  int32_t server_request_24() override { return rpc_result::refused; }
  int32_t server_request_25(int32_t) override { return rpc_result::refused; }
  // Takes a buffer without a length, unlike the other text operations, so an overriding client
  // must itself keep within what its caller provides.
  int32_t get_server_state_text(char*) override { return rpc_result::refused; }
  int32_t read_status_block(uint32_t*) override { return rpc_result::refused; }
  int32_t get_status_item_text(uint16_t, char*, uint16_t) override { return rpc_result::refused; }
  int32_t get_value_by_kind(uint16_t, uint16_t, int32_t*) override { return rpc_result::refused; }
  int32_t read_relay_states(uint32_t*) override { return rpc_result::refused; }
  int32_t device_service_31(int32_t, int32_t, int32_t) override { return rpc_result::refused; }
  int32_t device_service_32(uint16_t, uint8_t*) override { return rpc_result::refused; }
  int32_t device_service_33(uint16_t, char*, uint16_t) override { return rpc_result::refused; }
  int32_t device_service_34(uint16_t, int32_t) override { return rpc_result::refused; }
  int32_t device_service_35(uint16_t, int32_t, char*, uint16_t) override { return rpc_result::refused; }
  int32_t device_service_36(uint16_t, uint16_t) override { return rpc_result::refused; }
  int32_t device_service_37() override { return rpc_result::refused; }
  int32_t device_service_38() override { return rpc_result::refused; }
  int32_t device_service_39() override { return rpc_result::refused; }
  int32_t device_service_40(uint16_t, int32_t) override { return rpc_result::refused; }
  int32_t device_service_41(uint16_t, int32_t) override { return rpc_result::refused; }
  int32_t device_service_42(int32_t, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t) override { return rpc_result::refused; }
  int32_t device_service_43(int32_t, int32_t) override { return rpc_result::refused; }
  int32_t get_device_info(uint32_t*, int32_t*, uint16_t*, uint16_t*, uint16_t*, uint16_t*, uint16_t*, uint16_t*, uint16_t*, uint16_t*) override { return rpc_result::refused; }
  int32_t device_service_45() override { return rpc_result::refused; }
  int32_t send_session_command(uint16_t, uint16_t) override { return rpc_result::refused; }
  int32_t device_service_47(int32_t, uint16_t, uint16_t*) override { return rpc_result::refused; }
  int32_t device_service_48(void*) override { return rpc_result::refused; }
  int32_t device_service_49(void*) override { return rpc_result::refused; }
  int32_t request_restart(int32_t) override { return rpc_result::refused; }
  int32_t get_hardware_type(int32_t*, uint16_t*, uint16_t*, uint16_t*, uint16_t*) override { return rpc_result::refused; }
  int32_t begin_transfer(int32_t, int32_t*) override { return rpc_result::refused; }
  int32_t finish_transfer(int32_t, int32_t, int32_t*) override { return rpc_result::refused; }
  // The items are const and only the two last pointers can carry results back; download_values
  // below has just one such pointer.
  int32_t upload_values(int32_t, uint16_t, uint16_t, const dt_kuv_upload_item*, int32_t*, int32_t*) override { return rpc_result::refused; }
  int32_t download_values(int32_t, uint16_t, uint16_t, const dt_kuv_download_item*, int32_t*) override { return rpc_result::refused; }
  int32_t load_default_parameters(int32_t, uint16_t, int32_t*) override { return rpc_result::refused; }
  int32_t get_language_version(int32_t, int32_t*, int32_t*) override { return rpc_result::refused; }
  int32_t get_parameter_version(uint16_t*, uint16_t*) override { return rpc_result::refused; }
  int32_t get_software_type(int32_t*) override { return rpc_result::refused; }
  int32_t read_info_block(uint32_t*) override { return rpc_result::refused; }
  int32_t get_info_text(uint16_t, char*, uint16_t) override { return rpc_result::refused; }
};
