/*
 * Pins down how configuration rows travel between their saved text and the dialogs' choosers:
 * parsing a text, offering and selecting choices, composing the text again, and finding rows that
 * claim the same thing. Most tests walk a table of cases, and a failing case prints its input.
 * Parsing and composing mirror each other, so the code letters, identifiers and power output codes
 * in the two tables have to agree.
 */
#include "devicelib/core/config_rows.h"
#include "devicelib/core/devicelib_ids.h"

#include <gtest/gtest.h>

namespace devicelib {
namespace {

TEST(ConfigRows, ParseTable) {
  struct Case {
    const char* text;
    int number;
    int type;
    int movable;
    int controllable;
    const char* identifier;
    int power_output;
  };
  // The text is read by position: S1SFCQ0,3 is number S1, type letter S, F for fixed, C for
  // controllable, identifier Q0, and power output code 3 after the comma. The identifier may be
  // cut to five characters without harming the code behind the comma, as Q123456,4 shows with
  // Q1234 and 4.
  const Case cases[] = {
      {"S1SFCQ0,3", 1, swg_type::breaker, 0, 1, "Q0", 3},
      {"S3TFNQ2,0", 3, swg_type::isolating, 0, 0, "Q2", 0},
      {"S2SMCQ02,6", 2, swg_type::breaker, 1, 1, "Q02", 6},
      {"S4WMCQ93?1,1", 4, swg_type::truck, 1, 1, "Q93?1", 1},
      {"S5TMCQ1,2", 5, swg_type::isolating, 0, 1, "Q1", 2}, // only breakers and trucks move
      {"S5LFNQ10", 5, swg_type::load_break, 0, 0, "Q10", 0}, // no comma: code 0
      {"S6EFCQ8,1", 0, swg_type::earthing, 0, 1, "Q8", 1},  // 6 is no switchgear number
      {"S0EFCQ8,1", 0, swg_type::earthing, 0, 1, "Q8", 1},
      {"S1SFCQ123456,4", 1, swg_type::breaker, 0, 1, "Q1234", 4}, // five characters kept
      {"", 0, 0, 0, 0, "", 0},
  };
  for (const Case& c : cases) {
    // Each case needs a fresh row, because a type letter the parser doesn't know leaves the old
    // type standing and one case could leak into the next.
    ConfigRow row;
    EXPECT_EQ(parse_config_row(c.text, row), c.number) << c.text;
    // A row counts as used after any of these parses, even from an empty text or one whose number
    // is refused.
    EXPECT_EQ(row.used, 1) << c.text;
    EXPECT_EQ(row.type, c.type) << c.text;
    EXPECT_EQ(row.movable, c.movable) << c.text;
    EXPECT_EQ(row.controllable, c.controllable) << c.text;
    EXPECT_EQ(row.identifier, c.identifier) << c.text;
    EXPECT_EQ(row.power_output, c.power_output) << c.text;
    // The number text keeps the first two characters as written, so S6 stays readable here
    // although its number became 0.
    EXPECT_EQ(row.number_text, std::string(c.text).substr(0, 2)) << c.text;
  }
}

TEST(ConfigRows, UnknownTypeLetterKeepsThePreviousType) {
  ConfigRow row;
  // Set beforehand so that the test can tell a kept type from one reset to 0.
  row.type = swg_type::truck;
  parse_config_row("S1XMC,1", row);
  EXPECT_EQ(row.type, swg_type::truck);
  // The text has M in the movable place and the kept type is a truck, yet movable is 0: a type
  // left over from before doesn't make the row movable.
  EXPECT_EQ(row.movable, 0);
}

TEST(ConfigRows, PowerOutputChoicesByDeviceType) {
  struct Case {
    int device_type;
    std::vector<std::string_view> names;
  };
  // The names are compared in order as well as by content. Type 2 offers OL3/OM4 and OM4, type 4
  // has OL3/OL4 instead, and a device type outside 1 to 4 leaves only None.
  const Case cases[] = {
      {1, {"None", "OL1/OL2", "OM1", "OM2"}},
      {3, {"None", "OL1/OL2", "OM1", "OM2"}},
      {2, {"None", "OL1/OL2", "OL3/OM4", "OM1", "OM2", "OM3", "OM4"}},
      {4, {"None", "OL1/OL2", "OM1", "OM2", "OM3", "OL3/OL4"}},
      {0, {"None"}},
      {7, {"None"}},
  };
  for (const Case& c : cases) {
    std::vector<std::string_view> names;
    for (const Choice& choice : power_output_choices(power_output_codes(c.device_type))) {
      names.push_back(choice.key);
      // Text ids follow the power output code, not the place in the list, so a name keeps its id
      // when a device type leaves out the names before it.
      EXPECT_EQ(choice.text_id, ids::power_output_first + power_output_code(choice.key));
    }
    EXPECT_EQ(names, c.names) << "device type " << c.device_type;
  }
  EXPECT_EQ(power_output_code("OL3/OL4"), 7);
  // The lookup minds upper and lower case, and its failure value -1 can't be mistaken for None,
  // whose code is 0.
  EXPECT_EQ(power_output_code("om1"), -1);
}

TEST(ConfigRows, DesignationChooser) {
  struct Case {
    int type;
    const char* identifier;
    std::string_view selected;
  };
  // The stored code is not always the one shown. Q5 on a breaker selects the Q0 entry that is not
  // tripable, and Q01 on a load break switch selects the tripable Q10, which ComposeTheSavedText
  // turns back into Q01. A truck's code carries its truck number after a question mark.
  const Case cases[] = {
      {swg_type::breaker, "Q0", "Q0  <tripable, SG No. S1>"},
      {swg_type::breaker, "Q5", "Q0  <not tripable>"},
      {swg_type::breaker, "Q92", "Q02 <not tripable>"},
      {swg_type::load_break, "Q01", "Q10 <tripable, SG No. S1>"},
      {swg_type::load_break, "Q11", "Q11 <not tripable>"},
      {swg_type::earthing, "Q82", "Q82"},
      {swg_type::isolating, "Q9", "Q9"},
      {swg_type::truck, "Q93?1", "Q93  <truck1 for Q0 or Q01 >"},
      {swg_type::truck, "Q94?2", "Q94 <truck2 for Q02 >"},
      {swg_type::isolating, "Q0", "unknown"}, // another type's code
      {swg_type::breaker, "", "unknown"},
  };
  for (const Case& c : cases) {
    const std::vector<Choice> choices = designation_choices(c.type);
    // Stops the test here on an empty list, since front() on one is undefined.
    ASSERT_FALSE(choices.empty());
    EXPECT_EQ(choices.front().key, "unknown");
    // designation_choice answers an index into the list of the same type, so both calls must be
    // given the same type.
    EXPECT_EQ(choices[designation_choice(c.type, c.identifier)].key, c.selected) << c.identifier;
  }
}

TEST(ConfigRows, ReadOnlyIdentifierChooser) {
  const std::vector<Choice> choices = identifier_choices();
  ASSERT_EQ(choices.size(), 18u);
  EXPECT_EQ(choices.back().text_id, 62563u);
  EXPECT_EQ(choices[identifier_choice("Q92")].key, "Q92");
  EXPECT_EQ(choices[identifier_choice("Q81")].key, "Q81");
  // Index 0 is the answer for an identifier that isn't in the list; Q82 gets it too, although the
  // designation chooser for earthing switches knows it.
  EXPECT_EQ(identifier_choice("Q93?1"), 0); // a truck's suffix is not one of them
  EXPECT_EQ(identifier_choice("Q82"), 0);
}

using Keys = std::array<std::string, row_property_count>;

TEST(ConfigRows, ComposeTheSavedText) {
  struct Case {
    Keys keys;
    int type;
    const char* prefix;
    const char* text;
    int interlocking;
  };
  // The keys stand in the order of the row properties: number, type, movable, controllable, power
  // output, identifier, interlocking. The third case builds S3, W, M, C, then Q93?1 for truck1, a
  // comma and 7 for OL3/OL4. The prefix goes in front unchanged and the composer adds the #
  // itself. The last key is not part of the text; it comes back as interlocking, 1 for yes and 0
  // for no.
  const Case cases[] = {
      {{"S1", "S <circuit breaker>", "no <fix mounted>", "yes <controllable>", "OM1", "Q0  <tripable, SG No. S1>", "yes"},
       swg_type::breaker, "SWG", "SWG#S1SFCQ0,3", 1},
      {{"S2", "L <load break switch>", "no <fix mounted>", "no <not controllable>", "None", "Q10 <tripable, SG No. S1>", "no"},
       swg_type::load_break, "SWG,ConfigStatus=1,", "SWG,ConfigStatus=1,#S2LFNQ01,0", 0},
      {{"S3", "W <truck>", "yes <movable>", "yes <controllable>", "OL3/OL4", "Q93  <truck1 for Q0 or Q01 >", "yes"},
       swg_type::truck, "SWG", "SWG#S3WMCQ93?1,7", 1},
      {{"S4", "W <truck>", "no <fix mounted>", "yes <controllable>", "OM4", "Q94 <truck2 for Q02 >", "yes"},
       swg_type::truck, "SWG", "SWG#S4WFCQ94?2,6", 1},
  };
  for (const Case& c : cases) {
    const ComposedRow row = compose_config_row(c.keys, c.type, c.prefix);
    EXPECT_EQ(row.error, 0u) << c.text;
    EXPECT_EQ(row.text, c.text);
    EXPECT_EQ(row.interlocking, c.interlocking) << c.text;
  }
}

TEST(ConfigRows, ComposeRefusesInvalidRows) {
  struct Case {
    const char* number;
    const char* identifier;
    unsigned error;
  };
  // When both the number and the identifier are invalid, one message of its own names both, rather
  // than the first fault found.
  for (const Case& c : {Case{"-Not valid-", "Q1", ids::number_invalid_msg},
                        Case{"-Not valid-", "unknown", ids::number_and_identifier_invalid_msg},
                        Case{"S1", "unknown", ids::identifier_invalid_msg}}) {
    // The other five keys are valid in every case, so an error can only come from the number or
    // the identifier.
    const Keys keys{c.number, "T <isolating switch>", "no <fix mounted>", "yes <controllable>", "OM1", c.identifier, "yes"};
    const ComposedRow row = compose_config_row(keys, swg_type::isolating, "SWG");
    EXPECT_EQ(row.error, c.error) << c.number << " " << c.identifier;
    // A refused row carries no text, so half a configuration can't be saved by mistake.
    EXPECT_TRUE(row.text.empty());
  }
}

TEST(ConfigRows, ConflictTable) {
  struct Case {
    const char* j;
    const char* k;
    Conflict conflict;
  };
  // A paired output such as OL3/OM4 collides with either of its halves, so OM4 against it is in
  // use in both directions. Two different identifiers collide as tripable when they name the same
  // SG No., but equal texts count as in use first. Q0 not tripable and Q0 tripable don't collide,
  // although both start with Q0.
  const Case cases[] = {
      {"S1", "S1", Conflict::in_use},
      {"S1", "S2", Conflict::none},
      {"OM4", "OL3/OM4", Conflict::in_use},
      {"OL3/OM4", "OM4", Conflict::in_use},
      {"OM1", "OM1", Conflict::in_use},
      {"OL1/OL2", "OL3/OL4", Conflict::none},
      {"OM1", "OM2", Conflict::none},
      {"Q0  <tripable, SG No. S1>", "Q10 <tripable, SG No. S1>", Conflict::tripable},
      {"Q01 <tripable, SG No. S1>", "Q0  <tripable, SG No. S1>", Conflict::tripable},
      {"Q02 <tripable, SG No. S2>", "Q11 <tripable, SG No. S2>", Conflict::tripable},
      {"Q0  <tripable, SG No. S1>", "Q02 <tripable, SG No. S2>", Conflict::none},
      {"Q0  <tripable, SG No. S1>", "Q0  <tripable, SG No. S1>", Conflict::in_use},
      {"Q0  <not tripable>", "Q0  <tripable, SG No. S1>", Conflict::none},
  };
  for (const Case& c : cases)
    EXPECT_EQ(conflict(c.j, c.k), c.conflict) << c.j << " / " << c.k;
}

TEST(ConfigRows, DuplicateHitsLookForwardsThenBackwards) {
  // Row 1 holds OM4 and meets OL3/OM4 further down in row 4. Row 2 holds OM1 and finds nothing
  // after it, so its hit is row 0 above.
  const std::vector<std::string> values{"OM1", "OM4", "OM1", "", "OL3/OM4"};
  const std::vector<DuplicateHit> forward = duplicate_hits(1, values);
  ASSERT_EQ(forward.size(), 1u);
  EXPECT_EQ(forward[0].row, 4);
  const std::vector<DuplicateHit> backward = duplicate_hits(2, values);
  ASSERT_EQ(backward.size(), 1u);
  EXPECT_EQ(backward[0].row, 0);
  // None and -Not valid- may stand in several rows, as they claim no output or number.
  EXPECT_TRUE(duplicate_hits(0, {"None", "None"}).empty());
  EXPECT_TRUE(duplicate_hits(0, {"-Not valid-", "-Not valid-"}).empty());
  // Row 5 is one past the last value and must give no hits instead of reading beyond the list.
  EXPECT_TRUE(duplicate_hits(5, values).empty());
}

TEST(ConfigRows, DuplicateCheckedProperties) {
  // Runs over every property, so one that wrongly starts to be checked fails here just like one
  // that is no longer checked.
  for (int p = 0; p < row_property_count; ++p)
    EXPECT_EQ(checks_duplicates(p), p == property::number || p == property::power_output || p == property::identifier);
}

TEST(ConfigRows, StatusColumns) {
  EXPECT_EQ(status_texts(0).configuration, ids::not_finished);
  EXPECT_EQ(status_texts(0).interlocking, ids::not_finished);
  EXPECT_EQ(status_texts(1).configuration, ids::finished);
  EXPECT_EQ(status_texts(1).interlocking, ids::not_finished);
  EXPECT_EQ(status_texts(2).interlocking, ids::finished);
  EXPECT_EQ(status_texts(3).interlocking, ids::no_interlocking);
  // -1 and 4 lie just outside the known statuses 0 to 3 and get text id 0. config_status can
  // answer both.
  EXPECT_EQ(status_texts(-1).configuration, 0u);
  EXPECT_EQ(status_texts(4).interlocking, 0u);
}

// The interlocking column follows the row's choice before it is saved.
TEST(ConfigRows, InterlockingColumnFollowsTheChoice) {
  // An unwanted row shows no interlocking whatever its status. A wanted row with status 3 shows
  // not finished, because the saved "no interlocking" no longer matches the choice.
  struct Case {
    int status;
    bool wanted;
    unsigned text;
  } const cases[] = {
      {0, true, ids::not_finished},     {1, true, ids::not_finished},     {2, true, ids::finished},
      {3, true, ids::not_finished},     {0, false, ids::no_interlocking}, {2, false, ids::no_interlocking},
      {3, false, ids::no_interlocking},
  };
  for (const Case& c : cases)
    EXPECT_EQ(interlocking_status_text(c.status, c.wanted), c.text) << c.status << " " << c.wanted;
}

} // namespace
} // namespace devicelib
