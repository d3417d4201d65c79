// The plug-in module as the host sees it: loaded by its system name, logged in and out
// through its two entry points, and driven through the interface it hands over.

#include "interfaces/c_dll_interface.h"

#include "common/prefs/tests/program_language.h"
#include "platform/core/tests/scripted_ui_port.h"
#include "platform/gui/resource_chain.h"
#include "platform/gui/resource_provider.h"
#include "platform/loader/library.h"
#include "platform/registry/tests/registry_test_folder.h"
#include "plugin/core/tests/fake_exe_interface.h"
#include "plugin/core/tests/refusing_rpc_kuv.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace plugin_test {
namespace {

using zov::gui::ResourceChain;

// Exact texts of the message boxes: the first for a null argument to log_in, the second at log-in
// to a host of version 0, the third when open_item finds no host services.
constexpr char NullPointer[] = "Internal Error in function LOG_IN (NULL PTR)";
constexpr char HostTooOld[] = "Unzureichende Interface Verbindung!";
constexpr char InterfaceTooOld[] = "DLL Warning:\nEXE Interface too old";

// A device client that answers the operations the interface object calls.
class scripted_client final : public refusing_rpc_kuv {
public:
  int32_t get_edit_state(int32_t user, int32_t* state) override {
    // The state is written even when the result is not done. In the case of state 2 with a busy
    // result, the plug-in therefore has to look at the result to avoid reporting a loaded
    // parameter set.
    users.push_back(user);
    *state = edit_state;
    return edit_state_result;
  }
  int32_t finish_edit(int32_t save, int32_t user, int32_t* ok) override {
    // The result of the call and the ok flag are set separately, so a test can let the call
    // succeed while the device refuses, or the reverse.
    finishes.emplace_back(save, user);
    *ok = finish_ok;
    return finish_result;
  }
  int32_t send_session_command(uint16_t first, uint16_t second) override {
    commands.emplace_back(first, second);
    return rpc_result::done;
  }
  // The second version is filled with 9s, so a plug-in that picked the wrong group of outputs
  // would report 9, 9, 9 instead of 3, 0, 1. The outputs are filled on a failing result too.
  int32_t get_device_info(uint32_t* type, int32_t* language, uint16_t* ss, uint16_t* major, uint16_t* minor,
                          uint16_t* bugfix, uint16_t* second_ss, uint16_t* second_major, uint16_t* second_minor,
                          uint16_t* second_bugfix) override {
    *type = 6;
    *language = 2;
    *ss = 1;
    *major = version[0];
    *minor = version[1];
    *bugfix = version[2];
    *second_ss = *second_major = *second_minor = *second_bugfix = 9;
    return device_info_result;
  }

  int32_t edit_state = 0;
  int32_t edit_state_result = rpc_result::done;
  int32_t finish_ok = 1;
  int32_t finish_result = rpc_result::done;
  uint16_t version[3] = {3, 0, 1};
  int32_t device_info_result = rpc_result::done;
  std::vector<int32_t> users;
  std::vector<std::pair<int32_t, int32_t>> finishes;
  std::vector<std::pair<uint16_t, uint16_t>> commands;
};

// Loads the module afresh for each test and checks after each one that unloading it restored the
// resource chain.
class PluginModule : public zov::test_support::RegistryFolderTest {
protected:
  void SetUp() override {
    RegistryFolderTest::SetUp();
    zov::test_support::store_program_language("ENG"); // read when the module starts
    m_previous_current = ResourceChain::set_current(&m_host_resources);
    // Taken after the host's resources are made current and before the module loads, so the
    // comparison in TearDown shows only what the module itself added.
    m_chain_before = ResourceChain::chain();
    ASSERT_TRUE(m_library.load("KUVx_T_V002.DLL")) << m_library.error();
    log_in = m_library.get_proc_as<LOG_IN_fn>(LOG_IN_export);
    log_out = m_library.get_proc_as<LOG_OUT_fn>(LOG_OUT_export);
    ASSERT_NE(log_in, nullptr);
    ASSERT_NE(log_out, nullptr);
  }

  void TearDown() override {
    // log_out is null when SetUp stopped before finding it. A test that has already logged out
    // gets a second call here, which the module must tolerate.
    if (log_out)
      log_out();
    m_library.free();
    // Compared only after the module is freed, because its own resources stay in the chain while
    // it is loaded, and before the previous provider is put back.
    EXPECT_EQ(ResourceChain::chain(), m_chain_before); // the module left nothing behind
    EXPECT_EQ(ResourceChain::current(), &m_host_resources);
    ResourceChain::set_current(m_previous_current);
    RegistryFolderTest::TearDown();
  }

