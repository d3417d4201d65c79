// Reading refuses what is not a regular file without waiting on it, and bounds the size.

#include "platform/core/regular_file.h"

#include "platform/text/tests/test_support.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

namespace zov {
namespace {

TEST(RegularFile, ReadsAWholeFileUpToItsLimit) {
  test::TempFolder folder;
  test::write_file(folder / "five", "12345");
  EXPECT_EQ(read_regular_file(folder / "five", 5).bytes, "12345");
  const file_bytes over = read_regular_file(folder / "five", 4);
  EXPECT_EQ(over.error, EFBIG);
  EXPECT_TRUE(over.bytes.empty());
  EXPECT_EQ(read_regular_file(folder / "missing", 5).error, ENOENT);
}

// A FIFO without a writer would block a plain open for good; the test would hang.
TEST(RegularFile, RefusesFoldersFifosAndDevicesWithoutBlocking) {
  test::TempFolder folder;
  ASSERT_EQ(::mkfifo((folder / "pipe.kuv").c_str(), 0600), 0);
  std::filesystem::create_directory(folder / "folder.kuv");
  struct refused {
    std::string path;
    int error;
  };
  for (const refused& c : {refused{folder / "pipe.kuv", EINVAL}, refused{folder / "folder.kuv", EISDIR},
                           refused{"/dev/null", EINVAL}}) {
    SCOPED_TRACE(c.path);
    EXPECT_EQ(read_regular_file(c.path, 100).error, c.error);
    errno = 0;
    EXPECT_EQ(open_regular_stream(c.path), nullptr);
    EXPECT_EQ(errno, c.error);
  }
}

} // namespace
} // namespace zov
