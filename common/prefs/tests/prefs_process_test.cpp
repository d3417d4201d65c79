/*
 * Checks that preference values pass between processes through the registry the fixture provides,
 * from parent to child and back, and that two writers working at once do not drop each other's
 * values. Each child tells its result by answering 0 for success, which wait_child hands back to
 * the parent.
 */
#include "common/prefs/c_prefs.h"
#include "common/prefs/prefs_names.h"
#include "platform/registry/tests/registry_test_folder.h"

#include <string>

namespace {

using zov::test_support::start_child;
using zov::test_support::StartGate;
using zov::test_support::wait_child;

using PrefsProcesses = zov::test_support::RegistryFolderTest;

int read_pref(const std::string& name) {
  int value = -1;
  c_prefs(name.c_str()).read_value(value);
  return value;
}

TEST_F(PrefsProcesses, WriteOfOneProcessIsReadByAnotherAtOnce) {
  ASSERT_EQ(c_prefs(prefs::kuv_buttons_nr).write_value(3), 1);
  ASSERT_EQ(read_pref(prefs::kuv_buttons_nr), 3);

  // The child starts while 3 is still stored and reads only after the gate opens, so a 7 cannot
  // come from anything it inherited at its start.
  StartGate gate;
  const pid_t reader = start_child([&] {
    gate.wait();
    return read_pref(prefs::kuv_buttons_nr) == 7 ? 0 : 1;
  });
  ASSERT_EQ(c_prefs(prefs::kuv_buttons_nr).write_value(7), 1);
  gate.open();
  EXPECT_EQ(wait_child(reader), 0);

  const pid_t writer = start_child([] { return c_prefs(prefs::kuv_buttons_nr).write_value(9) == 1 ? 0 : 1; });
  ASSERT_EQ(wait_child(writer), 0);
  EXPECT_EQ(read_pref(prefs::kuv_buttons_nr), 9);
}

TEST_F(PrefsProcesses, TwoProcessesWritingAtOnceLoseNothing) {
  constexpr int Writes = 200;
  StartGate gate;
  auto writer = [&](const std::string& prefix) {
    return [&gate, prefix] {
      gate.wait();
      for (int i = 0; i < Writes; ++i)
        if (!c_prefs((prefix + std::to_string(i)).c_str()).write_value(i))
          return 1;
      return 0;
    };
  };
  const pid_t first = start_child(writer("A_"));
  const pid_t second = start_child(writer("B_"));
  gate.open();
  ASSERT_EQ(wait_child(first), 0);
  ASSERT_EQ(wait_child(second), 0);

  // read_pref answers -1 for a value that is missing, so absent and wrong values both count.
  int lost = 0;
  for (int i = 0; i < Writes; ++i)
    for (const char* prefix : {"A_", "B_"})
      lost += read_pref(prefix + std::to_string(i)) != i;
  EXPECT_EQ(lost, 0);
}

} // namespace
