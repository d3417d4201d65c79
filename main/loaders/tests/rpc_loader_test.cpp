// The communication library loader with the real offline library of model T, the relay
// simulator behind the online libraries, and fixture libraries that lack an entry point or
// a partner. Whether a library is still loaded is read from the process's memory map.

#include "main/loaders/c_rpc_loader.h"
#include "main/loaders/tests/loaded_modules.h"

#include "common/prefs/c_prefs.h"
#include "common/prefs/prefs_names.h"
#include "interfaces/dt_rpc_kuv.h"
#include "platform/core/tests/scripted_ui_port.h"
#include "platform/loader/module_path.h"
#include "platform/registry/tests/registry_test_folder.h"
#include "platform/text/tests/test_support.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

using loader_test::fixture_folder;
using loader_test::is_mapped;

constexpr char OnlineName[] = "RPC_KUV_002.DLL";
constexpr char OfflineTName[] = "RPC_KUV_OFFLINE_T_DLL_V3_00_00.DLL";

// Surrounds the loader with what the online libraries depend on: identifiers stored in the
// registry folder of the base class, a relay bus described by a text file that ZOV_RELAY_BUS
// names, and a UI port that collects message boxes. Tests change the bus or the identifiers first
// and load afterwards, because the clients are made with the values found at load time.
class RpcLoader : public zov::test_support::RegistryFolderTest {
protected:
  void SetUp() override {
    RegistryFolderTest::SetUp();
    m_port.emplace(ui);
  }
  // Runs against the order of SetUp: the libraries go while the UI port and the registry folder
  // are still there, and the base class comes last.
  void TearDown() override {
    loader.unload();
    m_port.reset();
    RegistryFolderTest::TearDown();
  }

  // A bus of one relay of model T on the identifier row given.
  void use_bus(const std::string& relay_line, const std::string& software = "0 3 0 2 0 3 0 2") {
    // With "626 627 624 625" the file starts with the line "relay 626 627 624 625", in the order
    // of c_can_id_row: device transmit and receive, then flash-file transmit and receive. The
    // eight software words default to version 3.0 twice.
    zov::test::write_file(relays / "bus.txt", "relay " + relay_line + "\nprofile T_3.00\ntype 6\nsoftware " + software + "\n");
    m_bus.emplace("ZOV_RELAY_BUS", relays / "bus.txt");
  }

  static int stored(const char* name) {
    // Starts at -1, which no test expects, so a read that leaves the value alone cannot pass for
    // an identifier.
    int value = -1;
    c_prefs(name).read_value(value);
    return value;
  }

  static void store_ids(const c_can_id_row& ids) {
    c_prefs(prefs::kuv_transmit).write_value(ids.kuv_transmit);
    c_prefs(prefs::kuv_receive).write_value(ids.kuv_receive);
    c_prefs(prefs::ffs_transmit).write_value(ids.ffs_transmit);
    c_prefs(prefs::ffs_receive).write_value(ids.ffs_receive);
  }

  // The device client answers get_device_info (a relay is on its identifiers).
  bool device_answers() {
    std::string name;
    int type = 0;
    dt_sw_version version;
    // The name, type and version are dropped; only the result 1 counts as an answer.
    return loader.make_device_dll_name(name, type, version) == 1;
  }

  zov::test::TempFolder relays;
  zov::test::ScopedEnv sim_folder{"ZOV_RELAY_SIM_DIR", relays.path()};
  // Without a bus named here the simulator offers its default relay on 606/607; use_bus replaces
  // that for a single test.
  zov::test::ScopedEnv default_bus{"ZOV_RELAY_BUS", std::nullopt};
  zov::ScriptedUiPort ui;
  c_rpc_loader loader;

private:
  // Optional, so that the port can be installed after the base class is set up and removed before
  // it is torn down.
  std::optional<zov::ScopedUiPort> m_port;
  std::optional<zov::test::ScopedEnv> m_bus;
};

TEST_F(RpcLoader, OfflineLibraryOfModelTGivesItsClientAndNoFlashFileClient) {
  ASSERT_EQ(loader.load_offline(OfflineTName), 1);
  EXPECT_TRUE(is_mapped(loader_test::OfflineT));
  ASSERT_NE(loader.get_rpc_kuv(), nullptr);
  EXPECT_EQ(loader.get_rpc_ffs(), nullptr);

  std::string name;
  int type = 0;
  dt_sw_version version;
  ASSERT_EQ(loader.make_device_dll_name(name, type, version), 1);
  // Device type 6 selects this plug-in name, the same pairing as in the name table tested below.
  EXPECT_EQ(name, "KUVx_T_V002.DLL");
  EXPECT_EQ(type, 6);
  EXPECT_EQ(version.major, 3);
  EXPECT_EQ(version.minor, 0);

  std::string status;
  ASSERT_EQ(loader.make_status_text(status), 1);
  // Only the text up to the minor version is fixed; the last number may differ with the library.
  EXPECT_NE(status.find("-T V03.00."), std::string::npos) << status;
  // A search backwards from position 0 can match only at the very start, so this asks whether the
  // text begins with "KUV".
  EXPECT_EQ(status.rfind("KUV", 0), 0u) << status;

  loader.unload();
  EXPECT_EQ(loader.get_rpc_kuv(), nullptr);
  EXPECT_FALSE(loader.is_loaded());
  EXPECT_FALSE(is_mapped(loader_test::OfflineT));
  loader.unload(); // a second unload does nothing
  EXPECT_FALSE(loader.is_loaded());
}

