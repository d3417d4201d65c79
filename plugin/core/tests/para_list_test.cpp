// The parameter list windows without Qt: the sets they read from, the rows of the control
// times, and the reader of their cells on a simulated relay, including a relay that stops
// answering partway through a fill.

#include "plugin/core/c_para_list.h"

#include "plugin/core/c_exe_interface_holder.h"
#include "plugin/core/tests/silencing_rpc_kuv.h"
#include "plugin/core/tests/simulated_relay.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

namespace plugin_test {
namespace {

using ::testing::ElementsAre;

// Tree mode x module state x group set: the set number a group list reads outside the session.
TEST(ParaListSets, AGroupListsSetNumberFollowsTheTreeModeAndTheModuleState) {
  struct row {
    int32_t tree_mode;
    int32_t before; // the set number the view was made with
    int32_t group_set;
    bool module_in_mode;
    int32_t expected;
  };
  const row rows[] = {
      {1, 0, 3, true, 1},  {1, 1, 0, false, 1}, // the system set mode
      {2, 0, 4, true, 1},  {3, 0, 4, true, 2},  {4, 0, 1, true, 3}, {5, 1, 1, false, 4}, // protection sets
      {0, 1, 0, false, 1}, {0, 1, 2, false, 2}, {6, 1, 4, false, 4}, // the group's own set, system as 1
      {0, 0, 2, true, 0},  {6, 0, 3, true, 0},  // in parameter mode the set stays
      {7, 0, 2, false, 0}, {-1, 1, 3, false, 1}, // any other mode keeps it
  };
  for (const row& r : rows)
    EXPECT_EQ(group_list_set_number(r.tree_mode, r.before, r.group_set, r.module_in_mode), r.expected)
        << "tree mode " << r.tree_mode << ", group set " << r.group_set << ", module in mode " << r.module_in_mode;
}

// Set number x host's parameter mode x offline: the selector of every read.
TEST(ParaListSets, AListReadsTheSetItShowsAndOnlyWithoutOneTheEditSession) {
  struct row {
    int32_t set_number;
    bool host_in_mode;
    bool offline;
    uint16_t expected;
  };
  const row rows[] = {
      {3, true, false, 3}, {3, true, true, 3}, {3, false, false, 3}, {3, false, true, 3}, {2, true, false, 2},
      {1, false, false, 1}, {0, true, false, 0}, {0, true, true, 0},
  };
  for (const row& r : rows)
    EXPECT_EQ(group_list_read_selector(r.set_number, r.host_in_mode, r.offline), r.expected)
        << "set " << r.set_number << ", host in mode " << r.host_in_mode << ", offline " << r.offline;
  EXPECT_EQ(module_mode_selector(true), 0);
  EXPECT_EQ(module_mode_selector(false), 1);

  // Protection set 3 opened while the module is in parameter mode (tree mode 4).
  const int32_t set = group_list_set_number(4, module_mode_selector(true), 3, true);
  EXPECT_EQ(group_list_read_selector(set, true, false), 3) << "set 0 would read set 1 on the relay";
  EXPECT_EQ(group_list_read_selector(set, true, true), 3);
}

TEST(ControlTimeRows, FiveControlTimesGiveThreeParametersEachWithSeparatorsBetween) {
  const std::vector<para_group_entry> rows = control_time_rows(5);
  // (element, parameter); parameter 0 is a separator row.
  const std::array<std::pair<int, int>, 19> expected{{
      {1, 239}, {1, 240}, {1, 241}, {0, 0}, {2, 239}, {2, 240}, {2, 241}, {0, 0}, {3, 239}, {3, 240},
      {3, 241}, {0, 0}, {4, 239}, {4, 240}, {4, 241}, {0, 0}, {5, 239}, {5, 240}, {5, 241},
  }};
  ASSERT_EQ(rows.size(), expected.size());
  for (std::size_t row = 0; row < rows.size(); ++row) {
    EXPECT_EQ(rows[row].element, expected[row].first) << "row " << row;
    EXPECT_EQ(rows[row].parameter, expected[row].second) << "row " << row;
  }
}

TEST(ControlTimeRows, OneControlTimeHasNoSeparatorAndACountOutsideTheBoundsIsBounded) {
  EXPECT_EQ(control_time_rows(1).size(), 3u);
  EXPECT_TRUE(control_time_rows(0).empty());
  EXPECT_TRUE(control_time_rows(-7).empty());
  EXPECT_EQ(control_time_rows(1'000'000).size(), 64u * 4 - 1);
}

class ParaListReader : public SimulatedRelayBase {
protected:
  // The name the relay gives a parameter, asked of it directly.
  std::string relay_name(const para_group_entry& entry) {
    char buffer[256] = {};
    if (relay_client.get_parameter_name_text(entry.parameter, entry.element, buffer, sizeof buffer) !=
        rpc_result::done)
      return "(unreadable)";
    return buffer;
  }
  static std::vector<para_group_entry> field_rows() { return para_group_entries(*find_para_group(0)); }

