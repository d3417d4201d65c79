// The drawing file: the tail after the drawing, the write lock on opening, refusals that
// leave the model as it was, and the archive texts and password checksum underneath.

#include "editor/files/archive_text.h"
#include "editor/files/drawing_file.h"
#include "editor/files/tests/files_test_support.h"
#include "editor/files/write_lock_crc.h"

#include "binfile/dt_block_format.h"
#include "editor/draw/shapes.h"

#include <gtest/gtest.h>

#include <fstream>
#include <set>

namespace pentrix {
namespace {

using Answer = WriteLockPrompt::Answer;
using Bytes = std::vector<std::uint8_t>;
using test::ScriptedPrompt;

// The expected numbers are CRC-16/MODBUS values, whose published check value for "123456789" is
// 0x4B37. A drawing's write lock stores this value in place of the password, so a change in the
// sum would shut existing locked drawings to their own passwords. "abc" and "Abc" give 0x5749 and
// 0x9D48, so case counts.
TEST(WriteLockCrc, IsCrc16Modbus) {
  const std::pair<std::string_view, std::uint16_t> cases[] = {
      {"123456789", 0x4B37}, {"", 0xFFFF}, {"abc", 0x5749}, {"Abc", 0x9D48}};
  for (const auto& [text, crc] : cases)
    EXPECT_EQ(write_lock_crc(text), crc) << text;
  // Fed in two pieces, the checksum must end where the one-piece call does, and reset must bring
  // back the start value 0xFFFF, which is also the empty text's result.
  CWriteLockCrc split;
  split.update("1234");
  split.update("56789");
  EXPECT_EQ(split.value(), 0x4B37);
  split.reset();
  EXPECT_EQ(split.value(), 0xFFFF);
}

// A length up to 254 takes one byte. From 255 on, 0xFF announces a 16-bit length, and since 0xFFFF
// in that place announces a 32-bit one, 0xFFFE is the last length the middle form can carry. 70000
// is 0x00011170, written low byte first as 70 11 01 00.
TEST(ArchiveText, LengthPrefixesGrowAtTheirLimits) {
  struct Case {
    std::size_t length;
    Bytes prefix;
  };
  const Case cases[] = {{0, {0x00}},
                        {254, {0xFE}},
                        {255, {0xFF, 0xFF, 0x00}},
                        {0xFFFE, {0xFF, 0xFE, 0xFF}},
                        {0xFFFF, {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x00}},
                        {70000, {0xFF, 0xFF, 0xFF, 0x70, 0x11, 0x01, 0x00}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.length);
    const std::string text(c.length, 'x');
    Bytes bytes;
    draw::StreamWriter out(bytes);
    write_archive_text(out, text);
    ASSERT_EQ(bytes.size(), c.prefix.size() + c.length);
    EXPECT_EQ(Bytes(bytes.begin(), bytes.begin() + std::ptrdiff_t(c.prefix.size())), c.prefix);
    draw::StreamReader in(bytes.data(), bytes.size());
    EXPECT_EQ(read_archive_text(in), text);
    EXPECT_TRUE(in.ok());
    EXPECT_EQ(in.remaining(), 0u);
    // One byte short: refused, not read past the end.
    draw::StreamReader cut(bytes.data(), bytes.size() - 1);
    // The returned text is dropped because ok() is what tells a failed read from a genuine empty
    // text. For length 0 the cut removes the length byte itself.
    read_archive_text(cut);
    EXPECT_FALSE(cut.ok());
  }
}

// Source is the drawing that gets saved and target the model it is loaded into. Their device type,
// device version and saved-by name differ on purpose, so a test can tell a field taken from the
// file from one left alone.
class DrawingFile : public ::testing::Test {
protected:
  DrawingFile() {
    source.AddInformationShapes();
    auto line = std::make_unique<draw::LineShape>(std::vector<draw::Point>{{10, 60}, {40, 60}});
    line->props().name = "LINE1";
    source.insert(std::move(line));
    source.set_device_type(2);
    source.set_device_version("03.00.02");
    source.set_version_info({"Ann", "15.12.2026", "08:30", ""});
    target.set_device_type(3);
    target.set_device_version("09.09.09");
    target.set_version_info({"kept", "", "", ""});
  }

  // Saving clears the lock in source, so it is set anew for each locked file, and a plain
  // DrawingFileBytes(source) after this call yields an unlocked one.
  Bytes saved_with_lock(std::string_view password) {
    source.set_protection(1, write_lock_crc(password));
    return DrawingFileBytes(source);
  }
  // The 32-bit number at offset 8 counts the drawing's bytes after the first 12, so the tail
  // begins at 12 plus that number.
  static std::size_t tail_start(const Bytes& file) { return 12 + binfile::get_u32(&file[8]); }