// With nothing stored, load_online itself writes the first identifier row, 606, 607, 602 and 603,
// before it makes the clients. It also loads the flash-file library, which the caller does not
// name, and unload has to free both.
TEST_F(RpcLoader, OnlineWithoutIdentifiersStoresTheFirstRowAndReachesTheRelayThere) {
  ASSERT_EQ(loader.load_online(OnlineName), 1);
  EXPECT_EQ(stored(prefs::kuv_transmit), 606);
  EXPECT_EQ(stored(prefs::kuv_receive), 607);
  EXPECT_EQ(stored(prefs::ffs_transmit), 602);
  EXPECT_EQ(stored(prefs::ffs_receive), 603);
  ASSERT_NE(loader.get_rpc_ffs(), nullptr);
  EXPECT_TRUE(device_answers()) << "the default relay answers on 606/607";
  EXPECT_TRUE(is_mapped(loader_test::OnlineDevice));
  EXPECT_TRUE(is_mapped(loader_test::OnlineFlash));

  loader.unload();
  EXPECT_EQ(loader.get_rpc_kuv(), nullptr);
  EXPECT_EQ(loader.get_rpc_ffs(), nullptr);
  EXPECT_FALSE(is_mapped(loader_test::OnlineDevice));
  EXPECT_FALSE(is_mapped(loader_test::OnlineFlash));
}

TEST_F(RpcLoader, OnlineClientsUseTheStoredIdentifiers) {
  use_bus("626 627 624 625");
  store_ids({626, 627, 624, 625});
  ASSERT_EQ(loader.load_online(OnlineName), 1);
  EXPECT_TRUE(device_answers());

  // The bus still has its relay on 626/627, so clients made for 606/607 find no one. The load
  // succeeds all the same: a silent relay shows only when the client is asked.
  store_ids({606, 607, 602, 603}); // no relay there on this bus
  ASSERT_EQ(loader.load_online(OnlineName), 1);
  EXPECT_FALSE(device_answers());
}

TEST_F(RpcLoader, UnwritableIdentifiersShowTheFirstMessageAndTheDefaultsServe) {
  // A plain file stands where the registry path needs a folder, so nothing can be created below it
  // and each write fails.
  const std::string blocker = m_folder + "/file";
  zov::test::write_file(blocker, "not a folder");
  ::setenv("ZOV_REGISTRY", (blocker + "/registry").c_str(), 1);

  // Recognizable values: if they are still 1 to 4 afterwards, the failed read has not touched the
  // caller's row.
  c_can_id_row ids{1, 2, 3, 4};
  EXPECT_EQ(c_rpc_loader::read_can_ids(ids), 0);
  EXPECT_EQ(ids.kuv_transmit, 1) << "nothing handed out";
  EXPECT_EQ(ids.ffs_receive, 4);
  // One box for four identifiers: the first failed write ends the attempt.
  ASSERT_EQ(ui.boxes().size(), 1u);
  EXPECT_EQ(ui.boxes()[0].text, "Failed to set Reg - KUV_transmit_id!");

  ASSERT_EQ(loader.load_online(OnlineName), 1);
  EXPECT_TRUE(device_answers()) << "the clients are made with 606/607 and 602/603";
}

