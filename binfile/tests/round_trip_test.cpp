// Random block sequences written by the block writer and read back by the block reader.

#include "binfile/dt_block_reader.h"
#include "binfile/dt_block_writer.h"
#include "binfile/tests/temp_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <random>
#include <string>

namespace binfile_test {
namespace {

// What a written block should look like when it is read back. data leaves out the index word, and
// a plain block has no_index as its index, the value the reader reports for it.
struct model_block {
  std::uint16_t type;
  std::uint16_t subtype;
  bool indexed;
  std::uint16_t index;
  std::uint16_t flags;
  std::string data;
  std::size_t offset = 0; // of the header in the file

  // Skips the 10-byte header and, for an indexed block, the 2-byte index word.
  std::size_t data_offset() const { return offset + 10 + (indexed ? 2 : 0); }
};

// One generator per seed supplies the blocks, the chunk sizes and the choices the tests make on
// the way. An added or removed pick therefore shifts everything drawn after it. How numbers map to
// a range is left to the standard library, so a seed can give other blocks with another library.
class random_blocks {
public:
  explicit random_blocks(unsigned seed) : m_random(seed) {}

  // Both ends are included.
  int pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(m_random); }

  // Few distinct addresses, so that searches meet several blocks of the same address.
  std::vector<model_block> make() {
    // At least one block is made, and the tests rely on that when they call blocks.back() or pick
    // an index up to size() - 1. The addresses number 4 types * 2 subtypes * (1 plain + 4 indexed)
    // = 40.
    std::vector<model_block> blocks(static_cast<std::size_t>(pick(1, 40)));
    std::size_t offset = 0;
    for (model_block& b : blocks) {
      b.type = static_cast<std::uint16_t>(pick(0, 3));
      b.subtype = static_cast<std::uint16_t>(pick(0, 1));
      b.indexed = pick(0, 1) == 1;
      // Plain blocks share one fixed index value, so same_address can compare the field without a
      // special case.
      b.index = b.indexed ? static_cast<std::uint16_t>(pick(0, 3)) : dt_block_info::no_index;
      b.flags = static_cast<std::uint16_t>(pick(0, 3));
      // About one block in five is empty; the others hold 1 to 300 bytes.
      b.data.resize(static_cast<std::size_t>(pick(0, 4) == 0 ? 0 : pick(1, 300)));
      for (char& c : b.data)
        c = static_cast<char>(pick(0, 255));
      b.offset = offset;
      // Adds the 4-byte trailer. A plain block of 5 bytes at offset 0 puts the next header at 10 +
      // 5 + 4 = 19.
      offset = b.data_offset() + b.data.size() + 4;
    }
    return blocks;
  }

  // Writes each block either whole or in random chunks.
  void write(dt_block_writer& writer, const model_block& b) {
    const auto length = static_cast<std::uint32_t>(b.data.size());
    if (pick(0, 1) == 0) {
      EXPECT_EQ(b.indexed ? writer.write_indexed_block(b.type, b.subtype, b.index, length, b.flags, b.data.data())
                          : writer.write_block(b.type, b.subtype, length, b.flags, b.data.data()),
                0);
      return;
    }
    EXPECT_EQ(b.indexed ? writer.begin_indexed_block(b.type, b.subtype, b.index, length, b.flags)
                        : writer.begin_block(b.type, b.subtype, length, b.flags),
              0);
    for (std::size_t done = 0; done < b.data.size();) {
      // The chunk may be larger than what is left of the data: with 10 bytes left and 64 offered,
      // the writer has to take 10 and report that. The loop relies on this cut, since the string
      // holds no further bytes.
      const auto chunk = static_cast<std::uint32_t>(pick(1, 64));
      int written = 0;
      ASSERT_EQ(writer.write(chunk, b.data.data() + done, &written), 0);
      // A count of 0 would keep the loop running forever.
      ASSERT_GT(written, 0);
      done += static_cast<std::size_t>(written);
    }
    EXPECT_EQ(writer.end_block(), 0);
  }

