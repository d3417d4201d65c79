#pragma once
// The device client of the relay simulator: every operation goes to the simulated relay
// on the client's CAN identifiers. With no relay on them nothing answers (every operation
// returns rpc_result::no_answer), as on a real bus, also once the relay moved to another
// row (it took another CAN device number); while the relay restarts it answers no_answer,
// then busy while it boots.
//
// Parameter operations go to the relay's parameter engine (dt_rpc_kuv_engine), the other
// services to its measured values, points, recorders, clock and restart. A required
// out-argument that is null gives rpc_result::null_argument; device services that no caller
// uses are refused.

#include "offline/client/dt_rpc_kuv_engine.h"
#include "standins/relay_sim/bus_description.h"

#include <string_view>

namespace relay_sim {
class relay_device;
}

class dt_rpc_kuv_relay final : public dt_rpc_kuv_engine {
public:
  // A client of `relay` on the row it answers on now, or of an identifier pair where no relay
  // answers (nullptr).
  explicit dt_rpc_kuv_relay(relay_sim::relay_device* relay);

  int32_t get_version(dt_kuv_version* version) override;
#include "offline/client/device_service_overrides.inc"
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
  relay_sim::can_row m_row; // the identifiers the client talks on
};