  // Logs host in and answers the interface handed over.
  c_dll_interface_v02* logged_in(fake_exe_interface& host) {
    c_dll_interface_v00* out = nullptr;
    // The ASSERT macros return without a value and cannot be used in a function that returns one,
    // so after a failure the caller may receive null.
    EXPECT_NE(log_in(&host, &out), 0);
    EXPECT_NE(out, nullptr);
    // The downcast holds because the object handed over answers version 2, as
    // LogInByTheVersionTheHostAnswers checks.
    return static_cast<c_dll_interface_v02*>(out);
  }

  struct StatusText {
    int32_t answer;
    std::string text;
    int32_t loaded;
  };
  static StatusText status_text(c_dll_interface_v01& plugin) {
    char buffer[c_dll_status_text_size];
    // The filler and the -1 make an output that was not written visible, and strnlen keeps the
    // read inside the buffer when no terminator was set.
    std::memset(buffer, 'x', sizeof buffer);
    int32_t loaded = -1;
    const int32_t answer = plugin.get_status_text(buffer, &loaded);
    return {answer, std::string(buffer, strnlen(buffer, sizeof buffer)), loaded};
  }

  std::vector<std::string> box_texts() const { return port.box_texts(); }

  zov::ScriptedUiPort port;
  // Declared after port, so it is destroyed first and never refers to a port that is gone.
  zov::ScopedUiPort installed{port};
  LOG_IN_fn log_in = nullptr;
  LOG_OUT_fn log_out = nullptr;
  zov::gui::StringTable m_host_resources{"host"}; // what the host has made current

private:
  zov::Library m_library;
  zov::gui::ResourceProvider* m_previous_current = nullptr;
  std::vector<zov::gui::ResourceProvider*> m_chain_before;
};

TEST_F(PluginModule, LogInByTheVersionTheHostAnswers) {
  struct Case {
    int host_version;
    bool host_used;
    std::vector<std::string> boxes;
  };
  // A host of version 0 gets the warning box, but log_in still succeeds and hands over the
  // interface; its operations then answer 0 without asking the host.
  const Case cases[] = {
      {0, false, {HostTooOld}},
      {1, true, {}},
      {2, true, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.host_version);
    port.clear();
    scripted_client client;
    fake_exe_interface host(c.host_version);
    host.client = &client;

    c_dll_interface_v00* out = nullptr;
    EXPECT_NE(log_in(&host, &out), 0);
    ASSERT_NE(out, nullptr); // handed over whatever the host's version
    EXPECT_EQ(out->get_version(), 2);
    EXPECT_EQ(box_texts(), c.boxes);

    // The version-1 operations reach the host only when it offered them.
    host.client_requests = 0;
    EXPECT_EQ(status_text(*static_cast<c_dll_interface_v01*>(out)).answer, c.host_used ? 1 : 0);
    EXPECT_EQ(host.client_requests > 0, c.host_used);
    // host and client end with each round, so the module is logged out before they go.
    log_out();
  }
}

TEST_F(PluginModule, ANullHostOrOutAddressIsAnInternalErrorThatChangesNothing) {
  // Only compared, never called.
  auto* const untouched = reinterpret_cast<c_dll_interface_v00*>(alignof(c_dll_interface_v00));
  // Starting from a non-null value shows that a refused log-in does not even clear the output.
  c_dll_interface_v00* out = untouched;
  EXPECT_EQ(log_in(nullptr, &out), 0);
  EXPECT_EQ(out, untouched);

  fake_exe_interface host(2);
  EXPECT_EQ(log_in(&host, nullptr), 0);
  EXPECT_EQ(box_texts(), (std::vector<std::string>{NullPointer, NullPointer}));
}

TEST_F(PluginModule, LogOutWithoutLogInIsHarmless) {
  log_out();
  log_out();
  EXPECT_TRUE(port.calls().empty());
  fake_exe_interface host(2);
  EXPECT_NE(logged_in(host), nullptr);
}

TEST_F(PluginModule, AfterLogOutTheInterfaceNoLongerReachesTheHost) {
  scripted_client client;
  fake_exe_interface host(2);
  host.client = &client;
  c_dll_interface_v02* plugin = logged_in(host);
  // Logging out does not unload the module, so plugin can still be called; it must answer 0
  // without asking the old host for its client.
  log_out();
  host.client_requests = 0;
  EXPECT_EQ(status_text(*plugin).answer, 0);
  EXPECT_EQ(host.client_requests, 0);
}

TEST_F(PluginModule, StatusTextFollowsTheDevicesEditStateInTheUsersLanguage) {
  struct Case {
    int32_t state;
    int32_t result;
    int32_t answer;
    const char* text;
    int32_t loaded;
  };
  // States without a text of their own, such as 7 and -1, still answer 1 with the unknown text.
  // Only a failed read answers 0, and only state 2 sets loaded.
  const Case cases[] = {
      {0, rpc_result::done, 1, "Parametrising possible", 0},
      {1, rpc_result::done, 1, "Parameter set is loading", 0},
      {2, rpc_result::done, 1, "Parameter set is loaded", 1},
      {3, rpc_result::done, 1, "Parameter set is being edited", 0},
      {4, rpc_result::done, 1, "Parameter set plausible", 0},
      {7, rpc_result::done, 1, "Unknown parameter state", 0},
      {-1, rpc_result::done, 1, "Unknown parameter state", 0},
      {2, rpc_result::busy, 0, "Unknown parameter state", 0},
  };
  scripted_client client;
  fake_exe_interface host(2);
  host.client = &client;
  c_dll_interface_v02* plugin = logged_in(host);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.state);
    client.edit_state = c.state;
    client.edit_state_result = c.result;
    const StatusText got = status_text(*plugin);
    EXPECT_EQ(got.answer, c.answer);
    EXPECT_EQ(got.text, c.text);
    EXPECT_EQ(got.loaded, c.loaded);
  }
  // One entry per case: each status request asks the device exactly once.
  EXPECT_EQ(client.users, std::vector<int32_t>(std::size(cases), 3)); // the plug-in's session code
  EXPECT_EQ(ResourceChain::current(), &m_host_resources);

  host.client = nullptr;
  EXPECT_EQ(status_text(*plugin).answer, 0);
  int32_t loaded = 0;
  char buffer[c_dll_status_text_size];
  EXPECT_EQ(plugin->get_status_text(nullptr, &loaded), 0);
  EXPECT_EQ(plugin->get_status_text(buffer, nullptr), 0);
}

