// The snapshot file: its path, the blocks it writes, a round trip, the rules of saving and
// loading with their questions, and snapshots that do not fit the record or are damaged.

#include "binfile/dt_block_format.h"
#include "binfile/dt_block_writer.h"
#include "binfile/dt_file_object_memory.h"
#include "viewer/core/c_recorder.h"
#include "viewer/core/snapshot_file.h"
#include "viewer/core/tests/viewer_test_support.h"
#include "viewer/core/viewer_ids.h"

#include <gtest/gtest.h>

#include <bit>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <map>

namespace viewer {
namespace {

using test::english;
using block_map = std::map<std::pair<uint32_t, uint32_t>, std::string>;

// Noon is twelve hours from either midnight, so a conversion to local time still gives January 1
// for any offset of less than twelve hours.
constexpr std::time_t new_year_noon = 1704110400; // 2024-01-01 12:00 UTC

// Collects the blocks of a snapshot under their type and subtype. The map sorts by that pair, so
// the order in the file is lost, and of two blocks with the same pair the later one stays.
block_map blocks_of(const std::string& bytes) {
  dt_file_object_memory file(bytes);
  dt_block_file_reader reader;
  block_map blocks;
  EXPECT_EQ(reader.attach(&file), 0);
  dt_block_header header{};
  // Any non-zero result ends the loop, so the end of the file and a damaged block header look the
  // same here.
  for (int r = reader.first_block(&header); r == 0; r = reader.next_block(&header)) {
    // The buffer gets the length from the block header and starts as zeros, so a read that
    // delivers less leaves zeros at the end.
    std::string data(header.length, '\0');
    int32_t got = 0;
    reader.read(header.length, data.data(), &got);
    blocks[{header.type, header.subtype}] = data;
  }
  reader.detach();
  return blocks;
}

// The reverse of blocks_of: writes the blocks in key order, (0, 0) first, then (7, 0) to (7, 4).
// Each length comes from the data itself, so a block an edit has shortened is still framed
// correctly.
std::string file_of(const block_map& blocks) {
  dt_file_object_memory file;
  dt_block_writer writer;
  writer.attach(&file);
  for (const auto& [key, data] : blocks)
    writer.write_block(static_cast<uint16_t>(key.first), static_cast<uint16_t>(key.second),
                       static_cast<uint32_t>(data.size()), 0, data.data());
  writer.detach();
  return file.bytes();
}

// Overwrites four bytes in the machine's byte order. It neither grows the string nor checks the
// range, so at + 4 must not exceed the size.
void put_i32(std::string& data, size_t at, int32_t value) { std::memcpy(data.data() + at, &value, 4); }

// A loaded record of `analog` analog channels, one binary and one event track, 100 samples of
// 1 ms, trigger 20, at folder/Rec.dsb.
class Snapshot : public test::ViewerTest {
protected:
  void SetUp() override { load(model, 4); }

  // Each kind of channel counts its positions from 0, which the asserts pin down because snapshot
  // rows store these positions. A failed assert leaves only this helper, not the test that called
  // it.
  void load(CRecorder& target, int analog) {
    target.Reset();
    target.Clear();
    for (int i = 0; i < analog; ++i)
      ASSERT_EQ(target.AddAnalogChannel(("U" + std::to_string(i)).c_str(), "V", "", 0, -1, 0, 1'000'000, 100, 20), i);
    ASSERT_EQ(target.AddBinaryTrack("Trip", "", 0, -1, 0, 1'000'000, 100, 20), 0);
    ASSERT_EQ(target.AddEventTrack("Events", "", 0, -1, 0, 1'000'000, 100, 20), 0);
    target.InitWindow();
    target.SetRecordPath(record);
  }

  // Rows: U2 (factor 2.5) with U0, then the binary track, then the event track; colours,
  // window 10 .. 50.
  void arrange(CRecorder& target) {
    const auto& analog = target.AnalogChannels();
    analog[2]->SetFactor(2.5);
    // U2 stands before U0 so that a round trip that sorted the group by position would be noticed.
    target.Rows().push_back({{analog[2].get(), analog[0].get()}, nullptr, nullptr});
    target.Rows().push_back({{}, target.DigitalChannels()[0].get(), nullptr});
    target.Rows().push_back({{}, nullptr, target.LogicalChannels()[0].get()});
    analog[1]->SetColour(0x123456);
    target.LogicalChannels()[0]->SetColour(0xABCDEF);
    target.SetWindow(10, 50);
    // Set by hand so that a later save can be seen to clear it, or to leave it when the save is
    // refused.
    target.SetWorkspaceChanged(1);
  }