// Each case leaves nothing loaded: neither the library that failed nor its partner.
TEST_F(RpcLoader, AFailedLoadLeavesNothingLoaded) {
  zov::test::TempFolder broken;
  zov::test::write_file(broken / "RPC_KUV_002.so", "no library");
  using zov::LoadState;
  struct Case {
    const char* what;
    std::string folder;
    bool online;
    const char* name;
    // The state and detail load_status must give after the failure.
    zov::LoadStatus why; // an empty detail of LoaderRefused: the dynamic loader's message
  };
  // An empty folder stands for the program folder, as the expected detail of "no such library"
  // shows. The cases fail at different depths: before a file is searched, while it is opened, at a
  // missing export, and at the partner after the device library was found.
  const Case cases[] = {
      {"device library without CleanKUVUpForExit (online)", fixture_folder("device_no_clean_up"), true, OnlineName,
       {LoadState::ExportMissing, CleanKUVUpForExit_export}},
      {"device library without CleanKUVUpForExit (offline)", fixture_folder("device_no_clean_up"), false, OfflineTName,
       {LoadState::ExportMissing, CleanKUVUpForExit_export}},
      {"no flash-file library beside the device library", fixture_folder("no_flash"), true, OnlineName,
       {LoadState::FileMissing, "RPC_FFS_002.so in " + fixture_folder("no_flash")}},
      {"flash-file library without GetRpcFFSClient", fixture_folder("flash_no_create"), true, OnlineName,
       {LoadState::ExportMissing, GetRpcFFSClient_export}},
      {"no such library", "", false, "RPC_KUV_OFFLINE_T_DLL_V2_09_00.DLL",
       {LoadState::FileMissing, "RPC_KUV_OFFLINE_T_DLL_V2_09_00.so in " + zov::program_folder()}},
      {"no library in the file", broken.path(), true, OnlineName, {LoadState::LoaderRefused, ""}},
      {"no name", "", true, nullptr, {LoadState::InvalidRequest, "no name"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    loader.set_folder(c.folder);
    EXPECT_EQ(c.online ? loader.load_online(c.name) : loader.load_offline(c.name), 0);
    EXPECT_FALSE(loader.is_loaded());
    EXPECT_EQ(loader.get_rpc_kuv(), nullptr);
    EXPECT_EQ(loader.get_rpc_ffs(), nullptr);
    // Looks for all three modules in each case, since a failure at the flash-file library comes
    // when the device library may already be mapped.
    for (const char* module : {loader_test::OnlineDevice, loader_test::OnlineFlash, loader_test::OfflineT})
      EXPECT_FALSE(is_mapped(module)) << module;
    EXPECT_EQ(loader.load_status().state, c.why.state);
    if (c.why.state == LoadState::LoaderRefused)
      EXPECT_NE(loader.load_status().detail.find(broken / "RPC_KUV_002.so"), std::string::npos)
          << loader.load_status().detail;
    else
      EXPECT_EQ(loader.load_status().detail, c.why.detail);
  }
  EXPECT_TRUE(ui.boxes().empty()) << "the loader shows nothing of its own";
}

// The online load brought two modules and the offline one brings a single module, so both must go
// and the flash-file client must become null instead of pointing into a freed library.
TEST_F(RpcLoader, ALoadReplacesTheLibraryLoadedBefore) {
  ASSERT_EQ(loader.load_online(OnlineName), 1);
  ASSERT_EQ(loader.load_offline(OfflineTName), 1);
  EXPECT_FALSE(is_mapped(loader_test::OnlineDevice));
  EXPECT_FALSE(is_mapped(loader_test::OnlineFlash));
  EXPECT_EQ(loader.get_rpc_ffs(), nullptr);
  EXPECT_EQ(loader.load_status().state, zov::LoadState::Loaded);
  loader.unload();
  EXPECT_EQ(loader.load_status().state, zov::LoadState::NotLoaded);
}

// 0 and 7 lie just outside the known types 1 to 6, and 0xFFFFFFFF is the largest value; they give
// an empty name, not a default plug-in.
TEST(RpcLoaderNames, PluginLibraryByDeviceType) {
  const std::pair<uint32_t, const char*> cases[] = {
      {0, ""},
      {1, "KUVx_F1_V002.DLL"},
      {2, "KUVx_F3_V002.DLL"},
      {3, "KUVx_F5_V002.DLL"},
      {4, "KUVx_DL_V002.DLL"},
      {5, "KUVx_DS_V002.DLL"},
      {6, "KUVx_T_V002.DLL"},
      {7, ""},
      {0xFFFFFFFFu, ""},
  };
  for (const auto& [type, name] : cases)
    EXPECT_EQ(c_rpc_loader::device_dll_name(type), name) << type;
}

// Hardware 0 gives KUV1, 1 gives KUV2, and other numbers, such as 7 or -1, give KUVx. The first
// version word does not appear: {1, 12, 34, 56} becomes V12.34.56, and {0, 2, 9, 0} becomes
// V02.09.00 with two digits each. An unknown type drops the version. Type 4 reads "L" here but
// "DL" in the plug-in name.
TEST(RpcLoaderNames, StatusTextByHardwareAndDeviceType) {
  struct Case {
    int32_t hardware;
    uint32_t type;
    dt_sw_version version;
    const char* text;
    bool known;
  };
  const Case cases[] = {
      {0, 3, {0, 2, 9, 0}, "KUV1 -F5 V02.09.00", true},
      {1, 6, {0, 3, 0, 2}, "KUV2 -T V03.00.02", true},
      {7, 4, {1, 12, 34, 56}, "KUVx -L V12.34.56", true},
      {-1, 5, {0, 3, 0, 0}, "KUVx -DS V03.00.00", true},
      {0, 1, {0, 2, 6, 8}, "KUV1 -F1 V02.06.08", true},
      {0, 2, {0, 3, 0, 0}, "KUV1 -F3 V03.00.00", true},
      {1, 0, {0, 3, 0, 0}, "KUV2 -- ? --", false},
      {0, 9, {0, 3, 0, 0}, "KUV1 -- ? --", false},
  };
  for (const Case& c : cases) {
    // Starts as the opposite of what is expected, so the check fails if status_text does not set
    // it.
    bool known = !c.known;
    EXPECT_EQ(c_rpc_loader::status_text(c.hardware, c.type, c.version, known), c.text);
    EXPECT_EQ(known, c.known) << c.text;
  }
}

} // namespace
