/*
 * Checks the file objects underneath the block reader and writer: one on a disk file, one in
 * memory. A disk object takes a path, is opened for reading or for writing, and has to be closed
 * before the path or the mode can change. Both kinds must agree on the bytes written and on what a
 * read behind the end returns, because the block code uses them interchangeably through their
 * common base. Several tests check that errors surface at the right call, above all write errors
 * that stay hidden until close.
 */
#include "binfile/dt_file_object_memory.h"
#include "binfile/dt_file_object_pc.h"
#include "binfile/tests/temp_file.h"

#include <gtest/gtest.h>

#include <string>
#include <sys/stat.h>

namespace binfile_test {
namespace {

TEST(FileObjectPc, PathLengthIsBoundedAt511) {
  dt_file_object_pc file;
  // set_path judges the length and not whether the file exists; the missing file is noticed at
  // open_read.
  EXPECT_EQ(file.set_path(std::string(511, 'a').c_str()), 0);
  EXPECT_EQ(file.set_path(std::string(512, 'a').c_str()), -1);
  EXPECT_EQ(file.set_path(""), -1);
  EXPECT_EQ(file.set_path(nullptr), -1);
  EXPECT_EQ(file.open_read(), -1) << "the 511-character path names no file";
}

TEST(FileObjectPc, OpenWithoutPathFails) {
  dt_file_object_pc file;
  EXPECT_EQ(file.open_read(), -1);
  EXPECT_EQ(file.open_write(), -1);
}

TEST(FileObjectPc, AnOpenFileKeepsItsPathAndRefusesASecondOpen) {
  temp_file a(bytes{1, 2, 3});
  temp_file b(bytes{9});
  dt_file_object_pc file;
  ASSERT_EQ(file.set_path(a.path()), 0);
  ASSERT_EQ(file.open_read(), 0);
  EXPECT_EQ(file.set_path(b.path()), -1);
  EXPECT_EQ(file.open_read(), -1);
  // This refusal must come before the file is truncated: the read below still expects the three
  // original bytes.
  EXPECT_EQ(file.open_write(), -1);

  unsigned char buffer[3] = {};
  // Without a count pointer a read succeeds only if it delivers the full number of bytes.
  EXPECT_EQ(file.read(3, buffer, nullptr), 0);
  EXPECT_EQ(buffer[2], 3);
}

// Opening a FIFO for reading the ordinary way waits for a writer; the test would hang.
TEST(FileObjectPc, ReadingRefusesAFifoAFolderAndADevice) {
  temp_file fifo;
  // mkfifo needs a name that is not taken. A temp_file built without content supplies a path and
  // creates no file.
  ASSERT_EQ(::mkfifo(fifo.path(), 0600), 0);
  for (const char* path : {fifo.path(), "/tmp", "/dev/zero"}) {
    SCOPED_TRACE(path);
    dt_file_object_pc file;
    ASSERT_EQ(file.set_path(path), 0);
    EXPECT_EQ(file.open_read(), -1);
  }
}

// A block file built in memory is byte for byte the file the same writes make on disk, and
// reads back through the block reader.
TEST(FileObjectMemory, HoldsWhatAFileWouldHoldAndReadsItBack) {
  const unsigned char data[] = {1, 2, 3, 4, 5};
  // The same callback fills the memory object and the disk file, so a difference can only come
  // from the file objects.
  const auto write = [&](dt_block_writer& writer) {
    EXPECT_EQ(writer.write_block(7, 1, sizeof data, 1, data), 0);
    EXPECT_EQ(writer.write_indexed_block(7, 2, 3, sizeof data, 0, data), 0);
  };
  dt_file_object_memory memory;
  dt_block_writer writer;
  ASSERT_EQ(writer.attach(&memory), 0);
  write(writer);
  ASSERT_EQ(writer.detach(), 0);
  EXPECT_EQ(bytes(memory.bytes().begin(), memory.bytes().end()), written_with(write));

  dt_file_object_memory again(memory.bytes());
  dt_block_reader reader;
  ASSERT_EQ(reader.attach(&again), 0);
  unsigned char back[sizeof data] = {};
  // The second block is read first, so reading block 7/1 afterwards needs a search that wraps, and
  // with it a working seek in memory.
  EXPECT_EQ(reader.read_indexed_block(7, 2, 3, sizeof back, back), 0);
  EXPECT_EQ(bytes(back, back + sizeof back), bytes(data, data + sizeof data));
  EXPECT_EQ(reader.read_block(7, 1, sizeof back, back), 0);
  reader.detach();
}

// The block reader steps over a block by seeking; a block declaring more than the file holds
// must end the search there, so both file objects allow a seek behind the end and then read nothing.
TEST(FileObjectMemory, ASeekBehindTheEndReadsNothingAsOnDisk) {
  temp_file f(bytes{1, 2, 3});
  dt_file_object_pc disk;
  disk.set_path(f.path());
  dt_file_object_memory memory(std::string("\x01\x02\x03"));
  // Both objects go through the same calls by way of the base class, which is how the block code
  // sees them.
  for (dt_file_object* file : {static_cast<dt_file_object*>(&disk), static_cast<dt_file_object*>(&memory)}) {
    ASSERT_EQ(file->open_read(), 0);
    // The file has 3 bytes, yet a seek to 10 succeeds. The end shows at the next read, as a count
    // of 0, or as -1 when no count is asked for.
    EXPECT_EQ(file->seek(10), 0);
    unsigned char byte = 0;
    int got = -1;
    EXPECT_EQ(file->read(1, &byte, &got), 0);
    EXPECT_EQ(got, 0);
    EXPECT_EQ(file->read(1, &byte, nullptr), -1);
    file->close();
  }
}

TEST(FileObjectPc, FailedOpenLeavesItClosedForARetry) {
  temp_file later;
  dt_file_object_pc file;
  ASSERT_EQ(file.set_path(later.path()), 0);
  EXPECT_EQ(file.open_read(), -1);
  int position = 0;
  // tell fails while nothing is open, which shows that the failed open left no half-open state;
  // open_write would refuse otherwise.
  EXPECT_EQ(file.tell(&position), -1);
  EXPECT_EQ(file.open_write(), 0) << "same path, now created";
}

TEST(FileObjectPc, ShortReadSucceedsOnlyWithACountPointer) {
  temp_file f(bytes{1, 2});
  dt_file_object_pc file;
  file.set_path(f.path());
  ASSERT_EQ(file.open_read(), 0);
  unsigned char buffer[4] = {};
  int got = -1;
  // Two of the four bytes exist. That is a success with a count of 2, and at the end of the file a
  // success with 0, so a loop has to stop on the count and not on the result.
  EXPECT_EQ(file.read(4, buffer, &got), 0);
  EXPECT_EQ(got, 2);
  EXPECT_EQ(file.read(1, buffer, &got), 0);
  EXPECT_EQ(got, 0);
  // Without a count pointer a short read could not be told from a full one, so it fails.
  EXPECT_EQ(file.read(1, buffer, nullptr), -1);
  EXPECT_EQ(file.read(1, nullptr, &got), -1);
  EXPECT_EQ(file.read(-1, buffer, &got), -1);
}

TEST(FileObjectPc, ModeDecidesWhatIsAllowed) {
  temp_file f;
  dt_file_object_pc file;
  file.set_path(f.path());
  unsigned char byte = 7;
  int count = 0;
  EXPECT_EQ(file.write(1, &byte, &count), -1) << "nothing open";
  EXPECT_EQ(file.seek(0), -1);
  EXPECT_EQ(file.tell(&count), -1);

  ASSERT_EQ(file.open_write(), 0);
  EXPECT_EQ(file.write(1, &byte, &count), 0);
  EXPECT_EQ(count, 1);
  EXPECT_EQ(file.seek(0), -1) << "seek only while reading";
  EXPECT_EQ(file.read(1, &byte, &count), -1);
  EXPECT_EQ(file.tell(&count), 0);
  // After writing one byte the position is 1. tell works in both modes, unlike seek.
  EXPECT_EQ(count, 1);
  EXPECT_EQ(file.tell(nullptr), -1);
  EXPECT_EQ(file.close(), 0);
  EXPECT_EQ(file.close(), 0) << "closing a closed object succeeds";

  // The path survives close, so the object can be reopened in the other mode without another
  // set_path.
  ASSERT_EQ(file.open_read(), 0);
  EXPECT_EQ(file.write(1, &byte, &count), -1);
  EXPECT_EQ(file.seek(1), 0);
  EXPECT_EQ(file.tell(&count), 0);
  EXPECT_EQ(count, 1);
  EXPECT_EQ(file.seek(-1), -1);
}

TEST(FileObjectPc, OpenWriteTruncates) {
  temp_file f(bytes{1, 2, 3, 4});
  {
    dt_file_object_pc file;
    file.set_path(f.path());
    ASSERT_EQ(file.open_write(), 0);
    const unsigned char byte = 5;
    // Without truncation the content would be 5, 2, 3, 4.
    EXPECT_EQ(file.write(1, &byte, nullptr), 0);
  } // the destructor closes
  // The content is read after the inner scope has ended, because a buffered byte may not reach the
  // file before the close.
  EXPECT_EQ(f.content(), bytes{5});
}

TEST(FileObjectPc, WriteErrorsAreReportedAtWriteOrClose) {
  const std::vector<unsigned char> block(64 * 1024, 0xAA);
  dt_file_object_pc file;
  ASSERT_EQ(file.set_path("/dev/full"), 0);
  ASSERT_EQ(file.open_write(), 0);
  int put = -1;
  // 64 KiB is meant to exceed the buffer, so the device's refusal is seen by the write itself,
  // with a count below the size asked for.
  EXPECT_EQ(file.write(static_cast<int>(block.size()), block.data(), &put), -1);
  EXPECT_LT(put, static_cast<int>(block.size()));
  // The result is left unchecked because the error was already reported; the close is needed
  // before the file can be opened again.
  file.close();

  // A write that fits the buffer fails only when the buffer reaches the device.
  ASSERT_EQ(file.open_write(), 0);
  EXPECT_EQ(file.write(10, block.data(), nullptr), 0);
  EXPECT_EQ(file.close(), -1);
  // The handle is dropped even when closing fails, so a second close, or one from the destructor,
  // finds nothing to do.
  EXPECT_EQ(file.close(), 0) << "the handle is gone after a failed close";
}

TEST(FileObjectPc, ReservedSlotsAnswerFixedValues) {
  dt_file_object_pc file;
  // These answers do not depend on a path or an open file.
  EXPECT_EQ(file.reserved_operation(0), -1);
  EXPECT_EQ(file.get_max_size(), 1000000);
}

} // namespace
} // namespace binfile_test
