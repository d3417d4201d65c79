// The connect sequence without its dialog: each tick runs one step, with the real offline
// library of model T, the relay simulator behind the online libraries, and fixture plug-ins
// and libraries. After every failure nothing may stay loaded.

#include "main/connect/c_connect_steps.h"

#include "common/device_prefs/c_sw_version.h"
#include "main/hostservices/c_exe_interface.h"
#include "main/loaders/c_rpc_loader.h"
#include "main/loaders/tests/loaded_modules.h"
#include "common/prefs/c_prefs.h"
#include "common/prefs/prefs_names.h"
#include "platform/core/tests/scripted_ui_port.h"
#include "platform/loader/module_path.h"
#include "platform/registry/tests/registry_test_folder.h"
#include "platform/text/tests/test_support.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

// How a failing expectation shows a line.
void PrintTo(const c_connect_steps::line& l, std::ostream* out) {
  *out << "{" << l.string_id << " \"" << l.argument << "\"" << (l.red ? " red" : "") << "}";
}

namespace {

using loader_test::fixture_folder;
using loader_test::is_mapped;
using line = c_connect_steps::line;

// Records what the sequence asks of its dialog. The timer is only a flag here, so the tests call
// tick() themselves and no 500 ms pass.
class recording_window final : public c_connect_steps::window {
public:
  void add_line(const line& l) override { lines.push_back(l); }
  void set_step_timer(bool run) override { timer = run; }
  void disable_cancel() override { cancel_enabled = false; }
  void end(int r) override { result = r; }

  std::vector<line> lines;
  bool timer = false;
  bool cancel_enabled = true;
  // Empty until the sequence ends the dialog, so "still open" differs from every result code.
  std::optional<int> result;
};

using lines = std::vector<line>;
constexpr char PluginT[] = "KUVx_T_V002.DLL";

const line Querying{c_connect_steps::Querying, "", false};
const line NamedT{c_connect_steps::PluginNamed, PluginT, false};
const line Connected{c_connect_steps::Connected, "", false};

class ConnectSteps : public zov::test_support::RegistryFolderTest {
protected:
  void SetUp() override {
    RegistryFolderTest::SetUp();
    // Installed after the base set-up and removed before the base tear-down, hence the optional.
    m_port.emplace(ui);
    // The online cases need this: name_plugin_online() fails with NoSupportedVersion for a type
    // that has no stored version.
    c_sw_version::write_supported_versions();
    store_device_text_language();
    plugins.set_folder(fixture_folder("plugin_v2"));
  }
  void TearDown() override {
    // The sequence goes first because it refers to the loaders. It unloads nothing after a
    // success, so the libraries of a passing run are released by the two calls below, while the
    // port and the registry folder still exist.
    steps.reset();
    rpc.unload();
    plugins.unload();
    m_port.reset();
    RegistryFolderTest::TearDown();
  }

  // What the set-up tool stores; without it the offline libraries ask about it in a box.
  static void store_device_text_language() {
    CRegistry registry(HKEY_LOCAL_MACHINE);
    // ASSERT_TRUE leaves only this function, not SetUp(), which goes on after a failure here.
    ASSERT_TRUE(registry.OpenOrCreate(HKEY_LOCAL_MACHINE, prefs::key_path));
    ASSERT_TRUE(registry.Write(prefs::language, prefs::language_german));
  }

  c_connect_steps& make(c_connect_steps::request request) {
    // emplace() destroys the sequence of an earlier case, so each one begins at step 0. The
    // callback only notes the rule: the stored language stays the one SetUp() wrote.
    steps.emplace(window, rpc, plugins, request, c_plugin_login{&host, nullptr, {}},
                  [this](device_language_write rule) { language_writes.push_back(rule); });
    steps->start();
    return *steps;
  }

  // Ticks until the dialog ends or the sequence stops; answers the lines.
  const lines& run(c_connect_steps::request request) {
    make(request);
    // A passing run takes four ticks, three steps and the one that ends the dialog. A failed one
    // leaves the loop because its timer is off, and the bound of 10 stops a sequence that does
    // neither.
    for (int i = 0; i < 10 && window.timer && !window.result; ++i)
      steps->tick();
    return window.lines;
  }

