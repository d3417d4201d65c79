// The switchgear texts: the status in the label's name, the insertion point's name with its
// codes, the interlocking matrix gathered from and saved into the drawing.

#include "editor/model/c_ext_data_model.h"
#include "editor/model/switchgear.h"
#include "editor/model/tests/symbols.h"

#include <gtest/gtest.h>

namespace pentrix {
namespace {

// Fifty digits stand for 25 two-digit codes, all 00. One such run follows $ON and another follows
// $OFF in an insertion point's name.
const std::string zeros(50, '0');

// The name is rewritten in place and the result tells what happened: 0 when a status was put in
// for the first time, 1 when one was already there, -1 when the name had to stay as it was. A 1
// does not prove a change: asking for 2 on a name at status 3 gives 1 and leaves the 3.
TEST(SwitchgearStatus, StatusTransitionsOfTheLabelName) {
  struct Case {
    const char* name;
    int status;
    int result;
    const char* after;
  };
  // A name without "#" is refused even when it already carries a status. The row with a blank
  // before "#" and two at the end loses them all in the rewritten name.
  const Case cases[] = {
      {"SWG#S1SFCQ0,3", 1, 0, "SWG,ConfigStatus=1,#S1SFCQ0,3"},
      {"SWG,ConfigStatus=1,#S1SFCQ0,3", 3, 1, "SWG,ConfigStatus=3,#S1SFCQ0,3"},
      {"SWG,ConfigStatus=3,#S1SFCQ0,3", 1, 1, "SWG,ConfigStatus=1,#S1SFCQ0,3"},
      {"SWG,ConfigStatus=1,#S1SFCQ0,3", 2, 1, "SWG,ConfigStatus=2,#S1SFCQ0,3"},
      {"SWG,ConfigStatus=2,#S1SFCQ0,3", 1, -1, "SWG,ConfigStatus=2,#S1SFCQ0,3"}, // 2 never falls to 1
      {"SWG,ConfigStatus=3,#S1SFCQ0,3", 2, 1, "SWG,ConfigStatus=3,#S1SFCQ0,3"},  // 3 not raised to 2
      {"SWG,ConfigStatus=1, #S1SFCQ0,3  ", 2, 1, "SWG,ConfigStatus=2,#S1SFCQ0,3"},
      {"SWG", 1, -1, "SWG"},
      {"SWG,ConfigStatus=1", 3, -1, "SWG,ConfigStatus=1"},
      {"SWG#S2X,1=", 2, 1, "SWG#S2X,1=2,#S2X,1="}, // "=" at the very end: no old status to read
  };
  for (const Case& c : cases) {
    // The call edits its argument, so it works on a copy and c.name still shows the starting text
    // in a failure message.
    std::string name = c.name;
    EXPECT_EQ(SetSwgConfigStatus(name, c.status), c.result) << c.name;
    EXPECT_EQ(name, c.after) << c.name;
  }
}

// The expected text is what follows "#S" in the configuration, then the codes. These come from the
// current name, or from the configuration when take_codes is set, and are zeros when the current
// name has none, as with "ILOCK-CONDITION". Without "#" there is no result at all.
TEST(SwitchgearInsertionPoint, NamesFromTheConfigurationText) {
  const std::string config = "SWG,ConfigStatus=1,#S1SFCQ0,3";
  // The last of the 25 codes is the non-zero one, 7 after $ON and 15 after $OFF, so a run cut
  // short on its way into the new name would show.
  const std::string codes = "$ON" + std::string(48, '0') + "07$OFF" + std::string(48, '0') + "15";
  struct Case {
    std::string config, current;
    bool take_codes;
    std::optional<std::string> expected;
  };
  const Case cases[] = {
      {config, "", false, "1SFCQ0,3$ON" + zeros + "$OFF" + zeros},
      {config, "ILOCK-CONDITION", false, "1SFCQ0,3$ON" + zeros + "$OFF" + zeros},
      {config, "1OLD,2" + codes, false, "1SFCQ0,3" + codes},
      {config + codes, "1OLD,2$ON$OFF", true, "1SFCQ0,3" + codes},
      {"SWG#S", "", false, "$ON" + zeros + "$OFF" + zeros},
      {"SWG without hash", "1OLD,2" + codes, false, std::nullopt},
  };
  for (const Case& c : cases)
    EXPECT_EQ(insertion_point_text(c.config, c.current, c.take_codes), c.expected) << c.config << " / " << c.current;
}

TEST(SwitchgearGrouping, SymbolsStayOutOfGroups) {
  auto symbol = test::switchgear_symbol("Breaker1", "SWG1", "1Q1");
  auto plain = test::plain_symbol("TXT");
  draw::LineShape line({{0, 0}, {5, 0}});
  draw::CompositeShape group_with_symbol;
  // Here the switchgear symbol sits one level down in another composite, so the check has to look
  // inside a group and not just at the shapes handed in.
  group_with_symbol.add(test::switchgear_symbol("Breaker2", "SWG2", "2Q2"));
  EXPECT_TRUE(may_group({plain.get(), &line}));
  EXPECT_FALSE(may_group({plain.get(), symbol.get()}));
  EXPECT_FALSE(may_group({&line, &group_with_symbol}));
}

// The leading digit picks the block, counted from one: "2TFNQ2,5" fills blocks[1], and the 5 after
// the comma becomes its header.
TEST(SwitchgearMatrix, GatheringFillsTheBlockOfTheSwitchgearNumber) {
  std::string on, off;
  for (int j = 0; j < operand_codes; ++j) {
    on += j == 3 ? "07" : "00";
    // Index 24 is the last code, so the 15 there proves that reading goes to the end of the run.
    off += j == 24 ? "15" : "00";
  }
  const std::string name = "2TFNQ2,5$ON" + on + "$OFF" + off;
  dt_binfile_logic matrix;
  ASSERT_TRUE(gather_insertion_point(name, matrix));
  EXPECT_EQ(matrix.blocks[1].header, 5);
  EXPECT_EQ(matrix.blocks[1].on[3], 7);
  EXPECT_EQ(matrix.blocks[1].off[24], 15);
  EXPECT_EQ(codes_text(matrix, 2), "$ON" + on + "$OFF" + off);
  // codes_text takes the switchgear number, not the block index. The numbers 0 and 6 lie just
  // outside 1 to 5 and give an empty text.
  EXPECT_EQ(codes_text(matrix, 0), "");
  EXPECT_EQ(codes_text(matrix, 6), "");
}

// Apart from the empty one, these names have a proper header and codes, so it is the first
// character that gets them refused. The loop over the blocks checks that a refused name has set no
// header.
TEST(SwitchgearMatrix, OnlySwitchgearNumbersOneToFiveAreGathered) {
  for (const char* name : {"0TFNQ2,5$ON07$OFF07", "ATFNQ2,5$ON07$OFF07", "6TFNQ2,5$ON07$OFF07", "9X,5$ON07$OFF07", ""}) {
    dt_binfile_logic matrix;
    EXPECT_FALSE(gather_insertion_point(name, matrix)) << name;
    for (const dt_binfile_logic_block& block : matrix.blocks)
      EXPECT_EQ(block.header, 0) << name;
  }
}

TEST(SwitchgearMatrix, ShortAndOddNamesStayInsideTheirText) {
  struct Case {
    const char* name;
    std::uint16_t header, on0, off0;
  };
  // A lone digit counts as the tens place: "$ON1" reads as 10, not 1. Blanks after the codes do
  // not disturb them, so "$OFF25   " is 25. All these names are accepted, even those that write
  // nothing.
  const Case cases[] = {
      {"3X,4", 0, 0, 0},          // no codes: nothing written
      {"3X,", 0, 0, 0},           // "," at the end
      {"3X,7$ON$OFF", 7, 0, 0},   // empty codes count as 0
      {"3X$O$OFF1", 0, 0, 10},    // "$" pair closer than "$ON"; one digit of a pair
      {"3X,2$ON1$OFF25   ", 2, 10, 25},
  };
  for (const Case& c : cases) {
    dt_binfile_logic matrix;
    // Starting from 0 gives the expected header of 0 a meaning: the name left the block's header
    // alone.
    matrix.blocks[2].header = 0;
    EXPECT_TRUE(gather_insertion_point(c.name, matrix)) << c.name;
    EXPECT_EQ(matrix.blocks[2].header, c.header) << c.name;
    EXPECT_EQ(matrix.blocks[2].on[0], c.on0) << c.name;
    EXPECT_EQ(matrix.blocks[2].off[0], c.off0) << c.name;
  }
}

class SwitchgearModel : public ::testing::Test {
protected:
  // The model takes ownership, and an id of 0 would mean that it refused the shape. The reference
  // returned is to the shape inside the model, so a test sees through it what a later save has
  // changed.
  draw::Shape& add(std::unique_ptr<draw::Shape> symbol) {
    const draw::ShapeId id = model.insert(std::move(symbol));
    EXPECT_NE(id, 0u);
    return *model.find(id);
  }
  // The symbol must have a label, since the result of first_label is dereferenced without a check.
  static std::string label_name(draw::Shape& symbol) { return first_label(symbol)->props().name; }
  static std::uint32_t label_colour(draw::Shape& symbol) { return first_label(symbol)->props().font.colour; }

