#pragma once
// The device client without a device: parameter operations are answered by the firmware's
// parameter engine (dt_rpc_kuv_engine), the identity from the profile, and device services
// that need a relay show the offline refusal box. While the library is busy (before a
// client has been created) every operation but get_version answers rpc_result::busy.
//
// Out-values of refused or failed operations are set to zero (texts to the empty text), so
// a caller never reads what it left in them. A required out-value that is missing shows
// the error box of the engine module that needed it.

#include "offline/client/c_offline_device.h"
#include "offline/client/dt_rpc_kuv_engine.h"

#include <string>
#include <string_view>

class dt_rpc_kuv_offline final : public dt_rpc_kuv_engine {
public:
  explicit dt_rpc_kuv_offline(c_offline_device& device);
  ~dt_rpc_kuv_offline() override;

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

protected:
  int32_t run(device_operation operation) override;
  int32_t missing_output(std::string_view module) override;
  void refuse(int service) override { m_device.env().refuse(service); }

private:
  bool busy() const { return m_device.busy(); }
  std::string server_state_text();

  c_offline_device& m_device;
  dt_kuv_version m_version;
};
