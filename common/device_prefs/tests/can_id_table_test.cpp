/*
 * Checks c_can_id_table against the stored preference values: storing a row, finding the stored
 * row again, and refusing a bad index or an unusable store. store() takes a row index counted from
 * 0, while find_current() answers a device number counted from 1 and 0 for none, so store(15) is
 * found as 16. The tests set and read the same values through c_prefs, and look in m_ui for the
 * message boxes raised on the way.
 */
#include "common/prefs/c_prefs.h"
#include "common/prefs/prefs_names.h"
#include "common/device_prefs/c_can_id_table.h"
#include "platform/core/tests/scripted_ui_port.h"
#include "platform/registry/tests/registry_test_folder.h"

namespace {

class CanIdTable : public zov::test_support::RegistryFolderWithPortTest {
protected:
  // Writes the ids through c_prefs instead of store(), so a test can set combinations that are no
  // row of the table.
  static void store_ids(int kuv_transmit, int kuv_receive, int ffs_transmit, int ffs_receive) {
    c_prefs(prefs::kuv_transmit).write_value(kuv_transmit);
    c_prefs(prefs::kuv_receive).write_value(kuv_receive);
    c_prefs(prefs::ffs_transmit).write_value(ffs_transmit);
    c_prefs(prefs::ffs_receive).write_value(ffs_receive);
  }

  const c_can_id_table m_table;
};

TEST_F(CanIdTable, RowsAreTheFixedQuadruples) {
  ASSERT_EQ(m_table.row_count(), 16);
  const uint16_t expected[16][4] = {{606, 607, 602, 603}, {626, 627, 624, 625}, {714, 715, 712, 713},
                                    {729, 730, 727, 728}, {744, 745, 742, 743}, {759, 760, 757, 758},
                                    {774, 775, 772, 773}, {789, 790, 787, 788}, {804, 805, 802, 803},
                                    {819, 820, 817, 818}, {834, 835, 832, 833}, {849, 850, 847, 848},
                                    {864, 865, 862, 863}, {879, 880, 877, 878}, {967, 968, 965, 966},
                                    {982, 983, 980, 981}};
  for (int i = 0; i < 16; ++i) {
    const c_can_id_row& row = m_table.row(i);
    EXPECT_EQ(row.kuv_transmit, expected[i][0]) << i;
    EXPECT_EQ(row.kuv_receive, expected[i][1]) << i;
    EXPECT_EQ(row.ffs_transmit, expected[i][2]) << i;
    EXPECT_EQ(row.ffs_receive, expected[i][3]) << i;
  }
}

TEST_F(CanIdTable, StoreWritesTheRowAndFindCurrentFindsIt) {
  EXPECT_EQ(m_table.find_current(), 0) << "nothing stored";
  EXPECT_FALSE(std::filesystem::exists(local_machine_file())) << "the key is not created";

  ASSERT_EQ(m_table.store(15), 1);
  int value = 0;
  for (const auto& [name, id] : {std::pair{prefs::kuv_transmit, 982}, std::pair{prefs::kuv_receive, 983},
                                 std::pair{prefs::ffs_transmit, 980}, std::pair{prefs::ffs_receive, 981}}) {
    ASSERT_EQ(c_prefs(name).read_value(value), 1) << name;
    EXPECT_EQ(value, id) << name;
  }
  EXPECT_EQ(m_table.find_current(), 16);
  ASSERT_EQ(m_table.store(0), 1);
  EXPECT_EQ(m_table.find_current(), 1);
  EXPECT_TRUE(m_ui.boxes().empty());

  // Indexes on both sides of 0..15 are refused; row 0 stays stored, so find_current() still
  // answers 1.
  for (int index : {-1, 16, 1000})
    EXPECT_EQ(m_table.store(index), 0) << index;
  EXPECT_EQ(m_table.find_current(), 1) << "a refused index writes nothing";
}

TEST_F(CanIdTable, FindCurrentComparesOnlyTheLowWordOfKuvTransmit) {
  struct Case {
    int kuv_transmit, kuv_receive, ffs_transmit, ffs_receive;
    int device;
  };
  // 729 is the kuv_transmit of row index 3, so the answer is 4 although the other ids belong to
  // row 0. 606 + 65536 has the low word 606 and matches row 0; 700 is in no row.
  for (const Case& c : {Case{606, 607, 602, 603, 1}, Case{982, 983, 980, 981, 16}, Case{729, 607, 602, 603, 4},
                        Case{606 + 65536, 607, 602, 603, 1}, Case{700, 701, 702, 703, 0}}) {
    store_ids(c.kuv_transmit, c.kuv_receive, c.ffs_transmit, c.ffs_receive);
    EXPECT_EQ(m_table.find_current(), c.device) << c.kuv_transmit;
  }
}

TEST_F(CanIdTable, AnyMissingValueGivesNoDevice) {
  store_ids(606, 607, 602, 603);
  CRegistry registry;
  ASSERT_TRUE(registry.Open(HKEY_LOCAL_MACHINE, prefs::key_path));
  // kuv_transmit still holds 606, which would match row 0. The answer 0 shows that a value must be
  // present even when it is not compared.
  ASSERT_TRUE(registry.DeleteValue(prefs::ffs_receive));
  EXPECT_EQ(m_table.find_current(), 0);
}

TEST_F(CanIdTable, FailedStoreShowsTheMessageOfTheFirstValue) {
  // No folder can be made below a regular file, so the store has nowhere to put its values.
  const std::string blocker = m_folder + "/file";
  write_text(blocker, "not a folder");
  ::setenv("ZOV_REGISTRY", (blocker + "/registry").c_str(), 1);
  EXPECT_EQ(m_table.store(3), 0);
  // Exactly one box: the values after the failed one raise no further messages.
  ASSERT_EQ(m_ui.boxes().size(), 1u);
  EXPECT_EQ(m_ui.boxes()[0].text, "Failed to set Reg - KUV_transmit_id!");
  EXPECT_EQ(m_ui.boxes()[0].flags & zov::mb::ButtonMask, zov::mb::Ok);
}

} // namespace
