// The service functions on a simulated relay: the clocks (the relay's set from a fixed PC time),
// the reset functions inside and outside parameter mode with every kind of answer, the flash
// disk's information and the test copy of a parameter set, and the parametrisation endurance
// test on a tick count of the test's own.

#include "plugin/core/c_date_time_clocks.h"
#include "plugin/core/c_para_file.h"
#include "plugin/core/c_param_test_run.h"
#include "plugin/core/c_reset_functions.h"
#include "plugin/core/c_service_test.h"
#include "platform/text/text_fill.h"

#include "platform/core/tests/scripted_ui_port.h"
#include "plugin/core/tests/german_texts.h"
#include "plugin/core/tests/file_bytes.h"
#include "plugin/core/tests/service_relay.h"
#include "standins/relay_sim/relay_memory.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace plugin_test {
namespace {

// Takes plain ints so that the tests can write dates as literals, and narrows each to its field's
// width without a range check. Fields not assigned here stay zero from the braces.
dt_kuv_clock clock_of(int day, int month, int year, int hour, int minute, int second, int ms = 0) {
  dt_kuv_clock clock{};
  clock.day = static_cast<uint8_t>(day);
  clock.month = static_cast<uint8_t>(month);
  clock.year = static_cast<int16_t>(year);
  clock.hour = static_cast<uint8_t>(hour);
  clock.minute = static_cast<uint8_t>(minute);
  clock.second = static_cast<uint8_t>(second);
  clock.milliseconds = static_cast<uint16_t>(ms);
  return clock;
}

// Gives the texts in the order of ui.boxes(). Comparing the whole vector therefore also fails on a
// box too many, not only on a wrong text.
std::vector<std::string> box_texts(const zov::ScriptedUiPort& ui) {
  std::vector<std::string> texts;
  for (const auto& box : ui.boxes())
    texts.push_back(box.text);
  return texts;
}

TEST(ClockText, DayAndMonthTwoDigitsYearFourHourUnpadded) {
  const std::pair<dt_kuv_clock, const char*> cases[] = {
      {clock_of(1, 3, 2004, 9, 5, 7), "01.03.2004 9:05.07"},
      {clock_of(31, 12, 1999, 23, 59, 59, 999), "31.12.1999 23:59.59"},
      {clock_of(9, 10, 980, 0, 0, 0), "09.10.0980 0:00.00"},
  };
  for (const auto& [clock, text] : cases)
    EXPECT_EQ(clock_text(clock), text);
}

// Surplus values are ignored and a placeholder without a value becomes empty. An inserted "%s" is
// not scanned again, so it cannot use up the next value. "%%" gives one percent sign, and the "%
// o" in "5% off" is kept as text.
TEST(TextFill, PlaceholdersAreFilledInOrderAndNeverReadBeyondTheValues) {
  EXPECT_EQ(zov::fill_placeholders("a %ld b %ld", {"1", "2", "3"}), "a 1 b 2");
  EXPECT_EQ(zov::fill_placeholders("%s and %s", {"%s"}), "%s and ");
  EXPECT_EQ(zov::fill_placeholders("no place", {"x"}), "no place");
  EXPECT_EQ(zov::fill_placeholders("%d of %d, 100%% sure, 5% off", {"1", "2"}), "1 of 2, 100% sure, 5% off");
}

// Names exist for 0 to 7 only; the neighbours 8 and -1 check both ends of that range, where the
// number itself is printed. Only 0 goes without the word "error".
TEST(DeviceResultText, EachCodeHasItsNameAndOthersTheirNumber) {
  const std::pair<int32_t, const char*> cases[] = {
      {0, "COMM_OK"},
      {1, "error COMM_TIMEOUT"},
      {2, "error COMM_INVALID_REQUEST"},
      {3, "error COMM_INVALID_RESPONSE"},
      {4, "error COMM_INFO_CHECK_ERROR"},
      {5, "error COMM_SRV_FUNCTION_ERROR"},
      {6, "error COMM_FATAL_ERROR"},
      {7, "error COMM_SERVER_NOT_READY"},
      {8, "error 8"},
      {-1, "error -1"},
      {1000, "error 1000"},
  };
  for (const auto& [code, text] : cases)
    EXPECT_EQ(device_result_text(code), text) << code;
}

// A device client whose clock read answers as the test says.
class clock_device final : public refusing_rpc_kuv {
public:
  // Fills the record whatever the result is, so a test can combine a failed call with a plausible
  // time, or a successful call with an untouched record.
  int32_t get_date_time(dt_kuv_clock* clock) override {
    if (fill)
      *clock = *fill;
    return result;
  }
  int32_t result = rpc_result::done;
  std::optional<dt_kuv_clock> fill;
};

// The mark must appear in three situations: no client, a failed read, and a successful read that
// left the record empty. The PC's time is shown even without a client.
TEST(DateTimeClocks, ARelayClockThatWasNotReadOrNotFilledShowsTheUnknownMark) {
  const dt_kuv_clock pc = clock_of(1, 3, 2004, 9, 5, 7);
  c_date_time_clocks clocks([&] { return pc; });
  EXPECT_EQ(clocks.tick().device, "- ? -"); // no client
  EXPECT_EQ(clocks.tick().pc, "01.03.2004 9:05.07");

  clock_device device;
  clocks.set_device_client(&device);
  // The record is filled here although the call fails, so this passes only if the result is
  // checked before the time is used.
  device.result = rpc_result::busy;
  device.fill = clock_of(2, 4, 2010, 1, 2, 3);
  EXPECT_EQ(clocks.tick().device, "- ? -");
  device.result = rpc_result::done;
  device.fill.reset(); // answers without filling the record, as the offline library does
  EXPECT_EQ(clocks.tick().device, "- ? -");
  device.fill = clock_of(2, 4, 2010, 1, 2, 3);
  EXPECT_EQ(clocks.tick().device, "02.04.2010 1:02.03");
}

class ServiceFunctions : public ::testing::Test {
protected:
  void set_parameter_mode(bool on) { relay_host.set_parameter_mode(on); }
  void begin_edit() { relay_host.begin_edit(); }
  std::string flash_path(const std::string& file) const { return relay_host.flash_path(file); }

