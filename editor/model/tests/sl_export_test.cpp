// The panel picture: records built from the drawing's shapes, the header, the file as a
// whole (against golden files of new drawings), the name check and the export command.

#include "editor/model/sl_export.h"

#include "binfile/dt_block_format.h"
#include "editor/model/c_plonder_circe_shape.h"
#include "editor/model/editor_ids.h"
#include "editor/model/tests/symbols.h"
#include "platform/core/tests/scripted_ui_port.h"
#include "platform/core/tests/string_table_port.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdlib.h>

namespace pentrix {

// Prints a record as its 16-bit words, so that a failed comparison shows numbers that can be set
// beside the expected ones. It suits only records made up of 16-bit fields, since it reads the
// memory directly.
template <class T>
void print_words(const T& record, std::ostream* out) {
  const auto* words = reinterpret_cast<const std::uint16_t*>(&record);
  *out << "{";
  for (std::size_t i = 0; i < sizeof(T) / 2; ++i)
    *out << (i ? "," : "") << words[i];
  *out << "}";
}
// GoogleTest finds these by argument-dependent lookup, so they must stand in the namespace of the
// records and not in the unnamed one below.
void PrintTo(const sl_line& r, std::ostream* out) { print_words(r, out); }
void PrintTo(const sl_text& r, std::ostream* out) { print_words(r, out); }
void PrintTo(const sl_arc& r, std::ostream* out) { print_words(r, out); }
void PrintTo(const sl_rect& r, std::ostream* out) { print_words(r, out); }
void PrintTo(const sl_insert_point& r, std::ostream* out) { print_words(r, out); }

namespace {

namespace fs = std::filesystem;
using draw::Point;
using draw::Rect;

// Binary mode keeps the bytes as they are. A file that cannot be opened gives an empty string, not
// an error, so callers have to check the size or the content.
std::string read_file(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// A folder of its own for each test, removed with its content at the end, so that checks for an
// empty folder cannot be disturbed by other tests.
class TempFolder {
public:
  TempFolder() {
    std::string pattern = (fs::temp_directory_path() / "sl_export_XXXXXX").string();
    // mkdtemp replaces the X characters in place, which is why the pattern is a string that can be
    // changed.
    m_path = ::mkdtemp(pattern.data());
  }
  ~TempFolder() {
    std::error_code ignored;
    // The owner's rights are restored first, because a folder without them could not be emptied.
    // Errors are ignored so that the destructor does not throw.
    fs::permissions(m_path, fs::perms::owner_all, ignored);
    fs::remove_all(m_path, ignored);
  }
  const fs::path& path() const { return m_path; }

private:
  fs::path m_path;
};

// Only the top left corner shows up in the text record; the 30 x 10 size just gives the shape a
// valid rectangle.
std::unique_ptr<draw::TextShape> text_at(Point p, const std::string& caption) {
  return std::make_unique<draw::TextShape>(Rect{p.x, p.y, p.x + 30, p.y + 10}, caption);
}

std::unique_ptr<draw::LineShape> line_through(std::vector<Point> points, std::int32_t width = 2) {
  auto line = std::make_unique<draw::LineShape>(std::move(points));
  line->props().line_width = width;
  return line;
}

// The export works in two steps: BuildSlRecords turns the model's shapes into record lists kept in
// the model, and the header and file functions are then called on that model. The device type and
// version set here end up in the header.
class SlExport : public ::testing::Test {
protected:
  SlExport() {
    model.set_device_type(2);
    model.set_device_version("03.00.01");
  }
  void add(std::unique_ptr<draw::Shape> shape) { ASSERT_NE(model.insert(std::move(shape)), 0u); }
  // Call this after adding the shapes; the result refers to the model's own lists and is not a
  // separate copy.
  const SlLists& built() {
    BuildSlRecords(model);
    return model.export_lists();
  }

  zov::test_support::StringTableSet texts{{ids::export_title, "Export to device format"},
                                          {ids::invalid_switchgear, "Export file failed : invalid switchgear"},
                                          {ids::sl_name_refused, "Use only maximal 8 characters"},
                                          {ids::sl_filter, "Single-Line Files (*.sl)|*.sl||"},
                                          {ids::sl_write_failed, "cannot write %s: %s"}};
  zov::test_support::StringTablePort text_port{&texts};
  zov::ScriptedUiPort ui;
  zov::ScopedUiPort ui_scope{ui};
  CExtDataModel model;
};

TEST_F(SlExport, NewDrawingsMatchTheGoldenFiles) {
  for (std::int32_t type = 1; type <= 4; ++type) {
    SCOPED_TRACE(type);
    CExtDataModel fresh;
    fresh.AddInformationShapes();
    fresh.set_device_type(type);
    fresh.set_device_version("03.00.01");
    BuildSlRecords(fresh);
    const std::string golden =
        read_file(fs::path(SL_FIXTURE_DIR) / ("new_drawing_type" + std::to_string(type) + ".sl"));
    // Checking the length first makes a golden file that is absent or cut short show up as such
    // and not as a difference in content.
    ASSERT_EQ(golden.size(), 668u);
    EXPECT_EQ(SlFileBytes(fresh), golden);
  }
}

// A text moves one left and one down: (10, 50) becomes (9, 51), followed by its length 6. A single
// vertical or horizontal line is put in ascending order; slanted lines and the segments of a
// polyline keep their direction.
TEST_F(SlExport, TextsAndLinesGetTheirOffByOneRules) {
  add(text_at({10, 50}, "Feeder"));
  auto comment = text_at({0, 0}, "not on the panel");
  comment->props().name = std::string(comment_text_name);
  add(std::move(comment));
  add(line_through({{20, 80}, {20, 60}}));           // vertical, reordered
  add(line_through({{30, 100}, {10, 100}}, 3));      // horizontal, reordered
  add(line_through({{5, 6}, {15, 26}}));             // slanted
  add(line_through({{40, 10}, {40, 5}, {50, 5}}));   // polyline: segments as drawn
  add(line_through({{-3, 10}, {-3, 20}}));           // negative coordinates keep their low 16 bits
  const SlLists& lists = built();
  ASSERT_EQ(lists.texts.size(), 1u);
  EXPECT_EQ(lists.texts[0], (sl_text{9, 51, 6}));
  EXPECT_EQ(lists.text_strings, std::vector<std::string>{"Feeder"});
  // The vertical line loses 1 in x only. The horizontal one loses 1 in y and at its right end, so
  // 10..30 becomes 10..29. The slanted one loses 1 in all four coordinates. For the last line, -3
  // - 1 = -4 is stored as 0xFFFC.
  const std::vector<sl_line> expected{{19, 60, 19, 80, 2, 0, 0},      {10, 99, 29, 99, 3, 0, 0},
                                      {4, 5, 14, 25, 2, 0, 0},        {39, 10, 39, 5, 2, 0, 0},
                                      {40, 4, 49, 4, 2, 0, 0},        {0xFFFC, 10, 0xFFFC, 20, 2, 0, 0}};
  EXPECT_EQ(lists.lines, expected);
}

// A rectangle's right and bottom edges grow by 1, so 30 and 40 become 31 and 41. After the
// coordinates come the line width and the fill, the latter taken from the brush type.
TEST_F(SlExport, RectanglesCirclesAndSemicircles) {
  auto box = std::make_unique<draw::RectShape>(Rect{10, 20, 30, 40});
  box->props().line_width = 2;
  box->props().brush_type = 0;
  add(std::move(box));
  auto filled = std::make_unique<draw::RectShape>(Rect{0, 0, 4, 4});
  filled->props().brush_type = 1;
  add(std::move(filled));
  auto circle = std::make_unique<draw::EllipseShape>(Rect{10, 10, 31, 21});
  circle->props().brush_type = 1;
  add(std::move(circle));
  const SlLists& lists = built();
  EXPECT_EQ(lists.rects, (std::vector<sl_rect>{{10, 20, 31, 41, 2, 0, 0, 0}, {0, 0, 5, 5, 1, 1, 0, 0}}));
  // 21 x 11: radius the larger half (10), centre at the halves (integer division).
  EXPECT_EQ(lists.arcs, (std::vector<sl_arc>{{20, 15, 0, 360, 10, 1, 1, 0, 0}}));
}

// Angles for rotate are tenths of a degree, so 900 is a quarter turn. Creation has already turned
// the shape by -450, and the export must tell the four positions apart from there.
TEST_F(SlExport, SemicirclesTakeTheRowOfTheirQuarterTurn) {
  // A new semicircle is the upper half of its square; each further quarter turn clockwise
  // moves it to the next row.
  struct Case {
    std::int32_t extra_turn;
    sl_arc expected;
  };
  const Case cases[] = {
      {0, {50, 50, 0, 180, 20, 2, 0, 0, 0}},     // upper half: centre on the bottom edge
      {900, {50, 50, 270, 90, 20, 2, 0, 0, 0}},  // right half: centre on the left edge
      {1800, {50, 50, 180, 360, 20, 2, 0, 0, 0}}, // lower half: centre on the top edge
      {2700, {50, 50, 90, 270, 20, 2, 0, 0, 0}}, // left half: centre on the right edge
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.extra_turn);
    // Each case has a model of its own, so its list holds just the one arc.
    CExtDataModel one;
    auto arc = std::make_unique<CPlonderCirceShape>();
    arc->Create({30, 30, 70, 70}, "Arc");
    arc->props().line_width = 2;
    // The turn is about the middle of the square 30..70, so the centre of the arc stays at (50,
    // 50) in each case while the half that is covered changes.
    arc->rotate(c.extra_turn, 50, 50);
    ASSERT_NE(one.insert(std::move(arc)), 0u);
    BuildSlRecords(one);
    ASSERT_EQ(one.export_lists().arcs.size(), 1u);
    const sl_arc& got = one.export_lists().arcs[0];
    // Angles, fill and line width come from the chosen row and must match exactly; only the
    // measured values below are allowed a tolerance.
    EXPECT_EQ(std::tie(got.start_angle, got.end_angle, got.fill, got.line_width),
              std::tie(c.expected.start_angle, c.expected.end_angle, c.expected.fill, c.expected.line_width));
    // The Bezier points are truncated, so the centre and radius may be off by one.
    EXPECT_NEAR(got.centre_x, c.expected.centre_x, 1);
    EXPECT_NEAR(got.centre_y, c.expected.centre_y, 1);
    EXPECT_NEAR(got.radius, c.expected.radius, 1);
  }
}

// The first character of the insertion point's name, here 3, is the switchgear number that the
// symbol's line and rectangle records carry. Shapes in ordinary groups are reached at any depth
// tried here and carry 0.
TEST_F(SlExport, SymbolChildrenCarryTheirSwitchgearNumberAndGroupsAreWalkedInto) {
  auto symbol = test::switchgear_symbol("Breaker1", "SWG1", "3Q1,x$ON", "Q1");
  // An extra child, added to show that an ordinary shape in the symbol takes the number from the
  // insertion point too.
  symbol->add(std::make_unique<draw::RectShape>(Rect{50, 90, 60, 100}));
  add(std::move(symbol));
  // A group holding a group: its plain shapes reach the picture with the number 0.
  auto inner = std::make_unique<draw::CompositeShape>();
  inner->add(line_through({{0, 200}, {10, 200}}));
  auto outer = std::make_unique<draw::CompositeShape>();
  outer->add(std::move(inner));
  outer->add(text_at({1, 190}, "L1"));
  add(std::move(outer));

  const SlLists& lists = built();
  // The insertion point's record: first point's x, the smaller y, "$" and the name up to ",".
  ASSERT_EQ(lists.insert_points.size(), 1u);
  // Unlike the line records, this one keeps the x of 60 uncorrected; 4 is the length of "$3Q1".
  EXPECT_EQ(lists.insert_points[0], (sl_insert_point{60, 80, 4}));
  EXPECT_EQ(lists.insert_point_strings, std::vector<std::string>{"$3Q1"});
  // The first line is the insertion point itself, which is exported as an ordinary line as well: x
  // 60 becomes 59, from 80 to 90, with the number 3.
  EXPECT_EQ(lists.lines, (std::vector<sl_line>{{59, 80, 59, 90, 1, 3, 0}, {0, 199, 9, 199, 2, 0, 0}}));
  EXPECT_EQ(lists.rects, (std::vector<sl_rect>{{50, 90, 61, 101, 1, 1, 3, 0}}));
  EXPECT_EQ(lists.texts, (std::vector<sl_text>{{49, 61, 2}, {0, 191, 2}}));
  EXPECT_EQ(lists.text_strings, (std::vector<std::string>{"Q1", "L1"}));
}

TEST_F(SlExport, TheHeaderCountsAndNamesTheDevice) {
  add(text_at({10, 50}, "a"));
  add(line_through({{0, 0}, {0, 9}}));
  add(line_through({{0, 0}, {9, 0}}));
  model.set_device_type(4);
  model.set_device_version("03.00.01.22");
  model.set_format_version("1.0");
  BuildSlRecords(model);
  const sl_header_bytes header = FillSlHeader(model);
  EXPECT_EQ(binfile::get_u16(&header[0]), 2);  // lines
  EXPECT_EQ(binfile::get_u16(&header[2]), 1);  // texts
  EXPECT_EQ(binfile::get_u16(&header[12]), 6); // KUV2-T
  // The length of 9 is given explicitly because a string built from the literal alone would stop
  // before the NUL that is to be compared.
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(&header[14]), 9), std::string("03.00.01\0", 9));
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(&header[23]), 9), std::string("1.0     \0", 9));
  // Device types outside 1..4 have no code and give 0.
  EXPECT_EQ(sl_device_code(0), 0);
  EXPECT_EQ(sl_device_code(5), 0);

  // The text block holds the strings with their NULs; the block lengths follow the records.
  const std::string file = SlFileBytes(model);
  const std::size_t block_overhead = binfile::header_size + binfile::trailer_size;
  // Two lines of seven 16-bit words take 2 * 14 bytes, the text record takes 6, and "a" with its
  // NUL takes 2.
  EXPECT_EQ(file.size(), 9 * block_overhead + 32 + 2 * 14 + 6 + 2 + 510);
}

