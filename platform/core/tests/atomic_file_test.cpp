// Files replaced in one step: the target holds the old bytes or the new ones, never a part,
// and no hidden file is left behind, whether the replacement succeeds or fails.

#include "platform/core/atomic_file.h"

#include "platform/core/tests/folder_swap.h"
#include "platform/core/tests/kill_before_step.h"
#include "platform/text/tests/test_support.h"
#include "platform/core/tests/skips.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <functional>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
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
  file_replacement file = create_beside(path);
  ASSERT_TRUE(file);
  const std::vector<std::string> written = entries(folder.path());
  ASSERT_EQ(written.size(), 2u) << "beside its target";
  EXPECT_EQ(written.front().front(), '.') << "hidden while written";

  ASSERT_GE(std::fputs("new and longer", file.file()), 0);
  EXPECT_EQ(read_text(path), "old");
  ASSERT_EQ(file.put_in_place(), 0);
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

TEST(AtomicFile, ALinkKeepsItsPlaceAndItsTargetGetsTheNewBytes) {
  test::TempFolder folder;
  test::write_file(folder / "real/sets.kuv", "old");
  std::filesystem::create_directory(folder / "links");
  std::filesystem::create_symlink("../real/sets.kuv", folder / "links/relative");
  std::filesystem::create_symlink(folder / "links/relative", folder / "absolute");

  ASSERT_EQ(replace_file(folder / "absolute", std::string_view("through two links")), 0);
  EXPECT_EQ(read_text(folder / "real/sets.kuv"), "through two links");
  EXPECT_TRUE(std::filesystem::is_symlink(folder / "absolute"));
  EXPECT_TRUE(std::filesystem::is_symlink(folder / "links/relative"));
  EXPECT_EQ(entries(folder / "real"), std::vector<std::string>{"sets.kuv"});

  // A link whose target is missing makes the target.
  std::filesystem::create_symlink("made.kuv", folder / "real/dangling");
  ASSERT_EQ(replace_file(folder / "real/dangling", std::string_view("new")), 0);
  EXPECT_EQ(read_text(folder / "real/made.kuv"), "new");
  EXPECT_TRUE(std::filesystem::is_symlink(folder / "real/dangling"));

  std::filesystem::create_symlink("loop-b", folder / "loop-a");
  std::filesystem::create_symlink("loop-a", folder / "loop-b");
  EXPECT_EQ(replace_file(folder / "loop-a", std::string_view("never")), ELOOP);
}

