// Transfer sessions: uploads and downloads of value lists from and into the active sets.

#include "offline/firmware/par_value.h"
#include "offline/firmware/tests/engine_fixture.h"

namespace fw::test {
namespace {

// Starts from the defaults and looks into the active sets, by upload for values and directly for
// marks.
class ParTransfer : public EngineTest {
protected:
  ParTransfer() { load_defaults(); }

  // Runs as user 3 and hands back the engine's result, so a test can also expect a refusal.
  int32_t upload_one(uint16_t set, uint16_t code, uint16_t element, int32_t& value) {
    const par_key key{code, element};
    return engine.upload(3, set, {&key, 1}, {&value, 1});
  }
  // Needs user 3's open transfer session. The start value -12345 shows up in the caller's
  // comparison when the upload stored nothing.
  int32_t active_value(uint16_t set, uint16_t code, uint16_t element = 1) {
    int32_t value = -12345;
    EXPECT_EQ(upload_one(set, code, element, value), 0) << code;
    return value;
  }
  uint32_t active_mark(set_kind kind, uint16_t set) {
    uint32_t mark = 0;
    EXPECT_TRUE(load_raw(engine.sets().active(kind, set), profile.layout(kind).default_mark, 4, mark));
    return mark;
  }
};

TEST_F(ParTransfer, NoTransferDuringAnEditSessionOrForAnotherUser) {
  begin_edit();
  EXPECT_FALSE(engine.po_begin(3));
  ASSERT_TRUE(engine.pe_finsh(0, 3));
  EXPECT_FALSE(engine.po_begin(2));
  EXPECT_EQ(engine.pe_gstat(3), 0);
  begin_transfer();
  // A transfer is not tied to one parameter set: the session holds transfer_set, and each list
  // names its own set.
  EXPECT_EQ(engine.session().set, par_engine::transfer_set);
  EXPECT_EQ(engine.session().editing, 0);
}

TEST_F(ParTransfer, ListsNeedTheOwnersTransferSession) {
  const par_item item{2, 1, 4000};
  int32_t value = 0;
  EXPECT_EQ(engine.download(3, 0, {&item, 1}), -1); // no session
  EXPECT_EQ(upload_one(0, 2, 1, value), -1);
  begin_transfer();
  EXPECT_EQ(engine.download(2, 0, {&item, 1}), -1); // not the owner
  const par_key key{2, 1};
  EXPECT_EQ(engine.upload(2, 0, {&key, 1}, {&value, 1}), -1);
  EXPECT_EQ(engine.upload(3, 0, {&key, 1}, {}), -1); // no room for the values
  // The refused downloads have not touched the active set.
  EXPECT_EQ(active_value(0, 2), 1000);
}

TEST_F(ParTransfer, DownloadsStopAtTheFirstFailingItem) {
  begin_transfer();
  const par_item items[] = {
      {17, 1, 2000},   // protection parameter into set 1
      {13, 1, 2},      // not in use on this device: skipped, succeeds
      {393, 1, 77},    // never downloaded: skipped
      {2, 1, 3000},    // a system parameter into a protection set: fails here
      {18, 1, 900},    // not reached
  };
  // Items before the failing one stay written: there is no rollback, so set 1 keeps 2000 for code
  // 17, while code 18 still has its default 200. Skipped items neither fail nor show a box, hence
  // the single box.
  EXPECT_EQ(engine.download(3, 1, items), -1);
  EXPECT_EQ(box_texts(), std::vector<std::string>{error_set_text("po_w_val", 2)});
  EXPECT_EQ(active_value(1, 17), 2000);
  EXPECT_EQ(active_value(1, 18), 200);
  EXPECT_EQ(active_value(0, 2), 1000);
  EXPECT_EQ(active_value(0, 393), 0);
}

TEST_F(ParTransfer, DownloadedValuesKeepTheirLimits) {
  begin_transfer();
  struct Case {
    uint16_t set, code, element;
    int32_t value, stored;
  };
  // Limits apply, so 100000 for code 2 is stored as 50000 and 50 for code 17 as 100. Plausibility
  // does not, so code 3 takes 2. The result is 0 even when the value was corrected; reading back
  // shows what was stored.
  const Case cases[] = {{0, 2, 1, 100000, 50000}, {0, 3, 1, 2, 2},  {0, 203, 12, 5, 0}, {2, 17, 1, 50, 100},
                        {3, 14, 2, 1, 1},         {0, 446, 3, 0, 1}, {0, 239, 4, 3000, 3000}};
  for (const Case& c : cases) {
    const par_item item{c.code, c.element, c.value};
    EXPECT_EQ(engine.download(3, c.set, {&item, 1}), 0) << c.code;
    EXPECT_EQ(active_value(c.set, c.code, c.element), c.stored) << c.code;
  }
  const par_item wrong_set{17, 1, 2000};
  EXPECT_EQ(engine.download(3, 0, {&wrong_set, 1}), -1);
  EXPECT_EQ(box_texts(), std::vector<std::string>{error_set_text("po_w_val", 1)});
}

TEST_F(ParTransfer, UploadsStopAtTheFirstFailingItem) {
  begin_transfer();
  const par_key keys[] = {{2, 1}, {13, 1}, {999, 1}, {17, 1}, {3, 1}};
  int32_t values[] = {-1, -1, -1, -1, -1};
  // Values before the failing key are filled in, and the rest of the list keeps its -1. Unlike the
  // failing downloads, this shows no box.
  EXPECT_EQ(engine.upload(3, 0, keys, values), -1); // 17 is a protection parameter
  EXPECT_EQ(values[0], 1000);
  EXPECT_EQ(values[1], 0); // not in use: 0, and the upload goes on
  EXPECT_EQ(values[2], 0);
  EXPECT_EQ(values[3], -1);
  EXPECT_EQ(values[4], -1);
  EXPECT_TRUE(box_texts().empty());
}

TEST_F(ParTransfer, UploadsReadBitsAndBoundedElements) {
  begin_transfer();
  struct Case {
    uint16_t set, code, element;
    int32_t result, value;
  };
  // An absent bit or element fails with -1, unlike a code not in use, which gives 0. Set 5 fails
  // too; it does not fall back to set 1 as par_read does.
  const Case cases[] = {{0, 446, 1, 0, 1}, {2, 152, 1, 0, 0}, {2, 152, 2, 0, 1}, {2, 152, 5, -1, 0},
                        {2, 152, 0, -1, 0}, {0, 206, 16, 0, 0}, {0, 206, 17, -1, 0}, {0, 203, 1, 0, 2},
                        {5, 17, 1, -1, 0}};
  for (const Case& c : cases) {
    // No row expects -7, so an upload that succeeds without storing anything is noticed.
    int32_t value = -7;
    EXPECT_EQ(upload_one(c.set, c.code, c.element, value), c.result) << c.code << " element " << c.element;
    if (c.result == 0) {
      EXPECT_EQ(value, c.value) << c.code;
    }
  }
}

TEST_F(ParTransfer, RestoringPutsBackTheActiveSetsWithTheirMarks) {
  EXPECT_EQ(active_mark(set_kind::system, 0), 1u);
  EXPECT_EQ(active_mark(set_kind::protection, 2), 1u);
  begin_transfer();
  const par_item system_item{2, 1, 4000};
  const par_item protection_item{17, 1, 2000};
  ASSERT_EQ(engine.download(3, 0, {&system_item, 1}), 0);
  ASSERT_EQ(engine.download(3, 2, {&protection_item, 1}), 0);
  // A download clears the mark of the set it writes, here the system set and set 2, while the
  // untouched set 1 keeps its 1.
  EXPECT_EQ(active_mark(set_kind::system, 0), 0u);
  EXPECT_EQ(active_mark(set_kind::protection, 2), 0u);
  EXPECT_EQ(active_mark(set_kind::protection, 1), 1u);
  EXPECT_EQ(value_of(2), 1000); // the working copies keep the state before the transfer

  // Restoring brings back the state from before the transfer, marks included; uploading from the
  // active sets then needs a new transfer session.
  ASSERT_TRUE(engine.po_finsh(0, 3));
  EXPECT_EQ(active_mark(set_kind::system, 0), 1u);
  EXPECT_EQ(active_mark(set_kind::protection, 2), 1u);
  begin_transfer();
  EXPECT_EQ(active_value(0, 2), 1000);
  EXPECT_EQ(active_value(2, 17), 1000);
}

TEST_F(ParTransfer, SavingGivesTheWorkingCopiesTheTransferredValues) {
  begin_transfer();
  const par_item item{17, 1, 2000};
  ASSERT_EQ(engine.download(3, 4, {&item, 1}), 0);
  ASSERT_TRUE(engine.po_finsh(1, 3));
  EXPECT_EQ(engine.pe_gstat(3), 0);
  EXPECT_EQ(value_of(17, 4), 2000);
}

TEST_F(ParTransfer, SystemDownloadsRecordGroupsProtectionDownloadsDoNot) {
  begin_transfer();
  // Beginning the transfer cleared the groups that loading the defaults left.
  EXPECT_EQ(engine.session().changed_groups, 0u);
  const par_item protection_item{17, 1, 2000};
  ASSERT_EQ(engine.download(3, 1, {&protection_item, 1}), 0);
  EXPECT_EQ(engine.session().changed_groups, 0u); // no protection set is active offline
  const par_item system_item{2, 1, 2000};
  ASSERT_EQ(engine.download(3, 0, {&system_item, 1}), 0);
  // These are the same bits that pi_gusag reports as flags for code 2.
  EXPECT_EQ(engine.session().changed_groups, 0x80000021u);
}

TEST_F(ParTransfer, OnlyTheOwnerEndsTheTransferAndOnlyATransfer) {
  begin_edit();
  ASSERT_EQ(engine.pe_write(3, 17, 1, 2000).written, 1);
  EXPECT_FALSE(engine.po_finsh(1, 3)); // would drop the edits
  EXPECT_EQ(engine.pe_gstat(3), 2);
  EXPECT_EQ(value_of(17, 1), 2000);
  ASSERT_TRUE(engine.pe_finsh(1, 3));

  begin_transfer();
  EXPECT_FALSE(engine.po_finsh(1, 2));
  EXPECT_EQ(engine.session().transfer_active, 1);
  // One box for each refusal: the first for ending an edit session, the second for user 2. The
  // port is not cleared between them.
  EXPECT_EQ(box_texts(), (std::vector<std::string>{error_set_text("po_finsh", 1), error_set_text("po_finsh", 1)}));
}

} // namespace
} // namespace fw::test
