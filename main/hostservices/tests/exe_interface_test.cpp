/*
 * Tests the host object between a recording user interface and a client source with settable
 * pointers, so each test sees what passes through and what is held back. Most tests call the host
 * directly; one goes through the table of virtual functions, as a separately built plug-in does.
 * The fixture builds on the registry test folder because the password tests write the stored
 * checksum.
 */
#include "common/password/c_password_store.h"
#include "main/hostservices/c_exe_interface.h"
#include "main/hostservices/c_host_ui.h"
#include "main/hostservices/c_rpc_client_source.h"
#include "platform/registry/tests/registry_test_folder.h"

#include <string>
#include <vector>

namespace {

// Records what arrives, in order, so that a test can also prove that nothing arrived. Texts are
// copied, so the caller's pointer need not outlive the call.
class FakeUi final : public c_host_ui {
public:
  void show_status_text(const char* text) override { texts.emplace_back(text); }
  void show_progress(int16_t value) override { progress.push_back(value); }
  void do_wait_cursor(int code) override { cursor_calls.push_back(code); }
  int parameter_mode() const override { return mode; }

  std::vector<std::string> texts;
  std::vector<int> progress;
  std::vector<int> cursor_calls;
  int mode = 0;
};

// The pointers are open fields, so a test can connect or disconnect a client while the host keeps
// the same source.
class FakeClients final : public c_rpc_client_source {
public:
  dt_rpc_kuv* get_rpc_kuv() override { return kuv; }
  dt_rpc_ffs* get_rpc_ffs() override { return ffs; }
  dt_rpc_kuv* kuv = nullptr;
  dt_rpc_ffs* ffs = nullptr;
};

class ExeInterface : public zov::test_support::RegistryFolderTest {
protected:
  void SetUp() override {
    RegistryFolderTest::SetUp();
    // The client source is left unset here; tests that need clients set it themselves, which
    // leaves the case without one testable.
    host.set_host_ui(&ui);
  }
  FakeUi ui;
  FakeClients clients;
  // Declared after the fakes, so it is destroyed before them and its pointers to them stay valid
  // for its whole life.
  c_exe_interface host;
};

// Made-up, distinct addresses: the host only hands these pointers on, so they are compared and
// never dereferenced.
dt_rpc_kuv* fake_kuv() { return reinterpret_cast<dt_rpc_kuv*>(std::uintptr_t(0x1000)); }
dt_rpc_ffs* fake_ffs() { return reinterpret_cast<dt_rpc_ffs*>(std::uintptr_t(0x2000)); }

// A plug-in built on its own calls the operations by their slot in the table of virtual
// functions; this calls them the same way (the platform's C++ ABI: the object starts with a
// pointer to its table, each slot a function taking the object first).
template <class Result, class... Args>
Result call_slot(c_exe_interface_v02* object, int slot, Args... args) {
  using Function = Result (*)(void*, Args...);
  void** table = *reinterpret_cast<void***>(object);
  // The cast switches off the compiler's type check, so the result and argument types given at the
  // call must match the operation in that slot.
  return reinterpret_cast<Function>(table[slot])(object, args...);
}

// The slot numbers are the binary contract with plug-ins: inserting or reordering a virtual
// function shifts the later slots and fails here, although callers using names would still
// compile.
TEST_F(ExeInterface, OperationsSitInTheirSlots) {
  host.set_client_source(&clients);
  clients.kuv = fake_kuv();
  clients.ffs = fake_ffs();
  ui.mode = 1;
  // Slot 6 can only answer 1 once a matching checksum is stored; "Geheim" then shows that case
  // counts.
  ASSERT_TRUE(password::write_stored(password::checksum_of_bytes("geheim")));
  c_exe_interface_v02* lent = &host;

  EXPECT_EQ(call_slot<int>(lent, 0), 2);
  EXPECT_EQ(call_slot<dt_rpc_kuv*>(lent, 1), fake_kuv());
  call_slot<void, const char*>(lent, 2, "Lese Parameter");
  call_slot<void, int16_t>(lent, 3, int16_t(40));
  call_slot<void, int>(lent, 4, 1);
  EXPECT_EQ(call_slot<dt_comm_mutex*>(lent, 5), host.get_comm_mutex());
  EXPECT_EQ((call_slot<int, const char*>(lent, 6, "geheim")), 1);
  EXPECT_EQ((call_slot<int, const char*>(lent, 6, "Geheim")), 0);
  EXPECT_EQ(call_slot<int>(lent, 7), 1);
  EXPECT_EQ(call_slot<dt_rpc_ffs*>(lent, 8), fake_ffs());

  EXPECT_EQ(ui.texts, std::vector<std::string>{"Lese Parameter"});
  EXPECT_EQ(ui.progress, std::vector<int>{40});
  EXPECT_EQ(ui.cursor_calls, std::vector<int>{1});
  // Seen through either older base, the object still answers 2, since the version belongs to the
  // object and not to the pointer type.
  c_exe_interface_v01* v01 = &host;
  c_exe_interface_v00* v00 = &host;
  EXPECT_EQ(v01->get_version(), 2);
  EXPECT_EQ(v00->get_version(), 2);
}

// The same host answers differently as the source changes, which proves that it asks again on each
// call and keeps no pointer to a client that is gone.
TEST_F(ExeInterface, ClientsComeFromTheSourceAndAreNullWithoutOne) {
  EXPECT_EQ(host.get_rpc_kuv(), nullptr);
  EXPECT_EQ(host.get_rpc_ffs(), nullptr);
  host.set_client_source(&clients);
  clients.kuv = fake_kuv();
  EXPECT_EQ(host.get_rpc_kuv(), fake_kuv());
  EXPECT_EQ(host.get_rpc_ffs(), nullptr) << "offline: no flash-file client";
  clients.kuv = nullptr; // disconnected
  EXPECT_EQ(host.get_rpc_kuv(), nullptr);
}

TEST_F(ExeInterface, OnlyTheOutermostWaitCursorPairSwitches) {
  host.wait_cursor(1);
  host.wait_cursor(1);
  host.wait_cursor(0);
  EXPECT_EQ(ui.cursor_calls, std::vector<int>{1}) << "two begins and one end keep the cursor";
  host.wait_cursor(0);
  EXPECT_EQ(ui.cursor_calls, (std::vector<int>{1, -1}));

  ui.cursor_calls.clear();
  host.wait_cursor(0); // an end without a begin
  // From -1 the next begin only reaches 0 and finds no depth of 0 beforehand, so it does not
  // switch; the one after it starts at 0 and does.
  EXPECT_EQ(host.wait_cursor_depth(), -1);
  host.wait_cursor(1);
  EXPECT_TRUE(ui.cursor_calls.empty()) << "nothing switches until the pairs balance";
  host.wait_cursor(1);
  EXPECT_EQ(ui.cursor_calls, std::vector<int>{1});
}

TEST_F(ExeInterface, ProgressAndTextOutsideTheirRangeAreDropped) {
  // Both ends, 0 and 100, belong to the range. 32767 is the largest int16_t, so the cast keeps
  // each value as written.
  for (int value : {0, 55, 100, 101, -1, 32767})
    host.set_progress(int16_t(value));
  EXPECT_EQ(ui.progress, (std::vector<int>{0, 55, 100}));
  host.set_status_text(nullptr);
  EXPECT_TRUE(ui.texts.empty());

  c_exe_interface without_ui;
  without_ui.set_progress(50);
  without_ui.set_status_text("x");
  without_ui.wait_cursor(1);
  EXPECT_EQ(without_ui.is_parameter_mode(), 0);
}

TEST_F(ExeInterface, PasswordCheck) {
  EXPECT_EQ(host.check_password("geheim"), 0) << "nothing stored";
  EXPECT_EQ(host.check_password(""), 0) << "a missing value is not the start value either";
  ASSERT_TRUE(password::write_stored(password::checksum_of_bytes("geheim")));
  EXPECT_EQ(host.check_password("geheim"), 1);
  EXPECT_EQ(host.check_password("GEHEIM"), 0);
  EXPECT_EQ(host.check_password(nullptr), 0);
  // This stores the checksum of no bytes, so empty text now matches; above, the same text failed
  // because no value was stored at all.
  ASSERT_TRUE(password::write_stored(0xFFFFFFFFu));
  EXPECT_EQ(host.check_password(""), 1) << "empty text: the checksum of zero bytes";
  // 400 one-byte characters lie below the 1021 bytes the check looks at but above the 255
  // characters it accepts, so even the matching checksum of the whole text does not help.
  const std::string overlong(400, 'q');
  ASSERT_TRUE(password::write_stored(password::checksum_of_bytes(overlong)));
  EXPECT_EQ(host.check_password(overlong.c_str()), 0);
}

} // namespace