// Anyone may plant a link in a folder others may write to (/tmp, a team folder) or in a folder
// of his own. A save follows a link of the user's own or of root's; a link of another user only
// in a folder of the user's that no other user may write to. Any other is refused and the file
// it points at keeps its bytes.
TEST(AtomicFile, ALinkIsFollowedOnlyWhereNoOtherUserCouldHavePlantedIt) {
  constexpr uid_t other = 4242;
  const uid_t me = ::geteuid();
  const struct {
    const char* what;
    mode_t folder_mode;
    uid_t folder_owner;
    uid_t link_owner;
    bool followed;
  } cases[] = {
      {"the user's own link", 01777, me, me, true},
      {"another user's link", 01777, me, other, false},
      {"the link of the other user who owns the sticky folder", 01777, other, other, false},
      {"root's link in a sticky folder of root's", 01777, 0, 0, true},
      {"another user's link in a folder open to all without the sticky bit", 0777, me, other, false},
      {"another user's link in a team folder (group may write)", 02775, me, other, false},
      {"another user's link in a folder of his own", 0755, other, other, false},
      {"another user's link in a sticky folder only the user may write to", 01755, me, other, true},
      {"another user's link in a folder only the user may write to", 0755, me, other, true},
      {"the user's own link in a folder another user owns", 0777, other, me, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const bool needs_root = c.folder_owner != me || c.link_owner != me;
    if (needs_root && me != 0)
      continue; // reported below: only root can give a link or folder to another user (lchown)
    test::TempFolder folder;
    const std::string precious = folder / "precious.txt";
    const std::string shared = folder / "shared";
    const std::string link = shared + "/export.txt";
    test::write_file(precious, "precious");
    std::filesystem::create_directory(shared);
    std::filesystem::create_symlink(precious, link);
    ASSERT_EQ(::lchown(link.c_str(), c.link_owner, c.link_owner), 0);
    ASSERT_EQ(::chown(shared.c_str(), c.folder_owner, c.folder_owner), 0);
    ASSERT_EQ(::chmod(shared.c_str(), c.folder_mode), 0);

    const int result = replace_file(link, std::string_view("saved"));
    EXPECT_TRUE(std::filesystem::is_symlink(link)) << "the link keeps its place";
    EXPECT_EQ(entries(shared), std::vector<std::string>{"export.txt"}) << "no hidden file stays";
    if (c.followed) {
      EXPECT_EQ(result, 0);
      EXPECT_EQ(read_text(precious), "saved");
      continue;
    }
    EXPECT_EQ(result, EACCES);
    EXPECT_EQ(read_text(precious), "precious");
    errno = 0;
    EXPECT_FALSE(create_beside(link)) << "nor does a PDF or export go through it";
    EXPECT_EQ(errno, EACCES);
    EXPECT_EQ(write_target(link), "");
  }
  ZOV_SKIP_UNLESS_ROOT("only the user's own links were tried: a link or folder of another user needs root (lchown)");
}

// The save as the process's user (saver == euid) or, in a child, as another user (root only);
// the result of replace_file (an errno value), or -1 when the child could not become saver.
int save_as(uid_t saver, const std::string& path, std::string_view bytes) {
  if (saver == ::geteuid())
    return replace_file(path, bytes);
  const pid_t child = ::fork();
  if (child == 0) {
    if (::setgroups(0, nullptr) != 0 || ::setgid(saver) != 0 || ::setuid(saver) != 0)
      ::_exit(255);
    ::_exit(replace_file(path, bytes));
  }
  int status = 0;
  if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) == 255)
    return -1;
  return WEXITSTATUS(status);
}

void give_tree(const std::string& folder, uid_t owner) {
  ASSERT_EQ(::lchown(folder.c_str(), owner, owner), 0);
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
    ASSERT_EQ(::lchown(entry.path().c_str(), owner, owner), 0);
}

