/*
 * Exercises the simulated flash disk, which keeps device files as ordinary files below a host
 * folder, through handles, searches and whole-file calls. The fixture's helpers write, read and
 * list in the order that clients must keep: open, transfer in bounded chunks, close. A file opened
 * for creation takes its place only when its handle is closed, so readers see the old contents
 * until then. The remaining tests cover the limits on names, handles and space, and links that
 * lead out of the folder. The last test needs root, because it lets a second user run into a link
 * planted by another.
 */
#include "standins/relay_sim/flash_disk.h"

#include "platform/text/tests/test_support.h"
#include "platform/core/tests/skips.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <string>
#include <vector>

namespace relay_sim {
namespace {

using zov::test::TempFolder;

// Each part of a device path takes eleven characters, eight for the name and three for the
// extension, padded with spaces and without a dot. This one is FEEDER1.SL in the root.
constexpr char picture_path[] = "FEEDER1 SL ";
// Two parts of eleven characters: the file PARSET1.CRC in the folder PARAMS.
constexpr char set_path[] = "PARAMS     PARSET1 CRC";
// A search pattern of eleven zero bytes; a zero matches whatever character stands in its place.
constexpr char every_entry[11] = {};

// i * 7 alone would repeat every 256 bytes, so i / 256 is added to make neighbouring blocks
// differ: byte 0 is 0 and byte 256 is 1. A chunk that is lost, doubled or swapped then shows in
// the comparison.
std::vector<uint8_t> pattern_bytes(size_t size) {
  std::vector<uint8_t> bytes(size);
  for (size_t i = 0; i < size; ++i)
    bytes[i] = static_cast<uint8_t>(i * 7 + i / 256);
  return bytes;
}

class FlashDiskTest : public ::testing::Test {
protected:
  // Writes the bytes through a handle in chunks of at most `chunk` bytes and closes it.
  void write_file(const char* path, const std::vector<uint8_t>& bytes, size_t chunk = dt_rpc_ffs::max_transfer) {
    uint16_t handle = 0;
    ASSERT_EQ(disk.open(dt_rpc_ffs::mode_create, path, handle), ffs_status::ok);
    // Empty data skips the loop, and the open and close alone leave an empty file. 16384 bytes in
    // chunks of 5000 are written as three full chunks and one of 1384.
    for (size_t done = 0; done < bytes.size(); done += chunk) {
      const uint32_t count = static_cast<uint32_t>(std::min(chunk, bytes.size() - done));
      uint32_t written = 0;
      ASSERT_EQ(disk.write(handle, count, bytes.data() + done, written), ffs_status::ok);
      ASSERT_EQ(written, count);
    }
    ASSERT_EQ(disk.close(handle), ffs_status::ok);
  }

  // Reads the file through a handle as the plug-in does: chunks of 8192 until a shorter one.
  std::vector<uint8_t> read_file(const char* path, std::vector<uint32_t>* counts = nullptr) {
    uint16_t handle = 0;
    // Only EXPECT is possible here, because ASSERT returns without a value and this helper returns
    // one. A failed open is therefore reported and the reads still run.
    EXPECT_EQ(disk.open(dt_rpc_ffs::mode_read, path, handle), ffs_status::ok);
    std::vector<uint8_t> bytes;
    uint32_t count = 0;
    // A full chunk does not tell whether more follows, so reading goes on until a shorter one:
    // 20000 bytes arrive as 8192, 8192 and 3616.
    do {
      std::vector<uint8_t> chunk(dt_rpc_ffs::max_transfer);
      EXPECT_EQ(disk.read(handle, dt_rpc_ffs::max_transfer, chunk.data(), count), ffs_status::ok);
      // The chunk keeps its full size whatever was read, so only its first count bytes are taken.
      bytes.insert(bytes.end(), chunk.begin(), chunk.begin() + count);
      if (counts)
        counts->push_back(count);
    } while (count == dt_rpc_ffs::max_transfer);
    EXPECT_EQ(disk.close(handle), ffs_status::ok);
    return bytes;
  }

