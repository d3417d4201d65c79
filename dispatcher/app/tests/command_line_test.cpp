// The dispatcher's switches as they may stand on its command line.

#include "dispatcher/app/command_line.h"

#include <gtest/gtest.h>

namespace dispatcher::app {
namespace {

TEST(DispatcherSwitches, AreFoundWhereAndHowTheyMayStand) {
  const struct {
    std::vector<std::string> arguments;
    bool reg, unreg, bus;
  } cases[] = {
      {{}, false, false, false},
      {{"/REGSERVER"}, true, false, false},
      {{"x/REGSERVERy"}, true, false, false},          // anywhere in the line
      {{"/regserver"}, false, false, false},           // exactly so spelled
      {{"/UNREGSERVER"}, false, true, false},          // holds no "/REGSERVER"
      {{"/REG", "SERVER"}, false, false, false},       // not across two arguments
      {{"/Automation"}, false, false, true},
      {{"-automation"}, false, false, true},
      {{"/EMBEDDING"}, false, false, true},
      {{"--Automation"}, false, false, false},
      {{"/Automation2"}, false, false, false},
      {{"/", "-"}, false, false, false},
      {{"/Embedding", "/REGSERVER"}, true, false, true},
  };
  for (const auto& c : cases) {
    const DispatcherSwitches s = parse_switches(c.arguments);
    const std::string line = c.arguments.empty() ? "(none)" : c.arguments.front();
    EXPECT_EQ(s.register_server, c.reg) << line;
    EXPECT_EQ(s.unregister_server, c.unreg) << line;
    EXPECT_EQ(s.started_by_bus, c.bus) << line;
  }
}

} // namespace
} // namespace dispatcher::app