// The rule of the last part holds for every folder of the path: a link to a folder planted by
// another user, in a sticky folder every user may write to or in a folder of his own (sticky
// or open to all), redirects no save, wherever it stands in the path (reached through links of
// the user's own too). The user's own links and root's keep working. Tried as root and as a
// user.
TEST(AtomicFile, NoLinkAnotherUserCouldHavePlantedRedirectsASaveAtAnyDepth) {
  constexpr uid_t other = 4242;
  constexpr uid_t user = 4243;
  const uid_t me = ::geteuid();
  enum class link_of { saver, other, root };
  const struct {
    const char* what;
    uid_t folder_owner; // of the folder "shared"
    mode_t folder_mode;
    link_of link_owner; // of shared/dirlink -> victim/dir
    const char* saved;  // below the temporary folder
    bool followed;
  } cases[] = {
      {"another user's link as the file's folder", 0, 01777, link_of::other, "shared/dirlink/f.txt", false},
      {"another user's link two folders up", 0, 01777, link_of::other, "shared/dirlink/sub/f.txt", false},
      {"another user's link reached through the user's own link", 0, 01777, link_of::other, "mine/hop/f.txt", false},
      {"another user's link beyond a relative part", 0, 01777, link_of::other, "mine/../shared/dirlink/sub/../f.txt",
       false},
      {"the user's own link to a folder", 0, 01777, link_of::saver, "shared/dirlink/sub/f.txt", true},
      {"the user's own link reached through another of the user's own", 0, 01777, link_of::saver, "mine/hop/f.txt",
       true},
      {"root's link in root's sticky folder", 0, 01777, link_of::root, "shared/dirlink/sub/f.txt", true},
      {"attacker-owned sticky folder: his link in his 1777 folder", other, 01777, link_of::other,
       "shared/dirlink/f.txt", false},
      {"attacker-owned 0777 folder: his link in his folder without the sticky bit", other, 0777, link_of::other,
       "shared/dirlink/sub/f.txt", false},
      {"attacker-owned folder reached through the user's own link", other, 0777, link_of::other, "mine/hop/f.txt",
       false},
      {"the user's own link in a 0777 folder another user owns", other, 0777, link_of::saver,
       "shared/dirlink/f.txt", true},
      {"another user's link in a folder of root's that no one else may write to", 0, 0755, link_of::other,
       "shared/dirlink/f.txt", true},
  };
  std::vector<uid_t> savers{me};
  if (me == 0)
    savers.push_back(user);
  for (const uid_t saver : savers) {
    for (const auto& c : cases) {
      SCOPED_TRACE(testing::Message() << c.what << ", saved as uid " << saver);
      const uid_t link_owner = c.link_owner == link_of::other ? other : c.link_owner == link_of::root ? 0 : saver;
      if (me != 0 && (link_owner != me || c.folder_owner != 0 || saver != me))
        continue; // reported below: only root can give a link or folder to another user
      test::TempFolder folder;
      ASSERT_EQ(::chmod(folder.path().c_str(), 0755), 0);
      const std::string victim = folder / "victim";
      for (const char* file : {"dir/f.txt", "dir/sub/f.txt"})
        test::write_file(victim + "/" + file, "precious");
      std::filesystem::create_directories(folder / "mine");
      std::filesystem::create_symlink("../shared/dirlink", folder / "mine/hop");
      give_tree(victim, saver);
      give_tree(folder / "mine", saver);
      const std::string shared = folder / "shared";
      std::filesystem::create_directory(shared);
      std::filesystem::create_symlink(victim + "/dir", shared + "/dirlink");
      if (me == 0) {
        ASSERT_EQ(::lchown((shared + "/dirlink").c_str(), link_owner, link_owner), 0);
        ASSERT_EQ(::chown(shared.c_str(), c.folder_owner, c.folder_owner), 0);
      }
      ASSERT_EQ(::chmod(shared.c_str(), c.folder_mode), 0);

      const std::string saved = folder / c.saved;
      const bool in_sub = std::string_view(c.saved).find("/sub/f.txt") != std::string_view::npos;
      const std::string reached = victim + (in_sub ? "/dir/sub/f.txt" : "/dir/f.txt");
      EXPECT_EQ(save_as(saver, saved, "saved"), c.followed ? 0 : EACCES);
      EXPECT_EQ(read_text(reached), c.followed ? "saved" : "precious");
      EXPECT_EQ(entries(victim + "/dir"), (std::vector<std::string>{"f.txt", "sub"})) << "no hidden file stays";
      EXPECT_TRUE(std::filesystem::is_symlink(shared + "/dirlink"));
      if (!c.followed && saver == me) {
        errno = 0;
        EXPECT_EQ(write_target(saved), "");
        EXPECT_EQ(errno, EACCES);
      }
    }
  }
  ZOV_SKIP_UNLESS_ROOT("only the user's own links were tried: a link or folder of another user needs root (lchown)");
}

