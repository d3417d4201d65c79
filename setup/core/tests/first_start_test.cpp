// The first start of every program of the suite that opens the settings store, in a folder
// shared with another user who put the store's file there first (its "PWD" the checksum of a
// password he chose) or holds the store's lock: every program ends or shows its window, none
// waits for him, and his files keep their owner, mode and bytes. The programs run as real
// processes on the offscreen platform, with a session bus of their own.

#include "platform/registry/tests/registry_test_folder.h"
#include "platform/core/tests/skips.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace {

namespace support = zov::test_support;

// A session bus daemon of the test's own, ended with it.
class PrivateBus {
public:
  PrivateBus() {
    std::FILE* out = ::popen("dbus-daemon --session --fork --print-address=1 --print-pid=1", "r");
    char line[1024] = {};
    if (out && std::fgets(line, sizeof line, out)) {
      m_address = line;
      while (!m_address.empty() && m_address.back() == '\n')
        m_address.pop_back();
      if (std::fgets(line, sizeof line, out))
        m_pid = pid_t(std::atol(line));
    }
    if (out)
      ::pclose(out);
    if (m_address.empty() || m_pid <= 0)
      ADD_FAILURE() << "no private session bus";
  }
  ~PrivateBus() {
    if (m_pid > 0)
      ::kill(m_pid, SIGTERM);
  }
  PrivateBus(const PrivateBus&) = delete;
  PrivateBus& operator=(const PrivateBus&) = delete;
  const std::string& address() const { return m_address; }

private:
  std::string m_address;
  pid_t m_pid = -1;
};

struct program {
  const char* name;
  const char* path;
};

const program Programs[] = {
    {"brenlow_first_run", ZOV_FIRST_RUN_PATH}, {"Brenlow", ZOV_BRENLOW_PATH}, {"Halvane", ZOV_HALVANE_PATH},
    {"Kelvara", ZOV_KELVARA_PATH},            {"Pentrix", ZOV_PENTRIX_PATH}, {"ZOV_Comm_Dispatcher", ZOV_DISPATCHER_PATH},
};

TEST(FirstStart, EveryProgramStartsPastAnotherUsersStoreFilesAndChangesNone) {
  ZOV_SKIP_UNLESS_ROOT("another user is played by root's child");
  const PrivateBus bus;
  for (const mode_t shared_mode : {mode_t(01777), mode_t(02775)}) {
    for (const support::planted_file& planted_case : support::PlantedBeforeFirstStart) {
      const support::PlantedShare shared(shared_mode, planted_case);
      for (const program& each : Programs) {
        SCOPED_TRACE(testing::Message() << each.name << ", " << planted_case.name << " in a folder of mode " << std::oct
                                        << shared_mode);
        // The program's own places (its single-instance socket, the bus's start file, caches)
        // in a fresh folder of the case's.
        const std::string own = shared.folder() + "/" + each.name + "-home";
        std::filesystem::create_directories(own);
        std::filesystem::permissions(own, std::filesystem::perms::owner_all);
        const support::watched_program run = support::watch_program(
            {each.path}, {{"ZOV_REGISTRY", shared.folder()}, {"QT_QPA_PLATFORM", "offscreen"},
                          {"DBUS_SESSION_BUS_ADDRESS", bus.address()}, {"TMPDIR", own}, {"HOME", own},
                          {"XDG_CONFIG_HOME", own + "/config"}, {"XDG_DATA_HOME", own + "/data"},
                          {"XDG_CACHE_HOME", own + "/cache"}, {"XDG_RUNTIME_DIR", own}},
            support::FirstStartLimitMs);
        EXPECT_TRUE(run.ended || run.waiting_for_events) << "hung at its start:\n" << run.errors;
        EXPECT_EQ(support::state_of(shared.planted()), shared.as_planted());
      }
      EXPECT_FALSE(std::filesystem::exists(shared.folder() + "/HKEY_LOCAL_MACHINE.reg.bad"));
      if (planted_case.held) {
        EXPECT_FALSE(std::filesystem::exists(shared.folder() + "/HKEY_LOCAL_MACHINE.reg")) << "nothing stored";
      }
    }
  }
}

} // namespace
