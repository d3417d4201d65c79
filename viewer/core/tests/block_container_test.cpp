// The viewer's block reader and writer on files in memory: searching, reading past the end of
// a block, lenient trailers, the exact bytes a block is written as, and corrupt lengths.

#include "binfile/dt_block_format.h"
#include "binfile/dt_file_object_memory.h"
#include "viewer/core/dt_block_file_reader.h"
#include "binfile/dt_block_writer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace viewer {
namespace {

using bytes = std::vector<uint8_t>;

// One raw block: header, data and a trailer holding any value.
void append_block(bytes& file, uint16_t type, uint16_t subtype, const std::string& data, uint16_t flags = 0,
                  uint32_t trailer = 0, std::optional<uint32_t> declared = std::nullopt) {
  // The header normally carries the real size of the data. A declared length replaces only the
  // number in the header, while data and trailer are still written in full, so a test can build a
  // block that promises more than follows it.
  const binfile::header_bytes header =
      binfile::encode_header({type, subtype, declared.value_or(static_cast<uint32_t>(data.size())), flags});
  file.insert(file.end(), header.begin(), header.end());
  file.insert(file.end(), data.begin(), data.end());
  uint8_t tail[4];
  binfile::put_u32(tail, trailer);
  file.insert(file.end(), tail, tail + 4);
}

// Each test builds its file with append_block, hands it to open and then drives the reader. A test
// that opens a second file detaches the reader first.
class BlockReader : public ::testing::Test {
protected:
  // The ASSERT ends only this helper when attach fails, not the test that called it.
  void open(bytes content) {
    file = dt_file_object_memory(content);
    ASSERT_EQ(reader.attach(&file), 0);
  }

  // Asks for ask bytes and cuts the text to the count the reader reports. The count starts at -1,
  // so a read that leaves it unset makes resize throw instead of passing as an empty read.
  std::string read_all(uint32_t ask) {
    std::string data(ask, '\0');
    int32_t got = -1;
    EXPECT_EQ(reader.read(ask, data.data(), &got), 0);
    data.resize(static_cast<size_t>(got));
    return data;
  }

