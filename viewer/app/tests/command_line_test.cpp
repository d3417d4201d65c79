// The command line's path rule and the stored window placement.
#include "viewer/app/command_line.h"
#include "viewer/app/frame_placement.h"

#include <gtest/gtest.h>

namespace viewer {
namespace {

using outcome = command_line::outcome;

// One row of the path table. The text in what becomes the test's name suffix, so it must be unique
// and hold only letters, digits or underscores.
struct LineCase {
  const char* what;
  std::vector<std::string> args;
  outcome result;
  std::string path;
};

class CommandLine : public ::testing::TestWithParam<LineCase> {};

TEST_P(CommandLine, PathOrRefusal) {
  const command_line line = parse_command_line(GetParam().args);
  EXPECT_EQ(line.result, GetParam().result);
  // Checked for every outcome, not just open: a refused or empty command line must leave the path
  // empty.
  EXPECT_EQ(line.path, GetParam().path);
}

// Unquoted arguments are joined with one blank, so "/data/my" and "records/a.dsb" give one path,
// while a quoted path ends at its closing quote and drops the word after it. A name without any
// folder is refused, quoted or not.
INSTANTIATE_TEST_SUITE_P(
    Paths, CommandLine,
    ::testing::Values(
        LineCase{"Empty", {}, outcome::none, ""},
        LineCase{"QuotedWithBlank", {"\"/data/my records/a.dsb\""}, outcome::open, "/data/my records/a.dsb"},
        LineCase{"UnquotedPartsJoinWithOneBlank", {"/data/my", "records/a.dsb", "more"}, outcome::open,
                 "/data/my records/a.dsb more"},
        LineCase{"QuotedThenWord", {"\"/data/a.dsb\"", "more"}, outcome::open, "/data/a.dsb"},
        LineCase{"BareName", {"record.dsb"}, outcome::refused, ""},
        LineCase{"QuotedBareName", {"\"record.dsb\""}, outcome::refused, ""},
        LineCase{"RelativePath", {"records/a.dsb"}, outcome::open, "records/a.dsb"},
        LineCase{"QuotedRelative", {"\"records/a.dsb\""}, outcome::open, "records/a.dsb"},
        LineCase{"DotSlash", {"./a.dsb"}, outcome::open, "./a.dsb"},
        LineCase{"OnlyQuotes", {"\"\""}, outcome::refused, ""},
        LineCase{"EmptyQuotesBeforeAFolder", {"\"\"", "x/a.dsb"}, outcome::none, ""}),
    [](const auto& info) { return std::string(info.param.what); });

TEST(Placement, TenIntegersGiveTheNormalRectangleLeftRightTopBottom) {
  const auto placement = parse_placement("1,0,-1,-1,-1,-1,100,700,50,500");
  ASSERT_TRUE(placement);
  // The text stores left, right, top, bottom, but Rect takes left, top, right, bottom:
  // 100,700,50,500 becomes {100, 50, 700, 500}.
  EXPECT_EQ(placement->normal, (zov::gui::Rect{100, 50, 700, 500}));
  EXPECT_EQ(placement->show, 1);
  EXPECT_EQ(format_placement(*placement), "1,0,-1,-1,-1,-1,100,700,50,500");
}

TEST(Placement, ShortMalformedOrWindowlessTextsAreIgnored) {
  // In turn: no text, too few numbers, a letter as the last number, wrong separators, left 700
  // beyond right 100, and top equal to bottom at 50.
  for (const char* text : {"", "1,0,-1,-1", "1,0,-1,-1,-1,-1,100,700,50,x", "1;0;-1;-1;-1;-1;100;700;50;500",
                           "1,0,-1,-1,-1,-1,700,100,50,500", "1,0,-1,-1,-1,-1,100,700,50,50"})
    EXPECT_FALSE(parse_placement(text)) << text;
}

TEST(Placement, StoredPlacementIsReadBack) {
  // The second rectangle differs from the first, so its pass succeeds only if storing replaces the
  // earlier placement.
  for (const zov::gui::Rect normal : {zov::gui::Rect{120, 80, 920, 680}, zov::gui::Rect{10, 20, 400, 300}}) {
    frame_placement placement;
    placement.normal = normal;
    ASSERT_TRUE(store_placement(placement));
    const auto read = read_stored_placement();
    ASSERT_TRUE(read);
    EXPECT_EQ(*read, placement);
  }
}

} // namespace
} // namespace viewer
