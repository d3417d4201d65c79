// Which generations of the host's services the plug-in keeps, by the version the host answers.

#include "plugin/core/c_exe_interface_holder.h"

#include "platform/core/tests/scripted_ui_port.h"
#include "plugin/core/tests/fake_exe_interface.h"

#include <gtest/gtest.h>

namespace plugin_test {
namespace {

// A host of version 1 offers the first generation, and one of version 2 or higher offers both.
// Anything lower is refused with a message, and neither getter then returns a host.
TEST(ExeInterfaceHolder, KeepsTheHostForTheGenerationsItsVersionOffers) {
  struct Case {
    int version;
    bool v01;
    bool v02;
    bool refused;
  };
  const Case cases[] = {
      {-1, false, false, true}, {0, false, false, true}, {1, true, false, false},
      {2, true, true, false},   {3, true, true, false},
  };
  for (const Case& c : cases) {
    // A new port for each case, so the number of boxes starts at zero.
    zov::ScriptedUiPort port;
    zov::ScopedUiPort installed(port);
    fake_exe_interface earlier(2);
    // Another host is attached first. A refused host must also displace this one: for version 0
    // the getters have to give null, not the earlier host.
    c_exe_interface_holder::attach(&earlier);
    fake_exe_interface host(c.version);
    c_exe_interface_holder::attach(&host);

    SCOPED_TRACE(c.version);
    EXPECT_EQ(c_exe_interface_holder::get_interface_v01(), c.v01 ? &host : nullptr);
    EXPECT_EQ(c_exe_interface_holder::get_interface_v02(), c.v02 ? &host : nullptr);
    ASSERT_EQ(port.boxes().size(), c.refused ? 1u : 0u);
    if (c.refused) {
      EXPECT_EQ(port.boxes()[0].text, "Unzureichende Interface Verbindung!");
    }
  }
  // The last case, version 3, had filled both generations, so the null results come from this
  // call.
  c_exe_interface_holder::forget();
  EXPECT_EQ(c_exe_interface_holder::get_interface_v01(), nullptr);
  EXPECT_EQ(c_exe_interface_holder::get_interface_v02(), nullptr);
}

} // namespace
} // namespace plugin_test
