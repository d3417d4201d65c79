// The steps the folder tree walks from the file-system root down to a path.

#include "common/controls/folder_path.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using zov::controls::max_path_bytes;
using zov::controls::path_steps;
using Steps = std::vector<std::string>;

// Checks that path_steps lists each folder from the root down to the path, dropping repeated
// slashes and "." and resolving "..", and that it gives no value for a path that is relative, too
// long or holds a zero byte.
TEST(FolderPath, StepsLeadFromTheRootDownToThePath) {
  const struct {
    std::string path;
    Steps steps;
  } cases[] = {
      {"/", {"/"}},
      {"/tmp", {"/", "/tmp"}},
      {"/tmp/Prüf Ordner/prog", {"/", "/tmp", "/tmp/Prüf Ordner", "/tmp/Prüf Ordner/prog"}},
      {"//tmp///a/", {"/", "/tmp", "/tmp/a"}},
      {"/tmp/./a/.", {"/", "/tmp", "/tmp/a"}},
      {"/tmp/a/../b", {"/", "/tmp", "/tmp/b"}},
      {"/../../tmp", {"/", "/tmp"}},
      {"/ a /b ", {"/", "/ a ", "/ a /b "}},
  };
  for (const auto& c : cases) {
    const auto steps = path_steps(c.path);
    ASSERT_TRUE(steps) << c.path;
    EXPECT_EQ(*steps, c.steps) << c.path;
  }
}

TEST(FolderPath, RefusesWhatIsNoAbsolutePathWithinTheLimit) {
  // One slash and max_path_bytes - 1 letters make exactly the limit, so longest + "a" below is one
  // byte over.
  const std::string longest = "/" + std::string(max_path_bytes - 1, 'a');
  ASSERT_TRUE(path_steps(longest));
  EXPECT_EQ(path_steps(longest)->back(), longest);

  // The explicit length 8 keeps the zero byte and the "b" after it in the string.
  const std::string refused[] = {"", "tmp/a", "./a", "~/a", longest + "a", std::string("/tmp/a\0b", 8)};
  for (const std::string& path : refused)
    EXPECT_FALSE(path_steps(path)) << path.size() << " bytes: " << path;
}

} // namespace