  // A bus of the relays the text describes; empty: the default relay.
  void use_bus(const std::string& text) {
    // Dropped first, so a case without a bus text does not keep the bus of the case before it.
    m_bus.reset();
    if (text.empty())
      return;
    zov::test::write_file(relays / "bus.txt", text);
    m_bus.emplace("ZOV_RELAY_BUS", relays / "bus.txt");
  }
  // One relay on the first row, of the profile T 3.00, with the lines given.
  static std::string first_row_relay(const std::string& lines) {
    return "relay 606 607 602 603\nprofile T_3.00\n" + lines;
  }

  // Asks the loaders and also the mapped modules, so a loader that reports itself empty while its
  // library stays mapped is noticed. Only the libraries named here are looked for; a test that
  // loads another one needs it added.
  bool nothing_loaded() const {
    return !rpc.is_loaded() && !plugins.is_loaded() && !is_mapped(loader_test::OfflineT) &&
           !is_mapped(loader_test::OnlineDevice) && !is_mapped(loader_test::OnlineFlash) &&
           !is_mapped(loader_test::PluginT);
  }

  // The online path reads neither the model code nor the version, so the last two values do not
  // matter.
  static constexpr c_connect_steps::request Online{1, 0, 1};
  // Version 1, because T's only library stands in the first column. Within the fixture the plain
  // name is this request, while loader_test::OfflineT is the module.
  static constexpr c_connect_steps::request OfflineT{0, 6, 1};

