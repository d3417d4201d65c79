// The client mapping registry, through registrations of the core where that is how it is
// used: the default, the stored index per name, the fixed bit, damaged values and a failing
// enumeration.

#include "dispatcher/core/c_comm_dispatcher.h"
#include "dispatcher/core/c_local_events.h"
#include "dispatcher/core/client_mapping_registry.h"
#include "dispatcher/core/dispatcher_text_ids.h"
#include "dispatcher/core/tests/fake_connections.h"

#include "common/registry/registry.h"
#include "platform/core/tests/scripted_ui_port.h"
#include "platform/core/tests/string_table_port.h"
#include "platform/registry/tests/registry_test_folder.h"
#include "platform/text/tests/test_support.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <sys/stat.h>
#include <utility>
#include <vector>

namespace dispatcher {
namespace {

// The stored value of a name, or nothing.
std::optional<uint32_t> stored(const char* key, const std::string& name) {
  CRegistry registry;
  unsigned long value = 0;
  if (!registry.VerifyKey(HKEY_LOCAL_MACHINE, key) || !registry.Read(name.c_str(), value))
    return std::nullopt;
  return uint32_t(value);
}

void store(const char* key, const std::string& name, uint32_t value) {
  CRegistry registry;
  ASSERT_TRUE(registry.OpenOrCreate(HKEY_LOCAL_MACHINE, key));
  ASSERT_TRUE(registry.Write(name.c_str(), int(value)));
}

class MappingRegistryTest : public ::testing::Test {
protected:
  MappingRegistryTest() { fakes::fresh_registry(); }
  // Registers name in a core started now (so the stored default is read) and answers the
  // server the client was bound to.
  int32_t register_name(const std::string& name) {
    CCommDispatcher core(factory, events);
    EXPECT_TRUE(core.CreateConnections(false));
    EXPECT_TRUE(core.NewClient(1, name));
    return core.ClientServer(1);
  }

  fakes::FakeConnectionFactory factory;
  CLocalEvents events;
  ClientMappingRegistry registry;
};

TEST_F(MappingRegistryTest, WithoutKeysTheFirstRegistrationStoresZeroAndBindsToNoServer) {
  EXPECT_EQ(register_name("fresh"), 0);
  EXPECT_EQ(stored(ClientMappingKey, "fresh"), 0u);
  CRegistry main;
  EXPECT_TRUE(main.VerifyKey(HKEY_LOCAL_MACHINE, DispatcherKey));
}

// A name the store cannot hold registers all the same, bound to the default, and nothing is
// stored for it; one with quotes and backslashes is kept as it is. Only a name longer than
// any program gives is refused.
TEST_F(MappingRegistryTest, ANameTheStoreCannotHoldRegistersBoundToTheDefault) {
  store(DispatcherKey, DefaultMappingValue, 4);
  const struct {
    std::string name;
    bool registered;
    bool stored;
  } cases[] = {
      {"say \"hello\" \\ there", true, true},
      {std::string(MaxStoredNameLength, 'n'), true, true},
      {std::string(MaxStoredNameLength + 1, 'n'), true, false},
      {std::string(MaxTextLength, 'l'), true, false},
      {std::string(MaxHeldNameLength, 'l'), true, false},
      {std::string(MaxHeldNameLength + 1, 'l'), false, false},
      {std::string(1 << 20, 'm'), false, false},
      {"two\nlines", true, false},
      {"carriage\rreturn", true, false},
      {"", true, false},
  };
  CCommDispatcher core(factory, events);
  ASSERT_TRUE(core.CreateConnections(false));
  int32_t id = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name.substr(0, 40));
    EXPECT_EQ(core.NewClient(++id, c.name), c.registered);
    EXPECT_EQ(core.ClientServer(id), c.registered ? 4 : -1);
    EXPECT_EQ(stored(ClientMappingKey, c.name).has_value(), c.stored);
  }
}

std::string long_name(const char* kind, int n) {
  std::string name = std::string(kind) + "-" + std::to_string(n) + "-";
  return name + std::string(MaxStoredNameLength - name.size(), 'x');
}

std::vector<std::string> stored_names() {
  CRegistry registry;
  CStringArray names;
  if (registry.Open(HKEY_LOCAL_MACHINE, ClientMappingKey))
    registry.ListValues("", names);
  return names;
}

