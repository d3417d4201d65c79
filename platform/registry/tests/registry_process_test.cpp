/*
 * Checks that processes sharing one store see each other's writes, in both directions between a
 * parent and its child. Each side opens the key anew for a read or write, and a child reports its
 * result as its exit code.
 */
#include "platform/registry/registry.h"
#include "platform/registry/tests/registry_test_folder.h"

namespace zov {
namespace {

using test_support::start_child;
using test_support::StartGate;
using test_support::wait_child;

class RegistryProcesses : public test_support::RegistryFolderTest {
protected:
  static int32_t set_number(uint32_t number) {
    HKEY key = nullptr;
    int32_t code = reg_create_key(HKEY_LOCAL_MACHINE, "Shared", &key);
    if (code == ERROR_SUCCESS)
      code = reg_set_value(key, "n", REG_DWORD, reinterpret_cast<const uint8_t*>(&number), 4);
    reg_close_key(key);
    return code;
  }

  // Gives 0 when the key or value cannot be read, so the tests store only numbers from 1 up.
  static uint32_t number() {
    HKEY key = nullptr;
    uint32_t number = 0, size = 4;
    if (reg_open_key(HKEY_LOCAL_MACHINE, "Shared", &key) == ERROR_SUCCESS)
      reg_query_value(key, "n", nullptr, reinterpret_cast<uint8_t*>(&number), &size);
    reg_close_key(key);
    return number;
  }
};

TEST_F(RegistryProcesses, ChangeOfAnotherProcessIsSeenAtTheNextRead) {
  ASSERT_EQ(set_number(1), ERROR_SUCCESS);
  ASSERT_EQ(number(), 1u);

  // The child starts with this process's store in memory, value 1 included.
  StartGate gate;
  const pid_t reader = start_child([&] {
    // Without this wait the child could read before the parent has written 2, and fail on a
    // rightful 1.
    gate.wait();
    return number() == 2 ? 0 : 1;
  });
  ASSERT_EQ(set_number(2), ERROR_SUCCESS);
  gate.open();
  EXPECT_EQ(wait_child(reader), 0) << "the child read an old value";

  const pid_t writer = start_child([&] { return set_number(3) == ERROR_SUCCESS ? 0 : 1; });
  ASSERT_EQ(wait_child(writer), 0);
  // This process last wrote 2 itself, so 3 can only come from the child's write.
  EXPECT_EQ(number(), 3u);
}

} // namespace
} // namespace zov
