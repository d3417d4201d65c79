// Files replaced in one step: the target holds the old bytes or the new ones, never a part,
// and no hidden file is left behind, whether the replacement succeeds or fails.

#include "platform/core/atomic_file.h"

#include "platform/text/tests/test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <vector>

namespace zov {
namespace {

std::string read_text(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The names in a folder, hidden ones included.
std::vector<std::string> entries(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

TEST(AtomicFile, ReplacesTheFileAndMakesMissingFolders) {
  test::TempFolder folder;
  const std::string path = folder / "a/b/settings.txt";
  ASSERT_EQ(replace_file(path, std::string_view("first")), 0);
  EXPECT_EQ(read_text(path), "first");

  const std::vector<uint8_t> bytes = {0, 1, 0xFF, '\n'};
  ASSERT_EQ(replace_file(path, std::span<const uint8_t>(bytes)), 0);
  EXPECT_EQ(read_text(path), std::string("\0\1\xFF\n", 4));
  EXPECT_EQ(entries(folder / "a/b"), std::vector<std::string>{"settings.txt"});
}

// The hidden file is made private; the file put in place must not stay so.
TEST(AtomicFile, ANewFileGetsTheModeMaskedPermissionsAndAReplacedOneKeepsItsOwn) {
  test::TempFolder folder;
  const std::string path = folder / "sets.crc";
  const mode_t mask = ::umask(022);
  ASSERT_EQ(replace_file(path, std::string_view("new")), 0);
  EXPECT_EQ(std::filesystem::status(path).permissions(), std::filesystem::perms(0644));

  std::filesystem::permissions(path, std::filesystem::perms(0640));
  ASSERT_EQ(replace_file(path, std::string_view("again")), 0);
  EXPECT_EQ(std::filesystem::status(path).permissions(), std::filesystem::perms(0640));
  ::umask(mask);
}

TEST(AtomicFile, TheTargetKeepsItsOldBytesUntilTheNewOnesAreInPlace) {
  test::TempFolder folder;
  const std::string path = folder / "data.bin";
  test::write_file(path, "old");
  std::string temporary;
  std::FILE* file = create_beside(path, temporary);
  ASSERT_NE(file, nullptr);
  EXPECT_EQ(std::filesystem::path(temporary).parent_path(), folder.path());
  EXPECT_EQ(std::filesystem::path(temporary).filename().string().front(), '.') << "hidden while written";

  ASSERT_GE(std::fputs("new and longer", file), 0);
  EXPECT_EQ(read_text(path), "old");
  ASSERT_EQ(put_in_place(file, temporary, path), 0);
  EXPECT_EQ(read_text(path), "new and longer");
  EXPECT_EQ(entries(folder.path()), std::vector<std::string>{"data.bin"});
}

TEST(AtomicFile, AFailedReplacementLeavesTheTargetAndNoHiddenFile) {
  test::TempFolder folder;
  test::write_file(folder / "taken/inside", "a folder where the file should go");
  EXPECT_EQ(replace_file(folder / "taken", std::string_view("bytes")), EISDIR);
  EXPECT_EQ(read_text(folder / "taken/inside"), "a folder where the file should go");

  test::write_file(folder / "plain", "a file where a folder should be");
  EXPECT_EQ(replace_file(folder / "plain/file", std::string_view("bytes")), ENOTDIR);
  EXPECT_EQ(entries(folder.path()), (std::vector<std::string>{"plain", "taken"}));
  EXPECT_EQ(entries(folder / "taken"), std::vector<std::string>{"inside"});
}

} // namespace
} // namespace zov
