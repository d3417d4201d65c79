// The identification of offline parameter files: block (12,1) with the device type and
// software version, block (12,0) with the data version. Files are built with the block
// writer; damaged ones are cut or altered by hand.

#include "common/kuv_file/c_kuv_file_header.h"

#include "binfile/dt_block_writer.h"
#include "binfile/dt_file_object_pc.h"
#include "platform/text/tests/test_support.h"

#include <gtest/gtest.h>

#include <array>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

using bytes = std::vector<unsigned char>;

// The 18 bytes of block (12,1): type at 4, major, minor and bugfix at 8, 10, 12.
bytes ident_block(uint32_t type, uint16_t major, uint16_t minor, uint16_t bugfix) {
  // The filler 0xEE stays in bytes 0 to 3 and 14 to 17, so a reader that takes a field from a
  // wrong offset gets a conspicuous value instead of a plausible zero.
  bytes data(18, 0xEE);
  const auto put16 = [&](std::size_t at, uint16_t v) {
    data[at] = uint8_t(v);
    data[at + 1] = uint8_t(v >> 8);
  };
  // The 32-bit type goes in as two halves, low half first, which makes it little-endian as a
  // whole: type 6 becomes 06 00 00 00 at bytes 4 to 7.
  put16(4, uint16_t(type));
  put16(6, uint16_t(type >> 16));
  put16(8, major);
  put16(10, minor);
  put16(12, bugfix);
  return data;
}

struct block {
  uint16_t type;
  uint16_t subtype;
  bytes data;
};

class KuvFileHeader : public ::testing::Test {
protected:
  // Lays the blocks down in the order given, each without an index and with flags 1, the
  // check-summed form. The checks are EXPECT because gtest's fatal assertions cannot stand in a
  // function that returns a value. A test that needs several files must pass different names, as
  // they share one folder.
  std::string write(const std::vector<block>& blocks, const std::string& name = "file.kuv") {
    const std::string path = folder / name;
    dt_file_object_pc stream;
    EXPECT_EQ(stream.set_path(path.c_str()), 0);
    dt_block_writer writer;
    EXPECT_EQ(writer.attach(&stream), 0);
    for (const block& b : blocks)
      EXPECT_EQ(writer.write_block(b.type, b.subtype, uint32_t(b.data.size()), 1, b.data.data()), 0);
    writer.detach();
    return path;
  }

  static bytes content(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return bytes(std::istreambuf_iterator<char>(in), {});
  }
  // Truncating matters when the new data is shorter: no tail of the old file may remain. The
  // stream is a temporary, so it is flushed and closed at the end of the statement, before a
  // reader opens the path.
  static void replace(const std::string& path, const bytes& data) {
    std::ofstream(path, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data.data()),
                                                                  std::streamsize(data.size()));
  }

  const block title{0, 0, bytes(100, 0)};
  zov::test::TempFolder folder;
  const c_kuv_file_header header;
};

TEST_F(KuvFileHeader, ReadsTypeVersionAndDataVersion) {
  const std::string path = write({title, {12, 0, {1, 0}}, {12, 1, ident_block(6, 3, 0, 5)}});
  uint32_t type = 0;
  // The nines make a field that was not set visible. ss must come back as 0 although the block
  // holds 0xEE in the bytes that ident_block does not fill.
  dt_sw_version version{9, 9, 9, 9};
  ASSERT_EQ(header.read_device_ident(path.c_str(), type, version), 1);
  EXPECT_EQ(type, 6u);
  EXPECT_EQ(version.ss, 0);
  EXPECT_EQ(version.major, 3);
  EXPECT_EQ(version.minor, 0);
  EXPECT_EQ(version.bugfix, 5);

  uint16_t data_version = 0;
  ASSERT_EQ(header.read_range_count(path.c_str(), data_version), 1);
  EXPECT_EQ(data_version, 1);
}

// The identification is expected even where the block's check sum no longer holds, unlike
// kuv_file::read, which refuses such a file. The data bytes stay intact, so the values to expect
// are the ones built in.
TEST_F(KuvFileHeader, ADamagedCheckSumDoesNotStopTheIdentification) {
  const std::string path = write({title, {12, 1, ident_block(3, 2, 9, 0)}});
  bytes data = content(path);
  data[data.size() - 1] ^= 0xFF; // the trailer of the last block
  replace(path, data);
  uint32_t type = 0;
  dt_sw_version version;
  ASSERT_EQ(header.read_device_ident(path.c_str(), type, version), 1);
  EXPECT_EQ(type, 3u);
  EXPECT_EQ(version.minor, 9);
}

// Every refusal leaves the outputs as they were.
TEST_F(KuvFileHeader, RefusesFilesWithoutAWellFormedBlock) {
  struct Case {
    const char* what;
    std::string path;
  };
  const std::string good = write({title, {12, 0, {3, 0}}, {12, 1, ident_block(6, 3, 0, 0)}}, "good.kuv");
  // Twelve bytes are the 4-byte trailer and the last 8 of the 18 data bytes. The type (4 to 7) and
  // the major version (8 and 9) survive the cut, so a reader that stored fields as it went would
  // change the outputs and fail here.
  bytes cut = content(good);
  cut.resize(cut.size() - 12);
  const std::string truncated = folder / "truncated.kuv";
  replace(truncated, cut);
  // The two length cases lie one byte to either side of the right size, 3 and 1 for the range
  // count, 17 and 19 for the identification, so a test for a minimum length alone would not pass.
  const Case cases[] = {
      {"no file", folder / "missing.kuv"},
      {"an empty path", ""},
      {"no identification blocks", write({title}, "title.kuv")},
      {"blocks of other lengths", write({{12, 0, {1, 0, 0}}, {12, 1, bytes(17, 0)}}, "lengths.kuv")},
      {"blocks of 19 and 1 bytes", write({{12, 0, {1}}, {12, 1, bytes(19, 0)}}, "longer.kuv")},
      {"a file that is no block file", [&] {
         const std::string path = folder / "text.kuv";
         zov::test::write_file(path, "KUV Offline Parameter, but not as blocks");
         return path;
       }()},
      {"the identification cut short", truncated},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Fresh sentinels for each case, so a value written by one case cannot hide in the next.
    uint32_t type = 77;
    dt_sw_version version{1, 2, 3, 4};
    uint16_t data_version = 55;
    const bool cut_short = c.path == truncated;
    EXPECT_EQ(header.read_device_ident(c.path.c_str(), type, version), 0);
    EXPECT_EQ(type, 77u);
    EXPECT_EQ(version.major, 2);
    EXPECT_EQ(version.bugfix, 4);
    if (!cut_short) { // block (12,0) stands before the cut
      EXPECT_EQ(header.read_range_count(c.path.c_str(), data_version), 0);
      EXPECT_EQ(data_version, 55);
    }
  }
  uint32_t type = 0;
  dt_sw_version version;
  uint16_t data_version = 0;
  EXPECT_EQ(header.read_device_ident(nullptr, type, version), 0) << "no path";
  EXPECT_EQ(header.read_range_count(nullptr, data_version), 0);
}

} // namespace
