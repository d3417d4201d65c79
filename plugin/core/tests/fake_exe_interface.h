#pragma once
// A host for the plug-in's tests: answers the interface version it is made with, lends a
// device client and a communication mutex the test sets, and records what the plug-in asks.

#include "interfaces/c_exe_interface.h"
#include "interfaces/dt_comm_mutex.h"

#include <stdexcept>
#include <thread>
#include <vector>

namespace plugin_test {

// A mutex that a thread may take again while it holds it, counting what it is asked.
class fake_comm_mutex final : public dt_comm_mutex {
public:
  bool wait(uint32_t) override {
    ++waits;
    if (holds > 0 && owner != std::this_thread::get_id())
      return false;
    owner = std::this_thread::get_id();
    ++holds;
    return true;
  }
  bool release() override {
    ++releases;
    if (holds == 0 || owner != std::this_thread::get_id())
      return false;
    --holds;
    return true;
  }
  // Another thread holds it, so no wait of the test's thread succeeds.
  void hold_elsewhere() {
    std::thread([this] { wait(0); }).join();
    waits = 0;
  }

  int waits = 0;
  int releases = 0;
  int holds = 0;
  std::thread::id owner;
};

class fake_exe_interface final : public c_exe_interface_v02 {
public:
  explicit fake_exe_interface(int version) : version(version) {}

  int get_version() override { return version; }
  dt_rpc_kuv* get_rpc_kuv() override {
    ++client_requests;
    if (client_request_fails)
      throw std::runtime_error("no device client");
    return client;
  }
  void set_status_text(const char*) override {}
  void set_progress(int16_t value) override { progress.push_back(value); }
  void wait_cursor(int begin) override { wait_cursor_calls.push_back(begin); }
  dt_comm_mutex* get_comm_mutex() override {
    ++mutex_requests;
    return mutex;
  }
  int check_password(const char*) override { return 0; }
  int is_parameter_mode() override { return parameter_mode; }
  dt_rpc_ffs* get_rpc_ffs() override { return nullptr; }

  int version;
  dt_rpc_kuv* client = nullptr;
  bool client_request_fails = false; // asking for the device client throws
  dt_comm_mutex* mutex = nullptr;
  int parameter_mode = 0; // what is_parameter_mode answers
  int client_requests = 0;
  int mutex_requests = 0;
  std::vector<int> wait_cursor_calls;
  std::vector<int> progress; // every progress value set
};

} // namespace plugin_test