  CExtDataModel model;
};

// One symbol is taken through the whole life of its status, 1, 2 and then 3. Each step starts from
// the names the step before has left, so the steps cannot be reordered or run alone.
TEST_F(SwitchgearModel, SavingAConfigurationSetsStatusInsertionPointAndColour) {
  draw::Shape& q1 = add(test::switchgear_symbol("Q1", "SWG#S1SFCQ0,3"));
  // Cleared after the insertion, so that the check below shows the save itself marking the model
  // as modified.
  model.set_modified_flag(false);
  // The list says "q1" while the symbol is named "Q1": names are matched without regard to case.
  model.SaveSwgConfigData({{1, "SWG#S1SFCQ0,3"}}, {"q1"});
  EXPECT_EQ(label_name(q1), "SWG,ConfigStatus=1,#S1SFCQ0,3");
  EXPECT_EQ(GetInsertPointName(q1), "1SFCQ0,3$ON" + zeros + "$OFF" + zeros);
  EXPECT_EQ(label_colour(q1), unconfigured_colour);
  EXPECT_TRUE(model.is_modified());

  // Interlocking saved: status 2, the codes in the insertion point, the texts black.
  dt_binfile_logic edited;
  // on[0] becomes the first pair after $ON, "07" and 48 zeros. off[1] becomes the second pair
  // after $OFF, "0015" and 46 zeros. Both runs keep their 50 digits.
  edited.blocks[0].on[0] = 7;
  edited.blocks[0].off[1] = 15;
  edited.blocks[0].header = 99; // the library's header words are not taken
  model.SaveInterlockingData({"Q1"}, edited);
  EXPECT_EQ(label_name(q1), "SWG,ConfigStatus=2,#S1SFCQ0,3");
  EXPECT_EQ(GetInsertPointName(q1), "1SFCQ0,3$ON07" + std::string(48, '0') + "$OFF0015" + std::string(46, '0'));
  EXPECT_EQ(label_colour(q1), 0u);
  EXPECT_EQ(model.interlocking().blocks[0].header, 0);

  // Saving the configuration again with interlocking wanted keeps status 2 and the codes.
  model.SaveSwgConfigData({{1, "SWG,ConfigStatus=2,#S1SFCQ0,3"}}, {"Q1"});
  EXPECT_EQ(label_name(q1), "SWG,ConfigStatus=2,#S1SFCQ0,3");
  // Thirteen characters reach just past the first code: 8 for "1SFCQ0,3", 3 for "$ON" and 2 for
  // "07".
  EXPECT_EQ(GetInsertPointName(q1).substr(0, 13), "1SFCQ0,3$ON07");
  EXPECT_EQ(label_colour(q1), 0u);

  // Without interlocking: status 3, the codes reset to zeros, black.
  model.SaveSwgConfigData({{0, "SWG,ConfigStatus=2,#S1SFCQ0,3"}}, {"Q1"});
  EXPECT_EQ(label_name(q1), "SWG,ConfigStatus=3,#S1SFCQ0,3");
  EXPECT_EQ(GetInsertPointName(q1), "1SFCQ0,3$ON" + zeros + "$OFF" + zeros);
  EXPECT_EQ(label_colour(q1), 0u);

  // Status 3 is not raised by saving interlocking.
  model.SaveInterlockingData({"Q1"}, edited);
  EXPECT_EQ(label_name(q1), "SWG,ConfigStatus=3,#S1SFCQ0,3");
}

TEST_F(SwitchgearModel, ListsOfDifferentLengthAndUnknownNamesArePassedOver) {
  draw::Shape& q1 = add(test::switchgear_symbol("Q1", "SWG#S1SFCQ0,3"));
  // The one configuration stands opposite Q9, which is not in the drawing, and Q1 has no
  // configuration opposite it, so its label must not change.
  model.SaveSwgConfigData({{1, "SWG#S1SFCQ0,3"}}, {"Q9", "Q1"});
  EXPECT_EQ(label_name(q1), "SWG#S1SFCQ0,3");
}

TEST_F(SwitchgearModel, GatherAndSaveRoundTrip) {
  draw::Shape& q1 = add(test::switchgear_symbol("Q1", "SWG,ConfigStatus=1,#S1SFCQ0,3", "1SFCQ0,3$ON" + zeros + "$OFF" + zeros));
  draw::Shape& q2 = add(test::switchgear_symbol("Q2", "SWG,ConfigStatus=1,#S2TFNQ2,5", "2TFNQ2,5$ON" + zeros + "$OFF" + zeros));
  dt_binfile_logic edited;
  for (int j = 0; j < operand_codes; ++j) {
    // The values run from 0 to 24 in one block and from 99 down to 75 in the other. They all fit
    // two digits and differ from one another, so a shifted or swapped code cannot pass.
    edited.blocks[0].on[j] = static_cast<std::uint16_t>(j);
    edited.blocks[1].off[j] = static_cast<std::uint16_t>(99 - j);
  }
  model.SaveInterlockingData({"Q1", "Q2"}, edited);
  const std::string q1_name = GetInsertPointName(q1), q2_name = GetInsertPointName(q2);

  // With the matrix emptied, the values expected below can come only from the names in the
  // drawing.
  model.interlocking().clear();
  ASSERT_TRUE(model.GatherInterlockingData());
  // This refers to the model's own matrix, so the second save is handed the very object the model
  // holds and has to cope with that.
  const dt_binfile_logic& gathered = model.interlocking();
  EXPECT_EQ(gathered.blocks[0].header, 3);
  EXPECT_EQ(gathered.blocks[1].header, 5);
  for (int j = 0; j < operand_codes; ++j) {
    EXPECT_EQ(gathered.blocks[0].on[j], j);
    EXPECT_EQ(gathered.blocks[1].off[j], 99 - j);
  }
  // Saved again from the gathered matrix, the names stay as they were.
  model.SaveInterlockingData({"Q1", "Q2"}, gathered);
  EXPECT_EQ(GetInsertPointName(q1), q1_name);
  EXPECT_EQ(GetInsertPointName(q2), q2_name);
}

// Symbols are visited in the order of insertion. Q1 is gathered before the stop and its block
// stays filled, with the pair "11" read as 11, while Q2 is never reached.
TEST_F(SwitchgearModel, GatheringStopsAtAFirstCharacterZero) {
  add(test::switchgear_symbol("Q1", "SWG#S1A,3", "1A,3$ON" + std::string(50, '1') + "$OFF" + zeros));
  add(test::switchgear_symbol("Q0", "SWG#S0A,4", "0A,4$ON" + zeros + "$OFF" + zeros));
  add(test::switchgear_symbol("Q2", "SWG#S2A,5", "2A,5$ON" + zeros + "$OFF" + zeros));
  EXPECT_FALSE(model.GatherInterlockingData());
  EXPECT_EQ(model.interlocking().blocks[0].header, 3);
  EXPECT_EQ(model.interlocking().blocks[0].on[0], 11);
  EXPECT_EQ(model.interlocking().blocks[1].header, 0); // after the stop
}

// Both names begin with 1 and share blocks[0]. Q1b was inserted later, so its header 4 replaces
// the 3.
TEST_F(SwitchgearModel, TwoSymbolsOfOneNumberFillOneBlockTheLaterWins) {
  add(test::switchgear_symbol("Q1", "SWG#S1A,3", "1A,3$ON" + zeros + "$OFF" + zeros));
  add(test::switchgear_symbol("Q1b", "SWG#S1B,4", "1B,4$ON" + zeros + "$OFF" + zeros));
  ASSERT_TRUE(model.GatherInterlockingData());
  EXPECT_EQ(model.interlocking().blocks[0].header, 4);
}

// A symbol with two labels gives two entries. The two lists run in parallel: the label's name at
// an index in one, its visible text at the same index in the other.
TEST_F(SwitchgearModel, CollectionCountsEveryLabel) {
  auto twin = test::switchgear_symbol("Q1", "SWG1");
  auto second = std::make_unique<draw::TextShape>(draw::Rect{0, 0, 5, 5}, "Q1b");
  second->props().name = "SWG2";
  twin->add(std::move(second));
  add(std::move(twin));
  auto loose = std::make_unique<draw::TextShape>(draw::Rect{0, 0, 5, 5}, "loose");
  loose->props().name = "SWG3"; // a label outside a symbol is no switchgear
  add(std::move(loose));
  std::vector<std::string> names, captions;
  EXPECT_EQ(model.CollectSwgObjects(names, captions), 2);
  EXPECT_EQ(names, (std::vector<std::string>{"SWG1", "SWG2"}));
  EXPECT_EQ(captions, (std::vector<std::string>{"Q1", "Q1b"}));
}

} // namespace
} // namespace pentrix
