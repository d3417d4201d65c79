// A simulated relay on a clock the test sets: its parameter sets on the flash disk, its
// sessions, restarts, resets, and its client.

#include "standins/relay_sim/relay_device.h"

#include "standins/relay_sim/device_time.h"
#include "standins/relay_sim/dt_rpc_kuv_relay.h"
#include "standins/relay_sim/relay_clock.h"

#include "interfaces/dt_kuv_clock_words.h"
#include "platform/core/tests/scripted_ui_port.h"
#include "platform/text/tests/test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>

namespace relay_sim {
namespace {

using zov::test::TempFolder;
// The owner id that the tests pass with their session calls. One test gives switch_active_set a 4
// instead and expects a refusal.
constexpr int32_t user = relay_device::session_user;

// A parameter that a session can change, and the value it was changed to.
struct changed_parameter {
  int32_t code = 0;
  uint16_t set = 0; // 1 for a protection parameter (set 1), 0 for a system parameter
  int32_t original = 0;
  int32_t changed = 0;
};

class RelayDeviceTest : public ::testing::Test {
protected:
  RelayDeviceTest() {
    description.row = {606, 607, 602, 603};
    description.profile = &default_profile();
    description.device_type = 6;
    relay = std::make_unique<relay_device>(description, clock, folder.path());
  }

  // A new relay on the same folder: what the relay kept survives, nothing else.
  void power_cycle() {
    // The old relay must be gone before the new one is built. Assigning make_unique directly would
    // construct the new relay while the old one still existed on the same folder. Pointers and
    // references taken from the old relay, such as a client's, are dead after this.
    relay.reset();
    relay = std::make_unique<relay_device>(description, clock, folder.path());
  }

  // Reads element 1 straight from the engine, without polling the relay, so it also works while
  // the relay is restarting. Set 0 is the system set, 1 and up are protection sets. It does not
  // look at the valid flag.
  int32_t value_of(int32_t code, uint16_t set) { return relay->engine().read_checked(code, set, 1).value; }

  // Opens an edit session on set 1 and changes the first parameter of that kind that takes
  // another value (its minimum, or its maximum when it holds the minimum). The session
  // stays open.
  changed_parameter change_one(fw::set_kind kind) {
    // ASSERT_TRUE cannot be used in this function: it leaves with a plain return, and this
    // function returns a value.
    EXPECT_TRUE(relay->begin_edit(1, user));
    fw::par_engine& engine = relay->engine();
    const uint16_t set = kind == fw::set_kind::protection ? 1 : 0;
    for (int32_t code = 1; code < relay->profile().end_code; ++code) {
      const fw::par_definition& definition = engine.table().find(code);
      // A code without a definition gives back an entry whose own code differs, so gaps in the
      // numbering are skipped here. 301 and 302 are left out because saving them asks the relay to
      // copy one protection set onto another, which would disturb the caller's test.
      if (definition.code != code || fw::par_table::kind_of(definition) != kind ||
          fw::par_table::is_bit_field(definition) || code == 301 || code == 302)
        continue;
      const fw::par_info info = engine.read_checked(code, set, 1);
      // With no room between the limits there is no second value to change to.
      if (!info.valid || info.minimum >= info.maximum)
        continue;
      // With limits 0 to 5, a parameter holding 3 becomes 0, and one holding 0 becomes 5, so the
      // new value always differs from the old one.
      const int32_t changed = info.value == info.minimum ? info.maximum : info.minimum;
      // The value is read back, so a parameter that accepts the write but then holds something
      // else is passed over. Such a write may still count in session_writes.
      if (relay->write_parameter(user, code, 1, changed).written && value_of(code, set) == changed)
        return {code, set, info.value, changed};
    }
    // The test is marked as failed but runs on with an all-zero result, whose code 0 names no
    // parameter that the loop tried.
    ADD_FAILURE() << "no parameter could be changed";
    return {};
  }

