// The plug-in loader with fixture plug-ins: versions 2, 1 and 0, one that hands over no
// interface and one without "_LOG_OUT@0". The fixtures report what the host does to them as
// status texts through the host services, which a recording host shows here.

#include "main/loaders/c_dll_loader.h"
#include "main/loaders/tests/loaded_modules.h"

#include "main/hostservices/c_exe_interface.h"
#include "main/loaders/tests/recording_host_ui.h"
#include "platform/text/tests/test_support.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

namespace {

using loader_test::fixture_folder;
using loader_test::is_mapped;

// Callers ask for the .DLL name, while the file found in the folder is KUVx_T_V002.so; the loader
// turns one into the other.
constexpr char PluginName[] = "KUVx_T_V002.DLL";

// Ties a loader to a host whose status texts end up in ui.calls. The pause callback only notes the
// length and how many calls had come in by then, so a test can check the order of pause and
// log-out without waiting.
class DllLoader : public ::testing::Test {
protected:
  DllLoader() {
    host.set_host_ui(&ui);
    loader.set_pause([this](std::chrono::milliseconds length) { pauses.push_back({length, ui.calls.size()}); });
  }
  // The unload comes first because a plug-in still loaded reports its log-out through the host,
  // which needs ui attached at that moment. The host then lets go of ui, which is destroyed before
  // it.
  ~DllLoader() override {
    loader.unload();
    host.set_host_ui(nullptr);
  }

  int load(const std::string& fixture, std::string language_extension = {}) {
    loader.set_folder(fixture_folder(fixture));
    return loader.load(PluginName, {&host, nullptr, std::move(language_extension)});
  }

  // The fixtures share one module file name, so the folder belongs to the suffix:
  // "plugin_v2/KUVx_T_V002.so" cannot match the module of plugin_v1.
  static std::string fixture_file(const std::string& fixture) { return fixture + "/KUVx_T_V002.so"; }

  // A pause the loader made, with the number of calls the plug-in had reported before it.
  struct pause {
    std::chrono::milliseconds length;
    std::size_t after_calls;
    // Lets EXPECT_EQ compare whole lists of pauses, by length and by position.
    bool operator==(const pause&) const = default;
  };