  // The reader is given the address of file, so file is declared first and destroyed last.
  dt_file_object_memory file;
  dt_block_file_reader reader;
};

TEST_F(BlockReader, FindsABlockAndReadsNoMoreThanItsData) {
  bytes content;
  // Two blocks share type 5, so the search for 5, 3 succeeds only if type and subtype both have to
  // match.
  append_block(content, 0, 0, "header");
  append_block(content, 5, 2, "factors");
  append_block(content, 5, 3, "summary!");
  open(content);
  int32_t length = 0;
  ASSERT_EQ(reader.find_block(5, 3, &length), 0);
  EXPECT_EQ(length, 8);
  EXPECT_EQ(read_all(100), "summary!");
  // At the end of the data a read still returns 0 and reports a count of 0; it is not a failure.
  EXPECT_EQ(read_all(100), "") << "the block's data is used up";
  // find_block searches from the start whatever was read before.
  ASSERT_EQ(reader.find_block(0, 0, &length), 0);
  EXPECT_EQ(read_all(3), "hea");
}

TEST_F(BlockReader, AnAbsentBlockOrAnEmptyFileIsNotFound) {
  bytes content;
  append_block(content, 5, 2, "x");
  open(content);
  int32_t length = 0;
  EXPECT_EQ(reader.find_block(5, 3, &length), -1);
  reader.detach();
  open({});
  EXPECT_EQ(reader.find_block(0, 0, &length), -1);
  dt_block_header header{};
  EXPECT_EQ(reader.first_block(&header), -1);
}

TEST_F(BlockReader, IgnoresFlagsAndTrailers) {
  bytes content;
  append_block(content, 7, 1, "checked", 1, 0xDEADBEEF);       // a CRC block with a wrong CRC
  // The literal is split because \x00ab would be read as one hex escape, and the length 4 is given
  // because the text holds a zero byte. All four bytes must come back as data, whatever the flag
  // says.
  append_block(content, 7, 2, std::string("\x03\x00" "ab", 4), 4); // an index word inside the data
  open(content);
  int32_t length = 0;
  ASSERT_EQ(reader.find_block(7, 1, &length), 0);
  EXPECT_EQ(read_all(7), "checked");
  EXPECT_EQ(reader.end_block(), 0);
  ASSERT_EQ(reader.find_block(7, 2, &length), 0);
  EXPECT_EQ(read_all(4), std::string("\x03\x00" "ab", 4));
}

TEST_F(BlockReader, EndBlockAfterFindStandsAtTheNextHeader) {
  bytes content;
  append_block(content, 1, 1, "first block");
  append_block(content, 2, 9, "second");
  open(content);
  int32_t length = 0;
  ASSERT_EQ(reader.find_block(1, 1, &length), 0);
  // None of the 11 data bytes has been read, so end_block has to pass over them and the trailer.
  // The next header then starts at 10 + 11 + 4 = 25.
  ASSERT_EQ(reader.end_block(), 0);
  dt_block_header next{};
  ASSERT_EQ(reader.next_block(&next), 0);
  EXPECT_EQ(next.type, 2);
  EXPECT_EQ(next.subtype, 9);
  EXPECT_EQ(next.length, 6u);
  dt_block_header first{};
  ASSERT_EQ(reader.first_block(&first), 0);
  EXPECT_EQ(first.type, 1);
  ASSERT_EQ(reader.next_block(&next), 0) << "next_block skips the unread data and the trailer";
  EXPECT_EQ(next.type, 2);
  // The second block ends at 25 + 10 + 6 + 4 = 45, the size of the file, so there is no further
  // header to read.
  EXPECT_EQ(reader.next_block(&next), -1);
}

// A length close to 4 GB made the position of the next block wrap round to the start of the
// file, so a search never ended; it must fail instead.
TEST_F(BlockReader, ALengthBeyondTheStreamFailsInsteadOfWrapping) {
  // With 10 header bytes and 4 trailer bytes, 0xFFFFFFF2 + 14 is exactly 2^32, which is 0 in 32
  // bits; 0xFFFFFFFF would land at 13. 0x80000000 does not wrap but is one more than an int32_t
  // can hold.
  for (const uint32_t declared : {0xFFFFFFF2u, 0xFFFFFFFFu, 0x80000000u}) {
    SCOPED_TRACE(declared);
    bytes content;
    append_block(content, 9, 9, "data", 0, 0, declared);
    append_block(content, 5, 3, "summary");
    open(content);
    int32_t length = 0;
    EXPECT_EQ(reader.find_block(5, 3, &length), -1);
    EXPECT_EQ(reader.find_block(9, 9, &length), -1) << "a length the caller cannot be given";
    dt_block_header header{};
    // The header itself is readable and its length is unsigned, so the declared value comes back
    // unchanged. Only moving past the block fails.
    ASSERT_EQ(reader.first_block(&header), 0);
    EXPECT_EQ(header.length, declared);
    EXPECT_EQ(reader.end_block(), -1);
    // Starts again from the first header, so that next_block is tried on its own and not after the
    // failed end_block.
    ASSERT_EQ(reader.first_block(&header), 0);
    EXPECT_EQ(reader.next_block(&header), -1);
    reader.detach();
  }
}

// Whether the file holds what a block's length promises, asked before storage is sized from
// it; the reading goes on where it stood.
TEST_F(BlockReader, TellsWhetherTheFileHoldsTheRestOfABlocksData) {
  // The file is 10 + 10 + 4 = 24 bytes, which leaves 14 after the header, so a length of 15 is one
  // too many. 0x7FFFFFF0 still fits an int32_t, so find_block accepts it and holds_data has to
  // refuse it.
  const struct {
    const char* what;
    uint32_t declared;
    int32_t holds;
  } cases[] = {{"whole", 10, 0}, {"one byte beyond the file", 15, -1}, {"far beyond", 0x7FFFFFF0u, -1}};
  for (const auto& c : cases) {
    bytes content;
    append_block(content, 5, 5, "0123456789", 0, 0, c.declared);
    open(content);
    int32_t length = 0;
    ASSERT_EQ(reader.find_block(5, 5, &length), 0) << c.what;
    EXPECT_EQ(read_all(2), "01");
    // Two bytes are already read, so the question is about the rest: for 15 declared, 13 are still
    // promised and 12 are left in the file.
    EXPECT_EQ(reader.holds_data(), c.holds) << c.what;
    EXPECT_EQ(read_all(3), "234") << c.what << ": reading goes on where it stood";
    reader.detach();
  }
  open({});
  EXPECT_EQ(reader.holds_data(), 0) << "no block: nothing promised";
  reader.detach();
  EXPECT_EQ(reader.holds_data(), -1) << "no stream";
}

TEST_F(BlockReader, EveryOperationFailsWithoutAStream) {
  dt_block_file_reader idle;
  dt_block_header header{};
  int32_t length = 0;
  char buffer[4];
  // A refused attach leaves the reader without a stream, which is why detach at the end fails as
  // well.
  EXPECT_EQ(idle.attach(nullptr), -1);
  EXPECT_EQ(idle.first_block(&header), -1);
  EXPECT_EQ(idle.next_block(&header), -1);
  EXPECT_EQ(idle.find_block(0, 0, &length), -1);
  EXPECT_EQ(idle.read(4, buffer, &length), -1);
  EXPECT_EQ(idle.end_block(), -1);
  EXPECT_EQ(idle.detach(), -1);
}

TEST(BlockWriter, WritesAPlainBlockAsHeaderDataAndZeroTrailer) {
  dt_file_object_memory file;
  dt_block_writer writer;
  ASSERT_EQ(writer.attach(&file), 0);
  ASSERT_EQ(writer.write_block(7, 2, 4, 0, "\x11\x22\x33\x44"), 0);
  ASSERT_EQ(writer.detach(), 0);
  // The first ten bytes are type, subtype, a four-byte length and flags, each with its low byte
  // first; then come the four data bytes and the trailer.
  const bytes expected = {0x07, 0x00, 0x02, 0x00, 0x04, 0x00, 0x00, 0x00, 0x00, 0x00,
                          0x11, 0x22, 0x33, 0x44, 0x00, 0x00, 0x00, 0x00};
  EXPECT_EQ(bytes(file.bytes().begin(), file.bytes().end()), expected);
}

TEST(BlockWriter, EndsABlockOnlyWhenAllItsDataWasWritten) {
  dt_file_object_memory file;
  dt_block_writer writer;
  ASSERT_EQ(writer.attach(&file), 0);
  ASSERT_EQ(writer.begin_block(1, 2, 6, 0), 0);
  int32_t written = 0;
  ASSERT_EQ(writer.write(4, "abcd", &written), 0);
  EXPECT_EQ(written, 4);
  // Only 4 of the 6 declared bytes are there. The refusal leaves the block open, so the next write
  // carries on in it.
  EXPECT_EQ(writer.end_block(), -1);
  // Returns 0 although only 6 - 4 = 2 of the ten bytes are taken, so a caller has to look at
  // written to notice the cut.
  ASSERT_EQ(writer.write(10, "efghijklmn", &written), 0);
  EXPECT_EQ(written, 2) << "cut to the declared length";
  EXPECT_EQ(writer.end_block(), 0);
  EXPECT_EQ(writer.detach(), 0);
  EXPECT_EQ(writer.detach(), -1);
  // The 20 bytes also show that neither the refused end_block nor the eight cut bytes left
  // anything in the file.
  EXPECT_EQ(file.bytes().size(), 10u + 6u + 4u);
}

} // namespace
} // namespace viewer
