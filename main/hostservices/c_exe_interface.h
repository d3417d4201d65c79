#pragma once
// c_exe_interface: the host services the main program lends the device plug-in (interface
// version 2, see interfaces/c_exe_interface.h). One process-wide object, made before the
// application object and destroyed after it; it owns the communication mutex and the depth
// of the wait cursor. The device clients come from a client source (the communication
// library loader) and the user-interface services from the application; without them the
// services answer null or do nothing.

#include "interfaces/c_exe_interface.h"
#include "main/hostservices/c_comm_mutex.h"

#include <memory>

class c_host_ui;
class c_rpc_client_source;

class c_exe_interface final : public c_exe_interface_v02 {
public:
  c_exe_interface();
  virtual ~c_exe_interface();
  c_exe_interface(const c_exe_interface&) = delete;
  c_exe_interface& operator=(const c_exe_interface&) = delete;

  void set_client_source(c_rpc_client_source* source) { m_clients = source; }
  void set_host_ui(c_host_ui* ui) { m_ui = ui; }

  dt_rpc_kuv* get_rpc_kuv() override;
  void set_status_text(const char* text) override;
  void set_progress(int16_t value) override;
  void wait_cursor(int begin) override;
  dt_comm_mutex* get_comm_mutex() override;
  int check_password(const char* text) override;
  int is_parameter_mode() override;
  dt_rpc_ffs* get_rpc_ffs() override;

  int16_t wait_cursor_depth() const { return m_wait_depth; }

private:
  std::unique_ptr<c_comm_mutex> m_mutex;
  int16_t m_wait_depth = 0;
  c_rpc_client_source* m_clients = nullptr;
  c_host_ui* m_ui = nullptr;
};