  void expect_arranged(CRecorder& target) {
    const auto& analog = target.AnalogChannels();
    ASSERT_EQ(target.Rows().size(), 3u);
    // The pointers are compared with the target's own channels, so a load must look the stored
    // positions up in the target.
    EXPECT_EQ(target.Rows()[0].group, (std::vector<CAnalogChannel*>{analog[2].get(), analog[0].get()}));
    EXPECT_EQ(target.Rows()[1].digital, target.DigitalChannels()[0].get());
    EXPECT_EQ(target.Rows()[2].logical, target.LogicalChannels()[0].get());
    EXPECT_EQ(analog[2]->GetFactor(), 2.5);
    // The saved factor must reach U2 alone; U0 in the same row keeps 1.
    EXPECT_EQ(analog[0]->GetFactor(), 1.0);
    EXPECT_EQ(analog[1]->GetColour(), 0x123456u);
    EXPECT_EQ(target.LogicalChannels()[0]->GetColour(), 0xABCDEFu);
    EXPECT_EQ(target.GetWindowStart(), 10);
    EXPECT_EQ(target.GetWindowEnd(), 50);
    // U3 is in no row, yet its window must follow that of the record.
    EXPECT_EQ(target.AnalogChannels()[3]->GetWindowStart(), 10);
    EXPECT_EQ(target.GetWorkspaceChanged(), 0);
  }

  // The snapshot of the arranged model with one block changed by edit.
  template <class Edit>
  void write_edited(Edit&& edit) {
    // A separate recorder supplies the snapshot, so the fixture's model stays as SetUp left it.
    // The edit works on unpacked blocks that are packed again, which damages the contents but not
    // the framing.
    CRecorder source;
    load(source, 4);
    arrange(source);
    block_map blocks = blocks_of(snapshot_bytes(source, "date"));
    edit(blocks);
    test::write_file(folder / "Rec.snp", file_of(blocks));
  }