// A file opened outside the one writer (a lock file, a log) by its rules: a plain name is made,
// a link of the user's own opens the file it leads to but makes none where it points, and a link
// of another user in a folder open to all is refused, whatever it points at.
TEST(AtomicFile, AFileOpenedByTheWritersRulesIsNeverMadeThroughALink) {
  const uid_t me = ::geteuid();
  constexpr uid_t other = 4242;
  const struct {
    const char* what;
    uid_t link_owner; // of shared/lock -> target; no link when 0 and not root
    bool link;
    bool target_there;
    bool opened;
  } cases[] = {
      {"a plain name", me, false, false, true},
      {"the user's own link to a file that is there", me, true, true, true},
      {"the user's own link to a missing file", me, true, false, false},
      {"another user's link to a file that is there", other, true, true, false},
      {"another user's link to a missing file", other, true, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.link_owner != me && me != 0)
      continue; // reported below: only root can give a link to another user (lchown)
    test::TempFolder folder;
    const std::string shared = folder / "shared";
    std::filesystem::create_directory(shared);
    ASSERT_EQ(::chmod(shared.c_str(), 01777), 0);
    const std::string target = folder / "target";
    const std::string lock = shared + "/lock";
    if (c.target_there)
      test::write_file(target, "kept");
    if (c.link) {
      std::filesystem::create_symlink(target, lock);
      ASSERT_EQ(::lchown(lock.c_str(), c.link_owner, c.link_owner), 0);
    }
    const int descriptor = open_by_writer_rules(lock, O_RDWR | O_CREAT, 0600);
    EXPECT_EQ(descriptor >= 0, c.opened);
    if (descriptor >= 0)
      ::close(descriptor);
    EXPECT_EQ(std::filesystem::exists(std::filesystem::symlink_status(target)), c.target_there) << "none made";
    if (c.target_there) {
      EXPECT_EQ(read_text(target), "kept");
    }
    EXPECT_EQ(std::filesystem::is_symlink(lock), c.link);
  }
  ZOV_SKIP_UNLESS_ROOT("only the user's own links were tried: a link of another user needs root (lchown)");
}

// A second name for a file (the settings store's copy of a damaged file): the same file, no
// bytes copied, with the mode asked for; given again where it names that file already (its
// replacement failed since), it changes nothing and leaves no temporary name.
TEST(AtomicFile, ASecondNameIsTheSameFileAndLeavesNoTemporaryName) {
  test::TempFolder folder;
  const std::string file = folder / "store.reg", copy = folder / "store.reg.bad";
  test::write_file(file, "damaged");
  ASSERT_EQ(::chmod(file.c_str(), 0644), 0);
  test::write_file(copy, "an older copy");
  for (int time = 0; time < 2; ++time) {
    SCOPED_TRACE(time == 0 ? "a new second name" : "the same name again");
    ASSERT_EQ(link_into_place(file, copy, 0600), 0);
    EXPECT_TRUE(std::filesystem::equivalent(file, copy));
    EXPECT_EQ(std::filesystem::status(copy).permissions(), std::filesystem::perms(0600));
    EXPECT_EQ(entries(folder.path()), (std::vector<std::string>{"store.reg", "store.reg.bad"}));
  }
  EXPECT_EQ(link_into_place(folder / "missing", copy, 0600), ENOENT);
  EXPECT_EQ(read_text(copy), "damaged");
}

// A save killed between making its hidden file and putting it in place leaves the file; the
// next save of the same target clears it, but never the hidden file of a save still going on.
TEST(AtomicFile, AKilledSavesHiddenFileIsGoneAfterTheNextSave) {
  test::TempFolder folder;
  const std::string path = folder / "data.kuv";
  test::write_file(path, "old");
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    file_replacement file = create_beside(path);
    if (file && std::fputs("half of it", file.file()) >= 0 && std::fflush(file.file()) == 0)
      ::raise(SIGKILL);
    ::_exit(1);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status));
  ASSERT_EQ(entries(folder.path()).size(), 2u) << "the killed save left its hidden file";

  file_replacement still_writing = create_beside(folder / "data.kuv");
  ASSERT_TRUE(still_writing);
  const std::vector<std::string> running = entries(folder.path());
  ASSERT_EQ(running.size(), 2u) << "the killed save's hidden file is gone, the running one's is there";
  test::write_file(folder / "other.kuv", "");
  ASSERT_EQ(replace_file(path, std::string_view("new")), 0);
  EXPECT_EQ(read_text(path), "new");
  EXPECT_EQ(entries(folder.path()), (std::vector<std::string>{running.front(), "data.kuv", "other.kuv"}));

  ASSERT_EQ(still_writing.put_in_place(), 0);
  EXPECT_EQ(entries(folder.path()), (std::vector<std::string>{"data.kuv", "other.kuv"}));
}

