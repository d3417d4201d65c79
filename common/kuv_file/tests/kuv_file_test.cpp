// The .kuv file: the exact layout a save writes (a golden table of its blocks), the image
// read back, and every kind of damaged or foreign file refused with the caller's image
// untouched.

#include "common/kuv_file/kuv_file.h"

#include "binfile/dt_block_reader.h"
#include "binfile/dt_block_writer.h"
#include "binfile/dt_crc.h"
#include "binfile/dt_file_object_pc.h"
#include "common/kuv_file/tests/kuv_test_image.h"
#include "platform/text/tests/test_support.h"

#include <gtest/gtest.h>

#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>
#include <sys/stat.h>

namespace {

using kuv_file::read_result;

// Returns the whole file as it stands on disk, zero bytes included; a file that cannot be opened
// gives an empty string.
std::string content(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

class KuvFile : public ::testing::Test {
protected:
  std::string write_sample(const std::string& name = "sample.kuv") {
    const std::string path = folder / name;
    EXPECT_TRUE(kuv_file::write(path, *keys, *image, kuv_test::model_t_ident(), kuv_test::fixed_date));
    return path;
  }

  // Reads path into an image that starts as a copy of the sentinel values.
  read_result read(const std::string& path) {
    *read_back = *sentinel;
    // Both outputs are reset before every call, so expect_untouched speaks for the latest read
    // alone and not for what an earlier one left behind.
    read_ident = sentinel_ident;
    return kuv_file::read(path, *keys, *read_back, read_ident);
  }

  // Meaningful after a refused read. The sentinel image differs from the sample by 77 at every
  // position, so even a single entry handed over by mistake shows.
  void expect_untouched() {
    EXPECT_EQ(read_back->system, sentinel->system);
    EXPECT_EQ(read_back->protection, sentinel->protection);
    EXPECT_EQ(read_ident.device_type, sentinel_ident.device_type);
  }

  zov::test::TempFolder folder;
  // The tables live on the heap because of their size: one values object holds 3187 + 4 * 564 =
  // 5443 numbers of 4 bytes, 21772 bytes.
  std::unique_ptr<kuv_file::keys> keys = kuv_test::make_keys();
  std::unique_ptr<kuv_file::values> image = kuv_test::make_values();
  std::unique_ptr<kuv_file::values> sentinel = kuv_test::make_values(-77);
  std::unique_ptr<kuv_file::values> read_back = std::make_unique<kuv_file::values>();
  const kuv_file::ident sentinel_ident{9, 9, 9, 9, 9, 9, 9};
  kuv_file::ident read_ident;
};

// The blocks as a save lays them out, with the check sum each trailer carries for the sample
// image: a change of layout, entry order or check sum shows here.
TEST_F(KuvFile, SaveWritesTheGoldenLayout) {
  struct expected_block {
    uint16_t type, subtype, index;
    uint32_t length;
    uint32_t crc;
  };
  // Index 0xFFFF marks a block without an index. Each block takes 10 bytes of header, 2 of index
  // where it has one, its data and 4 of trailer: 114 + 16 + 32 + 25510 + 4 * 4528 = 43784, the
  // file size.
  const expected_block golden[] = {
      {0, 0, 0xFFFF, 100, 0x48E8},      {12, 0, 0xFFFF, 2, 0x8D1F},     {12, 1, 0xFFFF, 18, 0xDE89},
      {12, 2, 0xFFFF, 25496, 0x2822},   {12, 3, 1, 4512, 0x554A},       {12, 3, 2, 4512, 0xF07A},
      {12, 3, 3, 4512, 0x6467},         {12, 3, 4, 4512, 0xA325},
  };
  const std::string path = write_sample();
  const std::string bytes = content(path);
  ASSERT_EQ(bytes.size(), 43784u);
  // The header is type, subtype, 32-bit length (0x64 = 100) and flags, 10 bytes in all; then come
  // the 21 characters of the title and a zero. The count 32 has to be given, since the literal
  // contains zeros that would otherwise end the string at once.
  EXPECT_EQ(bytes.substr(0, 10 + 22), std::string("\0\0\0\0\x64\0\0\0\x01\0KUV Offline Parameter", 32));
  // The date starts at byte 64 of the title data; 25 characters and the closing zero make 26.
  EXPECT_EQ(bytes.substr(10 + 64, 26), std::string(kuv_test::fixed_date) + '\0');

  dt_file_object_pc file;
  ASSERT_EQ(file.set_path(path.c_str()), 0);
  dt_block_reader reader;
  ASSERT_EQ(reader.attach(&file), 0);
  dt_block_info info{};
  std::size_t offset = 0;
  int r = reader.first_block(&info);
  for (const expected_block& want : golden) {
    SCOPED_TRACE(testing::Message() << "block (" << want.type << "," << want.subtype << "," << want.index << ")");
    // Fatal, because after a failed step info and the offset no longer describe the block that the
    // remaining checks assume.
    ASSERT_EQ(r, 0);
    // The block information is packed: its fields are compared as copies.
    EXPECT_EQ(uint16_t(info.type), want.type);
    EXPECT_EQ(uint16_t(info.subtype), want.subtype);
    EXPECT_EQ(uint16_t(info.index), want.index);
    EXPECT_EQ(uint32_t(info.length), want.length);
    // Header, index and data, without the trailer. For a protection set that is 10 + 2 + 4512 =
    // 4524, and the trailer brings the block to 4528.
    const std::size_t stored = 10 + (want.index != 0xFFFF ? 2 : 0) + want.length;
    EXPECT_EQ(uint16_t(bytes[offset + 8]), want.index != 0xFFFF ? 5 : 1) << "flags";
    // The check sum starts behind the header and takes in the index: 4514 bytes for a protection
    // set. The header itself is not covered, so damage there has to be caught by comparing its
    // fields.
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.data()) + offset + 10;
    dt_crc16 crc;
    EXPECT_EQ(crc.compute(data, int(stored - 10)), want.crc) << std::hex << crc.get_value();
    // All four trailer bytes are compared with a 16-bit sum, so the upper half must be zero. The
    // copy by memcpy avoids a misaligned access, as the trailer can start at any offset.
    uint32_t trailer = 0;
    std::memcpy(&trailer, bytes.data() + offset + stored, 4);
    EXPECT_EQ(trailer, want.crc);
    std::string read_data(want.length, '\0');
    uint32_t got = 0;
    EXPECT_EQ(reader.read(want.length, read_data.data(), &got), 0);
    EXPECT_EQ(got, want.length);
    EXPECT_EQ(reader.end_block(), 0) << "the reader's own check";
    offset += stored + 4;
    r = reader.next_block(&info);
  }
  EXPECT_NE(r, 0) << "nothing follows the last set";
  // The offset was summed from the table, not taken from the reader, so equality means there is
  // neither a gap between blocks nor a tail after the last.
  EXPECT_EQ(offset, bytes.size());
  reader.detach();
}

TEST_F(KuvFile, ReadsBackWhatWasWritten) {
  const std::string path = write_sample();
  ASSERT_EQ(read(path), read_result::done);
  EXPECT_EQ(read_back->system, image->system);
  EXPECT_EQ(read_back->protection, image->protection);
  EXPECT_EQ(read_ident.hardware_type, 1u);
  EXPECT_EQ(read_ident.device_type, 6u);
  EXPECT_EQ(read_ident.major, 3);
  EXPECT_EQ(read_ident.bugfix, 2);
  EXPECT_EQ(read_ident.parameter_version_second, 0x0304);
  // Months count from 0, so 11 is December. Noon keeps the date on the 14th even if mktime moves
  // the time by an hour, because tm_isdst is 0 here whatever the local zone does in December.
  std::tm day{};
  day.tm_year = 2026 - 1900;
  day.tm_mon = 11;
  day.tm_mday = 14;
  day.tm_hour = 12;
  EXPECT_EQ(kuv_file::title_date(std::mktime(&day)), kuv_test::fixed_date);
}

// A byte changed anywhere, in a header, an index, the data or a trailer, refuses the file.
// Every byte of the first blocks (their headers, the title, the identification and the
// start of the system set), every byte of the headers and trailers of the system and
// protection sets, and bytes spread through their data at a stride.
TEST_F(KuvFile, AFlippedByteAnywhereIsRefused) {
  const std::string path = write_sample();
  const std::string good = content(path);
  std::vector<std::size_t> positions;
  constexpr std::size_t every_byte_up_to = 400;
  // 37 has no common factor with the 8 bytes of an entry, so successive steps reach every byte
  // position within an entry: number, element index and value.
  constexpr std::size_t stride = 37;
  constexpr std::size_t system_end = 25672;   // the system set's block ends here
  constexpr std::size_t protection_size = 4528; // each protection set's block, header to trailer
  for (std::size_t at = 0; at < system_end; at += at < every_byte_up_to ? 1 : stride)
    positions.push_back(at);
  // The stride already hits 25671 (400 + 683 * 37), so that byte is tried twice; this does no
  // harm, as each trial restores its byte.
  for (std::size_t at = system_end - 4; at < system_end; ++at)
    positions.push_back(at);
  // The sets start at 25672, 30200, 34728 and 39256; the next step gives 43784, the end of the
  // file. The first 12 bytes of each are its header and index.
  for (std::size_t start = system_end; start < good.size(); start += protection_size) {
    for (std::size_t at = 0; at < protection_size - 4; at += at < 12 ? 1 : stride)
      positions.push_back(start + at);
    for (std::size_t at = protection_size - 4; at < protection_size; ++at)
      positions.push_back(start + at);
  }
  // Opening for both input and output keeps the contents, where output alone would truncate the
  // file.
  std::fstream file(path, std::ios::binary | std::ios::in | std::ios::out);
  int accepted = 0;
  for (const std::size_t at : positions) {
    file.seekp(std::streamoff(at));
    // XOR with a non-zero constant changes the byte whatever its value. The flush is needed
    // because read opens the file on its own and would not see what is still in this stream's
    // buffer.
    file.put(char(good[at] ^ 0x5A)).flush();
    if (read(path) == read_result::done) {
      ++accepted;
      ADD_FAILURE() << "accepted with byte " << at << " changed";
    }
    // put has moved the position on by one, so it is set back before the good byte is restored.
    // Each trial thus differs from the sample in exactly one byte.
    file.seekp(std::streamoff(at));
    file.put(good[at]).flush();
    if (accepted > 3)
      break;
  }
  expect_untouched();
  // Shows that the refusals came from the changed bytes and not from damage left by the loop
  // itself.
  EXPECT_EQ(read(path), read_result::done) << "the file restored";
}

TEST_F(KuvFile, ForeignAndBrokenFilesAreRefusedAndNothingIsTaken) {
  const std::string good = content(write_sample("good.kuv"));
  const auto with = [&](const std::string& name, const std::string& bytes) {
    const std::string path = folder / name;
    zov::test::write_file(path, bytes);
    return path;
  };
  const std::string text_file = folder / "texts.kuv"; // a language text file renamed
  {
    // The inner scope ends the writer and its stream before the file is read. The result is a
    // well-formed block file, refused for its contents rather than for broken blocks.
    dt_file_object_pc stream;
    dt_block_writer writer;
    ASSERT_EQ(stream.set_path(text_file.c_str()), 0);
    ASSERT_EQ(writer.attach(&stream), 0);
    ASSERT_EQ(writer.write_block(11, 0, 4, 1, "Halv"), 0);
    ASSERT_EQ(writer.write_indexed_block(11, 1, 3, 5, 1, "Texte"), 0);
    writer.detach();
  }
  auto other_keys = kuv_test::make_keys();
  // The last entry of a set, changed from element 2 to 9. The system set and 563 entries of set 1
  // match before the first difference, so a reader that compared just the beginning, or handed
  // values over as it went, would fail.
  other_keys->protection[563].element = 9;
  const std::string foreign = folder / "foreign.kuv";
  ASSERT_TRUE(kuv_file::write(foreign, *other_keys, *image, kuv_test::model_t_ident(), kuv_test::fixed_date));
  // 162 is the end of the first three blocks (114 + 16 + 32), and 25510 is the system block with
  // its header and trailer (10 + 25496 + 4).
  std::string without_system = good.substr(0, 162) + good.substr(162 + 25510); // (12,2) taken out
  const std::string fifo = folder / "pipe.kuv";
  // Nobody writes to this FIFO, so an ordinary blocking open for reading would hang the test.
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  std::string trailer_high = good;
  // The trailer takes bytes 110 to 113, after 10 of header and 100 of data. Its low half still
  // holds the right sum, so comparing 16 bits alone would accept the file.
  trailer_high[113] = 1; // the high half of the title's trailer

  const struct {
    const char* what;
    std::string path;
    read_result result;
  } cases[] = {
      {"no file", folder / "missing.kuv", read_result::cannot_open},
      {"a folder", folder.path(), read_result::cannot_open},
      {"a FIFO, which must not block the reader", fifo, read_result::cannot_open},
      {"an empty file", with("empty.kuv", ""), read_result::bad_layout},
      {"cut inside the last set", with("cut.kuv", good.substr(0, good.size() - 100)), read_result::bad_layout},
      {"cut after the system set", with("cut2.kuv", good.substr(0, 25672)), read_result::bad_layout},
      {"one byte more", with("long.kuv", good + '\0'), read_result::bad_layout},
      {"a language text file", text_file, read_result::bad_layout},
      {"without the system set", with("nosys.kuv", without_system), read_result::bad_layout},
      {"a trailer with a high half", with("high.kuv", trailer_high), read_result::bad_check},
      {"entries of other parameters", foreign, read_result::other_keys},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(read(c.path), c.result);
    expect_untouched();
    // check does not look at the keys, so the file with foreign entries passes it; for every other
    // case both functions must give the same reason.
    EXPECT_EQ(kuv_file::check(c.path), c.result == read_result::other_keys ? read_result::done : c.result);
  }
}

TEST_F(KuvFile, AFailedWriteLeavesTheTargetAsItWas) {
  const std::string path = folder / "kept.kuv";
  zov::test::write_file(path, "old contents");
  EXPECT_FALSE(kuv_file::write(folder / "gone/new.kuv", *keys, *image, {}, kuv_test::fixed_date)) << "no folder";
  EXPECT_FALSE(std::filesystem::exists(folder / "gone"));
  std::filesystem::create_directory(folder / "dir.kuv");
  EXPECT_FALSE(kuv_file::write(folder / "dir.kuv", *keys, *image, {}, kuv_test::fixed_date)) << "a folder there";
  EXPECT_EQ(content(path), "old contents");
  // Replacing a file through a temporary one would normally give it the temporary file's mode, so
  // an unusual mode is set first to show that it is carried over.
  std::filesystem::permissions(path, std::filesystem::perms(0640));
  EXPECT_TRUE(kuv_file::write(path, *keys, *image, {}, kuv_test::fixed_date));
  EXPECT_EQ(content(path).size(), 43784u);
  EXPECT_EQ(std::filesystem::status(path).permissions(), std::filesystem::perms(0640)) << "the replaced file's";
  // The iterator does not descend, and the folder dir.kuv is no regular file, so kept.kuv alone is
  // counted. A temporary file left by the two failed writes or the good one would raise the count.
  std::size_t entries = 0;
  for (const auto& entry : std::filesystem::directory_iterator(folder.path()))
    entries += entry.is_regular_file() ? 1 : 0;
  EXPECT_EQ(entries, 1u) << "no temporary file left behind";
}

// Saving over a link writes the linked file and keeps the link.
TEST_F(KuvFile, SavingThroughALinkUpdatesItsTargetAndKeepsTheLink) {
  const std::string target = folder / "sets/real.kuv";
  zov::test::write_file(target, "old contents");
  // The link text is relative and counts from the link's own folder, not from the working
  // directory, so the writer has to resolve it that way to find the target.
  std::filesystem::create_symlink("sets/real.kuv", folder / "link.kuv");
  EXPECT_TRUE(kuv_file::write(folder / "link.kuv", *keys, *image, kuv_test::model_t_ident(), kuv_test::fixed_date));
  // Renaming the new file onto the link's path would have put a regular file in the link's place.
  EXPECT_TRUE(std::filesystem::is_symlink(folder / "link.kuv"));
  EXPECT_EQ(read(target), read_result::done);
  EXPECT_EQ(read_back->system, image->system);
}

} // namespace