  // Declared first because the references below bind to its members while the fixture is being
  // constructed; moved below them, they would bind to an object not yet built.
  service_relay relay_host;
  relay_sim::manual_relay_clock& clock = relay_host.clock;
  zov::test::TempFolder& folder = relay_host.folder;
  std::unique_ptr<relay_sim::relay_device>& relay = relay_host.relay;
  dt_rpc_kuv_relay& relay_client = relay_host.relay_client;
  service_rpc_kuv& client = relay_host.client;
  service_host& host = relay_host.host;
  german_texts texts;
  zov::ScriptedUiPort ui;
  // Declared after ui, so it is destroyed before the port it refers to.
  zov::ScopedUiPort ui_scope{ui};
};

TEST_F(ServiceFunctions, SynchronisingSetsTheRelaysClockToThePcTimeAndBothAgreeWithinASecond) {
  // The clocks capture this variable by reference, so assigning to it later moves the PC time that
  // the next tick shows. The leap day also checks that the relay takes over the date correctly.
  dt_kuv_clock pc = clock_of(29, 2, 2024, 23, 59, 58, 250);
  c_date_time_clocks clocks([&] { return pc; });
  clocks.set_device_client(host.get_rpc_kuv());
  EXPECT_EQ(clocks.tick().device, "01.06.2025 9:00.00");

  clocks.synchronise();
  const c_date_time_clocks::shown shown = clocks.tick();
  EXPECT_EQ(shown.device, shown.pc);

  // Both clocks run on; a second later they still agree to the second.
  clock.advance(1000);
  pc = clock_of(29, 2, 2024, 23, 59, 59, 250);
  // Read from the relay directly because the shown text has no milliseconds and could not prove
  // the limit of one second.
  dt_kuv_clock relay_now{};
  ASSERT_EQ(relay_client.get_date_time(&relay_now), rpc_result::done);
  // Ignores the date, which is why the day is checked separately. 23:59:59.250 gives 86399250; a
  // relay that had already passed midnight would be almost a whole day away from that.
  const auto ms_of_day = [](const dt_kuv_clock& c) {
    return ((c.hour * 60 + c.minute) * 60 + c.second) * 1000 + c.milliseconds;
  };
  EXPECT_EQ(relay_now.day, 29);
  EXPECT_LT(std::abs(ms_of_day(relay_now) - ms_of_day(pc)), 1000);
  EXPECT_EQ(clocks.tick().device, "29.02.2024 23:59.59");
}

TEST_F(ServiceFunctions, TheEventRecorderResetInParameterModeIsConfirmed) {
  set_parameter_mode(true);
  // Moves the relay's time on before the reset, so a reset time kept from the start cannot equal
  // relay->now() below.
  clock.advance(60000);
  EXPECT_EQ(run_reset_function(reset_code::event_recorder), reset_outcome::confirmed);
  EXPECT_EQ(client.resets, 1);
  EXPECT_EQ(relay->memory().reset_time(relay_sim::reset_code::event_recorder), relay->now());
  EXPECT_EQ(box_texts(ui), std::vector<std::string>{"Reset OK !"});
  EXPECT_EQ(host.wait_cursor_calls, (std::vector<int>{1, 0}));
}

TEST_F(ServiceFunctions, OutsideParameterModeAResetWarnsAndNeverReachesTheRelay) {
  // Kept from before the call, so the test shows both that the client was not asked and that the
  // relay's own memory did not change.
  const int64_t before = relay->memory().reset_time(relay_sim::reset_code::event_recorder);
  EXPECT_EQ(run_reset_function(reset_code::event_recorder), reset_outcome::outside_parameter_mode);
  EXPECT_EQ(client.resets, 0);
  EXPECT_EQ(relay->memory().reset_time(relay_sim::reset_code::event_recorder), before);
  EXPECT_EQ(box_texts(ui),
            std::vector<std::string>{"        Achtung\nResetfunktion sind nur in Parametriermodus möglich"});
}

TEST_F(ServiceFunctions, AResetTheRelayRefusesOrDoesNotConfirmIsToldByItsResult) {
  set_parameter_mode(true);
  struct answer_case {
    int32_t result;
    reset_outcome outcome;
    std::vector<std::string> boxes;
  };
  // busy has a name in device_result_text, 9 has none and appears as a number. With a forced done
  // the call itself succeeds but the reset counts as not confirmed, and no box is shown.
  const answer_case cases[] = {
      {rpc_result::busy, reset_outcome::failed, {"reset Funktion Fehler \n error COMM_SERVER_NOT_READY"}},
      {9, reset_outcome::failed, {"reset Funktion Fehler \n error 9"}},
      {rpc_result::done, reset_outcome::not_confirmed, {}},
  };
  for (const answer_case& c : cases) {
    ui.clear();
    client.reset_result = c.result;
    EXPECT_EQ(run_reset_function(reset_code::thermal_replica), c.outcome) << c.result;
    EXPECT_EQ(box_texts(ui), c.boxes) << c.result;
  }
  // Drops the forced result before the client is taken away, so the last case depends on the
  // missing client alone.
  client.reset_result.reset();
  host.client = nullptr;
  ui.clear();
  EXPECT_EQ(run_reset_function(reset_code::thermal_replica), reset_outcome::no_client);
  EXPECT_EQ(box_texts(ui), std::vector<std::string>{"Kommunikation Fehler c_dlg_reset_funktion::reset 2"});
}

TEST_F(ServiceFunctions, DiskInfoShowsTheFlashDisksNumbersOrTellsWhyNot) {
  EXPECT_EQ(service_test::show_disk_info(), service_test::outcome::done);
  ASSERT_EQ(ui.boxes().size(), 1u);
  // The free clusters depend on what the folder holds, so the expected number is read from the
  // same folder instead of being written as a constant; the other three numbers are fixed.
  const dt_ffs_disk_info info = relay_sim::flash_disk(folder.path() + "/flash").disk_info();
  EXPECT_EQ(ui.boxes()[0].text, "Flash DISK\n\nBytes per sector\t:\t512\nSectors per cluster\t:\t4\nTotal clusters\t:\t2048"
                                "\nFree clusters\t:\t" + std::to_string(info.free_clusters));
  EXPECT_EQ(ui.boxes()[0].caption, "INFO");
  EXPECT_EQ(ui.boxes()[0].flags & zov::mb::IconMask, zov::mb::IconInformation);

  ui.clear();
  // A client that cannot answer and a missing client are different outcomes with different texts.
  // Both boxes are compared at the end, in the order of the calls.
  dt_rpc_ffs_relay silent{""};
  host.ffs = &silent;
  EXPECT_EQ(service_test::show_disk_info(), service_test::outcome::failed);
  host.ffs = nullptr;
  EXPECT_EQ(service_test::show_disk_info(), service_test::outcome::no_flash_client);
  EXPECT_EQ(box_texts(ui), (std::vector<std::string>{"Communication error", "interner fehler!"}));
}

TEST_F(ServiceFunctions, DiskInfoNeedsAHostOfVersionTwo) {
  fake_exe_interface old_host{1};
  c_exe_interface_holder::attach(&old_host);
  EXPECT_EQ(service_test::show_disk_info(), service_test::outcome::host_too_old);
  EXPECT_EQ(box_texts(ui), std::vector<std::string>{"interface zu alt!"});
  // Attaches the fixture's host again before old_host goes out of scope at the end of this body.
  c_exe_interface_holder::attach(&host);
}

TEST_F(ServiceFunctions, ParameterCopyAsksThenCopiesSetOneIntoSetTwoThroughATemporaryFile) {
  zov::test::TempFolder temp;
  set_parameter_mode(true);
  // Must not be empty: the copy is compared with these bytes, and other.back() below needs at
  // least one.
  const std::string set_one = file_bytes(flash_path("PARSET1.CRC"));
  ASSERT_FALSE(set_one.empty());

  ui.answer_box(zov::IdNo);
  EXPECT_EQ(service_test::copy_parameter_set(temp.path()), service_test::outcome::declined);
  ASSERT_EQ(ui.boxes().size(), 1u);
  EXPECT_NE(ui.boxes()[0].text.find(temp.path()), std::string::npos) << ui.boxes()[0].text;
  EXPECT_EQ(ui.boxes()[0].flags & zov::mb::ButtonMask, zov::mb::YesNo);

  // Set 2 differs from set 1 before the copy: change one byte of its file's image.
  std::string other = set_one;
  // XOR with a value other than zero changes the byte whatever it was, for example 0x00 to 0x5A,
  // so the two files are sure to differ before the copy.
  other.back() = static_cast<char>(other.back() ^ 0x5A);
  {
    // The stream is a temporary, closed at the end of this statement, so the bytes are in the file
    // before the copy starts. Binary mode keeps line-end bytes unchanged.
    std::ofstream(flash_path("PARSET2.CRC"), std::ios::binary | std::ios::trunc) << other;
  }
  ui.answer_box(zov::IdYes);
  EXPECT_EQ(service_test::copy_parameter_set(temp.path()), service_test::outcome::done);
  EXPECT_EQ(file_bytes(flash_path("PARSET2.CRC")), set_one);
  EXPECT_TRUE(std::filesystem::is_empty(temp.path())) << "the PC copy is removed";
  EXPECT_EQ(host.progress.back(), 100);
}

TEST_F(ServiceFunctions, ParameterCopyOutsideParameterModeTouchesNothing) {
  zov::test::TempFolder temp;
  const std::string set_two = file_bytes(flash_path("PARSET2.CRC"));
  EXPECT_EQ(service_test::copy_parameter_set(temp.path()), service_test::outcome::outside_parameter_mode);
  // The warning is the only box, so the parameter mode is checked before the user is asked to
  // agree to the copy.
  EXPECT_EQ(box_texts(ui),
            std::vector<std::string>{"        Achtung\nParameter Copy ist nur in Parametriermodus möglich"});
  EXPECT_EQ(file_bytes(flash_path("PARSET2.CRC")), set_two);
}

TEST_F(ServiceFunctions, ACopyOfAFileTheRelayDoesNotHoldIsToldAndWritesNoPcFile) {
  zov::test::TempFolder temp;
  const std::string pc_path = temp.path() + "/copy.crc";
  c_para_file file;
  EXPECT_FALSE(file.copy_device_to_pc(c_para_file::parameter_set_record("PARSET9"), pc_path, 0, 1000));
  EXPECT_EQ(box_texts(ui), std::vector<std::string>{"Die Datei PARAMS\\PARSET9.CRC des KUV konnte nicht gelesen werden."});
  EXPECT_FALSE(std::filesystem::exists(pc_path));
  // The record is fixed in width: the folder padded to 11 characters, the name to 8, then the
  // extension and a zero byte, 11 + 8 + 3 + 1 = 23. The explicit length is needed because a string
  // built from the literal alone would stop before that zero.
  EXPECT_EQ(c_para_file::parameter_set_record("PARSET1"), std::string("PARAMS     PARSET1 CRC\0", 23));
}

class EnduranceTest : public ServiceFunctions {
protected:
  uint32_t now_ms = 4000000000u; // the tick count wraps during the tests' runs
  // Reads now_ms anew at each call, so a test moves time by changing the variable and never has to
  // wait.
  c_param_test_run run{[this] { return now_ms; }};
};

TEST_F(EnduranceTest, AnIntervalOutsideOneToAThousandSecondsIsRefused) {
  // Parameter mode is on so that only the interval can be the reason for a refusal. The accepted
  // 1000 below shows that the upper limit belongs to the range.
  set_parameter_mode(true);
  for (int32_t interval : {0, -1, 1001}) {
    ui.clear();
    EXPECT_FALSE(run.start(interval)) << interval;
    EXPECT_FALSE(run.running());
    EXPECT_EQ(box_texts(ui), std::vector<std::string>{"Bitte geben Sie eine ganze Zahl zwischen 1 und 1000 ein."});
  }
  EXPECT_TRUE(run.start(1000));
}

TEST_F(EnduranceTest, WritesTheRelayTakesAreCountedAndOthersInterruptTheRunWithoutEndingIt) {
  set_parameter_mode(true);
  // The relay takes writes only within an edit session; without this the steps below would count
  // as interrupted.
  begin_edit();
  ASSERT_TRUE(run.start(2));
  for (int step = 0; step < 3; ++step)
    EXPECT_TRUE(run.write_step());
  EXPECT_EQ(run.count(), 3);
  EXPECT_EQ(run.interrupted(), 0);
  EXPECT_EQ(plugin_state().changed, 1);

  int32_t ok = 0;
  // Ends the session through the relay's client and not through the run, which finds out only when
  // its next write is not taken. write_step still returns true then, so the run goes on.
  ASSERT_EQ(relay_client.finish_edit(0, plugin_ids::SessionUser, &ok), rpc_result::done); // the relay's session ends
  EXPECT_TRUE(run.write_step());
  EXPECT_TRUE(run.write_step());
  EXPECT_EQ(run.count(), 3);
  EXPECT_EQ(run.interrupted(), 2);
  EXPECT_EQ(run.count_text(), "3 ");
  EXPECT_EQ(run.interrupted_text(), "2 ");
  EXPECT_TRUE(ui.boxes().empty());
}

TEST_F(EnduranceTest, ARunThatCanNoLongerWriteStopsWithOneMessage) {
  ui.clear();
  EXPECT_FALSE(run.start(1)); // outside parameter mode
  EXPECT_EQ(ui.boxes().size(), 1u);

  set_parameter_mode(true);
  begin_edit();
  ASSERT_TRUE(run.start(1));
  ASSERT_TRUE(run.write_step());
  // Leaving parameter mode, unlike a lost session, ends the run. The first step afterwards stops
  // it with the message; the second returns false without another box, and neither is counted as
  // an interruption.
  set_parameter_mode(false);
  ui.clear();
  EXPECT_FALSE(run.write_step());
  EXPECT_FALSE(run.write_step());
  EXPECT_FALSE(run.running());
  EXPECT_EQ(run.count(), 1);
  EXPECT_EQ(run.interrupted(), 0);
  EXPECT_EQ(box_texts(ui), std::vector<std::string>{
                               "Der Parametrier Test wurde angehalten: das KUV nimmt Parameter nur im Parametriermodus an."});
}

TEST_F(EnduranceTest, TheElapsedTimeAddsUpTheRunsAndReadsHoursMinutesSeconds) {
  set_parameter_mode(true);
  ASSERT_TRUE(run.start(2));
  now_ms += 10000;
  run.stop();
  EXPECT_EQ(run.total_ms(), 10000u);
  now_ms += 7000; // stopped: this time does not count
  ASSERT_TRUE(run.start(2));
  now_ms += 5000;
  // Brings the total up to date while the run is still going: 10000 from the first run plus 5000
  // from this one. The stop that follows must not add the same 5000 again.
  run.display_step();
  EXPECT_EQ(run.total_ms(), 15000u);
  run.stop();
  EXPECT_EQ(run.elapsed_text(), "0:0:15 ");

  ASSERT_TRUE(run.start(2));
  // Makes up the difference to a round total: 1 h 30 min 5 s is 5405000 ms, less the 15000 already
  // counted leaves 5390000. Minutes and seconds are shown without padding, hence "1:30:5 ".
  now_ms += ((1 * 60 + 30) * 60 + 5) * 1000 - 15000;
  run.display_step();
  EXPECT_EQ(run.elapsed_text(), "1:30:5 ");
}

} // namespace
} // namespace plugin_test
