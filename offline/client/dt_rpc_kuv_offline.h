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
#include "offline/client/device_service_overrides.inc"

protected:
  int32_t run(device_operation operation) override;
  int32_t missing_output(std::string_view module) override;
  void refuse(int service) override { m_device.env().refuse(service); }

private:
  bool busy() const { return m_device.busy(); }
  // The body of a device service that needs a relay: busy while the library is, else the
  // refusal box of the relay server call `service`, then what follows it (out-values
  // cleared, an error recorded), and `answer`.
  int32_t refuse_call(int service, int32_t answer = rpc_result::done);
  template <typename Then>
  int32_t refuse_call(int service, Then&& then, int32_t answer = rpc_result::done);
  std::string server_state_text();

  c_offline_device& m_device;
  dt_kuv_version m_version;
};