// Writes the names of the client mapping key, in this order, in one step (a store filled by
// registrations takes a write per name).
void store_in_one_write(const std::vector<std::pair<std::string, uint32_t>>& names) {
  const std::string path = zov::registry_file(HKEY_LOCAL_MACHINE);
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  std::ofstream file(path, std::ios::binary);
  file << "Windows Registry Editor Version 5.00\n\n[HKEY_LOCAL_MACHINE\\" << ClientMappingKey << "]\n";
  char value[16];
  for (const auto& [name, stored_value] : names) {
    std::snprintf(value, sizeof value, "%08x", unsigned(stored_value));
    file << '"' << name << "\"=dword:" << value << '\n';
  }
  ASSERT_TRUE(file.flush()) << path;
}

// Names come and go without end from callers that each stay within their own bound: in a full
// store every new one registers, the store keeps the newest MaxStoredClientNames, forgets the
// oldest first and never a fixed one (also one fixed from outside meanwhile), and stays
// readable and far below its read limit, also for a core started anew.
TEST_F(MappingRegistryTest, TheStoreForgetsTheOldestLooseNamesAndNeverRefusesAClient) {
  std::vector<std::pair<std::string, uint32_t>> full{{"pinned first", 0x80000002u}, {"loose first", 3}};
  for (int n = 0; full.size() < MaxStoredClientNames; ++n)
    full.emplace_back(long_name("old", n), 0);
  store_in_one_write(full);
  constexpr int Registered = 60;
  {
    CCommDispatcher core(factory, events);
    ASSERT_TRUE(core.CreateConnections(false));
    for (int n = 0; n < Registered; ++n) {
      const std::string caller = "caller " + std::to_string(n / 20);
      ASSERT_TRUE(core.NewClient(n + 1, long_name("new", n), caller)) << n;
      if (n == 2)
        store(ClientMappingKey, long_name("old", 5), 0x80000005u); // fixed from outside meanwhile
      ASSERT_TRUE(core.RemoveClient(n + 1, caller));
    }
  }
  const std::vector<std::string> names = stored_names();
  ASSERT_EQ(names.size(), MaxStoredClientNames);
  EXPECT_EQ(names[0], "pinned first");
  EXPECT_EQ(names[1], long_name("old", 5));
  // Gone: "loose first" and the oldest loose names but the fixed one, one for each new name.
  EXPECT_EQ(names[2], long_name("old", Registered)) << "the oldest loose names went first";
  EXPECT_EQ(names[MaxStoredClientNames - Registered], long_name("new", 0));
  EXPECT_EQ(names.back(), long_name("new", Registered - 1));
  EXPECT_EQ(stored(ClientMappingKey, "loose first"), std::nullopt);
  EXPECT_EQ(stored(ClientMappingKey, long_name("old", 5)), 0x80000005u);
  EXPECT_LT(std::filesystem::file_size(zov::registry_file(zov::HKEY_LOCAL_MACHINE)), uintmax_t{1} << 20);

  EXPECT_EQ(register_name("a new program"), 0) << "a core started anew takes a new name";
  EXPECT_EQ(register_name("pinned first"), 2);
  EXPECT_EQ(register_name(long_name("old", 5)), 5);
  EXPECT_EQ(stored_names().size(), MaxStoredClientNames);
}

// A store that holds only fixed names keeps them all: a new client registers on the default
// and its name is not stored.
TEST_F(MappingRegistryTest, AStoreFullOfFixedNamesStillRegistersANewClient) {
  std::vector<std::pair<std::string, uint32_t>> fixed;
  for (size_t n = 0; n < MaxStoredClientNames; ++n)
    fixed.emplace_back("fixed " + std::to_string(n), 0x80000001u);
  store_in_one_write(fixed);
  store(DispatcherKey, DefaultMappingValue, 6);
  EXPECT_EQ(register_name("newcomer"), 6);
  EXPECT_EQ(stored(ClientMappingKey, "newcomer"), std::nullopt);
  EXPECT_EQ(stored_names().size(), MaxStoredClientNames);
}

TEST_F(MappingRegistryTest, ADefaultOfTenOrMoreCountsAsZeroAndStays) {
  store(DispatcherKey, DefaultMappingValue, 12);
  EXPECT_EQ(registry.LoadDefaultServer(), 0);
  EXPECT_EQ(stored(DispatcherKey, DefaultMappingValue), 12u);
  store(DispatcherKey, DefaultMappingValue, 9);
  EXPECT_EQ(registry.LoadDefaultServer(), 9);
}

