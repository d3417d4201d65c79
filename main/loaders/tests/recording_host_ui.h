#pragma once
// The user-interface side of the host services for tests: it records the status texts it is
// asked to show. The fixture plug-ins report what the host does to them this way.

#include "main/hostservices/c_host_ui.h"

#include <string>
#include <vector>

namespace loader_test {

class recording_host_ui final : public c_host_ui {
public:
  void show_status_text(const char* text) override { calls.emplace_back(text); }
  void show_progress(int16_t) override {}
  void do_wait_cursor(int) override {}
  int parameter_mode() const override { return 0; }

  std::vector<std::string> calls;
};

} // namespace loader_test
