/*
 * Builds small block files in memory, some valid and some damaged, and checks how the block reader
 * enumerates, searches, reads and verifies them. Valid blocks come from the real writer, while
 * raw_block assembles headers and trailers that need not agree with the body. The pieces are
 * joined with +, shortened with cut or altered with with_byte, and reader_on then places a reader
 * on the result. The reader keeps a position in its file, so the order of calls within a test
 * matters: a search continues from where the previous call left off.
 */
#include "binfile/dt_block_format.h"
#include "binfile/dt_block_reader.h"
#include "binfile/tests/temp_file.h"

#include <gtest/gtest.h>

#include <string>

namespace binfile_test {
namespace {

// A block as raw bytes: header, body (index word and data as given) and trailer.
bytes raw_block(std::uint16_t type, std::uint16_t subtype, std::uint32_t length, std::uint16_t flags,
                const bytes& body, std::uint32_t trailer) {
  // length goes into the header as given and is not compared with body.size(), so a case can
  // declare more or less than it holds. With flag 4 the body has to begin with the two-byte index
  // word.
  const binfile::header_bytes header = binfile::encode_header({type, subtype, length, flags});
  bytes out(header.begin(), header.end());
  out.insert(out.end(), body.begin(), body.end());
  unsigned char tail[4];
  binfile::put_u32(tail, trailer);
  out.insert(out.end(), tail, tail + 4);
  return out;
}

// Flag 1 makes the trailer a CRC of the block's data. The result is 10 header bytes, the data and
// 4 trailer bytes, so "good" gives 18.
bytes checked_block(std::uint16_t type, std::uint16_t subtype, const std::string& data) {
  return written_with([&](dt_block_writer& writer) {
    EXPECT_EQ(writer.write_block(type, subtype, static_cast<std::uint32_t>(data.size()), 1, data.data()), 0);
  });
}

// The length passed here counts the data alone; the writer adds the index word. The block takes 12
// + data + 4 bytes, so "x" gives 17.
bytes indexed_block(std::uint16_t type, std::uint16_t subtype, std::uint16_t index, const std::string& data) {
  return written_with([&](dt_block_writer& writer) {
    EXPECT_EQ(writer.write_indexed_block(type, subtype, index, static_cast<std::uint32_t>(data.size()), 1,
                                         data.data()),
              0);
  });
}

bytes operator+(bytes a, const bytes& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// drop must not exceed the size: the subtraction is unsigned and would wrap to a huge length.
bytes cut(bytes b, std::size_t drop) {
  b.resize(b.size() - drop);
  return b;
}

// at() throws for a position outside the file, so a wrong offset in a case shows up instead of
// writing past the vector.
bytes with_byte(bytes b, std::size_t at, unsigned char value) {
  b.at(at) = value;
  return b;
}

// Walks the file block by block, reading every block's data and ending it: 'v' for a
// block whose end succeeded, 'x' for one whose end failed. Stops where first/next fails.
std::string walk(dt_block_reader& reader) {
  std::string outcome;
  dt_block_info info{};
  // The limits of 64 blocks and about 100 reads per block turn a reader that makes no progress
  // into a wrong outcome string instead of a hang. With 7-byte chunks, a checked block of more
  // than about 700 bytes would be ended with data unread and count as 'x'.
  for (int result = reader.first_block(&info); result == 0 && outcome.size() < 64; result = reader.next_block(&info)) {
    char chunk[7];
    std::uint32_t got = 0;
    for (int reads = 0; reader.read(sizeof chunk, chunk, &got) == 0 && got > 0 && reads < 100; ++reads) {
    }
    // end_block is called even when a read failed, because a cut or damaged block has to be
    // reported here as 'x' before the loop tries the next header.
    outcome += reader.end_block() == 0 ? 'v' : 'x';
  }
  return outcome;
}

// The address and data length for one direct read. length leaves out the index word, and index is
// used only when indexed is set.
struct target {
  std::uint16_t type;
  std::uint16_t subtype;
  bool indexed;
  std::uint16_t index;
  std::uint32_t length;
};

int read_target(dt_block_reader& reader, const target& t) {
  std::string buffer(t.length + 1, '\0');
  return t.indexed ? reader.read_indexed_block(t.type, t.subtype, t.index, t.length, buffer.data())
                   : reader.read_block(t.type, t.subtype, t.length, buffer.data());
}

TEST(BlockReader, DamagedFilesGiveFailuresNotCrashes) {
  // Header at 0 to 9, data at 10 to 13, trailer at 14 to 17. The damage cases rest on these
  // positions: cut(good, 6) leaves the header and "go", byte 12 is the first 'o', and byte 17 is
  // the top byte of the trailer.
  const bytes good = checked_block(1, 0, "good");       // 18 bytes
  const bytes other = checked_block(2, 0, "other");     // 19 bytes
  const target first{1, 0, false, 0, 4};
  const target second{2, 0, false, 0, 5};
  const target missing{9, 9, false, 0, 0};
  // walked is what a full enumeration yields, while read_result is what a direct search and read
  // of wanted returns. They can differ: a block too short for its index word ends the walk at
  // once, yet a search for another address steps over it.
  struct Case {
    const char* name;
    bytes file;
    std::string walked;
    target wanted;
    int read_result;
  };
  const Case cases[] = {
      {"empty file", {}, "", missing, -1},
      {"header cut short", cut(good, 13), "", first, -1},
      {"second header cut short", good + cut(other, 12), "v", second, -1},
      {"data cut short", cut(good, 6), "x", first, -1},
      {"trailer cut short", cut(good, 2), "x", first, -1},
      {"wrong CRC", with_byte(good, 12, 'X') + other, "xv", first, -1},
      {"block behind a wrong CRC", with_byte(good, 12, 'X') + other, "xv", second, 0},
      {"CRC trailer with a high half", with_byte(good, 17, 0x01), "x", first, -1},
      {"unchecked block ignores its trailer", raw_block(1, 0, 4, 0, {'a', 'b', 'c', 'd'}, 0xDEADBEEF), "v", first, 0},
      {"length beyond the file", good + raw_block(3, 0, 0xFFFFFFFF, 1, {}, 0) + other, "vx", second, -1},
      {"block before a length beyond the file", good + raw_block(3, 0, 0xFFFFFFFF, 1, {}, 0), "vx", first, 0},
      // 10 + length + 4 wraps a 32-bit position back onto the block itself.
      {"length wrapping onto its own block", raw_block(3, 0, 0xFFFFFFF2, 0, {}, 0), "x", missing, -1},
      // From offset 18, 18 + 10 + length + 4 wraps to offset 0.
      {"length wrapping to the start", good + raw_block(3, 0, 0xFFFFFFE0, 0, {}, 0), "vx", missing, -1},
      {"index flag without room for the index", raw_block(3, 0, 1, 5, {0x07}, 0) + good, "", {3, 0, true, 7, 0}, -1},
      {"unindexed block behind a block too short for its index", raw_block(3, 0, 0, 4, {}, 0) + good, "", first, 0},
      {"index cut short", cut(raw_block(3, 0, 2, 5, {0x07, 0x00}, 0), 5), "", {3, 0, true, 7, 0}, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    {
      reader_on on(c.file);
      ASSERT_EQ(on.attach_result, 0);
      EXPECT_EQ(walk(on.reader), c.walked);
    }
    // A second reader is needed because the walk has moved the first one, and wanted has to be
    // searched from the start of the file.
    reader_on on(c.file);
    EXPECT_EQ(read_target(on.reader, c.wanted), c.read_result);
  }
}

TEST(BlockReader, EmptyFileHasNoBlocks) {
  reader_on on({});
  dt_block_info info{};
  std::uint32_t length = 0;
  // An empty file gives the same -1 as a header cut short, so the result alone does not tell the
  // end of the file from damage.
  EXPECT_EQ(on.reader.first_block(&info), -1);
  EXPECT_EQ(on.reader.find_block(1, 0, &length), -1);
}

TEST(BlockReader, EmptyBlockChecksTheCrcOfNothing) {
  const bytes file = checked_block(7, 1, "");
  // With no bytes to run over, the CRC keeps its start value 0xFFFF. The trailer holds it in its
  // low half with the high half zero.
  EXPECT_EQ(file, raw_block(7, 1, 0, 1, {}, 0xFFFF));
  reader_on on(file);
  char buffer[1] = {'?'};
  EXPECT_EQ(on.reader.read_block(7, 1, 0, buffer), 0);
  EXPECT_EQ(buffer[0], '?');
}

TEST(BlockReader, IndexedAndUnindexedBlocksAreDifferentKinds) {
  reader_on on(indexed_block(11, 1, 3, "abc"));
  std::uint32_t length = 0;
  EXPECT_EQ(on.reader.find_block(11, 1, &length), -1);
  // Type and subtype match here, so the index word has to be compared as well.
  EXPECT_EQ(on.reader.find_indexed_block(11, 1, 4, &length), -1);
  EXPECT_EQ(on.reader.find_indexed_block(11, 1, 3, &length), 0);
  // The header declares 5 bytes, 2 for the index word and 3 for the data; callers are given the 3.
  EXPECT_EQ(length, 3u);
  char data[3];
  std::uint32_t got = 0;
  EXPECT_EQ(on.reader.read(3, data, &got), 0);
  EXPECT_EQ(std::string(data, got), "abc");
  EXPECT_EQ(on.reader.end_block(), 0);
}

TEST(BlockReader, SearchGoesOnFromHereAndWrapsToTheStart) {
  reader_on on(checked_block(5, 0, "one") + checked_block(6, 0, "skip") + checked_block(5, 0, "two"));
  char data[3];
  std::uint32_t length = 0, got = 0;
  // The blocks start at 0, 17 and 35. After "two" the reader stands at 52, the end of the file, so
  // the third search finds "one" by wrapping.
  for (const char* expected : {"one", "two", "one", "two"}) {
    ASSERT_EQ(on.reader.find_block(5, 0, &length), 0);
    ASSERT_EQ(on.reader.read(3, data, &got), 0);
    EXPECT_EQ(std::string(data, got), expected);
    EXPECT_EQ(on.reader.end_block(), 0);
  }
}

// A reader standing inside a block whose length runs far past the end of the file: the
// pass from the start reaches the end of the file again before it reaches that position.
TEST(BlockReader, SearchEndsWhenItsStartIsNeverReachedAgain) {
  // The file has 52 bytes and the second block starts at 18, but its declared 2147483632 bytes put
  // its end far behind the last byte.
  const bytes file = checked_block(1, 0, "good") + raw_block(3, 0, 0x7FFFFFF0, 0, bytes(20, 'z'), 0);
  reader_on on(file);
  dt_block_info info{};
  ASSERT_EQ(on.reader.first_block(&info), 0);
  ASSERT_EQ(on.reader.next_block(&info), 0);
  char data[7];
  std::uint32_t got = 0, length = 0;
  ASSERT_EQ(on.reader.read(7, data, &got), 0);
  EXPECT_EQ(on.reader.find_block(9, 9, &length), -1);
  // A search that found nothing must leave the reader usable: the next one still reaches the block
  // at the start.
  EXPECT_EQ(on.reader.find_block(1, 0, &length), 0);
  EXPECT_EQ(length, 4u);
}

// The last block matches the address but the file ends inside its index word, so every
// pass ends there, before the position where the search began.
TEST(BlockReader, SearchBehindACutIndexEnds) {
  // The indexed block has 17 bytes. Cutting 6 leaves its header and one of the two index bytes.
  const bytes file = checked_block(1, 0, "good") + cut(indexed_block(4, 0, 1, "x"), 6);
  reader_on on(file);
  dt_block_info info{};
  ASSERT_EQ(on.reader.first_block(&info), 0);
  EXPECT_EQ(on.reader.next_block(&info), -1) << "the index is cut";
  std::uint32_t length = 0;
  EXPECT_EQ(on.reader.find_indexed_block(4, 0, 2, &length), -1);
}

TEST(BlockReader, CheckFlagFollowsEachHeader) {
  const bytes file = checked_block(1, 0, "abc") + raw_block(2, 0, 2, 0, {'d', 'e'}, 0x12345678);
  reader_on on(file);
  dt_block_info info{};
  ASSERT_EQ(on.reader.first_block(&info), 0);
  EXPECT_EQ(info.type, 1);
  EXPECT_EQ(info.index, dt_block_info::no_index);
  EXPECT_EQ(std::uint32_t{info.length}, 3u); // a copy: the packed field may sit unaligned
  // Moves on without end_block and with the data unread, so next_block has to step over the rest
  // of the first block itself.
  ASSERT_EQ(on.reader.next_block(&info), 0);
  EXPECT_EQ(info.type, 2);
  // The data is unread and the trailer is arbitrary, so this succeeds only if the check flag of
  // the first block was not carried over.
  EXPECT_EQ(on.reader.end_block(), 0);
  EXPECT_EQ(on.reader.next_block(&info), -1);
}

TEST(BlockReader, BlockInfoOfAnIndexedBlockExcludesTheIndexWord) {
  reader_on on(indexed_block(12, 2, 3, "four"));
  dt_block_info info{};
  ASSERT_EQ(on.reader.first_block(&info), 0);
  EXPECT_EQ(info.subtype, 2);
  EXPECT_EQ(info.index, 3);
  EXPECT_EQ(std::uint32_t{info.length}, 4u);
  char data[4];
  std::uint32_t got = 0;
  EXPECT_EQ(on.reader.read(4, data, &got), 0);
  EXPECT_EQ(on.reader.end_block(), 0) << "the index word is part of the checked bytes";
}

TEST(BlockReader, ReadStopsAtTheEndOfTheBlockData) {
  reader_on on(checked_block(1, 0, "abc") + checked_block(2, 0, "zzz"));
  // got starts at 99, so a read that leaves the count unset is noticed.
  std::uint32_t length = 0, got = 99;
  char data[16] = {};
  ASSERT_EQ(on.reader.find_block(1, 0, &length), 0);
  EXPECT_EQ(on.reader.read(16, data, &got), 0);
  EXPECT_EQ(got, 3u);
  // Reading at the end of the data succeeds with a count of 0. It must not run on into the trailer
  // or the next block.
  EXPECT_EQ(on.reader.read(16, data + 3, &got), 0);
  EXPECT_EQ(got, 0u);
  EXPECT_EQ(std::string(data), "abc");
  EXPECT_EQ(on.reader.end_block(), 0);
  EXPECT_EQ(on.reader.end_block(), 0) << "nothing left to consume";
}

TEST(BlockReader, LengthMismatchFailsReadBlock) {
  reader_on on(checked_block(1, 0, "abc"));
  char data[4];
  // The length has to equal the stored 3. Asking for more fails, and so does asking for less, so
  // no part of a block is passed off as the whole.
  EXPECT_EQ(on.reader.read_block(1, 0, 4, data), -1);
  EXPECT_EQ(on.reader.read_block(1, 0, 2, data), -1);
}

TEST(BlockReader, UnattachedOrNullArgumentsFail) {
  dt_block_reader reader;
  dt_block_info info{};
  std::uint32_t length = 0;
  char data[1];
  EXPECT_EQ(reader.attach(nullptr), -1);
  EXPECT_EQ(reader.first_block(&info), -1);
  EXPECT_EQ(reader.next_block(&info), -1);
  EXPECT_EQ(reader.find_block(1, 0, &length), -1);
  EXPECT_EQ(reader.read(1, data, &length), -1);
  EXPECT_EQ(reader.end_block(), -1);
  EXPECT_EQ(reader.detach(), -1);

  reader_on on(checked_block(1, 0, "a"));
  EXPECT_EQ(on.reader.find_block(1, 0, nullptr), -1);
  EXPECT_EQ(on.reader.first_block(nullptr), -1);
  // A block has to be open first; otherwise the two reads below would fail for lack of a block and
  // prove nothing about null arguments.
  ASSERT_EQ(on.reader.find_block(1, 0, &length), 0);
  EXPECT_EQ(on.reader.read(1, nullptr, &length), -1);
  EXPECT_EQ(on.reader.read(1, data, nullptr), -1);
}

TEST(BlockReader, AttachToAMissingFileFailsAndDetaches) {
  dt_file_object_pc stream;
  // set_path does not look at the disk, so the missing file shows up in attach, which opens it.
  ASSERT_EQ(stream.set_path((testing::TempDir() + "no_such_file.kuv").c_str()), 0);
  dt_block_reader reader;
  EXPECT_EQ(reader.attach(&stream), -1);
  EXPECT_EQ(reader.detach(), -1) << "already detached";
}

TEST(BlockReader, CopiesShareTheFilePosition) {
  reader_on on(checked_block(1, 0, "a") + checked_block(2, 0, "b"));
  dt_block_info info{};
  ASSERT_EQ(on.reader.first_block(&info), 0);
  // The copy uses the same stream. Its next_block leaves that stream at 25, behind the second
  // header (15 + 10), so the original reaches block 1 at offset 0 only by wrapping.
  dt_block_reader copy = on.reader;
  ASSERT_EQ(copy.next_block(&info), 0);
  EXPECT_EQ(info.type, 2);
  std::uint32_t length = 0;
  EXPECT_EQ(on.reader.find_block(1, 0, &length), 0) << "the search starts behind the copy's header";
}

// Inputs the fuzzer found, each of which once kept a search from ending.
TEST(BlockReader, FuzzFindingsStayFixed) {
  struct Case {
    const char* fixture;
    std::string walked;
  };
  const Case cases[] = {
      // The last block's length carries the position past what a file can hold; a search
      // begun inside it met the end of the file on every pass before its start.
      {"search_restart_loop.bin", "vvvvx"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fixture);
    reader_on on(read_fixture(c.fixture));
    ASSERT_EQ(on.attach_result, 0);
    EXPECT_EQ(walk(on.reader), c.walked);
    std::uint32_t length = 0;
    // The fixture holds no block with these addresses, so both searches have to go through the
    // whole file and still end. The search after them shows that the reader still works.
    EXPECT_EQ(on.reader.find_block(0xBEEF, 0xF00D, &length), -1);
    EXPECT_EQ(on.reader.find_indexed_block(0xBEEF, 0xF00D, 7, &length), -1);
    EXPECT_EQ(on.reader.find_block(11, 1, &length), 0);
  }
}

} // namespace
} // namespace binfile_test