TEST_F(PluginModule, TheDeviceVersionIsTheOneReadAtTheLastLogIn) {
  // The start values differ from both expected results, so outputs left unwritten would show.
  uint16_t major = 1, minor = 1, bugfix = 1;
  scripted_client client;
  fake_exe_interface host(2);
  host.client = &client;
  c_dll_interface_v02* plugin = logged_in(host);
  plugin->get_device_version(&major, &minor, &bugfix);
  EXPECT_EQ((std::vector<uint16_t>{major, minor, bugfix}), (std::vector<uint16_t>{3, 0, 1}));

  // A later log-in whose read fails does not keep the version read before.
  client.device_info_result = rpc_result::no_answer;
  // This second log-in follows without a log-out. The client still fills in 3, 0, 1, so the zeros
  // prove that the failed result was respected.
  plugin = logged_in(host);
  plugin->get_device_version(&major, &minor, &bugfix);
  EXPECT_EQ((std::vector<uint16_t>{major, minor, bugfix}), (std::vector<uint16_t>{0, 0, 0}));

  plugin->get_device_version(nullptr, nullptr, nullptr); // tolerated
}

TEST_F(PluginModule, EndingParameterModeDiscardsTheEditSessionAndClosesItOnTheDevice) {
  struct Case {
    int32_t result;
    int32_t ok;
    bool command_sent;
  };
  // The closing command goes out only when the call is done and ok is 1; either one failing holds
  // it back.
  const Case cases[] = {
      {rpc_result::done, 1, true},
      {rpc_result::done, 0, false},
      {rpc_result::busy, 1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.result << "/" << c.ok);
    scripted_client client;
    client.finish_result = c.result;
    client.finish_ok = c.ok;
    fake_exe_interface host(2);
    host.client = &client;
    logged_in(host)->end_parameter_mode();
    // Save is 0, which discards the edits, and 3 is the plug-in's session code, which the command
    // {2, 3} carries as well.
    EXPECT_EQ(client.finishes, (std::vector<std::pair<int32_t, int32_t>>{{0, 3}}));
    using Commands = std::vector<std::pair<uint16_t, uint16_t>>;
    const Commands expected = c.command_sent ? Commands{{2, 3}} : Commands{};
    EXPECT_EQ(client.commands, expected);
  }
}

TEST_F(PluginModule, OpeningAnItemWithoutTheHostsServicesWarnsThatTheHostIsTooOld) {
  fake_exe_interface host(0);
  c_dll_interface_v02* plugin = logged_in(host);
  // Logging in to a version 0 host has already shown a box; clearing it leaves only what open_item
  // causes.
  port.clear();
  plugin->open_item(1, 19); // a flag other than 0 does nothing
  EXPECT_TRUE(port.calls().empty());
  plugin->open_item(0, 19);
  EXPECT_EQ(box_texts(), (std::vector<std::string>{InterfaceTooOld}));
}

} // namespace
} // namespace plugin_test