  silencing_rpc_kuv client{relay_client};
  attached_host attached{&client};
  c_para_list_reader reader{{para_column::name, para_column::value}, "-?-"};
};

TEST_F(ParaListReader, AGroupReadsTheNameAndValueOfEveryRowAndLeavesItsSeparatorsEmpty) {
  const std::vector<para_group_entry> rows = field_rows();
  const para_list_fill fill = reader.read_all(rows, 1, 1);
  EXPECT_TRUE(fill.host);
  EXPECT_TRUE(fill.complete);
  ASSERT_EQ(fill.rows.size(), rows.size());
  for (std::size_t row = 0; row < rows.size(); ++row) {
    SCOPED_TRACE("row " + std::to_string(row));
    if (rows[row].parameter == 0) {
      EXPECT_TRUE(fill.rows[row].empty());
      continue;
    }
    ASSERT_EQ(fill.rows[row].size(), 2u);
    EXPECT_EQ(fill.rows[row][0], relay_name(rows[row]));
    EXPECT_NE(fill.rows[row][1], "-?-");
  }
  EXPECT_EQ(attached.host.wait_cursor_calls, (std::vector<int>{1, 0}));
}

TEST_F(ParaListReader, TheControlTimesShowMinimumValueAndMaximumWithTheirUnit) {
  const c_para_list_reader times({para_column::name, para_column::minimum, para_column::value, para_column::maximum},
                                 "-- ?? --");
  para_list_cells cells;
  ASSERT_TRUE(times.read_row({3, 241}, 1, cells));
  ASSERT_EQ(cells.size(), 4u);
  EXPECT_EQ(cells[0], relay_name({3, 241}));
  // Running time of the switchgear: 1000 to 100000, 10000 stored, in milliseconds.
  EXPECT_THAT(cells[1], ::testing::StartsWith("1000"));
  EXPECT_THAT(cells[2], ::testing::StartsWith("10000"));
  EXPECT_THAT(cells[3], ::testing::StartsWith("100000"));
}

TEST_F(ParaListReader, AParameterTheRelayCannotReadShowsTheMarkAndTheRowsAroundItStayInPlace) {
  const std::vector<para_group_entry> rows{{0, 1}, {0, 9999}, {0, 0}, {0, 2}};
  const para_list_fill fill = reader.read_all(rows, 1, 1);
  EXPECT_TRUE(fill.complete) << "the relay answered: it only refused one parameter";
  ASSERT_EQ(fill.rows.size(), 4u);
  EXPECT_EQ(fill.rows[0][0], relay_name(rows[0]));
  ASSERT_EQ(fill.rows[1].size(), 2u);
  EXPECT_EQ(fill.rows[1][1], "-?-");
  EXPECT_TRUE(fill.rows[2].empty());
  EXPECT_EQ(fill.rows[3][0], relay_name(rows[3]));
}

TEST_F(ParaListReader, ARelayThatStopsAnsweringEndsTheFillThereAndTheNextFillCompletesIt) {
  const std::vector<para_group_entry> rows = field_rows();
  client.silent_after(6);
  const para_list_fill cut = reader.read_all(rows, 1, 1);
  EXPECT_TRUE(cut.host);
  EXPECT_FALSE(cut.complete);
  ASSERT_EQ(cut.rows.size(), rows.size()) << "every row keeps its place";
  EXPECT_LE(client.silent_reads, 3) << "the fill stops asking a silent relay after the row it went silent in";
  int read = 0;
  for (std::size_t row = 0; row < rows.size(); ++row) {
    if (rows[row].parameter == 0) {
      EXPECT_TRUE(cut.rows[row].empty()) << "row " << row;
    } else if (cut.rows[row][0] != "-?-") {
      ++read;
    }
  }
  EXPECT_GT(read, 0);
  EXPECT_LT(read, 6);

  client.answer_again();
  const para_list_fill next = reader.read_all(rows, 1, 1);
  EXPECT_TRUE(next.complete);
  for (std::size_t row = 0; row < rows.size(); ++row) {
    if (rows[row].parameter != 0) {
      EXPECT_EQ(next.rows[row][0], relay_name(rows[row])) << "row " << row;
    }
  }
}

TEST_F(ParaListReader, ProgressStepsByRowOrByControlTimeAndEndsAtZero) {
  const std::vector<para_group_entry> ten(10, para_group_entry{0, 1});
  reader.read_all(ten, 1, 1);
  EXPECT_THAT(attached.host.progress, ElementsAre(0, 0, 10, 20, 30, 40, 50, 60, 70, 80, 90, 0));

  attached.host.progress.clear();
  reader.read_all(control_time_rows(5), 1, 4);
  EXPECT_THAT(attached.host.progress, ElementsAre(0, 0, 20, 40, 60, 80, 0));
}

TEST_F(ParaListReader, WithoutTheHostsServicesNothingIsRead) {
  c_exe_interface_holder::forget();
  const para_list_fill fill = reader.read_all(field_rows(), 1, 1);
  EXPECT_FALSE(fill.host);
  EXPECT_TRUE(fill.rows.empty());
  EXPECT_TRUE(attached.host.progress.empty());
}

TEST_F(ParaListReader, WithoutADeviceClientTheFillEndsAtItsFirstRow) {
  attached.host.client = nullptr;
  const para_list_fill fill = reader.read_all(field_rows(), 1, 1);
  EXPECT_TRUE(fill.host);
  EXPECT_FALSE(fill.complete);
  ASSERT_FALSE(fill.rows.empty());
  EXPECT_THAT(fill.rows[0], ElementsAre("-?-", "-?-"));
}

} // namespace
} // namespace plugin_test
