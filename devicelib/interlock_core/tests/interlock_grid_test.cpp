// The operand table, the choices of a cell and of the switchgear, and the grid texts of a
// matrix block in both directions.
#include "devicelib/interlock_core/interlock_grid.h"
#include "devicelib/interlock_core/operands.h"

#include <gtest/gtest.h>

#include <cstring>

namespace devicelib {
namespace {

using pentrix::dt_binfile_logic;
using pentrix::dt_binfile_logic_block;

// The little-endian word at byte offset of a block, as the panel file carries it.
std::uint16_t word_at(const dt_binfile_logic_block& block, std::size_t offset) {
  // Copying the block into bytes checks the memory layout itself, independently of the member
  // names; offset + 1 must still lie inside the block.
  unsigned char bytes[sizeof block];
  std::memcpy(bytes, &block, sizeof block);
  return static_cast<std::uint16_t>(bytes[offset] | bytes[offset + 1] << 8);
}

// Fills the whole grid with one text, so a single store call tries it on every word of a
// condition.
CellTexts all_cells(const std::string& text) {
  CellTexts cells;
  for (auto& row : cells)
    row.fill(text);
  return cells;
}

TEST(Operands, AWordShowsTheRowOfItsNumber) {
  const struct {
    std::uint16_t word;
    std::string_view name;
  } cases[] = {
      {0, "----"},     {1, "S1 on"},    {2, "S1 off"},  {3, "S1 fail"}, {5, "S2 off"},
      {13, "S5 on"},   {15, "S5 fail"}, {16, "ILOCK_NO_CONDITION"},
      // Beyond the table: two decimal digits in the drawing allow up to 99.
      {17, "----"},    {99, "----"},    {65535, "----"},
  };
  // Words 17 and above must fall back to row 0 instead of reading past the table; 16 is the last
  // valid row.
  for (const auto& c : cases)
    EXPECT_EQ(operand_name(c.word), c.name) << c.word;
}

// Case, a trailing space and an empty text all matter: the match is exact, and "no code" differs
// from the valid code 0 of "----".
TEST(Operands, OnlyTheExactNameOfAStorableRowHasACode) {
  const struct {
    std::string_view text;
    std::optional<std::uint16_t> code;
  } cases[] = {
      {"----", 0},          {"S1 on", 1},          {"S2 off", 5},          {"S5 off", 14},
      {"S1 fail", std::nullopt}, {"S5 fail", std::nullopt}, {"ILOCK_NO_CONDITION", std::nullopt},
      {"s1 on", std::nullopt},   {"S1 on ", std::nullopt},  {"SG1 ON", std::nullopt},
      {"", std::nullopt},
  };
  for (const auto& c : cases)
    EXPECT_EQ(operand_code(c.text), c.code) << c.text;
}

// Switchgear 1 is named but not wanted, so its operands are missing just like those of 4 and 5,
// which no pair names.
TEST(Operands, ACellOffersOnAndOffOfTheSwitchgearsThatWantInterlocking) {
  const RowPairs pairs{{{2, 1}, {1, 0}, {3, 1}}};
  EXPECT_EQ(operand_choices(pairs), (std::vector<std::string>{"----", "S2 on", "S2 off", "S3 on", "S3 off"}));

  // The sixth pair stays {0, 0} and must add nothing to the list.
  RowPairs all{};
  for (int n = 1; n <= 5; ++n)
    all[n - 1] = {n, 1};
  EXPECT_EQ(operand_choices(all), (std::vector<std::string>{"----", "S1 on", "S1 off", "S2 on", "S2 off", "S3 on",
                                                            "S3 off", "S4 on", "S4 off", "S5 on", "S5 off"}));
  // With no pair wanting interlocking a cell can still be emptied, because "----" remains.
  EXPECT_EQ(operand_choices(RowPairs{}), std::vector<std::string>{"----"});
}

// Starts every test with no word at zero: headers count from 1, all ON codes are 4 and all OFF
// codes 7. A cleared word is then easy to tell from an untouched one.
struct FilledMatrix : ::testing::Test {
  FilledMatrix() {
    for (int b = 0; b < pentrix::switchgear_blocks; ++b) {
      matrix.blocks[b].header = static_cast<std::uint16_t>(b + 1);
      for (int i = 0; i < pentrix::operand_codes; ++i) {
        matrix.blocks[b].on[i] = 4;
        matrix.blocks[b].off[i] = 7;
      }
    }
  }
  dt_binfile_logic matrix;
};

// The pairs stand in the order 2, 1, 3, so the expected list also shows that pair order is kept.
TEST_F(FilledMatrix, SwitchgearsWithoutInterlockingAreClearedAndNotOffered) {
  const SwitchgearChoice choice = choose_switchgears(RowPairs{{{2, 1}, {1, 0}, {3, 1}}}, matrix);
  EXPECT_EQ(choice.numbers, (std::vector<int>{2, 3}));
  EXPECT_EQ(choice.current, 2);
  // The last ON word and the first OFF word together show that clearing covers both arrays, not
  // just their beginning.
  EXPECT_EQ(matrix.blocks[0].on[24], 0);
  EXPECT_EQ(matrix.blocks[0].off[0], 0);
  EXPECT_EQ(matrix.blocks[0].header, 1) << "the header word is the editor's";
  EXPECT_EQ(matrix.blocks[1].on[0], 4);
  EXPECT_EQ(matrix.blocks[3].off[24], 7) << "a switchgear no pair names keeps its codes";
}

// Switchgear 4 heads the pairs here, yet 1 is shown first because it is among those offered.
TEST_F(FilledMatrix, SwitchgearOneIsShownFirstWhenOffered) {
  EXPECT_EQ(choose_switchgears(RowPairs{{{4, 1}, {1, 1}, {2, 1}}}, matrix).current, 1);
  // Numbers outside 1..5 are neither offered nor cleared.
  const SwitchgearChoice choice = choose_switchgears(RowPairs{{{0, 1}, {7, 0}, {6, 1}, {5, 1}}}, matrix);
  // The pair {7, 0} asks for clearing, and without the range check it would reach for blocks[6];
  // only 5 survives as a choice.
  EXPECT_EQ(choice.numbers, std::vector<int>{5});
  EXPECT_EQ(choice.current, 5);
}

// Clearing happens even when nothing is offered, and current then keeps its default of 1.
TEST_F(FilledMatrix, WithoutAnyInterlockingNothingIsOfferedAndSwitchgearOneShows) {
  RowPairs none{};
  none[0] = {1, 0};
  const SwitchgearChoice choice = choose_switchgears(none, matrix);
  EXPECT_TRUE(choice.numbers.empty());
  EXPECT_EQ(choice.current, 1);
  EXPECT_EQ(matrix.blocks[0].on[3], 0);
}

// Covers each way a text can miss a switchgear number: a digit out of range, no '#' at all, and an
// end right after "#S".
TEST(ConfigurationTexts, GiveTheSwitchgearAndWhetherItWantsInterlocking) {
  const RowPairs pairs = pairs_of_configuration_texts({
      "SWG,ConfigStatus=1,#S1SFCQ0,3", // wanted, not yet stored
      "SWG,ConfigStatus=3,#S2SFCQ1,1", // no interlocking
      "SWG#S4TFNQ2,5",                 // no status yet
      "SWG,ConfigStatus=2,#S7SFCQ0,3", // no switchgear 7
      "SWG without configuration",
      "SWG,ConfigStatus=2,#S", // ends early
      "SWG,ConfigStatus=2,#S5SFCQ0,3", // a seventh text has no pair
  });
  // The last three pairs have number 0 but are still wanted, since their status is not 3;
  // choose_switchgears skips them by their number.
  EXPECT_EQ(pairs, (RowPairs{{{1, 1}, {2, 0}, {4, 1}, {0, 1}, {0, 1}, {0, 1}}}));
  // Without texts all six pairs stay at their initial zeros.
  EXPECT_EQ(pairs_of_configuration_texts({}), RowPairs{});
}

// Index 7 is 5 * 1 + 2, hence cell [1][2]; index 24 is the last cell [4][4], and index 5 opens the
// second row.
TEST(CellTexts, ShowTheOnAndOffCodesOfTheirPositions) {
  dt_binfile_logic_block block;
  block.on[0] = 1;
  block.on[7] = 3;  // term 2, operand 3
  block.off[24] = 14;
  block.off[5] = 42;
  const CellTexts on = cell_texts(block, Command::on);
  const CellTexts off = cell_texts(block, Command::off);
  EXPECT_EQ(on[0][0], "S1 on");
  EXPECT_EQ(on[1][2], "S1 fail");
  EXPECT_EQ(on[4][4], "----");
  EXPECT_EQ(off[4][4], "S5 off");
  EXPECT_EQ(off[1][0], "----") << "a word above 16 shows as no operand";
}

// Checks byte offsets, so a change in the order or width of the block's members fails here even if
// the grid functions still agree with each other.
TEST(CellTexts, StoreTheCodeOfAChosenOperandAtItsByte) {
  dt_binfile_logic_block block;
  CellTexts on = cell_texts(block, Command::on);
  on[0][0] = "S2 off";
  store_cell_texts(block, Command::on, on);
  // ON words start at byte 2, behind the two-byte header.
  EXPECT_EQ(word_at(block, 2), 5);

  CellTexts off = cell_texts(block, Command::off);
  off[2][3] = "S4 on";
  store_cell_texts(block, Command::off, off);
  // The 25 ON words fill bytes 2 to 51, so OFF starts at 52. A row takes 10 bytes: term 2, operand
  // 3 is 52 + 20 + 6 = 78, which is off[13].
  EXPECT_EQ(word_at(block, 52 + 10 * 2 + 2 * 3), 10);
  EXPECT_EQ(word_at(block, 2), 5) << "the ON condition is not touched";
}

// Two different rules protect these words: an unchanged text is skipped, and a text without a code
// stores nothing.
TEST(CellTexts, TextsThatNameNoStorableOperandLeaveTheirWords) {
  dt_binfile_logic_block block;
  block.on[0] = 3;   // "S1 fail"
  block.on[1] = 16;  // "ILOCK_NO_CONDITION"
  block.on[2] = 20;  // shown as "----"
  block.on[3] = 4;
  // Storing exactly what was read must change nothing, even for word 20, whose "----" would
  // otherwise store 0.
  store_cell_texts(block, Command::on, cell_texts(block, Command::on));
  EXPECT_EQ(block.on[0], 3);
  EXPECT_EQ(block.on[1], 16);
  EXPECT_EQ(block.on[2], 20);
  EXPECT_EQ(block.on[3], 4);

  // Here the texts do differ from the names shown, so only the missing code keeps the 4 in place.
  store_cell_texts(block, Command::on, all_cells("nonsense"));
  EXPECT_EQ(block.on[3], 4);
}

// The counterpart of the test above: once the text differs and has a code, even an unshowable word
// is replaced.
TEST(CellTexts, AnotherOperandReplacesAWordTheGridCannotShow) {
  dt_binfile_logic_block block;
  block.on[0] = 20;
  block.on[1] = 4;
  CellTexts on = cell_texts(block, Command::on);
  on[0][0] = "S3 on";
  // "----" over a word that shows "S2 on" is a real change, so it stores 0 and empties the cell.
  on[0][1] = "----";
  store_cell_texts(block, Command::on, on);
  EXPECT_EQ(block.on[0], 7);
  EXPECT_EQ(block.on[1], 0);
}

// The digits 0 and 6 lie just outside the range on either side, and the empty text must be caught
// before its last character is read.
TEST(ChoiceTexts, NameTheirSwitchgearByTheLastCharacter) {
  const struct {
    std::string_view text;
    int number;
  } cases[] = {{"S1", 1}, {"S5", 5}, {"S6", 0}, {"S0", 0}, {"", 0}, {"Sx", 0}};
  for (const auto& c : cases)
    EXPECT_EQ(switchgear_of_choice(c.text), c.number) << c.text;
}

} // namespace
} // namespace devicelib