  // Runs a search to its end and returns the names in the order they came. Any status other than
  // ok ends the loop, and the check after it accepts only the normal end.
  std::vector<std::string> listing(const char* pattern) {
    std::vector<std::string> entries;
    uint16_t search = 0;
    char name[dt_rpc_ffs::name_buffer_size];
    uint16_t status = disk.find_first(pattern, search, name);
    while (status == ffs_status::ok) {
      entries.emplace_back(name);
      status = disk.find_next(search, name);
    }
    EXPECT_EQ(status, ffs_status::no_more_files);
    // A search holds a handle like an open file does and is given back by the same close.
    EXPECT_EQ(disk.close(search), ffs_status::ok);
    return entries;
  }

  TempFolder folder;
  // Declared after the folder, so the disk lets go of its files before the folder is destroyed.
  flash_disk disk{folder / "flash"};
};

TEST_F(FlashDiskTest, AFileOfExactly8192BytesEndsWithAnEmptyRead) {
  const std::vector<uint8_t> bytes = pattern_bytes(8192);
  write_file(picture_path, bytes);
  std::vector<uint32_t> counts;
  EXPECT_EQ(read_file(picture_path, &counts), bytes);
  EXPECT_EQ(counts, (std::vector<uint32_t>{8192, 0}));
}

TEST_F(FlashDiskTest, FilesComeBackAsWrittenWhateverTheirSize) {
  // The sizes lie around the transfer limit: nothing, one byte, one byte below a full transfer,
  // exactly two transfers, and two with a remainder. Writing in chunks of 5000 keeps the write
  // borders away from the read borders at 8192.
  for (size_t size : {size_t{0}, size_t{1}, size_t{8191}, size_t{16384}, size_t{20000}}) {
    const std::vector<uint8_t> bytes = pattern_bytes(size);
    write_file(set_path, bytes, 5000);
    EXPECT_EQ(read_file(set_path), bytes) << size;
  }
}

TEST_F(FlashDiskTest, AWriteOfNoBytesIsAccepted) {
  uint16_t handle = 0;
  ASSERT_EQ(disk.open(dt_rpc_ffs::mode_create, picture_path, handle), ffs_status::ok);
  uint32_t written = 99;
  // A null buffer is accepted because no byte is taken from it; with a count of 4 the same pointer
  // is refused as an invalid parameter.
  EXPECT_EQ(disk.write(handle, 0, nullptr, written), ffs_status::ok);
  EXPECT_EQ(written, 0u);
  EXPECT_EQ(disk.close(handle), ffs_status::ok);
  EXPECT_TRUE(read_file(picture_path).empty());
}

TEST_F(FlashDiskTest, AReadNeverMovesMoreThan8192Bytes) {
  write_file(picture_path, pattern_bytes(20000));
  uint16_t handle = 0;
  ASSERT_EQ(disk.open(dt_rpc_ffs::mode_read, picture_path, handle), ffs_status::ok);
  std::vector<uint8_t> buffer(20000);
  uint32_t count = 0;
  // Asking for too much is no error: the read is cut to the limit, and callers must go by the
  // returned count.
  EXPECT_EQ(disk.read(handle, 20000, buffer.data(), count), ffs_status::ok);
  EXPECT_EQ(count, 8192u);
  disk.close(handle);
}

TEST_F(FlashDiskTest, AFileBeingWrittenKeepsItsOldContentsUntilClosed) {
  const std::vector<uint8_t> old_bytes = pattern_bytes(100);
  write_file(picture_path, old_bytes);
  uint16_t handle = 0;
  ASSERT_EQ(disk.open(dt_rpc_ffs::mode_create, picture_path, handle), ffs_status::ok);
  uint32_t written = 0;
  const uint8_t half[3] = {1, 2, 3};
  ASSERT_EQ(disk.write(handle, 3, half, written), ffs_status::ok);
  // The three bytes are already written, but a reader still gets the old hundred until the writing
  // handle is closed.
  EXPECT_EQ(read_file(picture_path), old_bytes);
  {
    flash_disk other(folder / "flash"); // a second client going away in the middle of a write
    uint16_t other_handle = 0;
    ASSERT_EQ(other.open(dt_rpc_ffs::mode_create, set_path, other_handle), ffs_status::ok);
  }
  // Closing puts the new contents in place as a whole: three bytes remain, with no tail of the old
  // hundred.
  EXPECT_EQ(disk.close(handle), ffs_status::ok);
  EXPECT_EQ(read_file(picture_path), (std::vector<uint8_t>{1, 2, 3}));
  uint16_t missing = 0;
  // The other disk was destroyed with its handle open, so its file never came into being.
  EXPECT_EQ(disk.open(dt_rpc_ffs::mode_read, set_path, missing), ffs_status::file_not_found);
  EXPECT_EQ(listing(every_entry), (std::vector<std::string>{"FEEDER1 SL ", "PARAMS     "})); // no hidden file left
}

TEST_F(FlashDiskTest, SearchesListTheRootInNameOrder) {
  // Written out of order, so the listing must sort the names itself.
  write_file("B       SLX", pattern_bytes(1));
  write_file("A       SL ", pattern_bytes(1));
  write_file("NOTES   TXT", pattern_bytes(1));
  // A host file whose name has no device form; the listings below leave it out.
  zov::test::write_file(folder / "flash/lower.sl", "not a device name");
  // The test creates no PARAMS folder; the disk provides it by itself.
  EXPECT_EQ(listing(every_entry),
            (std::vector<std::string>{"A       SL ", "B       SLX", "NOTES   TXT", "PARAMS     "}));
  EXPECT_EQ(listing("????????SL?"), (std::vector<std::string>{"A       SL ", "B       SLX"}));
}

TEST_F(FlashDiskTest, RemovingAndMissingFiles) {
  write_file(picture_path, pattern_bytes(10));
  EXPECT_EQ(disk.remove(picture_path), ffs_status::ok);
  // Removing the file a second time is reported, not passed over as already done.
  EXPECT_EQ(disk.remove(picture_path), ffs_status::file_not_found);
  EXPECT_EQ(disk.remove("PARAMS     "), ffs_status::access_denied); // a folder
  uint16_t handle = 0;
  EXPECT_EQ(disk.open(dt_rpc_ffs::mode_read, picture_path, handle), ffs_status::file_not_found);
  // A missing folder on the way gives another status than a missing file in an existing folder.
  // Creating a file does not create its folder either.
  EXPECT_EQ(disk.open(dt_rpc_ffs::mode_read, "NOWHERE    FILE    TXT", handle), ffs_status::path_not_found);
  EXPECT_EQ(disk.open(dt_rpc_ffs::mode_create, "NOWHERE    FILE    TXT", handle), ffs_status::path_not_found);
  EXPECT_EQ(disk.open(dt_rpc_ffs::mode_read, "PARAMS     ", handle), ffs_status::access_denied);
}

TEST_F(FlashDiskTest, BadNamesModesAndHandlesAreRefused) {
  uint16_t handle = 0;
  EXPECT_EQ(disk.open(dt_rpc_ffs::mode_create, "..         ..         X          ", handle),
            ffs_status::invalid_name);
  EXPECT_EQ(disk.open(dt_rpc_ffs::mode_create, "A/B        ", handle), ffs_status::invalid_name);
  EXPECT_EQ(disk.open(7, picture_path, handle), ffs_status::invalid_access);
  uint32_t count = 0;
  char buffer[4];
  // This disk has not handed out any handle yet, so 42 cannot belong to an open file.
  EXPECT_EQ(disk.read(42, 4, buffer, count), ffs_status::invalid_handle);
  EXPECT_EQ(disk.close(42), ffs_status::invalid_handle);
  ASSERT_EQ(disk.open(dt_rpc_ffs::mode_create, picture_path, handle), ffs_status::ok);
  // The handle is valid, but a handle opened for creation can only be written to.
  EXPECT_EQ(disk.read(handle, 4, buffer, count), ffs_status::access_denied); // opened for writing
  uint32_t written = 0;
  EXPECT_EQ(disk.write(handle, 4, nullptr, written), ffs_status::invalid_parameter);
  disk.close(handle);
  EXPECT_FALSE(std::filesystem::exists(folder / "X"));
}

TEST_F(FlashDiskTest, ALinkedFolderIsNotFollowed) {
  zov::test::write_file(folder / "outside/SECRET.TXT", "outside the flash disk");
  // The link leads from inside the flash folder to a folder beside it. If it were followed, the
  // calls below would read, create and remove files outside the disk.
  std::filesystem::create_directory_symlink(folder / "outside", folder / "flash/LINK");
  uint16_t handle = 0;
  EXPECT_EQ(disk.open(dt_rpc_ffs::mode_read, "LINK       SECRET  TXT", handle), ffs_status::path_not_found);
  EXPECT_EQ(disk.open(dt_rpc_ffs::mode_create, "LINK       NEW     TXT", handle), ffs_status::path_not_found);
  EXPECT_EQ(disk.remove("LINK       SECRET  TXT"), ffs_status::path_not_found);
  // Named as the last part of a path, the link is refused like a folder; as a folder on the way,
  // it counts as missing.
  EXPECT_EQ(disk.open(dt_rpc_ffs::mode_read, "LINK       ", handle), ffs_status::access_denied);
  EXPECT_TRUE(std::filesystem::exists(folder / "outside/SECRET.TXT"));
  EXPECT_FALSE(std::filesystem::exists(folder / "outside/NEW.TXT"));
}

TEST_F(FlashDiskTest, OpenHandlesAreBounded) {
  write_file(picture_path, pattern_bytes(1));
  std::vector<uint16_t> handles(flash_disk::max_open);
  // The same file may be open many times; the limit counts handles, not files.
  for (uint16_t& handle : handles)
    ASSERT_EQ(disk.open(dt_rpc_ffs::mode_read, picture_path, handle), ffs_status::ok);
  uint16_t one_more = 0;
  EXPECT_EQ(disk.open(dt_rpc_ffs::mode_read, picture_path, one_more), ffs_status::too_many_open_files);
  // Closing one handle frees its place at once for the next open.
  EXPECT_EQ(disk.close(handles[0]), ffs_status::ok);
  EXPECT_EQ(disk.open(dt_rpc_ffs::mode_read, picture_path, one_more), ffs_status::ok);
}

TEST_F(FlashDiskTest, TheDiskFillsUp) {
  const dt_ffs_disk_info empty = disk.disk_info();
  // 512 bytes times 4 sectors make a cluster of 2048 bytes, and 2048 clusters make a disk of 4
  // MiB.
  EXPECT_EQ(empty.bytes_per_sector, 512);
  EXPECT_EQ(empty.sectors_per_cluster, 4);
  EXPECT_EQ(empty.total_clusters, 2048);
  // 6145 bytes are one byte more than three clusters, so they take up four.
  write_file(picture_path, pattern_bytes(2048 * 3 + 1));
  EXPECT_EQ(disk.disk_info().free_clusters, empty.free_clusters - 4);

  uint16_t handle = 0;
  ASSERT_EQ(disk.open(dt_rpc_ffs::mode_create, set_path, handle), ffs_status::ok);
  const std::vector<uint8_t> chunk = pattern_bytes(flash_disk::max_write);
  uint16_t status = ffs_status::ok;
  uint32_t written = 0;
  // The bound of 100 writes only ends the loop if the disk never reports that it is full.
  for (int i = 0; i < 100 && status == ffs_status::ok; ++i)
    status = disk.write(handle, flash_disk::max_write, chunk.data(), written);
  EXPECT_EQ(status, ffs_status::disk_full);
  // A write that does not fit stores nothing, not even the part there would be room for.
  EXPECT_EQ(written, 0u);
  disk.close(handle);
  EXPECT_GE(disk.disk_info().free_clusters, 0);
}

TEST_F(FlashDiskTest, TheDiskCanBeToldToFillUpAndFreedAgain) {
  const std::vector<std::string> entries = listing(every_entry);
  // The argument is the number of clusters to leave free, not the number to fill.
  disk.fill_up(2);
  EXPECT_EQ(disk.disk_info().free_clusters, 2);
  EXPECT_EQ(listing(every_entry), entries) << "the filling is no device file";
  uint16_t handle = 0;
  ASSERT_EQ(disk.open(dt_rpc_ffs::mode_create, set_path, handle), ffs_status::ok);
  const std::vector<uint8_t> bytes = pattern_bytes(3 * 2048);
  uint32_t written = 0;
  // Three clusters are needed where two are free.
  EXPECT_EQ(disk.write(handle, uint32_t(bytes.size()), bytes.data(), written), ffs_status::disk_full);
  disk.close(handle);
  disk.unfill();
  EXPECT_GT(disk.disk_info().free_clusters, 2000);
}

TEST_F(FlashDiskTest, RenamingReplacesTheTargetInOneStepWithinItsFolder) {
  // The two files differ in length, so the length read back shows which contents survived the
  // rename.
  write_file("PARAMS     PARSET1 TMP", pattern_bytes(100));
  write_file(set_path, pattern_bytes(50));
  EXPECT_EQ(disk.rename("PARAMS     PARSET1 TMP", set_path), ffs_status::ok);
  EXPECT_EQ(read_file(set_path), pattern_bytes(100));
  uint16_t handle = 0;
  EXPECT_EQ(disk.open(dt_rpc_ffs::mode_read, "PARAMS     PARSET1 TMP", handle), ffs_status::file_not_found);

  EXPECT_EQ(disk.rename("PARAMS     PARSET9 TMP", set_path), ffs_status::file_not_found);
  // Both names are valid, but they lie in different folders, and a rename does not move a file
  // between folders.
  EXPECT_EQ(disk.rename(set_path, picture_path), ffs_status::invalid_parameter) << "another folder";
  EXPECT_EQ(disk.rename(set_path, "PARAMS     PAR/SET1CRC"), ffs_status::invalid_name);
  EXPECT_EQ(read_file(set_path), pattern_bytes(100));
}

TEST_F(FlashDiskTest, WholeFilesForTheRelay) {
  const std::vector<uint8_t> bytes = pattern_bytes(300);
  ASSERT_TRUE(disk.store("PARAMS/PARSYS0.CRC", bytes));
  EXPECT_EQ(disk.load("PARAMS/PARSYS0.CRC", 300), bytes);
  // The second argument is the largest size accepted. A file one byte longer gives nothing rather
  // than its first 299 bytes.
  EXPECT_EQ(disk.load("PARAMS/PARSYS0.CRC", 299), std::nullopt);
  // These calls take host paths, yet a client finds the same file under its device path.
  EXPECT_EQ(read_file("PARAMS     PARSYS0 CRC"), bytes);
}

} // namespace
} // namespace relay_sim

