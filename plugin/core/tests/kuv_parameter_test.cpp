// The offline parameter set: the relay's image through a transfer session into a .kuv file
// and back (on the simulated relay), the transfer road's requests, finishing and flags (on a
// scripted client), the loads a model T plug-in takes or refuses, and the offline-file steps
// of the interface object and of the two dialogs.

#include "plugin/core/c_kuv_parameter.h"

#include "common/device_prefs/c_sw_version.h"
#include "binfile/dt_crc.h"
#include "common/kuv_file/kuv_file.h"
#include "platform/core/tests/scripted_ui_port.h"
#include "plugin/core/c_connect_table.h"
#include "plugin/core/c_dll_interface.h"
#include "plugin/core/c_offline_file_steps.h"
#include "plugin/core/c_res_scope.h"
#include "plugin/core/tests/file_bytes.h"
#include "plugin/core/tests/relay_login_fixture.h"
#include "plugin/core/tests/simulated_relay.h"
#include "offline/firmware/fw_env_offline.h"
#include "offline/firmware/par_table.h"
#include "standins/relay_sim/parameter_store.h"
#include "standins/relay_sim/sim_folders.h"

#include <gtest/gtest.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace plugin_test {
namespace {

using kuv_file::read_result;
using offline_file_steps::copy_outcome;
using offline_file_steps::save_outcome;
using offline_file_steps::set_choice;

// The one parameter the scripted client answers when it has no inner client. It holds the number
// of the active protection set, on which the loading dialog's second question depends.
constexpr int32_t ActiveSetParameter = 297;

// A client whose transfer session the test scripts; with an inner client (the simulated
// relay) it passes the session on, else it answers with the values it holds.
class transfer_client final : public refusing_rpc_kuv {
public:
  // Without an argument the client answers from its own fields. With one, the inner client is only
  // borrowed and must outlive this object.
  explicit transfer_client(dt_rpc_kuv* inner = nullptr) : m_inner(inner) {}

  int32_t get_device_info(uint32_t* type, int32_t* language, uint16_t* ss, uint16_t* major, uint16_t* minor,
                          uint16_t* bugfix, uint16_t* s2, uint16_t* m2, uint16_t* n2, uint16_t* b2) override {
    // The scripted device reports type 6 and the version the test has set. Files written from it
    // carry both, which is why the load matrix expects type 6 and the dialog refuses a file of
    // type 3.
    if (m_inner)
      return m_inner->get_device_info(type, language, ss, major, minor, bugfix, s2, m2, n2, b2);
    *type = 6;
    *language = 2;
    *ss = version.ss;
    *major = version.major;
    *minor = version.minor;
    *bugfix = version.bugfix;
    *s2 = *m2 = *n2 = *b2 = 0;
    return rpc_result::done;
  }
  int32_t get_hardware_type(int32_t* type, uint16_t* w1, uint16_t* w2, uint16_t* w3, uint16_t* w4) override {
    return m_inner ? m_inner->get_hardware_type(type, w1, w2, w3, w4) : rpc_result::refused;
  }
  int32_t get_parameter_version(uint16_t* first, uint16_t* second) override {
    return m_inner ? m_inner->get_parameter_version(first, second) : rpc_result::refused;
  }
  int32_t read_parameter_info(int32_t code, uint16_t set, uint16_t element, int32_t* valid, int32_t* type,
                              int32_t* value, int32_t* minimum, int32_t* maximum, uint16_t* factor) override {
    if (m_inner)
      return m_inner->read_parameter_info(code, set, element, valid, type, value, minimum, maximum, factor);
    // Any other code is refused, so a step that comes to need another parameter fails visibly
    // instead of working with an invented value.
    if (code != ActiveSetParameter)
      return rpc_result::refused;
    *valid = 1;
    *type = 1;
    *value = active_set;
    *minimum = 1;
    *maximum = 4;
    *factor = 1;
    return rpc_result::done;
  }
  int32_t begin_transfer(int32_t user, int32_t* ok) override {
    // Counted before the grant is looked at, so refused attempts show up in the count too.
    ++begin_requests;
    // The call itself succeeds and only ok says no. This is a device that answers but withholds
    // the session, not a broken connection.
    if (grant == 0) {
      *ok = 0;
      return rpc_result::done;
    }
    // The comma expression sets ok to 1 and then yields the call's result, so without an inner
    // client the session is granted at once.
    return m_inner ? m_inner->begin_transfer(user, ok) : (*ok = 1, rpc_result::done);
  }
  int32_t finish_transfer(int32_t save, int32_t user, int32_t* ok) override {
    // Records how the session ended: 0 discards what was transferred, rpc_save keeps it. The tests
    // compare this list to see both that a session was closed and in which way.
    finishes.push_back(save);
    return m_inner ? m_inner->finish_transfer(save, user, ok) : (*ok = 1, rpc_result::done);
  }
  int32_t upload_values(int32_t user, uint16_t set, uint16_t count, const dt_kuv_upload_item* items,
                        int32_t* values, int32_t* result) override {
    // Recorded before the failure check, so the failing set is the last entry: with failing_set 3
    // a read leaves 0, 1, 2, 3 and set 4 is missing.
    uploads.push_back(set);
    // The set number is unsigned and widens to int for the comparison, so the default of -1
    // matches no set.
    if (set == failing_set) {
      *result = rpc_transfer_result::failed;
      return rpc_result::done;
    }
    if (m_inner)
      return m_inner->upload_values(user, set, count, items, values, result);
    // Each value tells its set and position: set 2, position 5 gives 2005, and the system set,
    // number 0, gives the bare position. A value that lands in the wrong place is therefore
    // noticed.
    for (uint16_t i = 0; i < count; ++i)
      values[i] = set * 1000 + i;
    *result = rpc_transfer_result::done;
    return rpc_result::done;
  }
  int32_t download_values(int32_t user, uint16_t set, uint16_t count, const dt_kuv_download_item* items,
                          int32_t* result) override {
    // Only the set number is kept and the items are not examined here. The simulated relay tests
    // check that the values themselves arrive.
    downloads.push_back(set);
    if (set == failing_set) {
      *result = rpc_transfer_result::failed;
      return rpc_result::done;
    }
    if (m_inner)
      return m_inner->download_values(user, set, count, items, result);
    *result = rpc_transfer_result::done;
    return rpc_result::done;
  }