// A group's writer killed before each of its steps (in a child process, when it enters the
// step's system call): a reader that starts from the first file finds the old group or the new
// one whole, or no first file; never a mix. The next whole writing of the group removes what
// the killed one left.
TEST(AtomicFileGroup, AKillBetweenStepsNeverLeavesAMixOfOldAndNewFiles) {
  using kind = test::file_step::kind;
  enum class found { old_group, first_missing };
  const struct {
    const char* step;
    kind what;
    std::size_t file;
    found expected;
  } cases[] = {{"the first file's old version removed", kind::remove, 0, found::old_group},
               {"the second file renamed in", kind::rename_onto, 1, found::first_missing},
               {"the third file renamed in", kind::rename_onto, 2, found::first_missing},
               {"the first file renamed in", kind::rename_onto, 0, found::first_missing}};
  const std::vector<std::string> names{"set_0.par", "set_1.par", "set_2.par"};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "killed before " << c.step);
    test::TempFolder folder;
    for (const std::string& name : names)
      test::write_file(folder / name, "old " + name);
    std::vector<std::string> new_bytes;
    for (const std::string& name : names)
      new_bytes.push_back("new " + name);
    std::vector<file_in_group> group;
    for (std::size_t i = 0; i < names.size(); ++i)
      group.push_back({folder / names[i], new_bytes[i]});
    const test::child_end end = test::run_killed_before({c.what, write_target(folder / names[c.file])},
                                                        [&] { return replace_file_group(group); });
    ASSERT_TRUE(end.killed) << "the writer ended on its own with " << end.exit_code;
    const bool first_there = std::filesystem::exists(folder / names[0]);
    if (c.expected == found::first_missing) {
      EXPECT_FALSE(first_there);
    } else {
      ASSERT_TRUE(first_there);
      for (const std::string& name : names)
        EXPECT_EQ(read_text(folder / name), "old " + name);
    }
    EXPECT_GT(entries(folder.path()).size(), names.size() - (first_there ? 0 : 1)) << "the hidden files stay";
    ASSERT_EQ(replace_file_group(group), 0);
    for (const std::string& name : names)
      EXPECT_EQ(read_text(folder / name), "new " + name);
    EXPECT_EQ(entries(folder.path()), names) << "the killed writing's hidden files stay";
  }
}

TEST(AtomicFileGroup, AFileThatCannotBeWrittenChangesNoFileOfTheGroup) {
  test::TempFolder folder;
  test::write_file(folder / "a.cfg", "old a");
  const std::vector<file_in_group> group{{folder / "a.cfg", "new a"}, {folder / "missing/b.dat", "new b"}};
  EXPECT_EQ(replace_file_group(group), ENOENT);
  EXPECT_EQ(read_text(folder / "a.cfg"), "old a");
  EXPECT_EQ(entries(folder.path()), std::vector<std::string>{"a.cfg"});
}

// Whole bytes of one save of the swap test below ("save 17"), nothing else.
bool is_a_whole_save(const std::string& bytes) {
  constexpr std::string_view start = "save ";
  return bytes.size() > start.size() && bytes.starts_with(start) &&
         std::all_of(bytes.begin() + start.size(), bytes.end(), [](unsigned char c) { return std::isdigit(c) != 0; });
}

