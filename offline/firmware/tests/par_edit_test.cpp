// Edit sessions: ownership, the limit rules of each type, the plausibility check and the
// defaults.

#include "offline/firmware/par_value.h"
#include "offline/firmware/tests/engine_fixture.h"

#include <algorithm>

namespace fw::test {
namespace {

// Starts each test from the defaults, so an expected 1000 for code 2 or 17 means that no edit is
// in place.
class ParEdit : public EngineTest {
protected:
  ParEdit() { load_defaults(); }

  // Reads the four-byte mark at the offset the layout gives for this kind of set; loading the
  // defaults leaves 1 there.
  uint32_t mark_of(std::span<const uint8_t> image, set_kind kind) {
    uint32_t mark = 0;
    EXPECT_TRUE(load_raw(image, profile.layout(kind).default_mark, 4, mark));
    return mark;
  }
};

// Each row writes one value in a session on set 1 and reads it back.
TEST_F(ParEdit, WritesFollowTheLimitRulesOfTheirType) {
  struct Case {
    const char* what;
    int32_t code;
    uint16_t element;
    int32_t value;
    int32_t written, corrected;
    int32_t stored; // read back (zero-extended for 16-bit types)
  };
  // An ordinary number outside its limits is stored as the nearest limit and flagged as corrected:
  // 200 for code 3 becomes 5. For i16, -100 becomes -90, which reads back as 65536 - 90 = 0xFFA6.
  // As u32, -1 is 0xFFFFFFFF and so lands on the maximum. A refused bit gives written 0 with
  // corrected 1, while a missing array element or an unusable code gives 0 for both.
  const Case cases[] = {
      {"u16 above maximum", 3, 1, 200, 1, 1, 5},
      {"u16 below minimum", 3, 1, 0, 1, 1, 1},
      {"u16 inside", 3, 1, 5, 1, 0, 5},
      {"minimum-or-maximum: the maximum still counts as corrected", 1, 1, 60, 1, 1, 60},
      {"minimum-or-maximum: the minimum", 1, 1, 50, 1, 0, 50},
      {"minimum-or-maximum: any other value", 1, 1, 55, 1, 1, 60},
      {"u32 above maximum", 2, 1, 100000, 1, 1, 50000},
      {"u32 compares unsigned", 2, 1, -1, 1, 1, 50000},
      {"u32 below minimum", 2, 1, 0, 1, 1, 1},
      {"i32 below minimum", 239, 2, -5, 1, 1, 80},
      {"i32 above maximum", 239, 5, 60000, 1, 1, 50000},
      {"i32 inside", 239, 3, 4000, 1, 0, 4000},
      {"i16 below minimum", 63, 1, -100, 1, 1, 0xFFA6},
      {"i16 inside", 63, 1, -45, 1, 0, 0xFFD3},
      {"baud rate: the minimum", 394, 1, 6, 1, 0, 6},
      {"baud rate: other values store the maximum", 394, 1, 3, 1, 1, 7},
      {"input 11 cannot take function 1", 203, 11, 1, 1, 1, 11},
      {"input 12 cannot take functions 2..10", 203, 12, 5, 1, 1, 0},
      {"input 10 takes functions 2..10", 203, 10, 5, 1, 0, 5},
      {"input 11 takes function 12", 203, 11, 12, 1, 0, 12},
      {"input 1 is fixed", 203, 1, 7, 1, 1, 2},
      {"array element beyond its range", 206, 17, 5, 0, 0, 0},
      {"array element 0", 203, 0, 5, 0, 0, 0},
      {"bit set", 14, 3, 1, 1, 0, 1},
      {"bit that must stay set", 446, 3, 0, 0, 1, 1},
      {"bit that may not be set", 447, 3, 1, 0, 1, 0},
      {"bit that may be cleared", 446, 1, 0, 1, 0, 0},
      {"bit 0", 14, 0, 1, 0, 1, 0},
      {"bit above the field", 14, 5, 1, 0, 1, 0},
      {"unusable code", 13, 1, 2, 0, 0, 0},
      {"unknown code", 999, 1, 2, 0, 0, 0},
  };
  // Each row gets its own session and discards it, so the next row starts from the defaults again.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    begin_edit(1);
    const par_write_result result = engine.pe_write(3, c.code, c.element, c.value);
    EXPECT_EQ(result.written, c.written);
    EXPECT_EQ(result.corrected, c.corrected);
    const par_info info = engine.par_read(c.code, 1, c.element);
    // Rows whose parameter does not read as valid check only the two result flags.
    if (info.valid) {
      EXPECT_EQ(info.value, c.stored);
    }
    ASSERT_TRUE(engine.pe_finsh(0, 3));
  }
  EXPECT_TRUE(box_texts().empty());
}

TEST_F(ParEdit, SaveMovesEditsIntoTheActiveSetsAndDiscardDropsThem) {
  // Code 17 belongs to a protection set and code 2 to the system set, so the discard is checked on
  // both kinds.
  begin_edit(1);
  ASSERT_EQ(engine.pe_write(3, 17, 1, 2000).written, 1);
  ASSERT_EQ(engine.pe_write(3, 2, 1, 400).written, 1);
  ASSERT_TRUE(engine.pe_finsh(0, 3));
  EXPECT_EQ(engine.pe_gstat(3), 0);
  EXPECT_EQ(value_of(17, 1), 1000);
  EXPECT_EQ(value_of(2), 1000);

  begin_edit(1);
  ASSERT_EQ(engine.pe_write(3, 17, 1, 2000).written, 1);
  ASSERT_TRUE(engine.pe_finsh(1, 3));
  // value_of reads the working copies, so the saved value is fetched from the active set by an
  // upload, which needs a transfer session.
  ASSERT_TRUE(engine.po_begin(3));
  const par_key key{17, 1};
  int32_t value = 0;
  ASSERT_EQ(engine.upload(3, 1, {&key, 1}, {&value, 1}), 0);
  EXPECT_EQ(value, 2000);
}

TEST_F(ParEdit, OnlyUserThreeBeginsOnAProtectionSet) {
  struct Case {
    uint16_t set;
    int32_t user;
    bool granted;
  };
  const Case cases[] = {{1, 3, true}, {4, 3, true}, {0, 3, false}, {5, 3, false}, {0xFFFF, 3, false},
                        {1, 1, false}, {1, 0, false}, {2, 2, false}};
  for (const Case& c : cases) {
    EXPECT_EQ(engine.pe_begin(c.set, c.user), c.granted) << "set " << c.set << " user " << c.user;
    // A refused begin must leave no session behind: the state is 0 then, and 2 when user 3 owns an
    // edit session.
    EXPECT_EQ(engine.pe_gstat(3), c.granted ? 2 : 0);
    if (c.granted) {
      ASSERT_TRUE(engine.pe_finsh(0, 3));
    }
  }
}

TEST_F(ParEdit, AnotherUserNeitherWritesNorEndsNorTakesOverTheSession) {
  begin_edit(1);
  ASSERT_EQ(engine.pe_write(3, 17, 1, 2000).written, 1);

  const par_write_result foreign = engine.pe_write(2, 17, 1, 3000);
  EXPECT_EQ(foreign.written, 0);
  EXPECT_FALSE(engine.pe_begin(2, 2));
  EXPECT_FALSE(engine.pe_finsh(1, 2));
  // The refused write and begin show nothing; this single box comes from pe_finsh.
  EXPECT_EQ(box_texts(), std::vector<std::string>{error_set_text("pe_finsh", 1)});

  EXPECT_EQ(engine.pe_gstat(2), 3);
  EXPECT_EQ(engine.pe_gstat(3), 2);
  // The refused finish asked for saving, yet the edit is still there and the session stays on set
  // 1.
  EXPECT_EQ(value_of(17, 1), 2000);
  EXPECT_EQ(engine.session().set, 1);
}

TEST_F(ParEdit, ASecondBeginKeepsTheEditsAndMovesLaterWritesToItsSet) {
  begin_edit(1);
  ASSERT_EQ(engine.pe_write(3, 17, 1, 2000).written, 1);
  ASSERT_EQ(engine.pe_write(3, 2, 1, 800).written, 1);
  // The owner may begin again without finishing. That moves later protection writes to set 2 but
  // does not reload the working copies, so the pending 2000 in set 1 and the system value 800
  // survive.
  begin_edit(2);
  ASSERT_EQ(engine.pe_write(3, 17, 1, 3000).written, 1);
  EXPECT_EQ(value_of(17, 1), 2000);
  EXPECT_EQ(value_of(17, 2), 3000);
  EXPECT_EQ(value_of(2), 800);
  ASSERT_TRUE(engine.pe_finsh(1, 3));
  EXPECT_EQ(value_of(17, 1), 2000);
  EXPECT_EQ(value_of(17, 2), 3000);
}

TEST_F(ParEdit, NoEditSessionWhileATransferRuns) {
  begin_transfer();
  // A running transfer blocks begin, write and defaults even for its own user, who sees state 1.
  EXPECT_FALSE(engine.pe_begin(1, 3));
  EXPECT_EQ(engine.pe_write(3, 2, 1, 400).written, 0);
  EXPECT_FALSE(engine.pe_deflt(3, 1));
  EXPECT_EQ(engine.pe_gstat(3), 1);
}

// Ending a transfer with the edit operation would copy the stale working copies over the
// transferred values.
TEST_F(ParEdit, FinishingEditsDoesNotEndATransfer) {
  begin_transfer();
  const par_item item{2, 1, 4000};
  // The download changes the active set only; the working copies follow when po_finsh saves, so
  // value_of gives 4000 after that.
  ASSERT_EQ(engine.download(3, 0, {&item, 1}), 0);
  EXPECT_FALSE(engine.pe_finsh(1, 3));
  EXPECT_EQ(box_texts(), std::vector<std::string>{error_set_text("pe_finsh", 1)});
  EXPECT_EQ(engine.session().transfer_active, 1);
  ASSERT_TRUE(engine.po_finsh(1, 3));
  EXPECT_EQ(value_of(2), 4000);
}

// The state depends on who asks: 0 without a session, 1 for the owner of a transfer, 2 for the
// owner of an edit session and 3 for another user while either is open.
TEST_F(ParEdit, EditStateFollowsTheSession) {
  EXPECT_EQ(engine.pe_gstat(3), 0);
  begin_edit();
  EXPECT_EQ(engine.pe_gstat(3), 2);
  EXPECT_EQ(engine.pe_gstat(1), 3);
  ASSERT_EQ(engine.pe_write(3, 3, 1, 5).written, 1);
  EXPECT_EQ(engine.session().plausible, 1);
  EXPECT_EQ(engine.pe_gstat(3), 2); // no confirmation offline, so never 4
  ASSERT_TRUE(engine.pe_finsh(1, 3));
  begin_transfer();
  EXPECT_EQ(engine.pe_gstat(3), 1);
  EXPECT_EQ(engine.pe_gstat(4), 3);
}

TEST_F(ParEdit, ImplausibleWritesAreTakenBack) {
  struct Case {
    const char* what;
    int32_t code;
    uint16_t set;
    int32_t value;
    int32_t kept;
  };
  // The kept values are the defaults: alarm 80, warning 90, trip 100. Warning 60 falls below alarm
  // 80, trip 85 below warning 90, and alarm 95 rises above warning 90.
  const Case cases[] = {
      {"thermal warning below alarm", 195, 1, 60, 90},
      {"thermal trip below warning", 196, 3, 85, 100},
      {"thermal alarm above warning", 194, 4, 95, 80},
      {"CT secondary neither 1 nor 5", 3, 1, 2, 1},
      {"earth CT secondary neither 1 nor 5", 6, 1, 3, 1},
      {"VT primary below secondary", 8, 1, 100, 20000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Cleared for each row, because the check below expects exactly one box.
    port.clear();
    begin_edit(c.set);
    if (c.code == 8) { // secondary 120 V, then a primary below it
      ASSERT_EQ(engine.pe_write(3, 9, 1, 120).written, 1);
    }
    const par_write_result result = engine.pe_write(3, c.code, 1, c.value);
    EXPECT_EQ(result.written, 0);
    EXPECT_EQ(value_of(c.code, c.set), c.kept);
    EXPECT_EQ(box_texts(), std::vector<std::string>{plausibility_text});
    ASSERT_TRUE(engine.pe_finsh(0, 3));
  }
}

// Taking a write back restores the bytes as they were: storing the old value again would
// apply the limits to a value that lies outside them (the recorder length ships below its
// minimum).
TEST_F(ParEdit, TakingAWriteBackKeepsAnOldValueOutsideTheLimits) {
  begin_transfer();
  const par_item implausible{3, 1, 2}; // downloads are not checked for plausibility
  ASSERT_EQ(engine.download(3, 0, {&implausible, 1}), 0);
  ASSERT_TRUE(engine.po_finsh(1, 3));
  ASSERT_EQ(value_of(243), 160);

  // Code 3 now holds 2 in the working copies, so the plausibility check fails for a write to
  // another code as well. The 500 for code 243 is therefore taken back, and 160 must be there
  // again.
  begin_edit();
  EXPECT_EQ(engine.pe_write(3, 243, 1, 500).written, 0);
  EXPECT_EQ(value_of(243), 160);
  EXPECT_EQ(box_texts(), std::vector<std::string>{plausibility_text});
}

TEST_F(ParEdit, WritesRecordGroupsAndCopyTriggers) {
  begin_transfer(); // a transfer clears the groups the defaults left
  ASSERT_TRUE(engine.po_finsh(0, 3));
  ASSERT_EQ(engine.session().changed_groups, 0u);
  begin_edit();
  ASSERT_EQ(engine.pe_write(3, 17, 1, 2000).written, 1);
  EXPECT_EQ(engine.session().changed_groups, 0x2003u);
  EXPECT_EQ(engine.session().copy_initiated, 0);
  ASSERT_EQ(engine.pe_write(3, 301, 1, 1).written, 1);
  EXPECT_EQ(engine.session().copy_initiated, 1);
  // Groups add up by OR over a session: code 17 gives 0x2003, code 301 adds 0x80001000, and the
  // result is 0x80003003.
  EXPECT_EQ(engine.session().changed_groups, 0x2003u | 0x80001000u);
}

TEST_F(ParEdit, DefaultsNeedTheOwnersEditSession) {
  EXPECT_FALSE(engine.pe_deflt(3, 3));
  begin_edit();
  EXPECT_FALSE(engine.pe_deflt(2, 3));
  EXPECT_TRUE(engine.pe_deflt(3, 5)); // granted, but nothing to fill
}

TEST_F(ParEdit, DefaultsFillOnlyTheWorkingCopyOfTheirSet) {
  // Change sets 2 and 3 and the system set, then load the defaults of set 3 alone.
  begin_edit(2);
  ASSERT_EQ(engine.pe_write(3, 17, 1, 2000).written, 1);
  begin_edit(3);
  ASSERT_EQ(engine.pe_write(3, 17, 1, 3000).written, 1);
  ASSERT_EQ(engine.pe_write(3, 116, 1, 1).written, 1);
  ASSERT_EQ(engine.pe_write(3, 2, 1, 700).written, 1);
  // Saving puts 3000 into the active set 3, so the discard at the end has a value other than the
  // default to bring back.
  ASSERT_TRUE(engine.pe_finsh(1, 3));

  begin_edit(3);
  ASSERT_TRUE(engine.pe_deflt(3, 3));
  EXPECT_EQ(engine.session().changed_groups & 0x2000u, 0x2000u);
  EXPECT_EQ(value_of(17, 3), 1000);
  EXPECT_EQ(value_of(116, 3), 0); // from the environment's protection block
  EXPECT_EQ(value_of(17, 2), 2000);
  EXPECT_EQ(value_of(2), 700);
  ASSERT_TRUE(engine.pe_finsh(0, 3)); // discarded: the active set keeps its values
  EXPECT_EQ(value_of(17, 3), 3000);
}

TEST_F(ParEdit, LoadingEverySetsDefaultsTakesOverAnOpenSessionAndSavesThem) {
  begin_edit(2);
  ASSERT_EQ(engine.pe_write(3, 17, 1, 2000).written, 1);
  ASSERT_EQ(engine.pe_write(3, 2, 1, 700).written, 1);
  ASSERT_TRUE(engine.pe_finsh(1, 3));
  begin_edit(4);
  ASSERT_EQ(engine.pe_write(3, 17, 1, 4000).written, 1); // left open

  ASSERT_TRUE(engine.load_default_sets());
  // The load does not wait for the owner to finish: it closes the open session itself, and the
  // unsaved 4000 of set 4 is gone.
  EXPECT_EQ(engine.pe_gstat(3), 0);
  const std::span<const uint8_t> active = engine.sets().active(set_kind::protection, 2);
  const std::span<const uint8_t> working = engine.sets().working(set_kind::protection, 2);
  // Set 2 had been saved with 2000. Equal copies, together with the 1000 read below, show that
  // both were rewritten and not only the working one.
  EXPECT_TRUE(std::equal(active.begin(), active.end(), working.begin(), working.end()));
  EXPECT_EQ(value_of(17, 2), 1000);
  EXPECT_EQ(value_of(17, 4), 1000);
  EXPECT_EQ(value_of(2), 1000);
  EXPECT_EQ(value_of(304), 240000); // with the environment records
}

TEST_F(ParEdit, SystemDefaultsComeFromConstantsAndTheEnvironmentRecords) {
  begin_edit();
  const std::span<uint8_t> working = engine.sets().working(set_kind::system, 0);
  // The pattern makes untouched bytes visible: whatever the defaults do not write still reads
  // 0xAA. The first eight bytes must keep it, while the mark and the values must replace it.
  std::fill(working.begin(), working.end(), uint8_t(0xAA));
  ASSERT_TRUE(engine.pe_deflt(3, 0));
  EXPECT_EQ(engine.session().changed_groups & 0x8007DFE0u, 0x8007DFE0u);
  for (size_t i = 0; i < 8; ++i)
    EXPECT_EQ(working[i], 0xAA) << "byte " << i << " is not the defaults'";
  EXPECT_EQ(mark_of(working, set_kind::system), 1u);
  EXPECT_EQ(value_of(243), 160); // first environment record
  EXPECT_EQ(value_of(263), 16);
  EXPECT_EQ(value_of(296), 4);
  EXPECT_EQ(value_of(304), 240000); // second environment record
  EXPECT_EQ(value_of(308), 2);
  EXPECT_EQ(value_of(2), 1000);      // constant data
  EXPECT_EQ(value_of(454), 240000);
}

} // namespace
} // namespace fw::test