TEST_F(MappingRegistryTest, AFixedNameKeepsItsServerWhenTheDefaultChanges) {
  store(ClientMappingKey, "pinned", 0x80000003u);
  store(ClientMappingKey, "loose", 3);
  EXPECT_EQ(register_name("pinned"), 3);
  registry.SetDefaultServer(5);
  EXPECT_EQ(stored(ClientMappingKey, "pinned"), 0x80000003u);
  EXPECT_EQ(stored(ClientMappingKey, "loose"), 5u);
  EXPECT_EQ(stored(DispatcherKey, DefaultMappingValue), 5u);
  EXPECT_EQ(register_name("loose"), 5);
}

TEST_F(MappingRegistryTest, AFixedZeroTakesTheDefaultAndKeepsItsBit) {
  store(DispatcherKey, DefaultMappingValue, 4);
  store(ClientMappingKey, "fixed zero", 0x80000000u);
  EXPECT_EQ(register_name("fixed zero"), 4);
  EXPECT_EQ(stored(ClientMappingKey, "fixed zero"), 0x80000004u);
}

TEST_F(MappingRegistryTest, AStoredZeroBecomesTheCurrentDefault) {
  store(ClientMappingKey, "follower", 0);
  store(DispatcherKey, DefaultMappingValue, 2);
  EXPECT_EQ(register_name("follower"), 2);
  EXPECT_EQ(stored(ClientMappingKey, "follower"), 2u);
}

TEST_F(MappingRegistryTest, UnreadableAndTooLargeValuesAreDeleted) {
  {
    CRegistry writer;
    ASSERT_TRUE(writer.OpenOrCreate(HKEY_LOCAL_MACHINE, ClientMappingKey));
    ASSERT_TRUE(writer.Write("texty", "more than four bytes"));
  }
  store(ClientMappingKey, "too large", 10);
  store(DispatcherKey, DefaultMappingValue, 1);
  EXPECT_EQ(register_name("texty"), 1);
  EXPECT_EQ(stored(ClientMappingKey, "texty"), 0u) << "deleted, then stored anew as 0";
  EXPECT_EQ(registry.LoadClientServer("too large"), 0);
  EXPECT_EQ(stored(ClientMappingKey, "too large"), std::nullopt);
}

// The registry's message is handed to the core's user messages (posted by the window), never
// shown as a box under the core's lock.
TEST_F(MappingRegistryTest, ANameTooLongToListPostsTheRegistryMessageAndRewritesNothing) {
  store(ClientMappingKey, "short", 1);
  store(ClientMappingKey, std::string(200, 'n'), 1);
  zov::ScriptedUiPort ui;
  zov::ScopedUiPort installed(ui);
  zov::test_support::StringTableSet texts{{text::system_error_id(234), "More data is available."}};
  zov::test_support::StringTablePort port(&texts);
  EXPECT_EQ(registry.SetDefaultServer(6), "More data is available.\n234 RegEnumValue\nRegistry 1091");
  EXPECT_EQ(stored(ClientMappingKey, "short"), 1u);
  EXPECT_EQ(stored(DispatcherKey, DefaultMappingValue), 6u) << "the default itself is stored";

  CCommDispatcher core(factory, events);
  ASSERT_TRUE(core.CreateConnections(false));
  std::vector<std::string> posted;
  core.set_user_messages([&](const std::string& text) { posted.push_back(text); });
  core.SetDefaultServer(2);
  EXPECT_EQ(posted, std::vector<std::string>{"More data is available.\n234 RegEnumValue\nRegistry 1091"});
  EXPECT_EQ(core.DefaultServer(), 2);
  EXPECT_TRUE(ui.boxes().empty()) << "no box inside the core's lock";
}

