// The two communication libraries loaded by name from the program folder, as the main
// program, the plug-in and the bus scan use them. Every test has its own relay folders and
// bus description, and its relays' clock stands at a time the test sets.

#include "interfaces/dt_rpc_ffs.h"
#include "interfaces/dt_rpc_kuv.h"
#include "interfaces/dt_rpc_kuv_exports.h"
#include "platform/core/tests/scripted_ui_port.h"
#include "platform/loader/library.h"
#include "platform/text/cp1252.h"
#include "platform/text/tests/test_support.h"
#include "standins/relay_sim/sim_time_export.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <optional>
#include <string>
#include <filesystem>
#include <thread>
#include <vector>

namespace {

using zov::test::ScopedEnv;
using zov::test::TempFolder;

constexpr int32_t user = 3;

// The four identifiers of one relay: a transmit and receive pair for each of the two libraries.
// They stand in the order of a relay line in the bus description.
struct can_row {
  uint16_t kuv_transmit, kuv_receive, ffs_transmit, ffs_receive;
};
constexpr can_row first_row{606, 607, 602, 603};

// 1 June 2025, 9:00 local time, in milliseconds since 1970 of the local calendar.
constexpr int64_t start_time_ms =
    std::chrono::duration_cast<std::chrono::milliseconds>(
        (std::chrono::sys_days{std::chrono::year{2025} / 6 / 1} + std::chrono::hours{9}).time_since_epoch())
        .count();

// The outputs of get_device_info gathered in one place. The eight words come in the order of the
// eight numbers on a software line of the bus description.
struct device_info {
  uint32_t type = 0;
  int32_t language = 0;
  uint16_t words[8] = {};
};

class RelaySimLibraryTest : public ::testing::Test {
protected:
  RelaySimLibraryTest() {
    // EXPECT is used because a constructor cannot contain ASSERT. If a library is missing, the
    // test body still starts, so tests check the function pointers they need before calling them.
    EXPECT_TRUE(kuv.load("RPC_KUV_002")) << kuv.error();
    EXPECT_TRUE(ffs.load("RPC_FFS_002")) << ffs.error();
    get_kuv = kuv.get_proc_as<GetRpcKUVClient_fn>(GetRpcKUVClient_export);
    remove_kuv = kuv.get_proc_as<RemoveRpcKUVClient_fn>(RemoveRpcKUVClient_export);
    clean_kuv = kuv.get_proc_as<CleanKUVUpForExit_fn>(CleanKUVUpForExit_export);
    get_ffs = ffs.get_proc_as<GetRpcFFSClient_fn>(GetRpcFFSClient_export);
    remove_ffs = ffs.get_proc_as<RemoveRpcFFSClient_fn>(RemoveRpcFFSClient_export);
    clean_ffs = ffs.get_proc_as<CleanFFSUpForExit_fn>(CleanFFSUpForExit_export);
    set_kuv_time = kuv.get_proc_as<SetRelayTime_fn>(SetRelayTime_export);
    set_ffs_time = ffs.get_proc_as<SetRelayTime_fn>(SetRelayTime_export);
    // The clock is stopped before any client exists, so no relay starts with the computer's own
    // time.
    set_time(start_time_ms);
  }

  // Stops the relays' clock of both libraries at local_ms.
  void set_time(int64_t local_ms) {
    // Each library keeps a clock of its own. Both must be set together, or the two would disagree
    // about the time.
    ASSERT_TRUE(set_kuv_time && set_ffs_time);
    set_kuv_time(local_ms);
    set_ffs_time(local_ms);
  }

  // Runs while the libraries, the environment settings and the folder still exist, since members
  // are destroyed after this body. The pointers are tested because a failed load leaves them null.
  ~RelaySimLibraryTest() override {
    if (clean_kuv)
      clean_kuv();
    if (clean_ffs)
      clean_ffs();
  }

  // Writes a bus description and points the libraries to it. It has to come before the first
  // client, or after a clean-up, because a description already read is kept.
  void use_bus(const std::string& text) {
    zov::test::write_file(folder / "bus.txt", text);
    bus_file.emplace("ZOV_RELAY_BUS", folder / "bus.txt");
  }