  // Reads until the reader reports 0 bytes, the end of the block's data. The largest pick must not
  // exceed the size of chunk.
  std::string read_in_chunks(dt_block_reader& reader) {
    std::string out;
    char chunk[64];
    std::uint32_t got = 0;
    while (reader.read(static_cast<std::uint32_t>(pick(1, 64)), chunk, &got) == 0 && got > 0)
      out.append(chunk, got);
    return out;
  }

private:
  std::mt19937 m_random;
};

// Takes the generator by reference, so writing advances it and later picks depend on how the
// blocks were split.
bytes write_file(random_blocks& random, const std::vector<model_block>& blocks) {
  return written_with([&](dt_block_writer& writer) {
    for (const model_block& b : blocks)
      random.write(writer, b);
  });
}

bool same_address(const model_block& a, const model_block& b) {
  return a.type == b.type && a.subtype == b.subtype && a.indexed == b.indexed && a.index == b.index;
}

// The block a search standing before block `from` finds: the first match from there to the
// end, then from the start.
std::optional<std::size_t> expected_find(const std::vector<model_block>& blocks, std::size_t from,
                                         const model_block& wanted) {
  for (std::size_t k = 0; k < blocks.size(); ++k) {
    const std::size_t i = (from + k) % blocks.size();
    if (same_address(blocks[i], wanted))
      return i;
  }
  return std::nullopt;
}

const unsigned seeds[] = {1, 2, 3, 5, 8, 13, 21, 34, 55, 89, 144, 233, 377, 610, 987, 1597};

TEST(BlockRoundTrip, EnumerationReturnsEveryBlockAsWritten) {
  for (unsigned seed : seeds) {
    SCOPED_TRACE(seed);
    random_blocks random(seed);
    const std::vector<model_block> blocks = random.make();
    const bytes file = write_file(random, blocks);
    ASSERT_EQ(file.size(), blocks.back().data_offset() + blocks.back().data.size() + 4);

    reader_on on(file);
    dt_block_info info{};
    for (std::size_t i = 0; i < blocks.size(); ++i) {
      const model_block& b = blocks[i];
      // An ASSERT, because once a header is missed, the comparisons of the later blocks would be
      // meaningless.
      ASSERT_EQ(i == 0 ? on.reader.first_block(&info) : on.reader.next_block(&info), 0) << "block " << i;
      EXPECT_EQ(info.type, b.type);
      EXPECT_EQ(info.subtype, b.subtype);
      EXPECT_EQ(info.index, b.index);
      EXPECT_EQ(std::uint32_t{info.length}, b.data.size());
      // Sometimes leave the data unread: end_block skips it, and the check of a checked
      // block then fails because the CRC did not see the data.
      const bool read_data = random.pick(0, 3) != 0;
      if (read_data) {
        EXPECT_EQ(random.read_in_chunks(on.reader), b.data);
      }
      // Either of the flag bits 0 and 1 makes a block checked. An empty block passes without a
      // read because its CRC covers at most the index word, which the reader has already taken in.
      const bool verifiable = read_data || b.flags == 0 || b.data.empty();
      EXPECT_EQ(on.reader.end_block(), verifiable ? 0 : -1) << "block " << i;
    }
    EXPECT_EQ(on.reader.next_block(&info), -1);
  }
}

TEST(BlockRoundTrip, SearchesFindTheNextMatchFromWhereTheReaderStands) {
  for (unsigned seed : seeds) {
    SCOPED_TRACE(seed);
    random_blocks random(seed);
    const std::vector<model_block> blocks = random.make();
    reader_on on(write_file(random, blocks));
    std::size_t standing = 0; // the reader stands before this block
    for (int search = 0; search < 60; ++search) {
      // A copy, so that setting a type outside the generated 0 to 3 leaves the model as it is.
      model_block wanted = blocks[static_cast<std::size_t>(random.pick(0, static_cast<int>(blocks.size()) - 1))];
      if (random.pick(0, 5) == 0)
        wanted.type = 7; // no such block
      const std::optional<std::size_t> expected = expected_find(blocks, standing, wanted);
      const std::size_t length = expected ? blocks[*expected].data.size() : 0;
      std::string data(length, '\0');
      // A successful read also ends the block, which leaves the reader before the following
      // header. That is what standing records.
      const int result = wanted.indexed ? on.reader.read_indexed_block(wanted.type, wanted.subtype, wanted.index,
                                                                       static_cast<std::uint32_t>(length), data.data())
                                        : on.reader.read_block(wanted.type, wanted.subtype,
                                                               static_cast<std::uint32_t>(length), data.data());
      // Stops the test at the first difference, since standing would no longer describe the
      // reader.
      ASSERT_EQ(result, expected ? 0 : -1) << "search " << search;
      // After a miss standing keeps its value: a search without a match must leave the reader
      // where later searches give the same results as before.
      if (expected) {
        EXPECT_EQ(data, blocks[*expected].data);
        standing = *expected + 1;
      }
    }
  }
}

TEST(BlockRoundTrip, DamagedDataFailsOnlyItsOwnCheckedBlock) {
  for (unsigned seed : seeds) {
    SCOPED_TRACE(seed);
    random_blocks random(seed);
    std::vector<model_block> blocks = random.make();
    bytes file = write_file(random, blocks);
    // Needs a block with a check and at least one data byte; damage to an unchecked block would go
    // unnoticed. A seed without such a block is skipped.
    const auto victim = std::find_if(blocks.begin(), blocks.end(),
                                     [](const model_block& b) { return b.flags != 0 && !b.data.empty(); });
    if (victim == blocks.end())
      continue;
    // The mask is at least 1, so the byte really changes; a mask of 0 would leave the file intact
    // and the expected failure would not come.
    file[victim->data_offset() + static_cast<std::size_t>(random.pick(0, static_cast<int>(victim->data.size()) - 1))] ^=
        static_cast<unsigned char>(random.pick(1, 255));

    reader_on on(file);
    dt_block_info info{};
    for (std::size_t i = 0; i < blocks.size(); ++i) {
      ASSERT_EQ(i == 0 ? on.reader.first_block(&info) : on.reader.next_block(&info), 0);
      // The text is not compared, but it has to be read so that the CRC sees the data; otherwise
      // undamaged checked blocks would fail too.
      random.read_in_chunks(on.reader);
      // Addresses identify the damaged block, since several blocks may share type, subtype and
      // index. The blocks after it must still verify.
      EXPECT_EQ(on.reader.end_block(), &blocks[i] == &*victim ? -1 : 0) << "block " << i;
    }
  }
}

} // namespace
} // namespace binfile_test