  // The order is ss, major, minor, bugfix, so this is 3.0.2. log_in_as replaces it before each
  // login.
  dt_sw_version version{0, 3, 0, 2};
  int grant = 1;          // 0: begin_transfer never grants the session
  int failing_set = -1;   // the set whose upload or download fails
  int32_t active_set = 2; // parameter 297 without an inner client
  int begin_requests = 0;
  std::vector<int32_t> finishes;
  std::vector<uint16_t> uploads, downloads;

private:
  // Null selects the scripted answers. The pointer is not owned and is never deleted here.
  dt_rpc_kuv* m_inner;
};

// Logged in to a host whose client is a transfer_client, with the plug-in's German texts, a
// scripted user and pauses that are only counted.
class KuvParameterTest : public RelayLoginTest {
protected:
  // The client is put into the host before the login, because the login is handed that host. The
  // text scope comes last, once the plug-in is logged in.
  void SetUp() override {
    RelayLoginTest::SetUp();
    host.client = &scripted;
    c_sw_version::write_supported_versions();
    log_in_as({0, 3, 0, 2});
    resources_scope.emplace(); // the texts of the plug-in, as the interface object makes them current
  }
  // Runs against the order of SetUp. The pause is shared by all CKUVParameter objects and the
  // installed one captures this fixture, so it must be put back before the fixture is destroyed.
  void TearDown() override {
    resources_scope.reset();
    CKUVParameter::set_pause(previous_pause);
    RelayLoginTest::TearDown();
  }
  // Logs out first, so a test can change the relay's version halfway through, and sets the version
  // before the new login. The assertion inside leaves only this helper, not the calling test.
  void log_in_as(dt_sw_version version) {
    LOG_OUT();
    scripted.version = version;
    c_dll_interface_v00* out = nullptr;
    ASSERT_EQ(LOG_IN(&host, &out), 1);
  }

  // A file saved from the scripted relay, with set values set * 1000 + position.
  std::string saved_file(const std::string& name = "saved.kuv") {
    // The checks here are EXPECT because ASSERT cannot be used in a function that returns a value.
    // A failed save still returns the path, and the test then fails on the file.
    CKUVParameter image;
    EXPECT_EQ(image.read_from_device(), 1);
    const std::string path = folder / name;
    EXPECT_EQ(image.save(path), 1);
    // Wipes the traces of this preparing read, one session and five uploads, so the test counts
    // only what it does itself.
    reset_counts();
    return path;
  }
  // The values of the file at from written again with the connect table's keys and another
  // identification.
  std::string rewritten(const std::string& from, const std::string& name, const kuv_file::ident& id) {
    // The values come through CKUVParameter, but the file is written with kuv_file directly. That
    // way the identification can name a model or version other than that of the connected relay.
    CKUVParameter loaded;
    EXPECT_EQ(loaded.load(from), 1);
    auto keys = std::make_unique<kuv_file::keys>();
    fill_connect_table_keys(*keys);
    const std::string path = folder / name;
    EXPECT_TRUE(kuv_file::write(path, *keys, loaded.values(), id, ""));
    return path;
  }
  // Clears the recorded calls and the boxes, but not the recorded pauses, the grant, the failing
  // set or the version. A test that changes one of those must set it back itself.
  void reset_counts() {
    scripted.begin_requests = 0;
    scripted.finishes.clear();
    scripted.uploads.clear();
    scripted.downloads.clear();
    port.clear();
  }
  std::vector<std::string> box_texts() const { return port.box_texts(); }

