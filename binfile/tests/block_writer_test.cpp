/*
 * Checks the bytes the block writer produces and the points at which it refuses or fails.
 * written_with runs a callback on an attached writer and returns the resulting file, which is
 * compared byte for byte or read back through the block reader. A block is written in one call, or
 * as begin, one or more writes and end, where the end succeeds once the declared length has been
 * filled. The last tests cover the writer without a stream, with a file that cannot be opened and
 * with a full device.
 */
#include "binfile/dt_block_writer.h"
#include "binfile/dt_file_object_pc.h"
#include "binfile/tests/temp_file.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace binfile_test {
namespace {

TEST(BlockWriter, WritesTheExampleBlockByteForByte) {
  const unsigned char word[] = {0x01, 0x00};
  const bytes file = written_with([&](dt_block_writer& writer) {
    EXPECT_EQ(writer.write_block(12, 0, 2, 1, word), 0);
  });
  // Numbers are stored low byte first: type and subtype in 2 bytes each, length in 4, flags in 2.
  // The CRC 0x8D1F therefore appears as 1F 8D, followed by the zero high half of the 4-byte
  // trailer.
  const bytes expected = {0x0C, 0x00, 0x00, 0x00, 0x02, 0x00, 0x00, 0x00, 0x01, 0x00, // header
                          0x01, 0x00,                                                 // data
                          0x1F, 0x8D, 0x00, 0x00};                                    // CRC-16
  EXPECT_EQ(file, expected);

  reader_on on(file);
  ASSERT_EQ(on.attach_result, 0);
  unsigned char back[2] = {};
  EXPECT_EQ(on.reader.read_block(12, 0, 2, back), 0);
  EXPECT_EQ(std::memcmp(back, word, 2), 0);
}

TEST(BlockWriter, IndexedBlockCountsTheIndexInItsLength) {
  const std::string data(4512, 'x');
  const bytes file = written_with([&](dt_block_writer& writer) {
    EXPECT_EQ(writer.write_indexed_block(12, 3, 2, 4512, 1, data.data()), 0);
  });
  ASSERT_EQ(file.size(), 10u + 2 + 4512 + 4);
  // The first 12 bytes are the header and the index word. 4512 + 2 = 4514 = 0x11A2 is stored as A2
  // 11, and the writer has added flag 4 to the caller's 1.
  const bytes header(file.begin(), file.begin() + 12);
  EXPECT_EQ(header, (bytes{12, 0, 3, 0, 0xA2, 0x11, 0, 0, 0x05, 0x00, 0x02, 0x00})) << "4514 and flags 1|4";

  reader_on on(file);
  std::string back(4512, '\0');
  EXPECT_EQ(on.reader.read_indexed_block(12, 3, 2, 4512, back.data()), 0);
  EXPECT_EQ(back, data);
}

TEST(BlockWriter, UncheckedBlockHasAZeroTrailer) {
  const bytes file = written_with([](dt_block_writer& writer) {
    EXPECT_EQ(writer.write_block(3, 0, 3, 0, "xyz"), 0);
  });
  EXPECT_EQ(file, (bytes{3, 0, 0, 0, 3, 0, 0, 0, 0, 0, 'x', 'y', 'z', 0, 0, 0, 0}));
}

TEST(BlockWriter, OnlyFlagBitsZeroAndOneReachTheHeader) {
  const bytes file = written_with([](dt_block_writer& writer) {
    // 0xFFFF is reduced to its low two bits, 3, and the writer sets bit 2 for the index itself,
    // which gives 7.
    EXPECT_EQ(writer.write_indexed_block(1, 1, 3, 3, 0xFFFF, "xyz"), 0);
  });
  ASSERT_EQ(file.size(), 10u + 2 + 3 + 4);
  EXPECT_EQ(file[8], 0x07);
  EXPECT_EQ(file[9], 0x00);
  EXPECT_EQ(bytes(file.end() - 4, file.end()), (bytes{0x0D, 0x7A, 0, 0})) << "CRC of index and data";
}

TEST(BlockWriter, BlockMustBeFilledExactly) {
  const bytes file = written_with([](dt_block_writer& writer) {
    ASSERT_EQ(writer.begin_block(5, 0, 4, 1), 0);
    int written = -1;
    EXPECT_EQ(writer.write(3, "abc", &written), 0);
    EXPECT_EQ(written, 3);
    // A refused end writes nothing and leaves the block open, so the missing byte can still be
    // supplied.
    EXPECT_EQ(writer.end_block(), -1) << "one byte short";
    EXPECT_EQ(writer.write(8, "defghijk", &written), 0);
    EXPECT_EQ(written, 1) << "cut to what the block still takes";
    // A full block answers a further write with success and a count of 0, so callers must look at
    // the count.
    EXPECT_EQ(writer.write(1, "z", &written), 0);
    EXPECT_EQ(written, 0);
    EXPECT_EQ(writer.end_block(), 0);
  });
  ASSERT_EQ(file.size(), 10u + 4 + 4) << "the failed end wrote no trailer";
  EXPECT_EQ(bytes(file.begin() + 10, file.begin() + 14), (bytes{'a', 'b', 'c', 'd'}));

  reader_on on(file);
  char back[4] = {};
  EXPECT_EQ(on.reader.read_block(5, 0, 4, back), 0);
}

TEST(BlockWriter, EveryOperationNeedsAStream) {
  dt_block_writer writer;
  int written = 0;
  EXPECT_EQ(writer.attach(nullptr), -1);
  EXPECT_EQ(writer.begin_block(1, 0, 0, 1), -1);
  EXPECT_EQ(writer.begin_indexed_block(1, 0, 0, 0, 1), -1);
  EXPECT_EQ(writer.write(1, "a", &written), -1);
  EXPECT_EQ(writer.end_block(), -1);
  EXPECT_EQ(writer.write_block(1, 0, 1, 1, "a"), -1);
  EXPECT_EQ(writer.write_indexed_block(1, 0, 0, 1, 1, "a"), -1);
  EXPECT_EQ(writer.detach(), -1);
}

TEST(BlockWriter, AttachFailureClosesAndForgetsTheStream) {
  dt_file_object_pc stream;
  ASSERT_EQ(stream.set_path((testing::TempDir() + "no_such_folder/x.kuv").c_str()), 0);
  dt_block_writer writer;
  EXPECT_EQ(writer.attach(&stream), -1);
  // The stream still exists, but the writer let go of it when the open failed, so this fails as if
  // nothing had been attached.
  EXPECT_EQ(writer.begin_block(1, 0, 0, 1), -1);
}

TEST(BlockWriter, IndexedLengthThatCannotBeDeclaredIsRefused) {
  const bytes file = written_with([](dt_block_writer& writer) {
    // Adding the 2 index bytes gives 0x100000000, which would wrap to 0 in the 32-bit length
    // field. The refusal comes before the header is written, hence the empty file.
    EXPECT_EQ(writer.begin_indexed_block(1, 0, 0, 0xFFFFFFFEu, 1), -1);
  });
  EXPECT_TRUE(file.empty());
}

TEST(BlockWriter, FailingDeviceFailsTheBlockOrTheDetach) {
  dt_file_object_pc stream;
  // On Linux this device can be opened for writing, but writes that reach it fail for lack of
  // space.
  ASSERT_EQ(stream.set_path("/dev/full"), 0);
  dt_block_writer writer;
  ASSERT_EQ(writer.attach(&stream), 0);
  // 64 KiB is meant to be more than the stream buffers, so the error appears during the write and
  // not first at detach.
  const std::string big(64 * 1024, 'x');
  EXPECT_EQ(writer.write_block(1, 0, static_cast<std::uint32_t>(big.size()), 1, big.data()), -1);
  writer.detach();

  ASSERT_EQ(writer.attach(&stream), 0);
  // Success here means that the 15 bytes were accepted, not that they are stored. Callers have to
  // check detach as well.
  EXPECT_EQ(writer.write_block(1, 0, 1, 1, "x"), 0) << "still in the buffer";
  EXPECT_EQ(writer.detach(), -1) << "the buffer could not be written";
}

} // namespace
} // namespace binfile_test
