#pragma once
// The device client of the relay simulator: every operation goes to the simulated relay
// on the client's CAN identifiers. With no relay on them nothing answers (every operation
// returns rpc_result::no_answer), as on a real bus; while the relay restarts it answers
// no_answer, then busy while it boots.
//
// Parameter operations go to the relay's parameter engine (dt_rpc_kuv_engine), the other
// services to its measured values, points, recorders, clock and restart. A required
// out-argument that is null gives rpc_result::null_argument; device services that no caller
// uses are refused.

#include "offline/client/dt_rpc_kuv_engine.h"

#include <string_view>

namespace relay_sim {
class relay_device;
}

class dt_rpc_kuv_relay final : public dt_rpc_kuv_engine {
public:
  // A client of `relay`, or of an identifier pair where no relay answers (nullptr).
  explicit dt_rpc_kuv_relay(relay_sim::relay_device* relay) : m_relay(relay) {}

  int32_t get_version(dt_kuv_version* version) override;
  int32_t get_measured_value(int32_t index, int32_t display_mode, dt_kuv_measured_value* value) override;
  int32_t get_measured_name_text(int32_t index, char* buffer, uint16_t length) override;
  int32_t get_measured_value_text(int32_t index, int32_t display_mode, char* buffer, uint16_t length) override;
  int32_t switch_active_set(uint16_t set, int32_t user, int32_t* ok) override;
  int32_t device_service_15(int32_t a, int32_t b, int32_t c) override;
  int32_t get_date_time(dt_kuv_clock* clock) override;
  int32_t get_event_count(uint16_t kind, uint16_t* last_record, uint16_t* record_count) override;
  int32_t read_event(uint16_t kind, uint16_t record, uint16_t* entry_number, uint16_t* fault_number,
                     dt_kuv_time_stamp* time, char* module_text, char* code_text, char* information_text,
                     uint16_t text_length, int32_t* record_valid) override;
  int32_t read_measured_values(uint16_t kind, uint16_t group, uint16_t index, int32_t* number,
                               dt_kuv_measured_value* value, int32_t* valid) override;
  int32_t device_service_20() override;
  int32_t execute_reset(int32_t function, int32_t* done) override;
  int32_t device_service_22(int32_t a) override;
  int32_t device_service_23(uint16_t a, int32_t b, int32_t c, int32_t d) override;
  int32_t server_request_24() override;
  int32_t server_request_25(int32_t a) override;
  int32_t get_server_state_text(char* buffer) override;
  int32_t read_status_block(uint32_t* states) override;
  int32_t get_status_item_text(uint16_t index, char* buffer, uint16_t length) override;
  int32_t read_relay_states(uint32_t* states) override;
  int32_t device_service_31(int32_t a, int32_t b, int32_t c) override;
  int32_t device_service_32(uint16_t a, uint8_t* record) override;
  int32_t device_service_33(uint16_t a, char* buffer, uint16_t length) override;
  int32_t device_service_34(uint16_t a, int32_t b) override;
  int32_t device_service_35(uint16_t a, int32_t b, char* buffer, uint16_t length) override;
  int32_t device_service_36(uint16_t a, uint16_t b) override;
  int32_t device_service_37() override;
  int32_t device_service_38() override;
  int32_t device_service_39() override;
  int32_t device_service_40(uint16_t code, int32_t b) override;
  int32_t device_service_41(uint16_t a, int32_t b) override;
  int32_t device_service_42(int32_t a, int32_t b, int32_t c, int32_t d, int32_t e, int32_t f, int32_t g) override;
  int32_t device_service_43(int32_t a, int32_t b) override;
  int32_t device_service_45() override;
  int32_t send_session_command(uint16_t first, uint16_t second) override;
  int32_t device_service_47(int32_t a, uint16_t b, uint16_t* c) override;
  int32_t device_service_48(void* record) override;
  int32_t device_service_49(void* record) override;
  int32_t request_restart(int32_t kind) override;
  int32_t read_info_block(uint32_t* states) override;
  int32_t get_info_text(uint16_t number, char* buffer, uint16_t length) override;
  int32_t get_disturbance_record_count(uint16_t* count) override;
  int32_t get_disturbance_record(uint16_t index, dt_kuv_clock* clock, int32_t* value, char* name,
                                 uint16_t length) override;
  int32_t trigger_disturbance_recorder() override;
  int32_t delete_disturbance_record(const char* file_name) override;
  int32_t get_disturbance_recorder_status(char* buffer) override;

protected:
  int32_t run(device_operation operation) override;
  int32_t missing_output(std::string_view module) override;

private:
  // Runs `operation` on the relay when it answers: no_answer without a relay or while it
  // is silent, busy while it boots.
  template <typename Operation>
  int32_t answer(Operation&& operation);
  // A service the simulated relay does not offer: refused when the relay answers.
  int32_t refuse_service();

  relay_sim::relay_device* m_relay;
};