// A folder on the way swapped for a link, in a loop, while 1,000 saves run: a save goes into
// the folder its walk opened, or, where the link is another user's, is refused; it never lands
// in the folder the link leads to nor leaves a file there, and never fails on its own hidden
// file (made in one folder, looked for in the other). Where the test runs as a user, the swapper
// is the user himself and his link is followed, so both folders may get saves, each whole.
TEST(AtomicFileSwap, AFolderSwappedForALinkNeverRedirectsASave) {
  using save_in = std::function<int(const test::FolderSwapScene&, const std::string& bytes)>;
  const struct {
    const char* writer;
    std::vector<std::string> names; // the files it writes in the named folder
    save_in save;
  } writers[] = {
      {"the one writer", {"report.txt"},
       [](const test::FolderSwapScene& scene, const std::string& bytes) {
         return replace_file(scene.named() + "/report.txt", bytes);
       }},
      {"a file group", {"report.cfg", "report.dat"},
       [](const test::FolderSwapScene& scene, const std::string& bytes) {
         const std::string folder = scene.named();
         const std::vector<file_in_group> group{{folder + "/report.cfg", bytes}, {folder + "/report.dat", bytes}};
         return replace_file_group(group);
       }},
      {"the settings store's kept copy", {"report.reg", "report.reg.bad"},
       [](const test::FolderSwapScene& scene, const std::string& bytes) {
         // The file to keep, written by the handle of the real folder, wherever its name is.
         const FileDescriptor file(
             ::openat(scene.dir(), "report.reg", O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0600));
         if (file.get() < 0 || ::write(file.get(), bytes.data(), bytes.size()) != ssize_t(bytes.size()))
           return EIO;
         return link_into_place(scene.named() + "/report.reg", scene.named() + "/report.reg.bad", 0600);
       }},
  };
  constexpr int saves = 1000;
  for (const auto& w : writers) {
    SCOPED_TRACE(w.writer);
    test::FolderSwapScene scene;
    for (const std::string& name : w.names)
      test::write_file(scene.victim() + "/" + name, "precious");
    const FileDescriptor victim(::open(scene.victim().c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
    ASSERT_TRUE(scene.start_swapping());
    int saved = 0, refused = 0;
    for (int i = 0; i < saves; ++i) {
      const int result = w.save(scene, "save " + std::to_string(i));
      if (result == 0)
        ++saved;
      else if (result == EACCES && scene.swapper_is_another_user())
        ++refused;
      else
        ADD_FAILURE() << "save " << i << " failed: " << std::strerror(result);
    }
    EXPECT_GT(scene.stop_swapping(), 0u);
    EXPECT_GT(saved, 0);

    // The user's own link may be followed: then the kept copy may be the file found there.
    const auto whole = [&](const std::string& bytes) {
      return is_a_whole_save(bytes) || (!scene.swapper_is_another_user() && bytes == "precious");
    };
    EXPECT_EQ(test::entries_of(scene.dir()), w.names) << "whole files, no hidden file left";
    for (const std::string& name : w.names)
      EXPECT_TRUE(whole(test::read_in(scene.dir(), name))) << test::read_in(scene.dir(), name);
    EXPECT_EQ(test::entries_of(victim.get()), w.names) << "no file left where the link leads";
    for (const std::string& name : w.names) {
      const std::string there = test::read_in(victim.get(), name);
      struct stat info {};
      if (scene.swapper_is_another_user()) {
        EXPECT_EQ(there, "precious") << "no save went through another user's link";
        EXPECT_EQ(::fstatat(victim.get(), name.c_str(), &info, 0), 0);
        EXPECT_EQ(info.st_nlink, 1u) << "no second name given to it";
      } else {
        EXPECT_TRUE(whole(there)) << there;
      }
    }
    if (scene.swapper_is_another_user()) {
      EXPECT_GT(refused, 0) << "the link was never met: the swap did not race the saves";
    }
  }
}

} // namespace
} // namespace zov
