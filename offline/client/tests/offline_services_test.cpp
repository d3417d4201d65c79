// Every operation of the offline client: its answer, the boxes it shows and the busy code
// before a client exists.

#include "offline/client/tests/offline_fixture.h"

#include <cstring>
#include <functional>

namespace offline_test {
namespace {

// One row of the table that both table tests walk. The test with a created client uses all four
// fields; the busy test uses only the name and the call, because there the same code is expected
// from each row.
struct Operation {
  std::string name;
  std::function<int32_t(dt_rpc_kuv&)> call;
  int32_t code;                   // once a client exists
  // Compared as a whole list, so the order and the number of the boxes count, and an empty list
  // demands that no box appears.
  std::vector<std::string> boxes; // shown once a client exists
};

// Keeps the order of the numbers, which has to be the order in which the operation shows its
// boxes: {257, 238, 244} for a fault record does not match the same three boxes in another order.
std::vector<std::string> refusals(std::initializer_list<int> services) {
  std::vector<std::string> texts;
  for (int service : services)
    texts.push_back(refusal(service));
  return texts;
}

// Builds the table anew for each test. The calls run after this function has returned, so the
// places they write to are static: the lambdas can then name them without a capture, and the
// pointers stay valid. The rows share these places, so a row may find what an earlier one left
// there. That does no harm as long as the table tests compare only codes and boxes; a check of an
// out-value belongs in a test with variables of its own.
std::vector<Operation> operations() {
  using C = dt_rpc_kuv;
  // Large enough for the length 64 that the rows pass. The read_event rows give this one buffer
  // for all three texts, which works because nobody reads the texts afterwards.
  static char text[64];
  static int32_t i[8];
  static uint16_t w[8];
  static uint32_t u;
  static dt_kuv_measured_value measured;
  static dt_kuv_time_stamp stamp;
  static dt_kuv_clock clock;
  static uint8_t record[16];
  static const dt_kuv_upload_item up{2, 1};
  static const dt_kuv_download_item down{2, 1, 1000};
  // The expected codes and service numbers are plain numbers and not the names from rpc_result and
  // server_call, so a changed constant shows up as a failing row. Code 5 stands for refused and 3
  // for nothing read. An operation may answer 0 and still show a box, as finish_edit does without
  // a session, so code and boxes are both needed to describe a row. get_value_by_kind shows the
  // box of another operation for some kinds: 215 as read_relay_states does for kind 1, and 203 as
  // read_status_block does for kind 7.
  std::vector<Operation> ops = {
      {"get_measured_value", [](C& c) { return c.get_measured_value(1, 2, &measured); }, 0, refusals({76})},
      {"get_measured_name_text", [](C& c) { return c.get_measured_name_text(1, text, 64); }, 0, refusals({81})},
      {"get_measured_value_text", [](C& c) { return c.get_measured_value_text(1, 2, text, 64); }, 0, refusals({87})},
      {"read_parameter_info",
       [](C& c) { return c.read_parameter_info(2, 1, 1, &i[0], &i[1], &i[2], &i[3], &i[4], &w[0]); }, 0, {}},
      {"get_parameter_choice_text", [](C& c) { return c.get_parameter_choice_text(5, 0, 50, text, 64); }, 0, {}},
      {"get_parameter_name_text", [](C& c) { return c.get_parameter_name_text(2, 0, text, 64); }, 0, {}},
      {"get_parameter_unit_text", [](C& c) { return c.get_parameter_unit_text(2, text, 64); }, 0, {}},
      {"begin_edit", [](C& c) { return c.begin_edit(1, 3, &i[0]); }, 0, {}},
      {"write_parameter", [](C& c) { return c.write_parameter(3, 2, 1, 1000, &i[0], &i[1]); }, 0, {}},
      {"finish_edit without a session", [](C& c) { return c.finish_edit(1, 3, &i[0]); }, 0,
       {error_set("pe_finsh", 1)}},
      {"switch_active_set", [](C& c) { return c.switch_active_set(2, 3, &i[0]); }, 0, refusals({179})},
      {"get_edit_state", [](C& c) { return c.get_edit_state(3, &i[0]); }, 0, {}},
      {"get_parameter_usage", [](C& c) { return c.get_parameter_usage(203, &i[0], &i[1], &w[0], 0); }, 0, {}},
      {"device_service_15", [](C& c) { return c.device_service_15(1, 2, 3); }, 0, {}},
      {"get_date_time", [](C& c) { return c.get_date_time(&clock); }, 0, {}},
      {"get_event_count events", [](C& c) { return c.get_event_count(1, &w[0], &w[1]); }, 0, refusals({221})},
      {"get_event_count faults", [](C& c) { return c.get_event_count(2, &w[0], &w[1]); }, 0, refusals({226})},
      {"get_event_count kind 3", [](C& c) { return c.get_event_count(3, &w[0], &w[1]); }, 5, {}},
      {"read_event events",
       [](C& c) { return c.read_event(1, 1, &w[0], &w[1], &stamp, text, text, text, 64, &i[0]); }, 0,
       refusals({232, 238, 244, 250})},
      {"read_event faults",
       [](C& c) { return c.read_event(2, 1, &w[0], &w[1], &stamp, text, text, text, 64, &i[0]); }, 0,
       refusals({257, 238, 244})},
      {"read_event kind 0",
       [](C& c) { return c.read_event(0, 1, &w[0], &w[1], &stamp, text, text, text, 64, &i[0]); }, 5, {}},
      {"read_measured_values kind 1", [](C& c) { return c.read_measured_values(1, 0, 0, &i[0], &measured, &i[1]); },
       0, {}},
      {"read_measured_values kind 2", [](C& c) { return c.read_measured_values(2, 0, 0, &i[0], &measured, &i[1]); },
       0, refusals({262})},
      {"read_measured_values kind 3", [](C& c) { return c.read_measured_values(3, 0, 0, &i[0], &measured, &i[1]); },
       5, {}},
      {"device_service_20", [](C& c) { return c.device_service_20(); }, 0, refusals({367, 372, 377})},
      {"execute_reset", [](C& c) { return c.execute_reset(1, &i[0]); }, 0, refusals({397})},
      {"device_service_22", [](C& c) { return c.device_service_22(1); }, 5, refusals({402})},
      {"device_service_23", [](C& c) { return c.device_service_23(1, 2, 3, 4); }, 5, refusals({408})},
      {"server_request_24", [](C& c) { return c.server_request_24(); }, 5,
       {refusal(415), error_set("srv_kuv", 24)}},
      {"server_request_25", [](C& c) { return c.server_request_25(1); }, 5,
       {refusal(421), error_set("srv_kuv", 25)}},
      {"get_server_state_text", [](C& c) { return c.get_server_state_text(text); }, 0, refusals({427})},
      {"read_status_block", [](C& c) { return c.read_status_block(&u); }, 0, refusals({203})},
      {"get_status_item_text", [](C& c) { return c.get_status_item_text(1, text, 64); }, 0, refusals({209})},
      {"get_value_by_kind 2", [](C& c) { return c.get_value_by_kind(0, 2, &i[0]); }, 3, {}},
      {"get_value_by_kind 1", [](C& c) { return c.get_value_by_kind(0, 1, &i[0]); }, 3, refusals({215})},
      {"get_value_by_kind 7", [](C& c) { return c.get_value_by_kind(0, 7, &i[0]); }, 3, refusals({203})},
      {"read_relay_states", [](C& c) { return c.read_relay_states(&u); }, 0, refusals({215})},
      {"device_service_31", [](C& c) { return c.device_service_31(1, 2, 3); }, 0, {}},
      {"device_service_32", [](C& c) { return c.device_service_32(1, record); }, 0, refusals({268})},
      {"device_service_33", [](C& c) { return c.device_service_33(1, text, 64); }, 0, refusals({274})},
      {"device_service_34", [](C& c) { return c.device_service_34(1, 2); }, 0, refusals({281})},
      {"device_service_35", [](C& c) { return c.device_service_35(1, 2, text, 64); }, 0, refusals({286})},
      {"device_service_36", [](C& c) { return c.device_service_36(1, 2); }, 0, refusals({303})},
      {"device_service_37", [](C& c) { return c.device_service_37(); }, 0, refusals({308})},
      {"device_service_38", [](C& c) { return c.device_service_38(); }, 0, refusals({314})},
      {"device_service_39", [](C& c) { return c.device_service_39(); }, 0, refusals({329})},
      {"device_service_41", [](C& c) { return c.device_service_41(1, 2); }, 0, refusals({382})},
      {"device_service_42", [](C& c) { return c.device_service_42(1, 2, 3, 4, 5, 6, 7); }, 0, refusals({387})},
      {"device_service_43", [](C& c) { return c.device_service_43(1, 2); }, 0, refusals({392})},
      {"get_device_info",
       [](C& c) { return c.get_device_info(&u, &i[0], &w[0], &w[1], &w[2], &w[3], &w[4], &w[5], &w[6], &w[7]); }, 0,
       {}},
      {"device_service_45", [](C& c) { return c.device_service_45(); }, 0, refusals({291})},
      {"send_session_command", [](C& c) { return c.send_session_command(2, 3); }, 0, {}},
      {"device_service_47", [](C& c) { return c.device_service_47(1, 2, &w[0]); }, 0, refusals({334})},
      {"device_service_48", [](C& c) { return c.device_service_48(record); }, 0, refusals({339})},
      {"device_service_49", [](C& c) { return c.device_service_49(record); }, 0, refusals({345})},
      {"request_restart 1", [](C& c) { return c.request_restart(1); }, 0,
       {refusal(434), refusal(449), refusal(439), error_abort("srv_kuv", 50)}},
      {"request_restart 2", [](C& c) { return c.request_restart(2); }, 0, refusals({434, 439, 444})},
      {"request_restart 3", [](C& c) { return c.request_restart(3); }, 0,
       {refusal(434), refusal(439), refusal(444), refusal(449), refusal(439), error_abort("srv_kuv", 50)}},
      {"request_restart 4", [](C& c) { return c.request_restart(4); }, 0, {}},
      {"get_hardware_type", [](C& c) { return c.get_hardware_type(&i[0], &w[0], &w[1], &w[2], &w[3]); }, 0, {}},
      {"begin_transfer", [](C& c) { return c.begin_transfer(3, &i[0]); }, 0, {}},
      {"finish_transfer without a session", [](C& c) { return c.finish_transfer(0, 3, &i[0]); }, 0,
       {error_set("po_finsh", 1)}},
      {"upload_values_checked", [](C& c) { return c.upload_values_checked(3, 0, 1, &up, &i[0], &i[1]); }, 0, {}},
      {"download_values_checked", [](C& c) { return c.download_values_checked(3, 0, 1, &down, &i[0]); }, 0, {}},
      {"upload_values", [](C& c) { return c.upload_values(3, 0, 1, &up, &i[0], &i[1]); }, 0, {}},
      {"download_values", [](C& c) { return c.download_values(3, 0, 1, &down, &i[0]); }, 0, {}},
      {"load_default_parameters", [](C& c) { return c.load_default_parameters(3, 0, &i[0]); }, 0, {}},
      {"get_language_version", [](C& c) { return c.get_language_version(0, &i[0], &i[1]); }, 0, {}},
      {"get_language_version with a request", [](C& c) { return c.get_language_version(1, &i[0], &i[1]); }, 0,
       refusals({482})},
      {"get_parameter_version", [](C& c) { return c.get_parameter_version(&w[0], &w[1]); }, 0, {}},
      {"get_software_type", [](C& c) { return c.get_software_type(&i[0]); }, 0, {}},
      {"read_info_block", [](C& c) { return c.read_info_block(&u); }, 5, {}},
      {"get_info_text", [](C& c) { return c.get_info_text(1, text, 64); }, 5, {}},
  };
  // Each range of codes of service 40 reaches its own refused server call.
  for (const auto& [code, service] : {std::pair{0, 357}, {10, 357}, {99, 357}, {11, 351}, {98, 351}, {100, 362},
                                      {250, 362}})
    ops.push_back({"device_service_40 code " + std::to_string(code),
                   [code = code](C& c) { return c.device_service_40(static_cast<uint16_t>(code), 0); }, 0,
                   refusals({service})});
  // The codes in the loop above sit on the edges of the ranges: 10 and 11, then 98, 99 and 100.
  // They show that 99 leaves the middle range (351) for the low one (357) and that the high range
  // (362) starts at 100. The lambda copies the code, since the loop variable is gone by the time
  // the row is called.
  return ops;
}

// Runs each row against a device of its own, because sessions outlive a call: begin_edit stands
// before "finish_edit without a session" in the table and uses the same user 3, so on a shared
// device the later row would find a session open. The same holds for begin_transfer and
// finish_transfer. From the fixture only the port is used, since the boxes of the fresh devices
// arrive there too.
TEST_F(OfflineClientTest, EveryOperationAnswersWithItsCodeAndBoxes) {
  for (const Operation& op : operations()) {
    // Adds the row's name to a failure message, which would otherwise point to the same two lines
    // for each row.
    SCOPED_TRACE(op.name);
    c_offline_device fresh{l_profile()};
    fresh.clear_busy();
    dt_rpc_kuv_offline fresh_client{fresh};
    fresh.engine().load_default_sets();
    // Drops the boxes of the row before and any that the set-up has shown, so that the comparison
    // below sees this call alone.
    port.clear();
    EXPECT_EQ(op.call(fresh_client), op.code);
    EXPECT_EQ(box_texts(), op.boxes);
  }
}

// A plain TEST, because the constructor of OfflineClientTest clears the busy flag and this test
// needs the device as it is when newly built. One device serves the whole table here: a busy
// client returns before it reaches the engine, so no row can affect the next.
TEST(OfflineClientBusy, EveryOperationButGetVersionAnswersBusyBeforeAClientExists) {
  zov::ScriptedUiPort port;
  zov::ScopedUiPort scope{port};
  c_offline_device device{l_profile()};
  dt_rpc_kuv_offline client{device};
  for (const Operation& op : operations())
    EXPECT_EQ(op.call(client), rpc_result::busy) << op.name;
  // Checked once after the whole table: a busy operation must not show a refusal box or an error
  // box.
  EXPECT_TRUE(port.boxes().empty());

  // The exception in the test's name: get_version makes no busy test and gives the record even
  // now.
  dt_kuv_version version{};
  EXPECT_EQ(client.get_version(&version), rpc_result::done);
  // A busy device_service_32 also marks the record. The starting value 1 differs from 255, so the
  // check proves that the call wrote it.
  uint8_t record[4] = {1, 2, 3, 4};
  EXPECT_EQ(client.device_service_32(0, record), rpc_result::busy);
  EXPECT_EQ(record[0], 255);
  // The checked transfers look for null arguments before the busy test, so a missing list gives
  // null_argument even now, while the complete calls in the table gave busy. The upload passes the
  // same variable for values and result, which leaves the list as the only missing argument.
  int32_t result = 0;
  EXPECT_EQ(client.upload_values_checked(3, 0, 1, nullptr, &result, &result), rpc_result::null_argument);
  EXPECT_EQ(client.download_values_checked(3, 0, 1, nullptr, &result), rpc_result::null_argument);

  // The same client answers as soon as the flag is cleared, because it asks the device on each
  // call and keeps no copy of the flag. The state starts at -1 so that the 0 must come from the
  // call.
  device.clear_busy();
  int32_t state = -1;
  EXPECT_EQ(client.get_edit_state(3, &state), rpc_result::done);
  EXPECT_EQ(state, 0);
}

// Fixes what the client reports about itself and about the L_2.09 profile. Starting values such as
// -1 and 9 differ from the expected ones, so where 0 is expected it has to be written by the call.
TEST_F(OfflineClientTest, VersionAndIdentity) {
  dt_kuv_version version{};
  EXPECT_EQ(client.get_version(&version), rpc_result::done);
  EXPECT_EQ(std::vector<uint16_t>(std::begin(version.words), std::end(version.words)),
            (std::vector<uint16_t>{0, 5, 0, 2, 1}));

  uint32_t type = 0;
  int32_t language = -1;
  uint16_t w[8] = {};
  ASSERT_EQ(client.get_device_info(&type, &language, &w[0], &w[1], &w[2], &w[3], &w[4], &w[5], &w[6], &w[7]), 0);
  EXPECT_EQ(type, 4u);
  EXPECT_EQ(language, 0); // no texts loaded
  // The first four words are ss, major, minor and bugfix, the last four their second counterparts.
  // The profile L_2.09 therefore appears as 0, 2, 9, 0, and the second version as 0, 2, 8, 2.
  EXPECT_EQ(std::vector<uint16_t>(std::begin(w), std::end(w)), (std::vector<uint16_t>{0, 2, 9, 0, 0, 2, 8, 2}));

  int32_t hardware = 0;
  uint16_t h[4] = {9, 9, 9, 9};
  ASSERT_EQ(client.get_hardware_type(&hardware, &h[0], &h[1], &h[2], &h[3]), 0);
  EXPECT_EQ(hardware, 1);
  EXPECT_EQ(std::vector<uint16_t>(std::begin(h), std::end(h)), (std::vector<uint16_t>{0, 2, 0, 0}));

  // The same 2 and 9 as the major and minor words of get_device_info above.
  uint16_t first = 0, second = 0;
  ASSERT_EQ(client.get_parameter_version(&first, &second), 0);
  EXPECT_EQ(first, 2);
  EXPECT_EQ(second, 9);
  int32_t software = 0;
  ASSERT_EQ(client.get_software_type(&software), 0);
  EXPECT_EQ(software, 1);
  // Request 0 is answered without a box; with request 1 the table expects refusal 482.
  int32_t answer = 0;
  ASSERT_EQ(client.get_language_version(0, &language, &answer), 0);
  EXPECT_EQ(answer, 1);
}

// Follows the order of the checks in the checked transfers: null arguments first, then a count of
// 0, which is answered at once, and only then the engine. The item lists are valid throughout,
// except in the direct calls at the end.
TEST_F(OfflineClientTest, CheckedTransfersTestTheirArgumentsFirst) {
  const dt_kuv_upload_item up{2, 1};
  const dt_kuv_download_item down{2, 1, 1000};
  int32_t value = 0;
  // 99 is neither of the two possible results here, 0 for success and -1 for failure, so an
  // unwritten result would be noticed. It is set again before the download for the same reason.
  int32_t result = 99;
  // count 0 succeeds without reaching the engine, which would refuse: no transfer is open
  EXPECT_EQ(client.upload_values_checked(3, 0, 0, &up, &value, &result), rpc_result::done);
  EXPECT_EQ(result, 0);
  result = 99;
  EXPECT_EQ(client.download_values_checked(3, 0, 0, &down, &result), rpc_result::done);
  EXPECT_EQ(result, 0);
  // With a count of 1 the call does reach the engine, which refuses because no transfer was begun.
  // The failure appears only in the result; the code is still done.
  EXPECT_EQ(client.upload_values_checked(3, 0, 1, &up, &value, &result), rpc_result::done);
  EXPECT_EQ(result, -1);
  // a null argument is caught even when count is 0
  EXPECT_EQ(client.upload_values_checked(3, 0, 0, &up, nullptr, &result), rpc_result::null_argument);
  EXPECT_EQ(client.upload_values_checked(3, 0, 0, &up, &value, nullptr), rpc_result::null_argument);
  EXPECT_EQ(client.download_values_checked(3, 0, 0, &down, nullptr), rpc_result::null_argument);
  // called directly, the engine answers -1 for missing lists
  EXPECT_EQ(client.upload_values(3, 0, 1, nullptr, &value, &result), rpc_result::done);
  EXPECT_EQ(result, -1);
  EXPECT_EQ(client.download_values(3, 0, 1, nullptr, &result), rpc_result::done);
  EXPECT_EQ(result, -1);
}

// What a refused or failed operation leaves in the caller's memory is zero.
TEST_F(OfflineClientTest, RefusedOperationsLeaveZeroedOutValues) {
  // Each out-value in this test starts with something other than zero, so a zero afterwards proves
  // that the operation wrote it.
  dt_kuv_measured_value measured{77, 10};
  client.get_measured_value(1, 2, &measured);
  EXPECT_EQ(measured.value, 0);
  EXPECT_EQ(measured.scale, 0); // no value

  int32_t a = 77, b = 77, c = 77;
  client.switch_active_set(2, 3, &a);
  EXPECT_EQ(a, 0);
  client.execute_reset(1, &b);
  EXPECT_EQ(b, 0);
  // Set again because switch_active_set has already zeroed it; without this the check below would
  // pass even if nothing were written.
  a = 77;
  EXPECT_EQ(client.read_measured_values(2, 1, 0, &a, &measured, &c), 0);
  EXPECT_EQ(a, 0);
  EXPECT_EQ(c, 0);

  dt_kuv_clock clock;
  // Fills the whole structure with a non-zero pattern, so that the fields checked below cannot be
  // zero by chance.
  std::memset(&clock, 0x5A, sizeof clock);
  client.get_date_time(&clock);
  EXPECT_EQ(clock.year, 0);
  EXPECT_EQ(clock.day, 0);

  uint16_t last = 7, count = 7;
  client.get_event_count(1, &last, &count);
  EXPECT_EQ(last, 0);
  EXPECT_EQ(count, 0);

  char module[8], code[8], info[8];
  // The buffers are filled to the last byte and hold no terminator. Building a std::string from
  // them below is valid only because read_event ends each text, here at its first character.
  std::memset(module, 'x', sizeof module);
  std::memset(code, 'x', sizeof code);
  std::memset(info, 'x', sizeof info);
  uint16_t entry = 7, fault = 7;
  dt_kuv_time_stamp stamp{5, 5};
  int32_t valid = 77;
  // Kind 2 is used because a fault record leaves the valid flag at 0; for kind 1 the offline
  // client sets it to 1.
  client.read_event(2, 1, &entry, &fault, &stamp, module, code, info, sizeof module, &valid);
  EXPECT_EQ(std::string(module), "");
  EXPECT_EQ(std::string(info), "");
  EXPECT_EQ(entry, 0);
  EXPECT_EQ(stamp.milliseconds, 0);
  EXPECT_EQ(valid, 0);

  uint32_t states = 0xFFFFFFFF;
  client.read_status_block(&states);
  EXPECT_EQ(states, 0u);
  states = 0xFFFFFFFF;
  client.read_relay_states(&states);
  EXPECT_EQ(states, 0u);
  states = 0xFFFFFFFF;
  // A refused code does not excuse the operation from clearing: the value is zeroed before the
  // refusal is returned.
  EXPECT_EQ(client.read_info_block(&states), rpc_result::refused);
  EXPECT_EQ(states, 0u);
  a = 77;
  EXPECT_EQ(client.get_value_by_kind(0, 2, &a), rpc_result::nothing_read);
  EXPECT_EQ(a, 0);

  int32_t v[5] = {7, 7, 7, 7, 7};
  uint16_t factor = 7;
  // The engine has nothing to give for code 999, and the caller must then find zeroes in all six
  // places, the valid flag in v[0] included.
  client.read_parameter_info(999, 1, 1, &v[0], &v[1], &v[2], &v[3], &v[4], &factor);
  EXPECT_EQ(std::vector<int32_t>(std::begin(v), std::end(v)), (std::vector<int32_t>{0, 0, 0, 0, 0}));
  EXPECT_EQ(factor, 0);
}

// Shows that the length the caller gives is the limit, and not the real size of the buffer. The
// buffer has 8 characters but the call is told 4, so index 4 is the first that must keep its 'x'.
TEST_F(OfflineClientTest, TextsStayInsideTheCallersBuffer) {
  char buffer[8];
  std::memset(buffer, 'x', sizeof buffer);
  client.get_measured_name_text(1, buffer, 4);
  EXPECT_EQ(buffer[0], '\0');
  EXPECT_EQ(buffer[4], 'x');
  client.get_status_item_text(1, nullptr, 64); // no buffer: nothing written, no crash
  // With a length of 0 there is no room even for the terminator, so the call must leave the buffer
  // alone.
  client.get_info_text(1, buffer, 0);
  EXPECT_EQ(buffer[4], 'x');
}

// A missing required out-value gives an error box and the code done, so the box is the only sign
// of it. The engine's work must not be done either, which the edit state shows for begin_edit.
TEST_F(OfflineClientTest, MissingOutArgumentsAreReportedNotWritten) {
  EXPECT_EQ(client.begin_edit(1, 3, nullptr), rpc_result::done);
  int32_t state = -1;
  client.get_edit_state(3, &state);
  EXPECT_EQ(state, 0); // no session was opened without a place for its answer
  int32_t valid = 0;
  // One given place is not enough: the valid flag is there, but the others that par_read requires
  // are missing, so the whole operation is answered by missing_output.
  EXPECT_EQ(client.read_parameter_info(2, 1, 1, &valid, nullptr, nullptr, nullptr, nullptr, nullptr),
            rpc_result::done);
  // The list holds the boxes of the whole test in order, so it also proves that get_edit_state in
  // between showed none. Check number 0 marks a missing out-value; the finish rows of the table,
  // with their places given but no session open, show 1.
  EXPECT_EQ(box_texts(), (std::vector<std::string>{error_set("pe_begin", 0), error_set("par_read", 0)}));
}

} // namespace
} // namespace offline_test