// A missing extension is added, and an existing one is accepted in either case and left as typed.
// The dot in the folder "/d.x" does not count as an extension. A name of more than eight
// characters is refused, not shortened, and so is an empty one.
TEST(SlExportPath, OnlyEightThreeNamesWithTheExtensionSlPass) {
  const std::pair<std::string, std::optional<std::string>> cases[] = {
      {"/d/panel", "/d/panel.sl"},
      {"/d/panel.SL", "/d/panel.SL"},
      {"/d/panel.sl", "/d/panel.sl"},
      {"/d/12345678.sl", "/d/12345678.sl"},
      {"/d.x/panel", "/d.x/panel.sl"},
      {"/d/panel.slx", std::nullopt},
      {"/d/panel.txt", std::nullopt},
      {"/d/panelpicture.sl", std::nullopt},
      {"/d/123456789", std::nullopt},
      {"/d/.sl", std::nullopt},
  };
  for (const auto& [chosen, expected] : cases)
    EXPECT_EQ(sl_export_path(chosen), expected) << chosen;
}

class SlExportCommand : public SlExport {
protected:
  TempFolder folder;
};

// Two answers are queued: the first is refused with a message and the question is put again; the
// second has no extension and gets ".sl". The refused name must not leave a file behind.
TEST_F(SlExportCommand, WritesTheFileAndAsksAgainAfterARefusedName) {
  model.AddInformationShapes();
  add(line_through({{0, 0}, {9, 0}}));
  ui.answer_path((folder.path() / "panelpicture.sl").string());
  ui.answer_path((folder.path() / "panel").string());
  EXPECT_EQ(ExportToDeviceFormat(model), SlExportResult::written);
  EXPECT_EQ(ui.box_texts(), std::vector<std::string>{"Use only maximal 8 characters"});
  EXPECT_EQ(read_file(folder.path() / "panel.sl"), SlFileBytes(model));
  EXPECT_FALSE(fs::exists(folder.path() / "panelpicture.sl"));
  ASSERT_GE(ui.calls().size(), 1u);
  EXPECT_EQ(ui.calls()[0].text, "Export to device format");
  EXPECT_EQ(ui.calls()[0].file_name, ".SL");
}