  // A client is handed out even for a row without a relay; only its calls then report that nothing
  // answers.
  dt_rpc_kuv* kuv_client(const can_row& row = first_row) {
    dt_rpc_kuv* client = get_kuv("Halvane", "KUV", row.kuv_transmit, row.kuv_receive);
    EXPECT_NE(client, nullptr);
    return client;
  }

  dt_rpc_ffs* ffs_client(const can_row& row = first_row) {
    dt_rpc_ffs* client = get_ffs("Halvane", "FFS", row.ffs_transmit, row.ffs_receive);
    EXPECT_NE(client, nullptr);
    return client;
  }

  // Returns nothing when the relay does not answer, so callers can tell silence from a relay whose
  // values are zero.
  static std::optional<device_info> info_of(dt_rpc_kuv* client) {
    device_info info;
    uint16_t* w = info.words;
    if (client->get_device_info(&info.type, &info.language, &w[0], &w[1], &w[2], &w[3], &w[4], &w[5], &w[6],
                                &w[7]) != rpc_result::done)
      return std::nullopt;
    return info;
  }

  TempFolder folder;
  // Relays keep their files below the test's own folder, so no test finds parameters or records
  // left by another.
  ScopedEnv sim_folder{"ZOV_RELAY_SIM_DIR", folder / "relays"};
  std::optional<ScopedEnv> bus_file;
  // Removes a bus description set outside the tests, so a test that does not call use_bus gets the
  // default bus.
  ScopedEnv no_bus_file{"ZOV_RELAY_BUS", std::nullopt};
  zov::ScriptedUiPort port;
  // Message boxes of the libraries are recorded in port for as long as this object lives; tests
  // read them there to see whether anything was reported.
  zov::ScopedUiPort scope{port};
  zov::Library kuv;
  zov::Library ffs;
  GetRpcKUVClient_fn get_kuv = nullptr;
  RemoveRpcKUVClient_fn remove_kuv = nullptr;
  CleanKUVUpForExit_fn clean_kuv = nullptr;
  GetRpcFFSClient_fn get_ffs = nullptr;
  RemoveRpcFFSClient_fn remove_ffs = nullptr;
  CleanFFSUpForExit_fn clean_ffs = nullptr;
  SetRelayTime_fn set_kuv_time = nullptr;
  SetRelayTime_fn set_ffs_time = nullptr;
};

TEST_F(RelaySimLibraryTest, BothLibrariesOfferTheirExports) {
  // The pointers have different function types and are cast to one common type so that a single
  // loop can check them.
  for (void* entry : {reinterpret_cast<void*>(get_kuv), reinterpret_cast<void*>(remove_kuv),
                      reinterpret_cast<void*>(clean_kuv), reinterpret_cast<void*>(get_ffs),
                      reinterpret_cast<void*>(remove_ffs), reinterpret_cast<void*>(clean_ffs),
                      reinterpret_cast<void*>(set_kuv_time), reinterpret_cast<void*>(set_ffs_time)})
    EXPECT_NE(entry, nullptr);
}

TEST_F(RelaySimLibraryTest, TheDefaultRelayIsAModelTWithSoftware302) {
  ASSERT_TRUE(get_kuv);
  dt_rpc_kuv* client = kuv_client();
  dt_kuv_version version{};
  EXPECT_EQ(client->get_version(&version), rpc_result::done);
  const auto info = info_of(client);
  ASSERT_TRUE(info);
  EXPECT_EQ(info->type, 6u);
  // The words 3, 0 and 2 are the software version that the test name writes as 302.
  EXPECT_EQ(info->words[1], 3);
  EXPECT_EQ(info->words[2], 0);
  EXPECT_EQ(info->words[3], 2);
  remove_kuv(client);
}

// The texts of one parameter as the plug-in reads them, as UTF-8.
struct parameter_texts {
  std::string name;
  std::string unit;
  std::string value; // of its value 1 as a switch (type 19)
};

parameter_texts texts_of(dt_rpc_kuv* client, int32_t code, uint16_t element) {
  // One byte more than the limit of 64 and filled with zeros, so a text of full length still ends.
  char name[65] = {}, unit[65] = {}, value[65] = {};
  EXPECT_EQ(client->get_parameter_name_text(code, element, name, 64), rpc_result::done);
  EXPECT_EQ(client->get_parameter_unit_text(code, unit, 64), rpc_result::done);
  EXPECT_EQ(client->get_parameter_choice_text(19, 0, 1, value, 64), rpc_result::done);
  // The relay sends its texts in code page 1252, while the expected texts in this file are UTF-8.
  // Without the conversion, "Primärstrom" would not compare equal.
  return {zov::cp1252_to_utf8(name), zov::cp1252_to_utf8(unit), zov::cp1252_to_utf8(value)};
}

TEST_F(RelaySimLibraryTest, ParameterTextsComeInTheRelaysLanguage) {
  ASSERT_TRUE(get_kuv);
  struct language_case {
    std::optional<std::string> bus; // none: the default bus
    int32_t language;
    std::string name; // of the debounce time of digital input 3 (code 205, element 3)
    std::string value;
  };
  // The first case has no description and shows that the default bus speaks language 2. The third
  // has a relay of another model, whose parameters have other codes.
  const language_case cases[] = {
      {std::nullopt, 2, "Entprellzeit DI 3", "Ein"},
      {"relay 606 607 602 603\nlanguage 1\n", 1, "Debounce time of DI 3", "On"},
      {"relay 606 607 602 603\nlanguage 2\nprofile L_2.09\n", 2, "Stromwandler Primärstrom", "Ein"},
  };
  for (const language_case& c : cases) {
    SCOPED_TRACE(c.language);
    // Each case is a relay of its own: sets of another model on its flash disk would be
    // damaged files to it (and told so).
    std::filesystem::remove_all(folder / "relays");
    if (c.bus)
      use_bus(*c.bus);
    dt_rpc_kuv* client = kuv_client();
    const auto info = info_of(client);
    ASSERT_TRUE(info);
    EXPECT_EQ(info->language, c.language);
    const bool model_t = info->type == 6;
    // Code 205 with element 3 is the debounce time on model T; for the other model, code 2 is the
    // current transformer's primary current.
    const parameter_texts texts = model_t ? texts_of(client, 205, 3) : texts_of(client, 2, 0);
    EXPECT_EQ(texts.name, c.name);
    EXPECT_EQ(texts.unit, model_t ? " ms" : "  A");
    EXPECT_EQ(texts.value, c.value);
    remove_kuv(client);
    clean_kuv(); // the next case reads its own bus description
  }
  // An empty list shows that no case found damaged parameter sets or a faulty description.
  EXPECT_TRUE(port.boxes().empty());
}

TEST_F(RelaySimLibraryTest, MeasuredValuesMove) {
  ASSERT_TRUE(get_kuv);
  dt_rpc_kuv* client = kuv_client();
  const int32_t ids[] = {1, 2, 3, 7, 22};
  // Reads five values as one list. The comparison below needs only one of them to move, so a value
  // that happens to be the same at both times does no harm.
  const auto read_all = [&] {
    std::vector<int32_t> values;
    for (int32_t id : ids) {
      dt_kuv_measured_value value{};
      EXPECT_EQ(client->get_measured_value(id, 2, &value), rpc_result::done);
      EXPECT_NE(value.scale, 0);
      values.push_back(value.value);
    }
    return values;
  };
  const std::vector<int32_t> first = read_all();
  // The values follow the relay clock, not the number of reads, so reading twice at one time gives
  // the same list.
  EXPECT_EQ(read_all(), first) << "the clock stands";
  set_time(start_time_ms + 250);
  EXPECT_NE(read_all(), first);
  char unit[8] = {};
  EXPECT_EQ(client->get_measured_value_text(1, 2, unit, sizeof unit - 1), rpc_result::done);
  EXPECT_STREQ(unit, "A");
}

TEST_F(RelaySimLibraryTest, AParameterEditedInParameterModeIsThereForANewClient) {
  ASSERT_TRUE(get_kuv);
  dt_rpc_kuv* client = kuv_client();
  int32_t ok = 0;
  // The result only says that the relay answered; whether the edit was granted comes back in ok,
  // so both are checked.
  ASSERT_EQ(client->begin_edit(1, user, &ok), rpc_result::done);
  ASSERT_EQ(ok, 1);
  int32_t state = 0;
  EXPECT_EQ(client->get_edit_state(user, &state), rpc_result::done);
  // 2 is the state while this user edits the parameters; after the edit is finished it is 0 again.
  EXPECT_EQ(state, 2);
  // The first protection parameter that takes its minimum (or maximum) value.
  int32_t code = 0, changed = 0;
  // Looks for a usable parameter instead of naming one, so the test does not depend on the codes
  // of one model. The loop ends at the first code whose new value was taken.
  for (int32_t candidate = 14; candidate < 300 && code == 0; ++candidate) {
    int32_t known = 0, flags = 0;
    uint16_t elements = 0;
    client->get_parameter_usage(candidate, &known, &flags, &elements, 0);
    constexpr int32_t protection_flag = 0x2;
    if (!(flags & protection_flag))
      continue;
    int32_t valid = 0, type = 0, value = 0, minimum = 0, maximum = 0, written = 0, corrected = 0;
    uint16_t factor = 0;
    client->read_parameter_info(candidate, 1, 1, &valid, &type, &value, &minimum, &maximum, &factor);
    // With equal limits there is no second value to change to.
    if (!valid || minimum >= maximum)
      continue;
    // Picks a limit that differs from the present value: with limits 0 and 10, a value of 0
    // becomes 10 and a value of 7 becomes 0. A value left unchanged would prove nothing after the
    // restart.
    const int32_t wanted = value == minimum ? maximum : minimum;
    client->write_parameter(user, candidate, 1, wanted, &written, &corrected);
    // A corrected value is not the one that was asked for, so the search goes on until a value is
    // taken as it stands.
    if (written && !corrected)
      code = candidate, changed = wanted;
  }
  ASSERT_NE(code, 0);
  ASSERT_EQ(client->finish_edit(1, user, &ok), rpc_result::done);
  ASSERT_EQ(ok, 1);
  EXPECT_EQ(client->get_edit_state(user, &state), rpc_result::done);
  EXPECT_EQ(state, 0);
  remove_kuv(client);
  clean_kuv(); // the library lets go of the relay: only what it saved is left

  // The relay starts again from its folder, so the changed value can come only from what
  // finish_edit saved.
  dt_rpc_kuv* fresh = kuv_client();
  int32_t valid = 0, type = 0, value = 0, minimum = 0, maximum = 0;
  uint16_t factor = 0;
  ASSERT_EQ(fresh->read_parameter_info(code, 1, 1, &valid, &type, &value, &minimum, &maximum, &factor),
            rpc_result::done);
  EXPECT_EQ(valid, 1);
  EXPECT_EQ(value, changed);
}

TEST_F(RelaySimLibraryTest, AFlashDiskFileIsWrittenAndReadBackIn8192ByteChunks) {
  ASSERT_TRUE(get_ffs);
  dt_rpc_ffs* client = ffs_client();
  const char path[] = "FEEDER1 SL ";
  std::vector<uint8_t> bytes(8192);
  for (size_t i = 0; i < bytes.size(); ++i)
    bytes[i] = static_cast<uint8_t>(i * 13);

  // The status starts at 1, so the 0 expected after the call must have been written by it.
  uint16_t status = 1, handle = 0;
  // Two results belong to each call: the return value tells whether the relay answered, the status
  // what the flash disk said. Both must be 0.
  ASSERT_EQ(client->open(0, dt_rpc_ffs::mode_create, path, status, handle), 0);
  ASSERT_EQ(status, 0);
  uint32_t written = 0;
  EXPECT_EQ(client->write(handle, 8192, bytes.data(), written, status), 0);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(written, 8192u);
  // A file of exactly 8192 bytes is followed by an empty write, which must be accepted and must
  // add nothing.
  EXPECT_EQ(client->write(handle, 0, bytes.data(), written, status), 0);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(written, 0u);
  EXPECT_EQ(client->close(handle, status), 0);
  EXPECT_EQ(status, 0);
  remove_ffs(client);

  dt_rpc_ffs* reader = ffs_client(); // a new client finds what the first one wrote
  ASSERT_EQ(reader->open(0, dt_rpc_ffs::mode_read, path, status, handle), 0);
  ASSERT_EQ(status, 0);
  std::vector<uint8_t> back(8192);
  uint32_t count = 0;
  EXPECT_EQ(reader->read(handle, 8192, back.data(), count, status), 0);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(count, 8192u);
  EXPECT_EQ(back, bytes);
  // The first read was full and could not show the end of the file; this empty one does.
  EXPECT_EQ(reader->read(handle, 8192, back.data(), count, status), 0);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(count, 0u);
  EXPECT_EQ(reader->close(handle, status), 0);

  uint16_t search = 0;
  char name[dt_rpc_ffs::name_buffer_size] = {};
  const char every_entry[11] = {};
  std::vector<std::string> names;
  // Either result can end the search: no answer from the relay, or a status that says there are no
  // more names.
  for (int result = reader->find_first(0, every_entry, search, name, status); result == 0 && status == 0;
       result = reader->find_next(search, name, status))
    names.emplace_back(name);
  reader->close(search, status);
  EXPECT_EQ(names, (std::vector<std::string>{"FEEDER1 SL ", "PARAMS     "}));

  dt_ffs_disk_info disk{};
  EXPECT_EQ(reader->get_disk_info(0, disk, status), 0);
  EXPECT_EQ(status, 0);
  EXPECT_GT(disk.free_clusters, 0);
  EXPECT_LT(disk.free_clusters, disk.total_clusters);
}

TEST_F(RelaySimLibraryTest, EventRecordsCarryValidTimeStamps) {
  ASSERT_TRUE(get_kuv);
  dt_rpc_kuv* client = kuv_client();
  dt_kuv_clock clock{};
  ASSERT_EQ(client->get_date_time(&clock), rpc_result::done);
  namespace chrono = std::chrono;
  const chrono::sys_days today{chrono::year{clock.year} / chrono::month{clock.month} / chrono::day{clock.day}};
  // Stamps count their days from 1 January 1980, so the relay's date is brought to the same base.
  const int64_t days_now = (today - chrono::sys_days{chrono::year{1980} / chrono::January / 1}).count();
  // The clock's milliseconds are dropped here, which is why an event may lie up to 1000 ms after
  // now in the check below.
  const int64_t now = days_now * 86400000 + ((clock.hour * 60 + clock.minute) * 60 + clock.second) * 1000;

  uint16_t last = 0, count = 0;
  ASSERT_EQ(client->get_event_count(1, &last, &count), rpc_result::done);
  ASSERT_GT(count, 0);
  int64_t previous = 0;
  // Record numbers have 16 bits and wrap, so the loop compares for inequality and casts both ends.
  // With last 2 and count 5 it starts at 65534 and runs through 65535, 0, 1 and 2.
  for (uint16_t record = static_cast<uint16_t>(last - count + 1); record != static_cast<uint16_t>(last + 1);
       ++record) {
    uint16_t entry = 0, fault = 0;
    dt_kuv_time_stamp stamp{};
    char module[64], code[64], information[64];
    int32_t valid = 0;
    ASSERT_EQ(client->read_event(1, record, &entry, &fault, &stamp, module, code, information, 63, &valid),
              rpc_result::done);
    ASSERT_EQ(valid, 1) << record;
    EXPECT_GE(stamp.milliseconds, 0);
    EXPECT_LT(stamp.milliseconds, 86400000);
    // Widened before multiplying, because some 16000 days in milliseconds do not fit in 32 bits.
    const int64_t time = int64_t{stamp.days} * 86400000 + stamp.milliseconds;
    EXPECT_LE(time, now + 1000) << record;
    EXPECT_GT(time, now - 86400000) << record; // the newest hundred events lie within a day
    // Events with the same time are allowed, but a later record number must not carry an earlier
    // time.
    EXPECT_GE(time, previous) << record;
    EXPECT_GT(std::string(code).size(), 0u);
    previous = time;
  }
}

TEST_F(RelaySimLibraryTest, NoRelayAnswersOnARowWithoutOne) {
  ASSERT_TRUE(get_kuv && get_ffs);
  const can_row empty_row{626, 627, 624, 625};
  dt_rpc_kuv* client = kuv_client(empty_row);
  dt_kuv_version version{};
  EXPECT_EQ(client->get_version(&version), rpc_result::no_answer);
  EXPECT_EQ(info_of(client), std::nullopt);
  dt_rpc_ffs* files = ffs_client(empty_row);
  uint16_t status = 0, handle = 0;
  // Without a relay, both the return value and the status are 1, so a caller that looks at only
  // one of them still notices.
  EXPECT_EQ(files->open(0, dt_rpc_ffs::mode_read, "PARAMS     PARSYS0 CRC", status, handle), 1);
  EXPECT_EQ(status, 1);
  // Half a row is no row: the receive identifier must match too.
  dt_rpc_kuv* half = get_kuv("Halvane", "KUV", 606, 627);
  EXPECT_EQ(half->get_version(&version), rpc_result::no_answer);
}

TEST_F(RelaySimLibraryTest, ProbesFromSeveralThreadsFindTheRelay) {
  ASSERT_TRUE(get_kuv);
  constexpr int threads = 4, rounds = 20;
  // Counted by all threads at once, hence atomic.
  std::atomic<int> answers{0};
  std::vector<std::thread> probes;
  for (int t = 0; t < threads; ++t)
    probes.emplace_back([&] {
      // Each round creates and removes its own clients, so these steps overlap between the threads
      // as well as the calls.
      for (int round = 0; round < rounds; ++round)
        for (const can_row& row : {first_row, can_row{626, 627, 624, 625}, can_row{714, 715, 712, 713}}) {
          dt_rpc_kuv* client = get_kuv("Halvane", "KUV", row.kuv_transmit, row.kuv_receive);
          dt_kuv_version version{};
          dt_kuv_measured_value value{};
          if (client && client->get_version(&version) != rpc_result::no_answer &&
              client->get_measured_value(1, 2, &value) == rpc_result::done)
            ++answers;
          remove_kuv(client);
        }
    });
  for (std::thread& probe : probes)
    probe.join();
  // Of the three rows only the first has a relay on the default bus, so 4 threads of 20 rounds
  // give 80 answers. Fewer means a lost answer, more means that a relay answered on a foreign row.
  EXPECT_EQ(answers, threads * rounds);
}

TEST_F(RelaySimLibraryTest, ADescribedBusAnswersOnItsRows) {
  // The first relay states no type or software and so gets the defaults; the other two override
  // them. Lines belong to the relay line above them.
  use_bus("relay 606 607 602 603\n"
          "relay 714 715 712 713\ntype 3\nsoftware 0 2 6 5 0 2 6 5\n"
          "relay 982 983 980 981\ntype 4\nsoftware 0 2 9 0 0 2 8 2\nprofile L_2.09\n");
  ASSERT_TRUE(get_kuv && get_ffs);
  const struct {
    can_row row;
    uint32_t type;
    uint16_t minor;
  } relays[] = {{first_row, 6, 0}, {{714, 715, 712, 713}, 3, 6}, {{982, 983, 980, 981}, 4, 9}};
  for (const auto& expected : relays) {
    dt_rpc_kuv* client = kuv_client(expected.row);
    const auto info = info_of(client);
    ASSERT_TRUE(info) << expected.row.kuv_transmit;
    EXPECT_EQ(info->type, expected.type);
    // words[2] is the third number of the software line: 6 from "0 2 6 5" and 9 from "0 2 9 0".
    EXPECT_EQ(info->words[2], expected.minor);
    dt_rpc_ffs* files = ffs_client(expected.row);
    uint16_t status = 1, handle = 0;
    // The file is there without any client having written it, since a relay puts its parameter
    // files on its disk itself.
    EXPECT_EQ(files->open(0, dt_rpc_ffs::mode_read, "PARAMS     PARSYS0 CRC", status, handle), 0);
    EXPECT_EQ(status, 0) << "each relay has its own flash disk";
    files->close(handle, status);
  }
  dt_kuv_version version{};
  EXPECT_EQ(kuv_client({626, 627, 624, 625})->get_version(&version), rpc_result::no_answer);
  EXPECT_TRUE(port.boxes().empty());
}

TEST_F(RelaySimLibraryTest, ABadBusDescriptionIsReportedAndNoRelayAnswers) {
  // The relay line is correct and only the second line is not. The whole description is still
  // rejected, so the relay on the first line does not answer either.
  use_bus("relay 606 607 602 603\nspeed 500\n");
  ASSERT_TRUE(get_kuv);
  dt_kuv_version version{};
  EXPECT_EQ(kuv_client()->get_version(&version), rpc_result::no_answer);
  // A second client does not cause a new reading: the failed result is kept, and the user sees one
  // message instead of one for each client.
  EXPECT_EQ(kuv_client()->get_version(&version), rpc_result::no_answer);
  ASSERT_EQ(port.boxes().size(), 1u); // once per reading of the description
  EXPECT_EQ(port.boxes()[0].caption, "RPC_KUV_002");
  EXPECT_EQ(port.boxes()[0].text, folder / "bus.txt" + " line 2: unknown key 'speed'");
}

} // namespace