namespace relay_sim {
namespace {

// The relay's folder in a sticky folder open to all: a link another user planted at the place
// of the disk's filling (which the relay's user cannot remove there) makes the filling refuse,
// and nothing is made where the link points. Filled as a second user, in a child.
TEST(FlashDiskLinks, AnotherUsersLinkAtTheFillingsPlaceMakesNothing) {
  ZOV_SKIP_UNLESS_ROOT("a link of another user and a second user need root");
  constexpr uid_t planter = 4242;
  constexpr uid_t user = 4243;
  TempFolder folder;
  // The second user must be able to pass through the temporary folder to reach the shared one.
  ASSERT_EQ(::chmod(folder.path().c_str(), 0755), 0);
  const std::string shared = folder / "shared";
  const std::string users_own = folder / "users-own";
  std::filesystem::create_directory(shared);
  std::filesystem::create_directory(users_own);
  // The leading 1 is the sticky bit: everyone may add entries, but an entry can be removed only by
  // its owner, the folder's owner or root.
  ASSERT_EQ(::chmod(shared.c_str(), 01777), 0);
  // The link's target lies in a folder that the filling user may write to. Were the link followed,
  // the file could be created, so missing permissions cannot make the test pass.
  ASSERT_EQ(::chown(users_own.c_str(), user, user), 0);
  const std::string pointed_at = users_own + "/precious";
  std::filesystem::create_symlink(pointed_at, shared + "/.filled");
  // lchown changes the owner of the link itself; chown would go to the target, which does not
  // exist.
  ASSERT_EQ(::lchown((shared + "/.filled").c_str(), planter, planter), 0);

  // Giving up root cannot be undone within a process, so a child does it and the test process
  // keeps its rights.
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  // The child leaves through _exit on each path, so it runs neither the test framework's ending
  // nor the destructor of the shared temporary folder.
  if (child == 0) {
    // The groups must go before the user: after setuid the process no longer has the right to
    // change them.
    if (::setgroups(0, nullptr) != 0 || ::setgid(user) != 0 || ::setuid(user) != 0)
      ::_exit(2);
    flash_disk disk(shared);
    disk.fill_up(2);
    ::_exit(disk.disk_info().free_clusters == 2 ? 1 : 0);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  // The exit code below means something only if the child ended by itself and not by a signal.
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "1: the disk was filled through the link; 2: no second user";
  // symlink_status does not follow links, so anything at all at this place would be noticed.
  EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(pointed_at)));
  EXPECT_TRUE(std::filesystem::is_symlink(shared + "/.filled"));
}

} // namespace
} // namespace relay_sim
