#pragma once
// The dispatcher's command line: "/REGSERVER" and "/UNREGSERVER" anywhere in it (exactly so
// spelled, also inside a longer argument), and the switch with which the bus starts it for a
// client ("/Automation" or "/Embedding", with "/" or "-", any case, as an argument of its own).

#include <string>
#include <vector>

namespace dispatcher::app {

struct DispatcherSwitches {
  bool register_server = false;
  bool unregister_server = false;
  bool started_by_bus = false;
};

DispatcherSwitches parse_switches(const std::vector<std::string>& arguments);

} // namespace dispatcher::app