  // Declared before sim_folder, which takes its path: members are built in the order of their
  // declaration.
  zov::test::TempFolder relays;
  zov::test::ScopedEnv sim_folder{"ZOV_RELAY_SIM_DIR", relays.path()};
  zov::test::ScopedEnv default_bus{"ZOV_RELAY_BUS", std::nullopt};
  zov::ScriptedUiPort ui;
  c_exe_interface host;
  c_rpc_loader rpc;
  c_dll_loader plugins;
  recording_window window;
  // Holds references to window, rpc and plugins, so it stands after them and is destroyed before
  // them.
  std::optional<c_connect_steps> steps;
  std::vector<device_language_write> language_writes;

private:
  std::optional<zov::ScopedUiPort> m_port;
  std::optional<zov::test::ScopedEnv> m_bus;
};

// Steps by hand instead of using run(), to check what is loaded and shown between the ticks.
TEST_F(ConnectSteps, OfflineModelTRunsOneStepPerTickAndEndsWithOk) {
  c_connect_steps& s = make(OfflineT);
  EXPECT_EQ(window.lines, (lines{Querying}));
  EXPECT_TRUE(window.timer);

  s.tick();
  EXPECT_EQ(s.step(), c_connect_steps::NamePlugin);
  EXPECT_TRUE(rpc.is_loaded());
  EXPECT_TRUE(is_mapped(loader_test::OfflineT));
  // Offline there is no flash-file interface; the online test expects one.
  EXPECT_EQ(rpc.get_rpc_ffs(), nullptr);
  EXPECT_TRUE(window.timer) << "the next step follows 500 ms later";

  s.tick();
  EXPECT_EQ(window.lines, (lines{Querying, NamedT}));
  // Step 1 only finds the name; the plug-in is loaded by step 2.
  EXPECT_FALSE(plugins.is_loaded());

  s.tick();
  EXPECT_EQ(window.lines, (lines{Querying, NamedT, Connected}));
  EXPECT_TRUE(plugins.is_loaded());
  EXPECT_NE(plugins.get_interface_v02(), nullptr);
  EXPECT_FALSE(window.cancel_enabled);
  // Logging in does not end the dialog yet: that takes the fourth tick below.
  EXPECT_FALSE(window.result);

  s.cancel();
  EXPECT_FALSE(window.result) << "Cancel has no effect once logged in";
  s.tick();
  EXPECT_EQ(window.result, zov::IdOk);
  EXPECT_FALSE(window.timer);
  EXPECT_EQ(s.plugin_name(), PluginT);
  // Exactly one write, from step 0. needs_language_preference(6, 1) is false, so the rule is
  // when_missing.
  EXPECT_EQ(language_writes, std::vector<device_language_write>{device_language_write::when_missing});
}

TEST_F(ConnectSteps, OnlineReachesTheSimulatedRelay) {
  EXPECT_EQ(run(Online), (lines{Querying, NamedT, Connected}));
  EXPECT_EQ(window.result, zov::IdOk);
  EXPECT_NE(rpc.get_rpc_kuv(), nullptr);
  EXPECT_NE(rpc.get_rpc_ffs(), nullptr);
}

TEST_F(ConnectSteps, ARelayWithANewerBugfixThanSupportedIsAccepted) {
  // Differs from the refused software line in the table below in its third number, 0 here and 1
  // there; the 9 in fourth place does not make it too new.
  use_bus(first_row_relay("type 6\nsoftware 0 3 0 9 0 3 0 9\n"));
  EXPECT_EQ(run(Online), (lines{Querying, NamedT, Connected}));
}

// Each failure ends with its red line, stops the timer and leaves nothing loaded.
TEST_F(ConnectSteps, EveryFailedStepEndsInItsRedLineWithNothingLoaded) {
  struct Case {
    const char* what;
    c_connect_steps::request request;
    std::string bus;            // the bus file; empty: the default relay
    std::string rpc_folder;     // empty: the program folder
    std::string plugin_folder;  // empty: the passing fixture
    lines expected;
  };
  // The ids are written as numbers, so a changed constant in the header makes these cases fail.
  const auto red = [](unsigned id, std::string argument = {}) { return line{id, std::move(argument), true}; };
  // The first two cases find no library name, so fail() runs alone and no reason line follows. A
  // library that was tried and did not load gets two red lines. Online the first of them names
  // RPC_KUV_002.DLL even when the flash-file library is the one not found; the second line tells
  // them apart.
  const Case cases[] = {
      {"model T has no second data version", {0, 6, 2}, "", "", "", {Querying, red(61266, "")}},
      {"no offline library of model DS", {0, 5, 1}, "", "", "", {Querying, red(61266, "")}},
      {"the F3 3.00 library is not installed",
       {0, 2, 3}, "", "", "",
       {Querying, red(61266, "RPC_KUV_OFFLINE_F3_DLL_V3_00_00"),
        red(64300, "RPC_KUV_OFFLINE_F3_DLL_V3_00_00.so in " + zov::program_folder())}},
      {"the offline library lacks CleanKUVUpForExit",
       OfflineT, "", fixture_folder("device_no_clean_up"), "",
       {Querying, red(61266, "RPC_KUV_OFFLINE_T_DLL_V3_00_00.DLL"), red(64303, CleanKUVUpForExit_export)}},
      {"the online library lacks CleanKUVUpForExit",
       Online, "", fixture_folder("device_no_clean_up"), "",
       {Querying, red(61266, "RPC_KUV_002.DLL"), red(64303, CleanKUVUpForExit_export)}},
      {"no flash-file library beside the online library",
       Online, "", fixture_folder("no_flash"), "",
       {Querying, red(61266, "RPC_KUV_002.DLL"), red(64300, "RPC_FFS_002.so in " + fixture_folder("no_flash"))}},
      {"no relay answers on the identifiers", Online, "relay 626 627 624 625\n", "", "", {Querying, red(61276)}},
      {"a relay of model DS has no supported version",
       Online, first_row_relay("type 5\n"), "", "",
       {Querying, red(61316)}},
      {"the relay's software is newer than supported",
       Online, first_row_relay("type 6\nsoftware 0 3 1 0 0 3 1 0\n"), "", "",
       {Querying, red(61317)}},
      {"no plug-in for a relay of model F5",
       Online, first_row_relay("type 3\nsoftware 0 3 0 0 0 3 0 0\n"), "", "",
       {Querying, {61272, "KUVx_F5_V002.DLL", false}, red(61275, "KUVx_F5_V002.DLL"),
        red(64300, "KUVx_F5_V002.so in " + fixture_folder("plugin_v2"))}},
      {"the plug-in refuses the log-in",
       OfflineT, "", "", fixture_folder("plugin_no_interface"),
       {Querying, NamedT, red(61275, PluginT), red(64304)}},
      {"the plug-in answers version 0",
       Online, "", "", fixture_folder("plugin_v0"),
       {Querying, NamedT, red(61275, PluginT), red(64302, "0")}},
      {"the plug-in lacks _LOG_OUT@0",
       OfflineT, "", "", fixture_folder("plugin_no_log_out"),
       {Querying, NamedT, red(61275, PluginT), red(64303, LOG_OUT_export)}},
  };
  // The cases share the loaders and the window, so each relies on the one before having left
  // nothing loaded.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Needed for more than clean lines: the result set by the last cancel() would stop the loop in
    // run() before its first tick.
    window = recording_window{};
    use_bus(c.bus);
    rpc.set_folder(c.rpc_folder);
    plugins.set_folder(c.plugin_folder.empty() ? fixture_folder("plugin_v2") : c.plugin_folder);

    EXPECT_EQ(run(c.request), c.expected);
    EXPECT_EQ(steps->step(), c_connect_steps::Stopped);
    EXPECT_FALSE(window.timer) << "no timer runs after a failure";
    EXPECT_FALSE(window.result) << "the dialog waits for Cancel";
    EXPECT_TRUE(window.cancel_enabled);
    // Checked before cancel(), so it is the failure itself that has unloaded everything.
    EXPECT_TRUE(nothing_loaded());

    steps->cancel();
    EXPECT_EQ(window.result, zov::IdCancel) << "Cancel after a red line closes at once";
  }
  // Looked at once after the loop, for the boxes of all cases together.
  for (const auto& box : ui.boxes())
    ADD_FAILURE() << "failures are lines, not boxes: " << box.text;
}