// The number 0 at the start of the insertion point's name makes the whole export fail, even though
// a path was chosen, and nothing is left in the folder.
TEST_F(SlExportCommand, AnInsertionPointOfSwitchgearZeroWritesNoFile) {
  add(test::switchgear_symbol("Breaker1", "SWG1", "0Q1,x"));
  ui.answer_path((folder.path() / "panel.sl").string());
  EXPECT_EQ(ExportToDeviceFormat(model), SlExportResult::invalid_switchgear);
  EXPECT_EQ(ui.box_texts(), std::vector<std::string>{"Export file failed : invalid switchgear"});
  EXPECT_TRUE(fs::is_empty(folder.path()));
}

TEST_F(SlExportCommand, AFailedWriteIsReportedAndLeavesNoPartialFile) {
  // A folder in the file's place: the finished file cannot be renamed over it.
  const fs::path target = folder.path() / "panel.sl";
  fs::create_directory(target);
  ui.answer_path(target.string());
  EXPECT_EQ(ExportToDeviceFormat(model), SlExportResult::write_failed);
  ASSERT_EQ(ui.box_texts().size(), 1u);
  EXPECT_NE(ui.box_texts()[0].find("panel.sl"), std::string::npos);
  // The single entry is the target folder itself, which shows that the temporary file was removed
  // after the failed rename.
  EXPECT_EQ(std::distance(fs::directory_iterator(folder.path()), fs::directory_iterator()), 1);
  EXPECT_TRUE(fs::is_directory(target));
}

// The export does not create folders: a path whose parent does not exist is reported once, and the
// existing folder above it stays empty.
TEST_F(SlExportCommand, AMissingFolderIsReportedAndNothingIsCreated) {
  const fs::path target = folder.path() / "gone" / "panel.sl";
  ui.answer_path(target.string());
  EXPECT_EQ(ExportToDeviceFormat(model), SlExportResult::write_failed);
  EXPECT_EQ(ui.box_texts().size(), 1u);
  EXPECT_TRUE(fs::is_empty(folder.path()));
}

// The only scripted path is refused for its extension. The question is then asked again with no
// answer left, which counts as cancelling.
TEST_F(SlExportCommand, CancelEndsTheCommand) {
  ui.answer_path((folder.path() / "panel.txt").string());
  EXPECT_EQ(ExportToDeviceFormat(model), SlExportResult::cancelled);
  EXPECT_TRUE(fs::is_empty(folder.path()));
}

} // namespace
} // namespace pentrix