  std::string set_file(uint16_t set) { return folder.path() + "/flash/" + parameter_store::set_path(set); }

  // The folder, clock and description are declared before relay and so are destroyed after it. The
  // relay keeps its files in the folder and follows the clock while it lives.
  TempFolder folder;
  // The clock starts at 2025-06-01 09:00 and moves only when a test advances it, so restart phases
  // and time stamps come out the same on each run.
  manual_relay_clock clock{days_from_civil(2025, 6, 1) * ms_per_day + 9 * ms_per_hour};
  relay_description description;
  std::unique_ptr<relay_device> relay;
};

TEST_F(RelayDeviceTest, EveryParameterSetIsOnTheFlashDiskFromTheFirstStart) {
  for (uint16_t set = 0; set < parameter_store::set_count; ++set) {
    const fw::par_set_layout& layout = set == 0 ? relay->profile().system : relay->profile().protection;
    // A set's file is eight bytes longer than the set itself: a set of 1000 bytes gives a file of
    // 1008.
    EXPECT_EQ(std::filesystem::file_size(set_file(set)), layout.size + 8u) << set;
  }
  // 0 means that the user has no session open; with a session on set 2 the same call answers 2.
  EXPECT_EQ(relay->engine().pe_gstat(user), 0);
}

TEST_F(RelayDeviceTest, ASavedEditSurvivesAPowerCycleAndADiscardedOneDoesNot) {
  const changed_parameter kept = change_one(fw::set_kind::protection);
  ASSERT_TRUE(relay->finish_edit(1, user));
  EXPECT_EQ(relay->poll(), relay_device::availability::answering); // a protection set needs no restart
  // The second change starts from the saved value. If the first one stored the minimum, this one
  // writes the maximum, and the other way round, so the two sessions never leave the same value.
  const changed_parameter dropped = change_one(fw::set_kind::protection);
  // Both sessions must have touched the same parameter, or the last check would say nothing about
  // the discarded one.
  ASSERT_EQ(dropped.code, kept.code);
  ASSERT_TRUE(relay->finish_edit(0, user));
  power_cycle();
  EXPECT_EQ(value_of(kept.code, 1), kept.changed);
}

TEST_F(RelayDeviceTest, ATransferWritesIntoTheSetsAndIsKeptUnlessCancelled) {
  const changed_parameter change = change_one(fw::set_kind::protection);
  // The edit served only to find a code and two values it accepts. Discarding it leaves set 1 at
  // the original value, which is compared after the transfer.
  ASSERT_TRUE(relay->finish_edit(0, user));
  const auto download = [&](int32_t value) {
    // A failed ASSERT here leaves only the lambda; the test body goes on after the call.
    ASSERT_TRUE(relay->begin_transfer(user));
    const fw::par_item item{static_cast<uint16_t>(change.code), 1, value};
    EXPECT_EQ(relay->download(user, 2, std::span(&item, 1)), 0);
  };
  download(change.changed);
  ASSERT_TRUE(relay->finish_transfer(1, user));
  EXPECT_EQ(relay->poll(), relay_device::availability::answering);
  power_cycle();
  EXPECT_EQ(value_of(change.code, 2), change.changed);
  // The transfer named set 2, so set 1 must not have moved.
  EXPECT_EQ(value_of(change.code, 1), change.original);

  // Set 2 now holds the changed value. Sending the original one and cancelling shows the
  // difference: had the transfer been kept, the original would be read after the restart.
  download(change.original);
  ASSERT_TRUE(relay->finish_transfer(0, user));
  power_cycle();
  EXPECT_EQ(value_of(change.code, 2), change.changed);
}

TEST_F(RelayDeviceTest, AChangedSystemSetRestartsTheRelayWhichKeepsTheChange) {
  const changed_parameter change = change_one(fw::set_kind::system);
  ASSERT_TRUE(relay->finish_edit(1, user));
  EXPECT_EQ(relay->poll(), relay_device::availability::silent);
  // No phase ends by itself. The first step brings the relay from silent to booting, the second
  // from booting to answering, and each poll must see the phase that the clock has reached.
  clock.advance(relay_device::restart_silent_ms);
  EXPECT_EQ(relay->poll(), relay_device::availability::booting);
  clock.advance(relay_device::restart_booting_ms);
  EXPECT_EQ(relay->poll(), relay_device::availability::answering);
  EXPECT_EQ(value_of(change.code, 0), change.changed);
}

// The relay restarts where its programs wait for it: after a saved session that wrote into
// its system set (an edit or a transfer, whatever the values), and on request; a discarded
// session, or one that wrote nothing or only a protection set, leaves it answering. Each
// session's writes are counted from its start.
TEST_F(RelayDeviceTest, OnlyASavedSessionThatWroteTheSystemSetRestartsTheRelay) {
  enum class road { edit, transfer };
  struct session_case {
    const char* name;
    road how;
    // A transfer row must name a set kind, because the transfer branch reads this value without
    // testing it.
    std::optional<fw::set_kind> written; // none: the session writes nothing
    int32_t save;
    bool restarts;
  };
  const session_case cases[] = {
      {"saved system edit", road::edit, fw::set_kind::system, 1, true},
      {"discarded system edit", road::edit, fw::set_kind::system, 0, false},
      {"saved protection edit", road::edit, fw::set_kind::protection, 1, false},
      {"saved edit without a write", road::edit, std::nullopt, 1, false},
      {"discarded edit without a write", road::edit, std::nullopt, 0, false},
      {"saved system transfer of the same value", road::transfer, fw::set_kind::system, 1, true},
      {"cancelled system transfer", road::transfer, fw::set_kind::system, 0, false},
      {"saved protection transfer", road::transfer, fw::set_kind::protection, 1, false},
  };
  for (const session_case& c : cases) {
    // All cases run on one relay, so its restart count keeps growing and only the difference
    // belongs to this case.
    const int restarts_before = relay->restarts();
    int writes = 0;
    if (c.how == road::edit) {
      if (c.written) {
        change_one(*c.written);
        // Read before the session ends, to be compared with the count after it. The exact number
        // depends on how many candidates change_one had to write, hence the check for at least
        // one.
        writes = relay->session_writes();
        EXPECT_GE(writes, 1) << c.name;
      } else {
        ASSERT_TRUE(relay->begin_edit(1, user)) << c.name;
      }
      ASSERT_TRUE(relay->finish_edit(c.save, user)) << c.name;
    } else {
      const uint16_t set = *c.written == fw::set_kind::system ? 0 : 1;
      const uint16_t code = set == 0 ? 1 : 33; // the first system parameter; the I> pickup
      const fw::par_info first = relay->engine().read_checked(code, set, 1);
      ASSERT_TRUE(first.valid) << c.name;
      ASSERT_TRUE(relay->begin_transfer(user)) << c.name;
      // The value just read is sent back unchanged. A restart after it shows that the write itself
      // counts, not a difference in value.
      const fw::par_item same{code, 1, first.value};
      EXPECT_EQ(relay->download(user, set, std::span(&same, 1)), 0) << c.name;
      ASSERT_TRUE(relay->finish_transfer(c.save, user)) << c.name;
      // The download carried a single item, which counts as one write.
      writes = 1;
    }
    EXPECT_EQ(relay->session_writes(), writes) << c.name << ": counted until the next session begins";
    EXPECT_EQ(relay->restarts(), restarts_before + (c.restarts ? 1 : 0)) << c.name;
    EXPECT_EQ(relay->poll(), c.restarts ? relay_device::availability::silent : relay_device::availability::answering)
        << c.name;
    // One jump covers both restart phases, and the next poll must find the relay answering. This
    // also leaves it ready for the next case; for a relay that did not restart it is only time
    // passing.
    clock.advance(relay_device::restart_silent_ms + relay_device::restart_booting_ms);
    EXPECT_EQ(relay->poll(), relay_device::availability::answering) << c.name;
  }
  ASSERT_TRUE(relay->begin_edit(1, user));
  EXPECT_EQ(relay->session_writes(), 0) << "a new session counts from 0";
  relay->finish_edit(0, user);
  const int restarts_before = relay->restarts();
  // The caller gets no_answer because the relay goes down instead of replying; the raised count
  // shows that the request was obeyed.
  EXPECT_EQ(relay->request_restart(rpc_restart::device), rpc_result::no_answer);
  EXPECT_EQ(relay->restarts(), restarts_before + 1) << "a restart request";
}

// Binary mode keeps the bytes as they are on disk, which the comparisons rely on. A file that
// cannot be opened reads as an empty string.
std::string read_bytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// As a relay treats a damaged flash file: the set runs with its defaults, the damaged bytes
// are kept aside, and the program that connects is told at its first call.
TEST_F(RelayDeviceTest, ADamagedSetFileIsKeptAsideAndToldAtConnect) {
  // Saving a changed value first makes the file differ from the defaults, so a later return to the
  // original value proves that the damaged file was not used.
  const changed_parameter change = change_one(fw::set_kind::protection);
  ASSERT_TRUE(relay->finish_edit(1, user));
  const std::string good = read_bytes(set_file(1));
  std::string flipped = good;
  // An exclusive or with a nonzero mask changes the byte whatever it held, so the content is sure
  // to differ while the length stays the same.
  flipped[20] = static_cast<char>(flipped[20] ^ 0x5A);
  const struct {
    const char* what;
    std::string bytes; // written in place of the file; empty: a folder takes its place
    const char* reason;
  } cases[] = {
      {"a flipped byte", flipped, "its checksum does not match"},
      {"cut short", good.substr(0, good.size() - 1), "bytes instead of"},
      {"one byte appended", good + '\0', "larger than the set"},
      {"a folder in its place", "", "not a plain file"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The previous round left a file with saved defaults here. It is replaced while the old relay
    // still runs; the new relay built by power_cycle is the one that reads the damage.
    std::filesystem::remove_all(set_file(1));
    if (c.bytes.empty())
      std::filesystem::create_directories(set_file(1) + "/inside");
    else
      zov::test::write_file(set_file(1), c.bytes);

    zov::ScriptedUiPort port;
    // Boxes shown from here to the end of the round are collected in port, so each case counts its
    // own from zero.
    zov::ScopedUiPort scope{port};
    power_cycle();
    // The client is made after the power cycle because it holds the relay's pointer, and the cycle
    // has replaced the relay.
    dt_rpc_kuv_relay connecting{relay.get()};
    dt_kuv_version version{};
    // Damage does not make the call fail: the version is delivered and the message comes beside
    // it.
    EXPECT_EQ(connecting.get_version(&version), rpc_result::done);
    ASSERT_EQ(port.boxes().size(), 1u);
    EXPECT_NE(port.boxes()[0].text.find("PARAMS/PARSET1.CRC"), std::string::npos) << port.boxes()[0].text;
    EXPECT_NE(port.boxes()[0].text.find(c.reason), std::string::npos) << port.boxes()[0].text;
    EXPECT_NE(port.boxes()[0].text.find("kept as PARAMS/PARSET1.BAD"), std::string::npos);
    EXPECT_EQ(connecting.get_version(&version), rpc_result::done);
    EXPECT_EQ(port.boxes().size(), 1u) << "told once";

    // The original value was read from a relay newly started on an empty folder, so it is the
    // default of the set.
    EXPECT_EQ(value_of(change.code, 1), change.original) << "the set's defaults";
    // The same name is used in each round, so the bytes kept from an earlier case must give way to
    // those of this one.
    const std::string kept = folder.path() + "/flash/" + parameter_store::damaged_path(1);
    if (c.bytes.empty())
      EXPECT_TRUE(std::filesystem::is_directory(kept + "/inside"));
    else
      EXPECT_EQ(read_bytes(kept), c.bytes);
    EXPECT_EQ(std::filesystem::file_size(set_file(1)), good.size()) << "the defaults were saved";
    // A second store reads the disk afresh, which shows that the rewritten files load again and
    // that no set is left out.
    EXPECT_EQ(parameter_store(flash_disk(folder.path() + "/flash")).load(relay->engine().sets()).loaded,
              parameter_store::all_sets);
  }
}

// The file of a set the session changed that cannot be written makes the session's save fail,
// and the program is told.
TEST_F(RelayDeviceTest, ASaveThatCannotBeWrittenEndsTheSessionAsFailed) {
  // A folder with something in it stands where the file should go, so the file can neither be
  // opened for writing nor put in its place by a rename.
  std::filesystem::remove(set_file(1));
  std::filesystem::create_directories(set_file(1) + "/inside");
  change_one(fw::set_kind::protection);
  EXPECT_FALSE(relay->finish_edit(1, user));
  const std::vector<std::string> reports = relay->take_reports();
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_NE(reports[0].find("cannot save its parameter sets"), std::string::npos);
  // Owner 0 means that nobody holds a session. A failed save must not leave the relay locked to a
  // user who believes the session has ended.
  EXPECT_EQ(relay->engine().session().owner, 0) << "the session is over all the same";
}

// A set file put on the flash disk by someone else (through the file interface) takes effect at
// the relay's next answer; a set the open session edits keeps the session's values until the
// session ends, and a session left unsaved writes no file.
TEST_F(RelayDeviceTest, ASetFilePutOnTheFlashDiskTakesEffectAtTheNextAnswer) {
  const changed_parameter change = change_one(fw::set_kind::protection);
  ASSERT_TRUE(relay->finish_edit(1, user));
  // This session is open on set 2 but writes nothing. It is there to hold that set while its file
  // is replaced.
  ASSERT_TRUE(relay->begin_edit(2, user));
  const std::string set_one = read_bytes(set_file(1));
  const flash_disk written_through_the_file_interface(folder.path() + "/flash");
  // The bytes of set 1 can serve as the files of sets 2 and 3 because the protection sets share
  // one layout.
  for (const uint16_t set : {2, 3})
    ASSERT_TRUE(written_through_the_file_interface.store(parameter_store::set_path(set),
                                                         std::span(reinterpret_cast<const uint8_t*>(set_one.data()), set_one.size())));
  EXPECT_EQ(value_of(change.code, 3), change.original) << "not before the relay answers";
  EXPECT_EQ(relay->poll(), relay_device::availability::answering);
  EXPECT_EQ(value_of(change.code, 3), change.changed);
  // Both files were put in place together, yet only set 3 was taken over by the poll; set 2 waits
  // because the session is editing it.
  EXPECT_EQ(value_of(change.code, 2), change.original) << "the session's copy of its set";
  ASSERT_TRUE(relay->finish_edit(0, user));
  // Ending the session is enough for the file to take effect here; no further poll is made.
  EXPECT_EQ(value_of(change.code, 2), change.changed);
  for (const uint16_t set : {2, 3})
    EXPECT_EQ(read_bytes(set_file(set)), read_bytes(set_file(1))) << set;
}

TEST_F(RelayDeviceTest, ASavedCopyRequestCopiesOneProtectionSetOntoAnother) {
  if (!relay->engine().read_checked(301, 0, 1).valid || !relay->engine().read_checked(302, 0, 1).valid)
    GTEST_SKIP() << "the profile has no set copy";
  const changed_parameter change = change_one(fw::set_kind::protection);
  ASSERT_TRUE(relay->finish_edit(1, user));
  // The change was saved in a session of its own, so the copy takes its value from a set 1 that is
  // already stored.
  ASSERT_TRUE(relay->begin_edit(1, user));
  // 301 names the set to copy from and 302 the set to copy to, here 1 onto 3.
  ASSERT_TRUE(relay->write_parameter(user, 301, 1, 1).written);
  ASSERT_TRUE(relay->write_parameter(user, 302, 1, 3).written);
  ASSERT_TRUE(relay->finish_edit(1, user));
  EXPECT_EQ(value_of(change.code, 3), change.changed);
  // Both parameters return to 1 once the copy is made. Source and target are then the same set, so
  // the next save does not repeat the copy.
  EXPECT_EQ(value_of(302, 0), 1); // the request is done
  EXPECT_EQ(value_of(301, 0), 1);
  // The copied set must have reached its file as well, not just the engine's memory.
  power_cycle();
  EXPECT_EQ(value_of(change.code, 3), change.changed);
}

TEST_F(RelayDeviceTest, ResetTimesAndTheActiveSetAreRemembered) {
  EXPECT_TRUE(relay->execute_reset(2));
  EXPECT_FALSE(relay->execute_reset(0));
  EXPECT_FALSE(relay->execute_reset(9));
  EXPECT_TRUE(relay->switch_active_set(3, user));
  EXPECT_FALSE(relay->switch_active_set(5, user));
  // Set 2 exists; this switch is refused because of its owner, 4, which is not the session user.
  EXPECT_FALSE(relay->switch_active_set(2, 4));
  // The clock has not moved since the reset, so this is the time the relay must have stored. The
  // hour added next would expose a time taken anew at the start.
  const int64_t reset_at = relay->now();
  clock.advance(ms_per_hour);
  power_cycle();
  EXPECT_EQ(relay->memory().reset_time(2), reset_at);
  // Reset 1 was never executed, so it still reads as the commissioning time.
  EXPECT_EQ(relay->memory().reset_time(1), relay_memory::commissioning_time());
  EXPECT_EQ(relay->memory().active_set(), 3);
  EXPECT_EQ(relay->environment().active_set(), 3);
}

// The active set is what the system set names (parameter 297), which the programs read: a
// switch shows there at once, in an open session that is then discarded, and after a power
// cycle; a saved session that names another set makes the relay run with that one.
TEST_F(RelayDeviceTest, TheActiveSetIsWhatTheSystemSetNames) {
  constexpr int32_t active_set = 297;
  EXPECT_EQ(value_of(active_set, 0), 1);
  ASSERT_TRUE(relay->switch_active_set(3, user));
  EXPECT_EQ(value_of(active_set, 0), 3);

  ASSERT_TRUE(relay->begin_edit(2, user));
  // The switch is made while an edit session is open, and that session is then discarded. The
  // discard must not bring back the 3 that the system set held when the session began.
  ASSERT_TRUE(relay->switch_active_set(4, user));
  ASSERT_TRUE(relay->finish_edit(0, user));
  EXPECT_EQ(value_of(active_set, 0), 4) << "a discarded session keeps the switch";
  EXPECT_EQ(relay->memory().active_set(), 4);

  power_cycle();
  EXPECT_EQ(value_of(active_set, 0), 4);
  EXPECT_EQ(relay->environment().active_set(), 4);

  ASSERT_TRUE(relay->begin_edit(1, user));
  // Here the set is named through an ordinary parameter write, so it takes effect by way of the
  // save and not through switch_active_set.
  ASSERT_TRUE(relay->write_parameter(user, active_set, 0, 2).written);
  ASSERT_TRUE(relay->finish_edit(1, user));
  EXPECT_EQ(relay->memory().active_set(), 2);
  EXPECT_EQ(relay->environment().active_set(), 2);
  power_cycle();
  EXPECT_EQ(value_of(active_set, 0), 2);
  EXPECT_EQ(relay->memory().active_set(), 2);
}

TEST_F(RelayDeviceTest, ARestartEndsTheOpenSession) {
  ASSERT_TRUE(relay->begin_edit(2, user));
  EXPECT_EQ(relay->engine().pe_gstat(user), 2);
  relay->request_restart(1);
  // Only the silent phase passes. The session must already be gone while the relay is booting, not
  // just once it answers again.
  clock.advance(relay_device::restart_silent_ms);
  EXPECT_EQ(relay->poll(), relay_device::availability::booting);
  EXPECT_EQ(relay->engine().pe_gstat(user), 0);
}

TEST_F(RelayDeviceTest, RestartRequestsByKind) {
  // Kind 2 is carried out without a restart, so the relay goes on answering. Kind 3 takes it down,
  // and 0 and 4 are refused.
  EXPECT_EQ(relay->request_restart(2), rpc_result::done);
  EXPECT_EQ(relay->poll(), relay_device::availability::answering);
  EXPECT_EQ(relay->request_restart(0), rpc_result::refused);
  EXPECT_EQ(relay->request_restart(4), rpc_result::refused);
  EXPECT_EQ(relay->request_restart(3), rpc_result::no_answer);
  EXPECT_EQ(relay->poll(), relay_device::availability::silent);
}

// A relay shows nothing on the PC: a language text file it cannot read is told in its trace,
// and its texts read as those of a missing file.
TEST_F(RelayDeviceTest, ALanguageWithoutItsTextFileIsToldInTheTraceNotOnTheScreen) {
  zov::ScriptedUiPort port;
  // The port is in place before the second relay is built, so a box shown during its construction
  // would be caught too.
  zov::ScopedUiPort scope{port};
  relay_description spanish = description;
  spanish.language = 3; // no Spanish text file is built
  // The second relay gets a folder of its own, because the fixture's relay is still alive on the
  // first one.
  TempFolder other_folder;
  relay_device other(spanish, clock, other_folder.path());
  // The text object exists even without a file, and the lookup gives a fixed message in place of
  // the name.
  ASSERT_NE(other.texts(), nullptr);
  EXPECT_EQ(other.texts()->name_text(1, 0), "Text not found");
  EXPECT_EQ(other.language(), 3);
  EXPECT_TRUE(port.boxes().empty());
  const auto& trace = other.environment().trace_log();
  EXPECT_TRUE(std::any_of(trace.begin(), trace.end(), [](const std::string& line) {
    return line.starts_with("Error : Language text file") && line.find("kuv_text_V3_00.esp") != std::string::npos;
  }));
}

class RelayClientTest : public RelayDeviceTest {
protected:
  // Members of this class are built after the base fixture, so the relay already exists here. The
  // client keeps this first relay's pointer; a test that calls power_cycle must make a new client.
  dt_rpc_kuv_relay client{relay.get()};
  dt_rpc_kuv_relay nobody{nullptr};
};

TEST_F(RelayClientTest, WithoutARelayNothingAnswers) {
  dt_kuv_version version{};
  uint32_t states = 0, type = 0;
  int32_t ok = 0, result = 0, values[1] = {};
  const dt_kuv_upload_item item{1, 1};
  EXPECT_EQ(nobody.get_version(&version), rpc_result::no_answer);
  EXPECT_EQ(nobody.get_device_info(&type, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                                   nullptr),
            rpc_result::no_answer);
  EXPECT_EQ(nobody.read_status_block(&states), rpc_result::no_answer);
  EXPECT_EQ(nobody.begin_transfer(user, &ok), rpc_result::no_answer);
  EXPECT_EQ(nobody.upload_values_checked(user, 1, 1, &item, values, &result), rpc_result::no_answer);
  EXPECT_EQ(nobody.device_service_37(), rpc_result::no_answer);
}

TEST_F(RelayClientTest, TheClientFollowsTheRelaysRestart) {
  dt_kuv_version version{};
  EXPECT_EQ(client.get_version(&version), rpc_result::done);
  EXPECT_EQ(version.words[1], 5);
  // The client shows the phases as results: a silent relay gives no_answer, a booting one busy,
  // and an answering one done.
  EXPECT_EQ(client.request_restart(1), rpc_result::no_answer);
  EXPECT_EQ(client.get_version(&version), rpc_result::no_answer);
  clock.advance(relay_device::restart_silent_ms);
  EXPECT_EQ(client.get_version(&version), rpc_result::busy);
  clock.advance(relay_device::restart_booting_ms);
  EXPECT_EQ(client.get_version(&version), rpc_result::done);
}

TEST_F(RelayClientTest, MissingOutValuesAndUnknownKindsAreRefused) {
  int32_t valid = 0, type = 0, value = 0, minimum = 0, maximum = 0;
  EXPECT_EQ(client.read_parameter_info(1, 0, 1, &valid, &type, &value, &minimum, &maximum, nullptr),
            rpc_result::null_argument);
  EXPECT_EQ(client.get_measured_value(1, 2, nullptr), rpc_result::null_argument);
  uint16_t last = 0, count = 0;
  EXPECT_EQ(client.get_event_count(3, &last, &count), rpc_result::refused);
  EXPECT_EQ(client.get_event_count(1, &last, &count), rpc_result::done);
  EXPECT_EQ(count, 100);
  // The buffer starts with a text so that the refused call can be seen to empty it.
  char text[64] = "x";
  EXPECT_EQ(client.get_status_item_text(27, text, sizeof text), rpc_result::refused);
  EXPECT_STREQ(text, "");
  EXPECT_EQ(client.get_info_text(1, text, sizeof text), rpc_result::done);
  EXPECT_STREQ(text, "Logikfunktion 1");
  // Starting at 1 shows that a refused reset writes 0 and does not leave the caller's value alone.
  int32_t done = 1;
  EXPECT_EQ(client.execute_reset(9, &done), rpc_result::refused);
  EXPECT_EQ(done, 0);
  EXPECT_EQ(client.device_service_20(), rpc_result::refused);
}

TEST_F(RelayClientTest, TheClockIsTheRelaysTime) {
  dt_kuv_clock time{};
  ASSERT_EQ(client.get_date_time(&time), rpc_result::done);
  EXPECT_EQ(time.year, 2025);
  EXPECT_EQ(time.month, 6);
  EXPECT_EQ(time.day, 1);
  EXPECT_EQ(time.hour, 9);
  EXPECT_EQ(time.minute, 0);
}

TEST_F(RelayClientTest, ASetClockRunsOnFromTheTimeSetAndSurvivesAPowerCycle) {
  // The time set is 2019-12-31 23:59:58, two seconds before the year changes.
  dt_kuv_clock set = to_clock(device_ms_of_date(2019, 12, 31) + 23 * ms_per_hour + 59 * ms_per_minute + 58000);
  const dt_kuv_clock_words words = to_clock_words(set);
  ASSERT_EQ(client.device_service_15(words.first, words.second, words.third), rpc_result::done);
  clock.advance(2500);
  power_cycle();
  // The fixture's client still points to the relay that the power cycle destroyed.
  dt_rpc_kuv_relay again{relay.get()};
  dt_kuv_clock time{};
  ASSERT_EQ(again.get_date_time(&time), rpc_result::done);
  // 2500 ms after 23:59:58 is half a second into 2020. The time spent before the power cycle
  // counts, so the relay did not fall back to the test clock's 2025.
  EXPECT_EQ(device_ms_of_clock(time), device_ms_of_date(2020, 1, 1) + 500);

  // 30 February does not exist. The refused call must leave the running time as it was, and the
  // clock has not been advanced since the last reading.
  set.month = 2, set.day = 30;
  const dt_kuv_clock_words wrong = to_clock_words(set);
  EXPECT_EQ(again.device_service_15(wrong.first, wrong.second, wrong.third), rpc_result::refused);
  ASSERT_EQ(again.get_date_time(&time), rpc_result::done);
  EXPECT_EQ(device_ms_of_clock(time), device_ms_of_date(2020, 1, 1) + 500); // unchanged
}

} // namespace
} // namespace relay_sim