  // Declared before the scope that installs it, so the port is still alive when that scope ends.
  zov::ScriptedUiPort port;
  zov::ScopedUiPort installed{port};
  // Optional, so that its life can begin after the login and end before the base fixture is torn
  // down.
  std::optional<c_res_scope> resources_scope;
  transfer_client scripted;
  zov::test::TempFolder folder;
  std::vector<unsigned> pauses;
  // The initializer already installs the counting pause and keeps the one it replaced. No test
  // really waits, and pauses is declared above it because the callback writes there.
  CKUVParameter::pause previous_pause = CKUVParameter::set_pause([this](unsigned ms) { pauses.push_back(ms); });
};

TEST_F(KuvParameterTest, ABeginThatIsNeverGrantedAsksFourTimesAndSaysSoOnce) {
  scripted.grant = 0;
  CKUVParameter image;
  EXPECT_EQ(image.read_from_device(), 0);
  EXPECT_EQ(scripted.begin_requests, 4);
  // Four attempts have three gaps between them. There is no pause after the last one, since
  // nothing follows it.
  EXPECT_EQ(pauses, (std::vector<unsigned>{1000, 1000, 1000}));
  EXPECT_EQ(box_texts(), std::vector<std::string>{
                             "Parametertransfer konnte nicht durchgeführt werden! Bitte noch einmal versuchen."});
  EXPECT_TRUE(scripted.uploads.empty());
  EXPECT_TRUE(scripted.finishes.empty()) << "nothing was granted, nothing to finish";

  // The same image object must start a new round of four attempts for the write. A refused read
  // leaves nothing behind that shortens it.
  reset_counts();
  EXPECT_EQ(image.write_all_to_device(), 0);
  EXPECT_EQ(scripted.begin_requests, 4);
  EXPECT_TRUE(scripted.downloads.empty());
}

TEST_F(KuvParameterTest, WriteDownloadsOnlyTheFlaggedSetsAndKeepsThem) {
  // This image is never filled by a read or a load. What is sent does not matter here, only which
  // sets are sent.
  CKUVParameter image;
  const struct {
    // The flag's index is the set's number: the system set first, then protection sets 1 to 4.
    // Flags 1, 0, 0, 0, 1 thus mean sets 0 and 4.
    int flags[5];
    std::vector<uint16_t> sets;
  } cases[] = {
      {{0, 0, 1, 0, 0}, {2}},
      {{1, 1, 1, 1, 1}, {0, 1, 2, 3, 4}},
      {{1, 0, 0, 0, 1}, {0, 4}},
  };
  for (const auto& c : cases) {
    reset_counts();
    EXPECT_EQ(image.write_to_device(c.flags[0], c.flags[1], c.flags[2], c.flags[3], c.flags[4]), 1);
    EXPECT_EQ(scripted.downloads, c.sets);
    // One entry for all the flagged sets together: they share a single session and are kept as a
    // whole, not set by set.
    EXPECT_EQ(scripted.finishes, std::vector<int32_t>{rpc_save});
  }
}

// A granted session is always finished; after a failure it is discarded, so the device
// keeps what it had, and the image keeps its values.
TEST_F(KuvParameterTest, AGrantedTransferIsAlwaysFinishedAndAFailureDiscardsIt) {
  scripted.failing_set = 3;
  CKUVParameter image;
  // An empty image holds 4 at this place, while a read would bring 896 from the scripted client. A
  // value taken over too early from the failed read would therefore show.
  const int32_t before = image.values().system[896];
  EXPECT_EQ(image.read_from_device(), 0);
  // The transfer stops at the failing set and does not ask for set 4.
  EXPECT_EQ(scripted.uploads, (std::vector<uint16_t>{0, 1, 2, 3}));
  EXPECT_EQ(scripted.finishes, std::vector<int32_t>{0});
  EXPECT_EQ(image.values().system[896], before) << "a failed read takes nothing";

  reset_counts();
  EXPECT_EQ(image.write_all_to_device(), 0);
  EXPECT_EQ(scripted.downloads, (std::vector<uint16_t>{0, 1, 2, 3}));
  EXPECT_EQ(scripted.finishes, std::vector<int32_t>{0});

  reset_counts();
  scripted.failing_set = -1;
  EXPECT_EQ(image.read_from_device(), 1);
  EXPECT_EQ(scripted.finishes, std::vector<int32_t>{0}) << "a read never keeps anything in the device";
  // Index 1 is protection set 2, because the array leaves out the system set and counts from 0.
  // The client's rule gives 2 * 1000 + 5.
  EXPECT_EQ(image.values().protection[1][5], 2005);
}

TEST_F(KuvParameterTest, AnEmptyImageCarriesTheSevenDefaults) {
  CKUVParameter image;
  // Takes positions 894 to 900, as the end iterator lies one past the last. The checks of position
  // 893 and of a protection value make sure that the places around the defaults start at 0.
  const std::vector<int32_t> defaults(image.values().system.begin() + 894, image.values().system.begin() + 901);
  EXPECT_EQ(defaults, (std::vector<int32_t>{0, 1, 4, 900, 1, 240000, 24000}));
  EXPECT_EQ(image.values().system[893], 0);
  EXPECT_EQ(image.values().protection[3][563], 0);
}

TEST_F(KuvParameterTest, WithoutHostServicesOrClientItSaysSoAndTransfersNothing) {
  // Each row breaks one precondition alone: a host of version 1 that does have a client, then a
  // host of version 2 without one. The number at the end of the text tells the two apart.
  const struct {
    int host_version;
    bool client;
    const char* text;
  } cases[] = {
      {1, true, "Kommunikation Fehler CKUVParameter::CKUVParameter 1"},
      {2, false, "Kommunikation Fehler CKUVParameter::CKUVParameter 2"},
  };
  for (const auto& c : cases) {
    fake_exe_interface other{c.host_version};
    other.client = c.client ? &scripted : nullptr;
    c_exe_interface_holder::attach(&other);
    // Has to come before the image is built, because the constructor itself shows the box that is
    // checked next.
    reset_counts();
    CKUVParameter image;
    EXPECT_EQ(box_texts(), std::vector<std::string>{c.text});
    EXPECT_EQ(image.read_from_device(), 0);
    EXPECT_EQ(image.write_all_to_device(), 0);
    EXPECT_EQ(scripted.begin_requests, 0);
    // The holder was given a pointer to the loop's local host. The fixture's host must be back
    // before that one goes out of scope.
    c_exe_interface_holder::attach(&host);
  }
}

TEST_F(KuvParameterTest, TheLoadMatrix) {
  const std::string good = saved_file();
  const std::string bytes = file_bytes(good);
  // The offsets below rest on this layout: the system block begins at 162 and is 25510 bytes long,
  // so the protection blocks begin at 25672. Four of them at 4528 bytes each end exactly at 43784.
  ASSERT_EQ(bytes.size(), 43784u);
  // Writes a changed copy under its own name and returns its path, so the table below can create
  // its files while it is being built.
  const auto with = [&](const std::string& name, std::string content) {
    const std::string path = folder / name;
    zov::test::write_file(path, content);
    return path;
  };
  std::string range_two = bytes;
  // The block begins at 114 and its data 10 bytes later, at 124. The check sum over those two
  // bytes follows at 126, low byte first. Without the new check sum the file would be refused as
  // damaged and the stored count never looked at.
  range_two[114 + 10] = 2; // block (12,0) stores 2, its check sum mended
  const uint16_t crc = dt_crc16().compute(reinterpret_cast<const unsigned char*>(range_two.data()) + 124, 2);
  range_two[126] = char(crc & 0xFF);
  range_two[127] = char(crc >> 8);
  std::string crc_flipped = bytes;
  // One bit in the data of the system block, at byte 272. The check sum is left as it was, which
  // is the point of this case.
  crc_flipped[162 + 10 + 100] ^= 1;
  // Cuts the whole system block out and joins the rest. The remaining blocks are unharmed, so only
  // the missing set can be the reason for the refusal.
  const std::string no_system = bytes.substr(0, 162) + bytes.substr(162 + 25510);
  // Skips the third protection block, bytes 34728 to 39255, and keeps the fourth.
  const std::string no_set_3 = bytes.substr(0, 25672 + 2 * 4528) + bytes.substr(25672 + 3 * 4528);
  const std::string f5_file = rewritten(good, "f5.kuv", {0, 3, 3, 0, 2});
  const std::string foreign = folder / "foreign.kuv";
  {
    CKUVParameter loaded;
    EXPECT_EQ(loaded.load(good), 1);
    // Type, version and values are those of a file that loads; only the keys are empty. The
    // refusal can therefore come from nothing but the comparison with the connect table.
    ASSERT_TRUE(kuv_file::write(foreign, kuv_file::keys{}, loaded.values(), {0, 6, 3, 0, 2}, ""));
  }

  const struct {
    const char* what;
    std::string path;
    int result;
    read_result why;
    uint32_t type;
  } cases[] = {
      {"a sound file", good, 1, read_result::done, 6},
      {"another model's file: only the caller refuses it", f5_file, 1, read_result::done, 3},
      {"(12,0) holding 2: the device's own count counts", with("range2.kuv", range_two), 1, read_result::done, 6},
      {"a flipped byte", with("flipped.kuv", crc_flipped), 0, read_result::bad_check, 0},
      {"no system set", with("nosys.kuv", no_system), 0, read_result::bad_layout, 0},
      {"no protection set 3", with("noset3.kuv", no_set_3), 0, read_result::bad_layout, 0},
      {"entries of other parameters", foreign, 0, read_result::other_keys, 0},
      {"no file", folder / "missing.kuv", 0, read_result::cannot_open, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    CKUVParameter image;
    // A mark in set 3, position 7. A successful load replaces it with 3007, and a refused one must
    // leave it alone, even when the fault lies in a later block than the data already read.
    image.values().protection[2][7] = -5;
    EXPECT_EQ(image.load(c.path), c.result);
    EXPECT_EQ(image.load_result(), c.why);
    // Starts at a value no case expects, so a result that was never filled in cannot pass for the
    // 0 of a refused file.
    uint32_t type = 99;
    EXPECT_EQ(*image.get_result(&type), c.type);
    EXPECT_EQ(image.values().protection[2][7], c.result ? 3007 : -5) << "a refused file changes nothing";
    EXPECT_EQ(image.values().system[10], c.result ? 10 : 0);
  }
}

TEST_F(KuvParameterTest, ARelayBefore3_0_0NeitherSavesNorLoads) {
  // Saved while the relay still reports 3.0.2. The file itself is good, so the later refusal to
  // load it must come from the version of the connected relay.
  const std::string good = saved_file();
  log_in_as({0, 2, 9, 5});
  CKUVParameter image;
  EXPECT_EQ(image.load(good), 0);
  EXPECT_EQ(image.save(folder / "old.kuv"), 0);
  // The refusal comes before the file is opened, so not even an empty one is left behind.
  EXPECT_FALSE(std::filesystem::exists(folder / "old.kuv"));
}

// The interface object's offline-file operations: load and write (26), read and save (28).
TEST_F(KuvParameterTest, TheInterfaceLoadsOnlyASoundModelTFileAndSavesOnlyAfterARead) {
  const std::string good = saved_file();
  dll_interface().load_offline_parameters(good.c_str());
  EXPECT_EQ(scripted.downloads, (std::vector<uint16_t>{0, 1, 2, 3, 4}));
  EXPECT_TRUE(box_texts().empty());

  reset_counts();
  std::string other = file_bytes(good);
  // Byte 400 lies within the system block, whose check sum then no longer fits. The load must fail
  // before a session is asked for, which the two checks after the call confirm.
  other[400] ^= 0x10;
  const std::string damaged = folder / "damaged.kuv";
  zov::test::write_file(damaged, other);
  dll_interface().load_offline_parameters(damaged.c_str());
  EXPECT_TRUE(scripted.downloads.empty());
  EXPECT_EQ(scripted.begin_requests, 0);
  // ASSERT, because the next line reads the first box and there might be none.
  ASSERT_EQ(box_texts().size(), 1u);
  EXPECT_NE(box_texts()[0].find("beschädigt"), std::string::npos);

  reset_counts();
  const std::string target = folder / "target.kuv";
  zov::test::write_file(target, "kept");
  // Sets 0 to 3 are read without trouble before set 4 fails. Four good sets out of five must still
  // not replace the file on the disk.
  scripted.failing_set = 4;
  dll_interface().save_offline_parameters_as(target.c_str());
  EXPECT_EQ(file_bytes(target), "kept") << "a failed read leaves the file";
  EXPECT_EQ(box_texts(), std::vector<std::string>{"Fehler beim Lesen der Parameter aus dem KUV "});
  scripted.failing_set = -1;
  dll_interface().save_offline_parameters_as(target.c_str());
  EXPECT_EQ(file_bytes(target).size(), 43784u);

  // A refused save keeps its text and tells the system's reason below it.
  reset_counts();
  // The read from the device succeeds here, and only the missing folder stops the save. The
  // expected reason is taken from strerror, so the test does not depend on the system's wording.
  dll_interface().save_offline_parameters_as((folder / "gone/target.kuv").c_str());
  EXPECT_EQ(box_texts(), std::vector<std::string>{std::string("Die Parameterdatei konnte nicht geschrieben werden.\n") +
                                                  std::strerror(ENOENT)});
}

// The loading dialog's OK: its checks and questions in order; each stop leaves the device
// untouched.
TEST_F(KuvParameterTest, CopyingAFileIntoTheDeviceChecksAndAsksInOrder) {
  const std::string good = saved_file();
  const set_choice all{true, {true, true, true, true}};
  // Set 4 alone, while the scripted relay's active set is 2. Neither the system question nor the
  // active set question applies, so cases with this choice show the version checks by themselves.
  const set_choice set_4{false, {false, false, false, true}};
  // Only major, minor and type vary the outcome against a relay of type 6 and version 3.0.2: 3.0.9
  // counts as equal, 2.9.0 as older and 3.1.0 as newer.
  const auto write_version = [&](const std::string& name, uint16_t major, uint16_t minor, uint16_t bugfix,
                                 uint32_t type) { return rewritten(good, name, {0, type, major, minor, bugfix}); };
  const std::string same_bugfix_9 = write_version("bugfix.kuv", 3, 0, 9, 6);
  const std::string older = write_version("older.kuv", 2, 9, 0, 6);
  const std::string newer = write_version("newer.kuv", 3, 1, 0, 6);
  const std::string f5 = write_version("f5.kuv", 3, 0, 2, 3);
  // Separates the two kinds of newer file: 3.1.0 is known here but exceeds the relay, while 3.2.0
  // exceeds what the installation knows. Each gets its own message.
  c_sw_version().write(6, {0, 3, 1, 0}); // the installation knows 3.1 ...
  const std::string newest = write_version("newest.kuv", 3, 2, 0, 6); // ... but not 3.2

  const std::string incompatible = "Parameter sind mit Gerätetyp nicht kompatibel!\n Vorgang kann nicht ausgeführt werden!";
  const std::string ask_system = "Systemparametersatz überschreiben? (System startet neu hoch!)";
  const std::string ask_active = "Aktiven Schutzparameter überschreiben?";
  const std::string copied = "Parametersatz erfolgreich kopiert";
  // The expected boxes include both questions and plain messages, in the order shown. Answers are
  // listed for the questions only.
  const struct {
    const char* what;
    std::string path;
    set_choice choice;
    std::vector<int> answers;
    copy_outcome outcome;
    std::vector<std::string> boxes;
    std::vector<uint16_t> downloads;
  } cases[] = {
      {"no file", folder / "none.kuv", all, {}, copy_outcome::stopped, {"Ungültiger Dateiname"}, {}},
      {"nothing chosen", good, {}, {}, copy_outcome::stopped, {"Bitte wählen Sie einen oder mehrere Parameter!"}, {}},
      {"another model", f5, all, {}, copy_outcome::stopped, {incompatible}, {}},
      {"all, both questions yes", good, all, {zov::IdYes, zov::IdYes}, copy_outcome::written,
       {ask_system, ask_active, copied}, {0, 1, 2, 3, 4}},
      {"the system set refused", good, all, {zov::IdNo}, copy_outcome::stopped, {ask_system}, {}},
      {"the active set refused", good, all, {zov::IdYes, zov::IdNo}, copy_outcome::stopped,
       {ask_system, ask_active}, {}},
      {"a set that is not active: no question", good, set_4, {}, copy_outcome::written, {copied}, {4}},
      {"the bugfix word does not count", same_bugfix_9, set_4, {}, copy_outcome::written, {copied}, {4}},
      {"an older file, not agreed", older, set_4, {zov::IdNo}, copy_outcome::stopped,
       {"Die Version der Offline Datei ist älter als die\nSoftwareversion des angeschlossenen Geräts. \nNicht "
        "vorhandene Parameter in der Offline-Datei \nwerden im Gerät auf Werkseinstellung gesetzt.\nÜberprüfen Sie "
        "bitte nach Übertragung der \nOffline-Datei die Parametersätze im Gerät. \n \n \nWollen Sie die "
        "Parameterdatei übertragen?"},
       {}},
      {"a file newer than the relay", newer, set_4, {}, copy_outcome::stopped,
       {"Übertragung nicht möglich. Die Version der Offline-Parametersätze ist nicht kompatibel mit dem "
        "angeschlossenen Gerätetyp oder der Softwareversion des Gerätes."},
       {}},
      {"a file newer than the installation", newest, set_4, {}, copy_outcome::stopped,
       {"KUV2 Offline Datei Softwareversion ist DXN nicht bekannt, bitte eine neuere HalvaneSoft Version "
        "installieren!"},
       {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    reset_counts();
    // Queued only after the port has been cleared, and in the order in which the questions will
    // come.
    for (int answer : c.answers)
      port.answer_box(answer);
    EXPECT_EQ(offline_file_steps::copy_file_to_device(c.path, c.choice), c.outcome);
    EXPECT_EQ(box_texts(), c.boxes);
    // In the case where the system set is agreed to but the active set is not, this list must be
    // empty. All the questions are therefore settled before the first set goes out.
    EXPECT_EQ(scripted.downloads, c.downloads);
    // A stop must come before the session is even requested, and a copy of several sets uses a
    // single request.
    EXPECT_EQ(scripted.begin_requests, c.downloads.empty() ? 0 : 1);
  }

  // With all checks passed, the failure now comes from the transfer itself. It has its own
  // outcome, and the granted session ends with 0, so nothing is kept.
  reset_counts();
  scripted.failing_set = 4;
  EXPECT_EQ(offline_file_steps::copy_file_to_device(good, set_4), copy_outcome::write_failed);
  EXPECT_EQ(box_texts(), std::vector<std::string>{"Fehler beim Schreiben der Parameter in das KUV "});
  EXPECT_EQ(scripted.finishes, std::vector<int32_t>{0});
}

TEST_F(KuvParameterTest, CopyingTheDeviceToAFileNeedsAPlaceForItAndASuccessfulRead) {
  const std::string target = folder / "pc.kuv";
  // Three names that cannot take a file: one in a folder that does not exist, one that is itself a
  // folder, and one with a wildcard. Only the first is told which folder is missing.
  EXPECT_EQ(offline_file_steps::copy_device_to_file(folder / "gone/pc.kuv"), save_outcome::invalid_name);
  EXPECT_EQ(offline_file_steps::copy_device_to_file(folder.path()), save_outcome::invalid_name);
  EXPECT_EQ(offline_file_steps::copy_device_to_file(folder / "*.kuv"), save_outcome::invalid_name);
  // A file system may well accept an asterisk in a name, so the outcome alone would not show that
  // no such file was created.
  EXPECT_FALSE(std::filesystem::exists(folder / "*.kuv")) << "a pattern names no file";
  EXPECT_EQ(box_texts(), (std::vector<std::string>{"Der Ordner " + folder / "gone" +
                                                       " ist nicht vorhanden. Bitte wählen Sie einen vorhandenen Ordner.",
                                                   "Ungültige Datei Name", "Ungültige Datei Name"}));
  // The name is checked before the device is spoken to, so a bad name does not cost the user a
  // whole transfer.
  EXPECT_EQ(scripted.begin_requests, 0);

  reset_counts();
  zov::test::write_file(target, "older contents");
  // The very first set fails, so there is nothing to save and the earlier file must survive. The
  // same call then replaces it once the read works.
  scripted.failing_set = 0;
  EXPECT_EQ(offline_file_steps::copy_device_to_file(target), save_outcome::not_saved);
  EXPECT_EQ(file_bytes(target), "older contents");
  scripted.failing_set = -1;
  EXPECT_EQ(offline_file_steps::copy_device_to_file(target), save_outcome::saved);
  EXPECT_EQ(file_bytes(target).size(), 43784u);
}

// The whole road on the simulated model T relay: read its sets, save them, change one value
// of set 2 in the file's image, write only set 2 back; the relay then holds the value, and a
// file saved from it loads with it.
class KuvParameterRelayTest : public SimulatedRelayBase {
protected:
  void SetUp() override {
    c_dll_interface_v00* out = nullptr;
    ASSERT_EQ(LOG_IN(&attached.host, &out), 1);
  }
  // The pause is shared beyond this fixture, so the previous one is restored for the tests that
  // follow.
  void TearDown() override {
    LOG_OUT();
    CKUVParameter::set_pause(previous_pause);
  }

  // Passes the session on to the simulated relay and still records the set numbers and finishes.
  // It is declared before the host that holds its address.
  transfer_client client{&relay_client};
  attached_host attached{&client};
  zov::ScriptedUiPort port;
  zov::ScopedUiPort installed{port};
  // A pause that does nothing, so repeated attempts at a session take no time.
  CKUVParameter::pause previous_pause = CKUVParameter::set_pause([](unsigned) {});
};

TEST_F(KuvParameterRelayTest, SetsTravelFromTheRelayIntoAFileAndBack) {
  const std::string first = folder / "first.kuv";
  {
    // This image ends with the block. The one that is changed later gets its values from the file
    // alone and not from memory left over from the read.
    CKUVParameter image;
    ASSERT_EQ(image.read_from_device(), 1);
    ASSERT_EQ(image.save(first), 1);
  }
  ASSERT_EQ(file_bytes(first).size(), 43784u);

  // A protection parameter of set 2 whose value may go one step up or down.
  const c_connect_table table;
  int position = -1;
  int32_t changed = 0;
  // Stops at the first entry that the relay reports as valid, with a type from 1 to 4 and room
  // between its limits. Position stays -1 if there is none, which the assertion after the loop
  // catches.
  for (int i = 0; i < kuv_file::protection_count && position < 0; ++i) {
    const dt_connect_entry* entry = table.get_protection_entry(i);
    int32_t valid = 0, type = 0, value = 0, minimum = 0, maximum = 0;
    uint16_t factor = 0;
    if (relay_client.read_parameter_info(entry->parameter, 2, entry->element, &valid, &type, &value, &minimum,
                                         &maximum, &factor) == rpc_result::done &&
        valid == 1 && type >= 1 && type <= 4 && maximum > minimum) {
      position = i;
      // Goes down only when the value is already at its maximum. As the maximum is above the
      // minimum, the result stays within the limits and always differs from the old value.
      changed = value < maximum ? value + 1 : value - 1;
    }
  }
  ASSERT_GE(position, 0);
  {
    CKUVParameter image;
    ASSERT_EQ(image.load(first), 1);
    // Index 1 is set 2, the same set whose limits were asked for above and whose flag is raised in
    // the write below.
    image.values().protection[1][position] = changed;
    ASSERT_EQ(image.write_to_device(0, 0, 1, 0, 0), 1) << testing::PrintToString(port.box_texts());
  }
  EXPECT_EQ(client.downloads, std::vector<uint16_t>{2});
  // Looks at the last entry only, since the read at the start of the test has already left its own
  // finish in the list.
  EXPECT_EQ(client.finishes.back(), rpc_save);

  const std::string second = folder / "second.kuv";
  // A fresh image read from the relay, so the changed value can only come from there.
  CKUVParameter again;
  ASSERT_EQ(again.read_from_device(), 1);
  EXPECT_EQ(again.values().protection[1][position], changed) << "the relay holds the value";
  ASSERT_EQ(again.save(second), 1);
  CKUVParameter loaded;
  ASSERT_EQ(loaded.load(second), 1);
  EXPECT_EQ(loaded.values().protection[1][position], changed);
  // Compares the whole system set as well, which the write of set 2 had no part in.
  EXPECT_EQ(loaded.values().system, again.values().system);
  uint32_t type = 0;
  EXPECT_EQ(*loaded.get_result(&type), 6u);
}


// The bytes of a set file of the relay's flash disk as the relay keeps its image: a length
// word, the image, a checksum. Empty when the file cannot be read.
std::vector<uint8_t> set_image(const std::filesystem::path& relay_folder, uint16_t set) {
  const std::string bytes = file_bytes(relay_folder / relay_sim::flash_subfolder / relay_sim::parameter_store::set_path(set));
  // Four bytes are dropped at each end, so anything shorter would make the two iterators cross.
  if (bytes.size() < 8)
    return {};
  return {bytes.begin() + 4, bytes.end() - 4};
}

// Writes the low byte first and silently skips bytes beyond the end. With width 2, a value of -5
// passed as unsigned becomes FB FF, which cuts a negative number correctly.
void store_little_endian(std::vector<uint8_t>& image, size_t place, int width, uint32_t value) {
  for (int byte = 0; byte < width && place + size_t(byte) < image.size(); ++byte)
    image[place + size_t(byte)] = uint8_t(value >> (8 * byte));
}

// The counterpart of store_little_endian. Bytes beyond the end count as 0, so a result of 0 alone
// does not show that the place exists.
uint32_t load_little_endian(const std::vector<uint8_t>& image, size_t place, int width) {
  uint32_t value = 0;
  for (int byte = 0; byte < width && place + size_t(byte) < image.size(); ++byte)
    value |= uint32_t{image[place + size_t(byte)]} << (8 * byte);
  return value;
}

// "PC to relay" with one protection set of a file: every 16-bit word of the relay's set file
// then holds what the file holds for the parameter there, and every word no parameter of the
// file covers is as it was, but for the set's default mark, which the relay clears on any
// download into the set (its sign that the set no longer holds the factory defaults).
TEST_F(KuvParameterRelayTest, APcSetWrittenToTheRelayHoldsTheFilesWordsAndNothingElseChanges) {
  fw::fw_env_offline environment;
  const fw::par_profile& profile = relay_sim::default_profile();
  // Gives the place and width of each parameter in the set image. The expected bytes are worked
  // out from it and not from what the download did.
  const fw::par_table table(profile, environment);
  const size_t default_mark = profile.layout(fw::set_kind::protection).default_mark;
  // The key at a position names the parameter and element whose value the file holds at the same
  // position. This joins the file's order to the places in the relay's image.
  auto keys = std::make_unique<kuv_file::keys>();
  fill_connect_table_keys(*keys);
  const std::filesystem::path relay_folder = folder.path();

  // Each round writes its own set only, so the sets still to come are on their defaults when their
  // turn arrives.
  for (uint16_t set = 1; set <= 4; ++set) {
    SCOPED_TRACE("protection set " + std::to_string(set));
    // A file whose values of this set differ from the relay's wherever the limits allow.
    const std::string path = folder / ("set" + std::to_string(set) + ".kuv");
    {
      CKUVParameter image;
      ASSERT_EQ(image.read_from_device(), 1);
      std::array<int32_t, kuv_file::protection_count>& values = image.values().protection[set - 1];
      for (int position = 0; position < kuv_file::protection_count; ++position) {
        const kuv_file::key key = keys->protection[size_t(position)];
        int32_t valid = 0, type = 0, value = 0, minimum = 0, maximum = 0;
        uint16_t factor = 0;
        const fw::par_definition& definition = table.find(key.parameter);
        // Bit fields are left as the relay has them, as are empty keys and values that are not
        // valid or have no room to move. Their values still go into the file and are compared
        // below.
        if (key.parameter == 0 || table.type_of(definition.type).is_bit_field() ||
            relay_client.read_parameter_info(key.parameter, set, key.element, &valid, &type, &value, &minimum,
                                             &maximum, &factor) != rpc_result::done ||
            valid != 1 || maximum <= minimum)
          continue;
        // Picks the limit the value is not at: between 1 and 4, a 4 becomes 1 and anything else
        // becomes 4. The result is allowed and always differs.
        values[size_t(position)] = values[size_t(position)] == maximum ? minimum : maximum;
      }
      ASSERT_EQ(image.save(path), 1);
    }
    // Must be taken before the download, as it is both the base of the expected image and the
    // measure for counting changed words.
    const std::vector<uint8_t> before = set_image(relay_folder, set);
    ASSERT_FALSE(before.empty());
    ASSERT_EQ(load_little_endian(before, default_mark, 4), 1u) << "the relay starts on its defaults";

    CKUVParameter file;
    ASSERT_EQ(file.load(path), 1);
    // The comparisons give a 1 for the current set only: for set 3 the flags are 0, 0, 0, 1, 0.
    ASSERT_EQ(file.write_to_device(0, set == 1, set == 2, set == 3, set == 4), 1)
        << testing::PrintToString(port.box_texts());

    // The image the file makes of the relay's set: each of its parameters at its place.
    std::vector<uint8_t> expected = before;
    // Marks the bytes that some parameter of the file covers. It only chooses the wording of a
    // failure message; every word is compared either way.
    std::vector<bool> from_file(before.size(), false);
    int changed_words = 0;
    for (int position = 0; position < kuv_file::protection_count; ++position) {
      const kuv_file::key key = keys->protection[size_t(position)];
      const fw::par_definition& definition = table.find(key.parameter);
      const std::optional<size_t> place = table.place(definition, key.element);
      // Passes over positions that have no place in this image: empty keys, codes for which the
      // table returns another definition, elements without a place, and parameters that do not
      // belong to a protection set.
      if (key.parameter == 0 || definition.code != key.parameter || !place ||
          fw::par_table::kind_of(definition) != fw::set_kind::protection)
        continue;
      const int width = table.width_of(definition.type);
      const uint32_t value = uint32_t(file.values().protection[set - 1][size_t(position)]);
      if (table.type_of(definition.type).is_bit_field()) {
        // Elements of a bit field count from 1, so element 3 is the mask 4. Several positions of
        // the file share one word, so each changes its own bit in the expected image and leaves
        // the others.
        const uint32_t bit = 1u << (key.element - 1);
        const uint32_t bits = load_little_endian(expected, *place, width);
        store_little_endian(expected, *place, width, value != 0 ? bits | bit : bits & ~bit);
      } else {
        store_little_endian(expected, *place, width, value);
      }
      for (int byte = 0; byte < width && *place + size_t(byte) < from_file.size(); ++byte)
        from_file[*place + size_t(byte)] = true;
    }
    // Done after the loop, so that the cleared mark stands whatever the parameters have written.
    store_little_endian(expected, default_mark, 4, 0);

    const std::vector<uint8_t> after = set_image(relay_folder, set);
    ASSERT_EQ(after.size(), before.size());
    // Steps through whole 16-bit words, and the bound keeps the second byte inside the image.
    for (size_t word = 0; word + 1 < after.size(); word += 2) {
      const uint32_t held = load_little_endian(after, word, 2);
      const bool covered = from_file[word] || from_file[word + 1];
      EXPECT_EQ(held, load_little_endian(expected, word, 2))
          << "byte " << word << (covered ? " of a parameter of the file" : " that no parameter of the file holds");
      changed_words += held != load_little_endian(before, word, 2) ? 1 : 0;
    }
    // Guards against an empty success: if hardly any value had differed from the relay's, the
    // comparison above would pass without showing that anything was transferred.
    EXPECT_GT(changed_words, 100) << "the file's values reached the relay";
    // The mark was read as 1 at the same place before the write, so this 0 is a real change and
    // not a read beyond the end.
    EXPECT_EQ(load_little_endian(after, default_mark, 4), 0u);
  }
}

} // namespace
} // namespace plugin_test