// A store that refuses every write (here its file is open to others' writes in a folder shared
// with them, so the store does not use it): a new client is refused, so it knows its name is
// not kept, and a move is refused and leaves the client where it was. The store's message says
// why.
TEST_F(MappingRegistryTest, AStoreThatRefusesWritesRefusesNewClientsAndMoves) {
  const zov::test_support::SharedFolder shared(01777);
  const zov::test::ScopedEnv registry_folder("ZOV_REGISTRY", shared.path());
  zov::ScriptedUiPort ui;
  const zov::ScopedUiPort installed(ui);
  CCommDispatcher core(factory, events);
  ASSERT_TRUE(core.CreateConnections(false));
  ASSERT_TRUE(core.NewClient(1, "first"));
  ASSERT_TRUE(core.MoveClient(1, 2));
  ASSERT_EQ(::chmod(zov::registry_file(HKEY_LOCAL_MACHINE).c_str(), 0666), 0);

  EXPECT_FALSE(core.NewClient(2, "second"));
  EXPECT_EQ(core.ClientServer(2), -1) << "not registered";
  EXPECT_FALSE(core.MoveClient(1, 3));
  EXPECT_EQ(core.ClientServer(1), 2);
  ASSERT_FALSE(ui.box_texts().empty());
  EXPECT_NE(ui.box_texts()[0].find("other users may write to it"), std::string::npos) << ui.box_texts()[0];

  ASSERT_EQ(::chmod(zov::registry_file(HKEY_LOCAL_MACHINE).c_str(), 0600), 0);
  EXPECT_TRUE(core.NewClient(2, "second")) << "the store is used again";
  EXPECT_EQ(stored(ClientMappingKey, "second"), 0u);
}

TEST_F(MappingRegistryTest, WithoutTheMappingKeyChangingTheDefaultCreatesNothing) {
  registry.SetDefaultServer(3);
  CRegistry probe;
  EXPECT_FALSE(probe.VerifyKey(HKEY_LOCAL_MACHINE, ClientMappingKey));
}

// Runs calls into the core from inside every box shown, as a modal box's event loop runs the
// next bus call; a box posted for later is shown only when the test runs the loop.
class ReenteringUiPort final : public zov::UiPort {
public:
  int message_box(std::string_view, std::string_view, unsigned) override {
    ++shown;
    if (reenter)
      reenter();
    return zov::IdOk;
  }
  void post_message_box(std::string_view text, std::string_view, unsigned) override { posted.emplace_back(text); }
  std::optional<std::string> choose_open_file(const zov::FileChoice&) override { return std::nullopt; }
  std::optional<std::string> choose_save_file(const zov::FileChoice&) override { return std::nullopt; }
  std::optional<std::string> choose_folder(std::string_view, std::string_view) override { return std::nullopt; }

  void run_event_loop() {
    for (const std::string& text : std::exchange(posted, {}))
      message_box(text, "", zov::mb::Ok);
  }

  std::function<void()> reenter;
  std::vector<std::string> posted;
  int shown = 0;
};

// A damaged store found while a client registers is reported after the call, outside the
// core's lock: the next bus call (another client, or the first one leaving) runs meanwhile.
TEST_F(MappingRegistryTest, ADamagedStoreIsReportedOnlyAfterTheCallIntoTheCore) {
  CCommDispatcher core(factory, events);
  ASSERT_TRUE(core.CreateConnections(false));
  std::ofstream(zov::registry_file(HKEY_LOCAL_MACHINE), std::ios::binary)
      << "Windows Registry Editor Version 5.00\n\n[HKEY_LOCAL_MACHINE\\SOFTWARE\\ZOV\\ZOV_COMM_DISPATCHER\\CLIENTMAPPING]\n"
         "\"old\"=dword:00000002\nnot a value line\n";
  ReenteringUiPort ui;
  zov::ScopedUiPort installed(ui);
  ui.reenter = [&] {
    EXPECT_TRUE(core.NewClient(2, "second"));
    EXPECT_TRUE(core.RemoveClient(1));
  };
  EXPECT_TRUE(core.NewClient(1, "first"));
  EXPECT_EQ(ui.shown, 0) << "no box inside the call";
  ASSERT_EQ(ui.posted.size(), 1u);
  EXPECT_NE(ui.posted[0].find("damaged"), std::string::npos) << ui.posted[0];
  ui.run_event_loop();
  EXPECT_EQ(ui.shown, 1);
  EXPECT_EQ(stored(ClientMappingKey, "old"), 2u);
  EXPECT_EQ(stored(ClientMappingKey, "second"), 0u);
  EXPECT_EQ(core.ClientServer(2), 0);
  EXPECT_FALSE(core.RemoveClient(1)) << "the first client has left";
}

} // namespace
} // namespace dispatcher