  LoadOutcome load(const Bytes& bytes, ScriptedPrompt& prompt) { return LoadDrawing(target, bytes, prompt); }
  // A prompt without steps answers cancelled. A test that expects opened from this overload
  // therefore also shows that the file held no lock.
  LoadOutcome load(const Bytes& bytes) {
    ScriptedPrompt prompt;
    return load(bytes, prompt);
  }
  // What a load must leave as it was when it refuses.
  void expect_target_unchanged() {
    // The fixture puts no shapes into target, so an empty list is its untouched state. A test that
    // has loaded something must reset target before calling this.
    EXPECT_TRUE(target.shapes().empty());
    EXPECT_EQ(target.device_type(), 3);
    EXPECT_EQ(target.device_version(), "09.09.09");
    EXPECT_EQ(target.version_info().saved_by, "kept");
  }

  zov::test_support::StringTableSet texts = test::files_texts();
  zov::test_support::StringTablePort text_port{&texts};
  zov::ScriptedUiPort ui;
  zov::ScopedUiPort ui_scope{ui};
  CExtDataModel source;
  CExtDataModel target;
};

TEST_F(DrawingFile, TheTailHoldsTheNineFieldsInOrder) {
  const Bytes file = saved_with_lock("123456789");
  const Bytes tail(file.begin() + std::ptrdiff_t(tail_start(file)), file.end());
  // Byte for byte: the counted format version, the lock flag 1, the check value 0x4B37 low byte
  // first and widened to 32 bits, the counted name, then 10 as the length of the date.
  Bytes expected{8, '0', '1', '.', '0', '0', '.', '0', '0', 1, 0, 0, 0, 0x37, 0x4B, 0, 0, 3, 'A', 'n', 'n', 10};
  for (char c : std::string("15.12.2026:")) // the date, then the time's length byte and text
    expected.push_back(static_cast<std::uint8_t>(c));
  // The colon was a placeholder for the length byte of "08:30", which is 5.
  expected.back() = 5;
  // After the time come an empty comment (length 0), device type 2 as four bytes, and the octal
  // escape \10, which is 8, the length of "03.00.02".
  for (std::uint8_t c : {'0', '8', ':', '3', '0', '\0', '\2', '\0', '\0', '\0', '\10'})
    expected.push_back(c);
  for (char c : std::string("03.00.02"))
    expected.push_back(static_cast<std::uint8_t>(c));
  EXPECT_EQ(tail, expected);
  // Saving ends the lock in memory and empties the export lists.
  EXPECT_EQ(source.protect_flag(), 0);
  EXPECT_EQ(source.check_value(), 0);
}

TEST_F(DrawingFile, AnUnlockedDrawingOpensWhole) {
  // An entry in the source's list gives the last check below something to catch; with nothing in
  // it, an empty list after loading would prove little.
  source.export_lists().lines.push_back({});
  EXPECT_EQ(load(DrawingFileBytes(source)).status, LoadStatus::opened);
  ASSERT_EQ(target.shapes().size(), source.shapes().size());
  EXPECT_EQ(target.shapes().back()->props().name, "LINE1");
  EXPECT_EQ(target.device_type(), 2);
  EXPECT_EQ(target.device_version(), "03.00.02");
  EXPECT_EQ(target.version_info(), source.version_info());
  EXPECT_TRUE(target.design_mode());
  EXPECT_FALSE(target.is_modified());
  EXPECT_TRUE(target.export_lists().lines.empty());
}

// Drawings saved before every symbol had a name of its own hold two symbols of one name; they
// open with the later one renamed, so the device library tells them apart.
TEST_F(DrawingFile, ADrawingWithTwiceHeldNamesOpensWithThemDistinct) {
  for (std::int32_t x : {10, 50}) {
    auto symbol = std::make_unique<draw::CompositeShape>();
    auto label = std::make_unique<draw::TextShape>(draw::Rect{x, 80, x + 20, 90}, "Q0");
    label->props().name = "SWG,ConfigStatus=0";
    symbol->add(std::move(label));
    source.insert(std::move(symbol));
  }
  // The equal names go straight into the properties after both symbols are inserted, so the saved
  // file really holds the duplicate whatever insertion does with names.
  for (std::size_t i = source.shapes().size() - 2; i < source.shapes().size(); ++i)
    source.shapes()[i]->props().name = "Circuit breaker"; // as the editor saved them
  ASSERT_EQ(load(DrawingFileBytes(source)).status, LoadStatus::opened);
  std::set<std::string> names;
  for (const auto& shape : target.shapes())
    names.insert(shape->props().name);
  EXPECT_EQ(names.size(), target.shapes().size());
  EXPECT_EQ(target.shapes()[target.shapes().size() - 2]->props().name, "Circuit breaker");
  EXPECT_EQ(target.shapes().back()->props().name, "Circuit breaker1");
  // The labels inside the two symbols share a name as well and keep it: the renaming applies to
  // the symbols in the drawing's own list, not to their parts.
  EXPECT_EQ(target.shapes().back()->children()[0]->props().name, "SWG,ConfigStatus=0");
  EXPECT_FALSE(target.is_modified());
}

// Records the notice codes in order of arrival.
struct NoticeLog : draw::ModelObserver {
  std::vector<int> codes;
  void on_model_notice(int code, draw::Shape*) override { codes.push_back(code); }
};

TEST_F(DrawingFile, ALockedDrawingOpensWithItsPasswordOrReadOnly) {
  // These bytes keep their lock and are loaded twice, while source itself is unlocked from here
  // on, which the last block relies on.
  const Bytes file = saved_with_lock("abc");
  {
    SCOPED_TRACE("a wrong entry warns and the prompt stays, the right one opens for editing");
    ScriptedPrompt prompt({std::string("abd"), std::string("abc")});
    EXPECT_EQ(load(file, prompt).status, LoadStatus::opened);
    EXPECT_EQ(ui.box_texts(), std::vector<std::string>{"The password isn't correct"});
    EXPECT_EQ(ui.boxes()[0].flags, zov::mb::Ok | zov::mb::IconWarning);
    EXPECT_TRUE(target.design_mode());
    EXPECT_EQ(target.protect_flag(), 0);
  }
  {
    SCOPED_TRACE("read-only: design mode off, the lock kept, the observers told");
    NoticeLog log;
    target.add_observer(&log);
    ScriptedPrompt prompt({Answer::read_only});
    EXPECT_EQ(load(file, prompt).status, LoadStatus::opened_read_only);
    EXPECT_FALSE(target.design_mode());
    EXPECT_EQ(target.protect_flag(), 1);
    EXPECT_EQ(target.check_value(), 0x5749);
    // Just the last code is compared, so loading may send other notices first, but the read-only
    // notice has to close the sequence.
    EXPECT_EQ(log.codes.back(), read_only_notice);
    // The log dies with this block while target lives on and is loaded again, so it must be taken
    // off before then.
    target.remove_observer(&log);
  }
  {
    SCOPED_TRACE("a later unlocked drawing is editable again");
    EXPECT_EQ(load(DrawingFileBytes(source)).status, LoadStatus::opened);
    EXPECT_TRUE(target.design_mode());
    EXPECT_EQ(target.protect_flag(), 0);
  }
}

TEST_F(DrawingFile, ALockWithTheEmptyPasswordOpensWithAnEmptyEntry) {
  // This step is an empty entry confirmed with OK, not a cancel. Its checksum 0xFFFF equals the
  // stored value, so the lock opens without a warning box.
  ScriptedPrompt prompt({std::string()});
  EXPECT_EQ(load(saved_with_lock(""), prompt).status, LoadStatus::opened);
  EXPECT_TRUE(ui.box_texts().empty());
}

TEST_F(DrawingFile, ACancelledPromptChangesNothingAndTheNextOpenWorks) {
  // The wrong entry is rejected by the real password check and the prompt moves on to the cancel,
  // so neither step may have touched the model.
  ScriptedPrompt prompt({std::string("wrong"), Answer::cancelled});
  EXPECT_EQ(load(saved_with_lock("abc"), prompt).status, LoadStatus::cancelled);
  expect_target_unchanged();
  EXPECT_EQ(load(DrawingFileBytes(source)).status, LoadStatus::opened);
}

TEST_F(DrawingFile, OlderTailsGetTheDefaults) {
  const Bytes file = DrawingFileBytes(source);
  const std::size_t start = tail_start(file);
  {
    SCOPED_TRACE("no tail: the device and version information stay");
    EXPECT_EQ(load(Bytes(file.begin(), file.begin() + std::ptrdiff_t(start))).status, LoadStatus::opened);
    EXPECT_EQ(target.device_type(), 3);
    EXPECT_EQ(target.device_version(), "09.09.09");
    EXPECT_EQ(target.version_info().saved_by, "kept");
  }
  {
    SCOPED_TRACE("the oldest tail ends after the check value");
    // 17 bytes are the counted format version (9), the lock flag (4) and the check value (4).
    EXPECT_EQ(load(Bytes(file.begin(), file.begin() + std::ptrdiff_t(start + 17))).status, LoadStatus::opened);
    // Once a tail is present, a missing device type and device version are replaced by their
    // defaults, 0 and the oldest version, whereas missing version information leaves the model's
    // own in place.
    EXPECT_EQ(target.device_type(), 0);
    EXPECT_EQ(target.device_version(), oldest_device_version);
    EXPECT_EQ(target.version_info().saved_by, "kept");
  }
}

TEST_F(DrawingFile, ATailCutInsideAFieldOrGroupIsRefusedAndChangesNothing) {
  const Bytes file = DrawingFileBytes(source);
  const std::size_t start = tail_start(file);
  // Where a tail may end: before it, after the format version, after the lock, after the
  // version information, after the device type, at its end.
  const std::size_t version_info = 4 + 11 + 6 + 1; // "Ann", the date, the time, ""
  // With this fixture the permitted ends are 0, 9, 17, 39, 43 and 52. 13 is absent although a
  // field ends there: the lock flag without its check value counts as incomplete.
  const std::set<std::size_t> boundaries{0, 9, 17, 17 + version_info, 21 + version_info, file.size() - start};
  for (std::size_t cut = 0; cut <= file.size() - start; ++cut) {
    SCOPED_TRACE(cut);
    ui.clear();
    const LoadOutcome outcome = load(Bytes(file.begin(), file.begin() + std::ptrdiff_t(start + cut)));
    if (boundaries.contains(cut)) {
      EXPECT_EQ(outcome.status, LoadStatus::opened);
      // A permitted cut has just filled target, so the marker values are put back; otherwise the
      // next refused cut would be compared with a loaded drawing.
      target.reset_content();
      target.set_device_type(3);
      target.set_device_version("09.09.09");
      target.set_version_info({"kept", "", "", ""});
    } else {
      EXPECT_EQ(outcome.status, LoadStatus::refused);
      EXPECT_EQ(outcome.message, "tail incomplete");
      expect_target_unchanged();
    }
  }
}

// The three cases fail at different points: the wrong kind of content, no bytes at all, and a
// genuine drawing that stops after 40 bytes, before its tail. In none of them may target change.
TEST_F(DrawingFile, ForeignAndDamagedFilesAreRefused) {
  const Bytes drawing = DrawingFileBytes(source);
  const std::vector<std::pair<std::string, Bytes>> cases{
      {"foreign", Bytes{'G', 'I', 'F', '8', '9', 'a', 0, 0, 0, 0, 0, 0, 0}},
      {"empty", Bytes{}},
      {"cut inside the drawing", Bytes(drawing.begin(), drawing.begin() + 40)},
  };
  for (const auto& [name, bytes] : cases) {
    SCOPED_TRACE(name);
    const LoadOutcome outcome = load(bytes);
    EXPECT_EQ(outcome.status, LoadStatus::refused);
    EXPECT_FALSE(outcome.message.empty());
    expect_target_unchanged();
  }
  EXPECT_EQ(load(cases[0].second).message, "not a drawing");
}

TEST_F(DrawingFile, SavedFilesReopenAndUnreadableOnesAreReported) {
  test::TempFolder folder;
  const std::string path = (folder.path() / "panel.dra").string();
  ASSERT_EQ(SaveDrawing(source, path), 0);
  ScriptedPrompt prompt;
  EXPECT_EQ(OpenDrawing(target, path, prompt).status, LoadStatus::opened);
  EXPECT_EQ(target.shapes().size(), source.shapes().size());

  const std::string missing = (folder.path() / "missing.dra").string();
  EXPECT_EQ(OpenDrawing(target, missing, prompt).status, LoadStatus::refused);
  // Exactly one box so far means that the save and the successful open above showed none.
  ASSERT_EQ(ui.box_texts().size(), 1u);
  // Finding the text at position 0 is a prefix test; the system's reason after it is left open
  // because its wording varies.
  EXPECT_EQ(ui.box_texts()[0].rfind("cannot read " + missing, 0), 0u);

  // A failed save leaves the old file whole.
  const std::string folder_in_place = (folder.path() / "taken.dra").string();
  // A directory under the target name makes the final rename fail, since a file cannot replace a
  // directory.
  std::filesystem::create_directory(folder_in_place);
  EXPECT_NE(SaveDrawing(source, folder_in_place), 0);
  EXPECT_TRUE(std::filesystem::is_directory(folder_in_place));
}

} // namespace
} // namespace pentrix