  // Members are destroyed from the last to the first, so the loader goes before pauses, ui and
  // host, which it or its callback uses.
  c_exe_interface host;
  loader_test::recording_host_ui ui;
  std::vector<pause> pauses;
  c_dll_loader loader;
};

using calls = std::vector<std::string>;

TEST_F(DllLoader, VersionTwoIsLoggedInWithBothInterfaces) {
  ASSERT_EQ(load("plugin_v2"), 1);
  EXPECT_TRUE(loader.is_loaded());
  ASSERT_NE(loader.get_interface_v01(), nullptr);
  ASSERT_NE(loader.get_interface_v02(), nullptr);
  // A version 2 plug-in hands over one object; both getters must give its address, whichever type
  // it is seen through.
  EXPECT_EQ(static_cast<void*>(loader.get_interface_v01()), static_cast<void*>(loader.get_interface_v02()));
  EXPECT_EQ(ui.calls, (calls{"log-in", "main frame"})) << "no language extension is passed while it is empty";
  EXPECT_TRUE(is_mapped(fixture_file("plugin_v2")));

  EXPECT_TRUE(pauses.empty());
  loader.unload();
  const std::chrono::milliseconds delay(c_dll_loader::LogOutDelayMs);
  // The 2 stands for "log-in" and "main frame", already reported when the pause began; a pause
  // after the log-out would show 3.
  EXPECT_EQ(pauses, (std::vector<pause>{{delay, 2}})) << "the pause comes before the log-out";
  EXPECT_EQ(ui.calls, (calls{"log-in", "main frame", "log-out"}));
  EXPECT_EQ(loader.get_interface_v01(), nullptr);
  EXPECT_EQ(loader.get_interface_v02(), nullptr);
  EXPECT_FALSE(is_mapped(fixture_file("plugin_v2")));

  loader.unload();
  EXPECT_EQ(ui.calls.size(), 3u) << "a second unload logs out nothing";
  EXPECT_EQ(pauses.size(), 1u);
}

TEST_F(DllLoader, ALanguageExtensionIsPassedBeforeTheMainFrame) {
  ASSERT_EQ(load("plugin_v2", "ENU"), 1);
  EXPECT_EQ(ui.calls, (calls{"log-in", "language ENU", "main frame"}));
}

// The second getter stays null for a version 1 plug-in, although the load succeeds, so is_loaded
// alone does not allow its use.
TEST_F(DllLoader, VersionOneGetsOnlyTheFirstInterface) {
  ASSERT_EQ(load("plugin_v1"), 1);
  EXPECT_NE(loader.get_interface_v01(), nullptr);
  EXPECT_EQ(loader.get_interface_v02(), nullptr);
  EXPECT_EQ(loader.get_interface_v01()->get_version(), 1);
}

// A plug-in that refuses the log-in is logged out and freed at once.
TEST_F(DllLoader, ARefusedLogInLeavesNothingLoaded) {
  for (const char* fixture : {"plugin_v0", "plugin_no_interface"}) {
    SCOPED_TRACE(fixture);
    // Both fixtures run in one test with one recorder, so the calls of the first must go before
    // the second is counted.
    ui.calls.clear();
    EXPECT_EQ(load(fixture), 0);
    EXPECT_FALSE(loader.is_loaded());
    EXPECT_EQ(loader.get_interface_v01(), nullptr);
    EXPECT_EQ(loader.get_interface_v02(), nullptr);
    EXPECT_EQ(ui.calls, (calls{"log-in", "log-out"}));
    EXPECT_FALSE(is_mapped(fixture_file(fixture)));
    loader.unload();
    // The log-out already happened inside load, so this unload must leave the count at 2.
    EXPECT_EQ(ui.calls.size(), 2u);
  }
}

// The missing entry point is noticed before the log-in: a plug-in that could not be logged out
// again is not logged in either.
TEST_F(DllLoader, AModuleWithoutLogOutIsRefusedAndNeverEntered) {
  EXPECT_EQ(load("plugin_no_log_out"), 0);
  EXPECT_TRUE(ui.calls.empty()) << "not logged in";
  EXPECT_FALSE(loader.is_loaded());
  EXPECT_FALSE(is_mapped(fixture_file("plugin_no_log_out")));
  loader.unload();
  EXPECT_TRUE(ui.calls.empty());
}

TEST_F(DllLoader, BadNamesLoadNothing) {
  // The folder holds a good plug-in, so each refusal below comes from the arguments and not from
  // the place searched.
  loader.set_folder(fixture_folder("plugin_v2"));
  EXPECT_EQ(loader.load(nullptr, {&host, nullptr, {}}), 0);
  EXPECT_EQ(loader.load("KUVx_F5_V002.DLL", {&host, nullptr, {}}), 0) << "no such plug-in";
  EXPECT_EQ(loader.load(PluginName, {nullptr, nullptr, {}}), 0) << "no host services";
  // One character more than the longest name accepted.
  const std::string too_long(c_dll_loader::MaxNameLength + 1, 'K');
  EXPECT_EQ(loader.load(too_long.c_str(), {&host, nullptr, {}}), 0);
  EXPECT_FALSE(loader.is_loaded());
  EXPECT_TRUE(ui.calls.empty());
}

// Each failure keeps its reason, so the person fixing the installation can act on it.
TEST_F(DllLoader, AFailedLoadSaysWhy) {
  zov::test::TempFolder broken;
  // The file exists under the right name but holds plain text, which separates LoaderRefused from
  // FileMissing.
  zov::test::write_file(broken / "KUVx_T_V002.so", "no library");
  struct Case {
    const char* what;
    std::string folder;
    zov::LoadState state;
    std::string detail; // empty: the dynamic loader's own message, which names the file
  };
  const Case cases[] = {
      {"no file", fixture_folder("no_flash"), zov::LoadState::FileMissing,
       "KUVx_T_V002.so in " + fixture_folder("no_flash")},
      {"no library in the file", broken.path(), zov::LoadState::LoaderRefused, ""},
      {"version 0", fixture_folder("plugin_v0"), zov::LoadState::VersionMismatch, "0"},
      {"no interface", fixture_folder("plugin_no_interface"), zov::LoadState::LogInRefused, ""},
      {"no log-out", fixture_folder("plugin_no_log_out"), zov::LoadState::ExportMissing, LOG_OUT_export},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    loader.set_folder(c.folder);
    EXPECT_EQ(loader.load(PluginName, {&host, nullptr, {}}), 0);
    EXPECT_EQ(loader.load_status().state, c.state);
    // The wording of this message belongs to the dynamic loader, so only the path of the file is
    // looked for in it.
    if (c.state == zov::LoadState::LoaderRefused)
      EXPECT_NE(loader.load_status().detail.find(broken / "KUVx_T_V002.so"), std::string::npos)
          << loader.load_status().detail;
    else
      EXPECT_EQ(loader.load_status().detail, c.detail);
    EXPECT_FALSE(loader.is_loaded());
  }

  // The same loader goes on after its failures: each request replaces the state left by the one
  // before, and unload sets it back to NotLoaded.
  loader.set_folder(fixture_folder("plugin_v2"));
  EXPECT_EQ(loader.load(nullptr, {&host, nullptr, {}}), 0);
  EXPECT_EQ(loader.load_status().state, zov::LoadState::InvalidRequest);
  ASSERT_EQ(load("plugin_v2"), 1);
  EXPECT_EQ(loader.load_status().state, zov::LoadState::Loaded);
  loader.unload();
  EXPECT_EQ(loader.load_status().state, zov::LoadState::NotLoaded);
}

// The old plug-in's "log-out" must stand before the new one's "log-in", so the two are not logged
// in at the same time.
TEST_F(DllLoader, ALoadLogsOutThePlugInLoadedBefore) {
  ASSERT_EQ(load("plugin_v2"), 1);
  ASSERT_EQ(load("plugin_v1"), 1);
  EXPECT_EQ(ui.calls, (calls{"log-in", "main frame", "log-out", "log-in", "main frame"}));
  EXPECT_FALSE(is_mapped(fixture_file("plugin_v2")));
  EXPECT_TRUE(is_mapped(fixture_file("plugin_v1")));
}

} // namespace