  // The folder belongs to the base class and so exists before this path is built from it.
  const std::string record = folder / "Rec.dsb";
  // In order: load without a question, save without a question when a changed workspace is left,
  // and ask before an existing snapshot is replaced.
  const snapshot_rules automatic{1, 1, 1};
};

TEST(SnapshotPath, ReplacesTheFileNamesExtensionAndKeepsTheCase) {
  // Only the last dot within the file name starts the extension: the dot of /a.b belongs to the
  // folder, and rec.tar.cfg loses just .cfg.
  const struct {
    const char* record;
    const char* snapshot;
  } cases[] = {{"/Data/REC.DSB", "/Data/REC.snp"},
               {"/x.dsb/rec.dsb", "/x.dsb/rec.snp"},
               {"/a.b/rec", "/a.b/rec.snp"},
               {"/a/rec.tar.cfg", "/a/rec.tar.snp"},
               {"rec.cfg", "rec.snp"}};
  for (const auto& c : cases)
    EXPECT_EQ(snapshot_path(c.record), c.snapshot) << c.record;
}

TEST_F(Snapshot, BlocksInOrderWithTheirLayout) {
  arrange(model);
  const std::string bytes = snapshot_bytes(model, snapshot_date(new_year_noon));
  const block_map blocks = blocks_of(bytes);
  ASSERT_EQ(blocks.size(), 6u);
  const std::string& header = blocks.at({0, 0});
  ASSERT_EQ(header.size(), 100u);
  EXPECT_EQ(std::string(header.c_str()), "OMBREL");
  EXPECT_EQ(std::string(header.c_str() + 64), "Monday, January 01, 2024");
  // After 64 bytes of name and 32 of date come two 16-bit values, 2 and 1, low byte first. The
  // length is given explicitly because the literal contains zero bytes.
  EXPECT_EQ(header.substr(96), std::string("\x02\x00\x01\x00", 4));
  const std::string& summary = blocks.at({7, 0});
  ASSERT_EQ(summary.size(), 28u);
  EXPECT_EQ(std::bit_cast<double>(*reinterpret_cast<const uint64_t*>(summary.data())), 1.0);
  // Behind the 8-byte interval of 1 ms: 4 analog, 1 binary and 1 event track, 0x64 = 100 samples,
  // trigger 0x14 = 20. That makes 8 + 5 * 4 = 28 bytes.
  EXPECT_EQ(summary.substr(8), std::string("\x04\0\0\0\x01\0\0\0\x01\0\0\0\x64\0\0\0\x14\0\0\0", 20));
  // One 4-byte colour for each of the 4 + 1 + 1 tracks, whether or not it is shown in a row.
  EXPECT_EQ(blocks.at({7, 1}).size(), 4u * 6u);
  EXPECT_EQ(blocks.at({7, 2}), std::string("\x03\0\0\0", 4));
  const std::string& rows = blocks.at({7, 3});
  ASSERT_EQ(rows.size(), 3u * 128u);
  // A row starts with the analog positions of its group, here 2 and 0, ended by -1. Ten 4-byte
  // slots fill 40 bytes, the factors follow up to 120, and the last 8 bytes hold the binary and
  // the event position.
  EXPECT_EQ(rows.substr(0, 12), std::string("\x02\0\0\0\0\0\0\0\xff\xff\xff\xff", 12));
  EXPECT_EQ(rows.substr(12, 28), std::string(28, '\0')) << "slots behind the terminator are zero";
  // -1 in both places says that this row has neither a binary nor an event track.
  EXPECT_EQ(rows.substr(120, 8), std::string(8, '\xff'));
  EXPECT_EQ(rows.substr(128 + 120, 8), std::string("\0\0\0\0\xff\xff\xff\xff", 8));
  EXPECT_EQ(rows.substr(256 + 120, 8), std::string("\xff\xff\xff\xff\0\0\0\0", 8));
  // The window as start and end: 0x0a = 10 and 0x32 = 50.
  EXPECT_EQ(blocks.at({7, 4}), std::string("\x0a\0\0\0\x32\0\0\0", 8));
  // The date and its terminator must fit the 32 bytes between offsets 64 and 96. This one takes 24
  // + 1.
  EXPECT_EQ(snapshot_date(new_year_noon).size() + 1 <= 32u, true);
}

TEST_F(Snapshot, RoundTripRestoresRowsColoursFactorsAndWindowWithoutAQuestion) {
  arrange(model);
  ASSERT_EQ(save_snapshot(model, automatic, new_year_noon), 1);
  EXPECT_EQ(model.GetWorkspaceChanged(), 0);
  EXPECT_TRUE(std::filesystem::exists(folder / "Rec.snp"));
  // A fresh recorder has no rows and default colours, so what expect_arranged finds can only come
  // from the file.
  CRecorder loaded;
  load(loaded, 4);
  ASSERT_EQ(load_snapshot(loaded, automatic), 1);
  expect_arranged(loaded);
  EXPECT_TRUE(boxes.calls().empty());
}

TEST_F(Snapshot, AnEmptyDisplayIsSavedAndLoaded) {
  ASSERT_EQ(save_snapshot(model, automatic, new_year_noon), 1);
  const block_map blocks = blocks_of(test::read_file(folder / "Rec.snp"));
  EXPECT_EQ(blocks.at({7, 2}), std::string(4, '\0'));
  // A display without rows still writes its rows block, with length 0; at would throw if the block
  // were left out.
  EXPECT_EQ(blocks.at({7, 3}), "");
  CRecorder loaded;
  load(loaded, 4);
  EXPECT_EQ(load_snapshot(loaded, automatic), 1);
  EXPECT_TRUE(loaded.Rows().empty());
}

TEST_F(Snapshot, ASnapshotOfAnotherRecordIsRefusedAndNothingApplied) {
  CRecorder eight;
  load(eight, 8);
  eight.AnalogChannels()[0]->SetColour(0x111111);
  // Channel 7 exists in the record of nine channels too, so the position alone would not give the
  // mismatch away; the differing channel count must.
  eight.Rows().push_back({{eight.AnalogChannels()[7].get()}, nullptr, nullptr});
  ASSERT_EQ(save_snapshot(eight, automatic, new_year_noon), 1);
  CRecorder nine;
  load(nine, 9);
  const uint32_t colour = nine.AnalogChannels()[0]->GetColour();
  EXPECT_EQ(load_snapshot(nine, automatic), 0);
  EXPECT_EQ(boxes.box_texts(), std::vector<std::string>{english(ids::SnapshotLoadFailed)});
  EXPECT_EQ(nine.AnalogChannels()[0]->GetColour(), colour);
  EXPECT_TRUE(nine.Rows().empty());
}

TEST_F(Snapshot, DamagedSnapshotsAreHandledPartByPart) {
  // A bad header or summary stops everything. Bad rows or a bad window drop both of these but keep
  // the colours, while bad colours alone still count as loaded. Offset 4 is the second slot of the
  // first row, where 4 is one past the channels 0 to 3; a window end of 101 exceeds 100 samples,
  // and a start of 50 equals the end.
  const struct {
    const char* what;
    void (*edit)(block_map&);
    int result;
    bool colours, rows;
  } cases[] = {
      {"colour block missing", [](block_map& b) { b.erase({7, 1}); }, 1, false, true},
      {"colour block short", [](block_map& b) { b[{7, 1}].resize(20); }, 1, false, true},
      {"analog position outside the list", [](block_map& b) { put_i32(b[{7, 3}], 4, 4); }, 0, true, false},
      {"binary position outside the list", [](block_map& b) { put_i32(b[{7, 3}], 128 + 120, 1); }, 0, true, false},
      {"negative event position", [](block_map& b) { put_i32(b[{7, 3}], 256 + 124, -7); }, 0, true, false},
      {"factor not a number", [](block_map& b) { b[{7, 3}].replace(40, 8, std::string(8, '\xff')); }, 0, true, false},
      {"row count beyond the rows", [](block_map& b) { put_i32(b[{7, 2}], 0, 4); }, 0, true, false},
      {"huge row count", [](block_map& b) { put_i32(b[{7, 2}], 0, -1); }, 0, true, false},
      {"window beyond the record", [](block_map& b) { put_i32(b[{7, 4}], 4, 101); }, 0, true, false},
      {"window without samples", [](block_map& b) { put_i32(b[{7, 4}], 0, 50); }, 0, true, false},
      {"header of another version", [](block_map& b) { b[{0, 0}][98] = 2; }, 0, false, false},
      {"header missing", [](block_map& b) { b.erase({0, 0}); }, 0, false, false},
      {"summary of another trigger", [](block_map& b) { put_i32(b[{7, 0}], 24, 21); }, 0, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    write_edited(c.edit);
    // Each case gets its own recorder and a rewritten file, so nothing applied by one case can
    // hide a failure in the next.
    CRecorder loaded;
    load(loaded, 4);
    boxes.clear();
    EXPECT_EQ(load_snapshot(loaded, automatic), c.result);
    EXPECT_EQ(boxes.box_texts().size(), c.result ? 0u : 1u);
    EXPECT_EQ(loaded.AnalogChannels()[1]->GetColour() == 0x123456u, c.colours);
    EXPECT_EQ(loaded.Rows().size(), c.rows ? 3u : 0u);
    // Rows and window are taken together or not at all, so the window start follows the same flag
    // as the rows.
    EXPECT_EQ(loaded.GetWindowStart(), c.rows ? 10 : 0);
  }
}

// A memory stream that remembers the largest read it was asked for.
class WatchedStream final : public dt_file_object_memory {
public:
  using dt_file_object_memory::dt_file_object_memory;
  // Notes the size asked for, not the size delivered, so an oversized request shows even though
  // the stream is short.
  int read(int count, void* buffer, int* got) override {
    largest_read = std::max(largest_read, count);
    return dt_file_object_memory::read(count, buffer, got);
  }
  int largest_read = 0;
};

TEST_F(Snapshot, ARowCountBeyondTheFileOrTheLimitIsRefusedBeforeAnythingIsAllocatedForIt) {
  // 16,777,000 * 128 is 2,147,456,000 bytes, just below 2^31, so the length itself is still a
  // positive 32-bit number. The limit of 10,000 rows claims 1,280,000 bytes, far more than the
  // file holds.
  const struct {
    uint32_t rows;
    unsigned message;
    bool refused_for_the_limit;
  } cases[] = {
      {16'777'000, ids::SnapshotTooManyRows, true}, // a rows block of 2 GB claimed in a small file
      {max_snapshot_rows, ids::SnapshotLoadFailed, false}, // within the limit, beyond the file
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.rows);
    CRecorder source;
    load(source, 4);
    block_map blocks = blocks_of(snapshot_bytes(source, "date"));
    // Without the colours the file stays small, and without the window nothing follows the rows
    // block, so the claimed block can be appended as the last one.
    blocks.erase({7, 1});
    blocks.erase({7, 4});
    blocks.erase({7, 3});
    put_i32(blocks[{7, 2}], 0, static_cast<int32_t>(c.rows));
    // The block header is encoded by hand because file_of would write the true length of the data.
    // Only 24 bytes follow it.
    const binfile::header_bytes claim = binfile::encode_header({7, 3, c.rows * 128, 0});
    const std::string bytes = file_of(blocks) + std::string(claim.begin(), claim.end()) + std::string(24, '\0');
    ASSERT_LT(bytes.size(), 300u);

    WatchedStream stream(bytes);
    dt_block_file_reader reader;
    ASSERT_EQ(reader.attach(&stream), 0);
    // The file size is passed along so that the claimed length can be compared with what is there.
    const snapshot_content content = read_snapshot(reader, summary_of(source), static_cast<int64_t>(bytes.size()));
    reader.detach();
    EXPECT_FALSE(content.rows);
    // A read into a buffer of the claimed size would show up here as a request larger than the
    // whole file.
    EXPECT_LE(stream.largest_read, static_cast<int>(bytes.size()));
    // The refused count is reported only when the limit was the reason, which lets load_snapshot
    // choose between the two messages.
    EXPECT_EQ(content.refused_rows, c.refused_for_the_limit ? c.rows : 0u);

    test::write_file(folder / "Rec.snp", bytes);
    CRecorder loaded;
    load(loaded, 4);
    boxes.clear();
    EXPECT_EQ(load_snapshot(loaded, automatic), 0);
    ASSERT_EQ(boxes.box_texts().size(), 1u);
    EXPECT_EQ(boxes.box_texts()[0], c.refused_for_the_limit ? english(ids::SnapshotTooManyRows, {"16777000", "10000"})
                                                            : english(ids::SnapshotLoadFailed));
    EXPECT_TRUE(loaded.Rows().empty());
  }
}

TEST_F(Snapshot, AValidSnapshotOfMoreRowsThanTheLimitIsRefusedAndOneAtTheLimitLoads) {
  for (const uint32_t rows : {max_snapshot_rows, max_snapshot_rows + 1}) {
    SCOPED_TRACE(rows);
    CRecorder source;
    load(source, 4);
    // All rows show the same binary track; rows may repeat a channel, so a record of six tracks
    // can fill any number of them.
    source.Rows().assign(rows, CChartRow{{}, source.DigitalChannels()[0].get(), nullptr});
    // Without this the second save would find the first snapshot and ask whether to replace it.
    std::filesystem::remove(folder / "Rec.snp");
    // Saving does not apply the limit: 10,001 rows are written as well and refused only on
    // loading.
    ASSERT_EQ(save_snapshot(source, automatic, new_year_noon), 1);
    CRecorder loaded;
    load(loaded, 4);
    boxes.clear();
    const bool within = rows <= max_snapshot_rows;
    EXPECT_EQ(load_snapshot(loaded, automatic), within ? 1 : 0);
    EXPECT_EQ(loaded.Rows().size(), within ? rows : 0u);
    EXPECT_EQ(boxes.box_texts().size(), within ? 0u : 1u);
  }
}

TEST_F(Snapshot, SavingAsksBeforeReplacingAndRespectsWriteProtection) {
  arrange(model);
  const std::string path = folder / "Rec.snp";
  test::write_file(path, "old");
  boxes.answer_box(zov::IdNo);
  EXPECT_EQ(save_snapshot(model, automatic, new_year_noon), 0);
  EXPECT_EQ(boxes.box_texts(), std::vector<std::string>{english(ids::SnapshotReplace)});
  EXPECT_EQ(test::read_file(path), "old");
  // A declined save leaves the workspace marked as changed.
  EXPECT_EQ(model.GetWorkspaceChanged(), 1);

  boxes.clear();
  EXPECT_EQ(save_snapshot(model, {1, 1, 0}, new_year_noon), 1); // no question when not asked for
  EXPECT_TRUE(boxes.calls().empty());

  // The snapshot now exists, so a replace question would be due as well; the single box expected
  // shows that write protection is looked at first.
  std::filesystem::permissions(path, std::filesystem::perms::owner_read | std::filesystem::perms::group_read);
  EXPECT_EQ(save_snapshot(model, automatic, new_year_noon), 0);
  EXPECT_EQ(boxes.box_texts(), std::vector<std::string>{english(ids::SnapshotWriteProtected)});

  boxes.clear();
  // The folder does not exist, so there is no old snapshot to ask about, and opening the file
  // fails with ENOENT, whose text goes on a second line.
  model.SetRecordPath(folder / "missing/Rec.dsb");
  EXPECT_EQ(save_snapshot(model, automatic, new_year_noon), 0);
  EXPECT_EQ(boxes.box_texts(), std::vector<std::string>{english(ids::SnapshotWriteFailed) + "\n" + std::strerror(ENOENT)});
}

TEST_F(Snapshot, LoadRulesAndTheLowerCaseName) {
  arrange(model);
  ASSERT_EQ(save_snapshot(model, automatic, new_year_noon), 1);
  // On a case-sensitive file system Rec.snp is now gone, so the load must go on to try the
  // lower-case name.
  std::filesystem::rename(folder / "Rec.snp", folder / "rec.snp");
  // Rule 0 does not load, 1 loads at once and 2 asks; an unknown rule such as 7 asks like 2. An
  // answer of 0 means that no box is expected.
  const struct {
    int rule;
    int answer;
    int loaded;
    size_t questions;
  } cases[] = {{0, 0, 0, 0}, {1, 0, 1, 0}, {2, zov::IdNo, 0, 1}, {2, zov::IdYes, 1, 1}, {7, zov::IdYes, 1, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.rule);
    CRecorder loaded;
    load(loaded, 4);
    boxes.clear();
    if (c.answer)
      boxes.answer_box(c.answer);
    EXPECT_EQ(load_snapshot(loaded, {c.rule, 1, 1}), c.loaded);
    // An assert, because the lines below index the first box.
    ASSERT_EQ(boxes.boxes().size(), c.questions);
    if (c.questions) {
      EXPECT_EQ(boxes.boxes()[0].text, english(ids::SnapshotLoadQuestion));
      EXPECT_EQ(boxes.boxes()[0].caption, english(ids::SnapshotCaption));
    }
    EXPECT_EQ(loaded.Rows().size(), c.loaded ? 3u : 0u);
  }
}

TEST_F(Snapshot, LeavingAChangedWorkspaceSavesAsTheRuleSays) {
  // An unchanged workspace is not saved even under rule 1. For a changed one, 0 discards, 1 saves,
  // and 2 or an unknown rule such as 9 asks.
  const struct {
    int rule;
    int changed;
    int answer;
    bool saved;
  } cases[] = {{1, 0, 0, false}, {0, 1, 0, false}, {1, 1, 0, true},
               {2, 1, zov::IdNo, false}, {2, 1, zov::IdYes, true}, {9, 1, zov::IdYes, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.rule);
    // A snapshot left by the case before would make the check for the file meaningless and add a
    // replace question to the count.
    std::filesystem::remove(folder / "Rec.snp");
    model.SetWorkspaceChanged(c.changed);
    boxes.clear();
    if (c.answer)
      boxes.answer_box(c.answer);
    leave_workspace(model, {1, c.rule, 1}, new_year_noon);
    EXPECT_EQ(std::filesystem::exists(folder / "Rec.snp"), c.saved);
    EXPECT_EQ(boxes.boxes().size(), c.answer ? 1u : 0u);
  }
}

} // namespace
} // namespace viewer