// A file the dynamic loader cannot open: its own message stands below the library's line.
TEST_F(ConnectSteps, APlugInTheSystemCannotLoadShowsTheLoadersMessage) {
  zov::test::TempFolder broken;
  // The file exists but holds plain text, so the reason is LoaderRefused and not FileMissing.
  zov::test::write_file(broken / "KUVx_T_V002.so", "no library");
  plugins.set_folder(broken.path());

  const lines& shown = run(OfflineT);
  // An assertion, because the lines below index shown[2] and shown[3].
  ASSERT_EQ(shown.size(), 4u);
  EXPECT_EQ(shown[2], (line{c_connect_steps::PluginNotLoaded, PluginT, true}));
  EXPECT_EQ(shown[3].string_id, c_connect_steps::ReasonLoaderRefused);
  EXPECT_TRUE(shown[3].red);
  EXPECT_EQ(shown[3].argument, plugins.load_status().detail);
  // The wording belongs to the system, so the test looks only for the path of the file in it.
  EXPECT_NE(shown[3].argument.find(broken / "KUVx_T_V002.so"), std::string::npos) << shown[3].argument;
  EXPECT_TRUE(nothing_loaded());
}

TEST_F(ConnectSteps, CancelDuringAWaitEndsAtTheNextTickWithoutRunningTheStep) {
  c_connect_steps& s = make(OfflineT);
  s.tick(); // library loaded
  s.cancel();
  EXPECT_FALSE(window.result) << "the timer runs: Cancel waits for it";
  // Without the cancel this tick would run step 1 and add NamedT. The offline library from the
  // first tick is released in TearDown().
  s.tick();
  EXPECT_EQ(window.result, zov::IdCancel);
  EXPECT_EQ(window.lines, (lines{Querying})) << "step 1 did not run";
  EXPECT_FALSE(plugins.is_loaded());
}

// Every offline library reads the language of its texts: those of F3, F5 and L before 3.00
// take the program's at every connect, the others only where none is stored.
TEST_F(ConnectSteps, EveryOfflineLibraryGetsTheLanguageFirstOlderOnesOfF3F5AndLAlways) {
  using enum device_language_write;
  struct Case {
    int model;
    int version;
    std::vector<device_language_write> writes;
  };
  // An empty list means the callback did not run: model 6 has no version 2 and model 5 has no row,
  // so load_library() fails before it. Model 3 shows the boundary, version 2 giving always and
  // version 3 when_missing.
  const Case cases[] = {{4, 1, {always}},       {4, 2, {always}},       {4, 3, {when_missing}},
                        {2, 1, {always}},       {3, 2, {always}},       {3, 3, {when_missing}},
                        {6, 1, {when_missing}}, {6, 2, {}},             {5, 1, {}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "model " << c.model << " version " << c.version);
    language_writes.clear();
    window = recording_window{};
    // One tick is enough, since the rule is passed on in step 0 before the load. The result
    // therefore does not depend on whether that library is installed.
    make({0, c.model, c.version}).tick();
    EXPECT_EQ(language_writes, c.writes);
  }
}

} // namespace
