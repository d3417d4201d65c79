// The data of the present measured values and of the statistics: the polling round, reading
// again with progress, items that cannot be read, and a round on a simulated relay.

#include "plugin/core/c_akt_mess_data.h"
#include "plugin/core/c_stat_mess_data.h"

#include "plugin/core/tests/scripted_data_device.h"
#include "plugin/core/tests/simulated_relay.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace plugin_test {
namespace {

constexpr int RelativeMode = rpc_display_mode::relative;
constexpr int AbsoluteMode = rpc_display_mode::absolute;

using asks = std::vector<std::pair<int32_t, int32_t>>;

struct recording_values_view final : c_akt_mess_observer {
  void show_values(int flag, uint16_t index) override { shown.emplace_back(flag, index); }
  std::vector<std::pair<int, uint16_t>> shown;
};

struct recording_statistics_view final : c_stat_mess_observer {
  void refresh_values() override { ++refreshed; }
  int refreshed = 0;
};

using PresentValueData = DataDeviceTest;

TEST_F(PresentValueData, EachPollStepReadsOneItemInBothModesAndTellsTheViewsUntilTheRoundStartsAgain) {
  c_akt_mess_data data;
  recording_values_view view;
  data.add_observer(&view);
  for (uint16_t step = 0; step < c_akt_mess_data::item_count; ++step) {
    SCOPED_TRACE(step);
    device.measured_asks.clear();
    EXPECT_EQ(data.poll(), 1);
    const int32_t id = int32_t(data.get_mess_item(step)->id());
    EXPECT_EQ(device.measured_asks, (id == 0 ? asks{} : asks{{id, RelativeMode}, {id, AbsoluteMode}}));
    EXPECT_EQ(view.shown.back(), std::make_pair(0, step));
  }
  EXPECT_EQ(view.shown.size(), 47u);
  EXPECT_EQ(mutex.waits, 47);
  EXPECT_EQ(mutex.releases, 47);

  device.measured_asks.clear();
  data.poll(); // the 48th step
  EXPECT_EQ(device.measured_asks, (asks{{1, RelativeMode}, {1, AbsoluteMode}}));
  EXPECT_EQ(view.shown.back(), std::make_pair(0, uint16_t(0)));
  EXPECT_EQ(data.poll_index(), 1);
}

TEST_F(PresentValueData, TheItemsStandWhereTheViewPlacesThemAndOnlyThoseExist) {
  c_akt_mess_data data;
  // from the start, the place without a value, the measurements shown twice, and the end
  const std::vector<std::pair<uint16_t, uint32_t>> places = {{0, 1},   {3, 4},   {4, 0},   {5, 22},  {21, 179},
                                                             {30, 1},  {39, 4},  {45, 22}, {46, 23}};
  for (const auto& [index, id] : places)
    EXPECT_EQ(data.get_mess_item(index)->id(), id) << index;
  EXPECT_EQ(data.get_mess_item(47), nullptr);
  EXPECT_EQ(data.get_mess_item(0xFFFF), nullptr);
}

TEST_F(PresentValueData, AnItemWithoutAValueOrUnitShowsAsSuchAndTheRoundGoesOn) {
  device.scale_zero = {2};         // index 1
  device.without_value_text = {3}; // index 2
  c_akt_mess_data data;
  recording_values_view view;
  data.add_observer(&view);
  for (int step = 0; step < 4; ++step)
    data.poll();
  EXPECT_EQ(view.shown.size(), 4u);
  EXPECT_DOUBLE_EQ(data.get_mess_item(0)->get_value(AbsoluteMode), 2.0);
  EXPECT_DOUBLE_EQ(data.get_mess_item(1)->get_value(AbsoluteMode), 0.0);
  EXPECT_DOUBLE_EQ(data.get_mess_item(3)->get_value(AbsoluteMode), 8.0);
  std::string unit = "unchanged";
  EXPECT_EQ(data.get_mess_item(2)->get_value_text(AbsoluteMode, unit), 0);
  EXPECT_DOUBLE_EQ(data.get_mess_item(2)->get_value(AbsoluteMode), 6.0);
  EXPECT_EQ(data.get_mess_item(0)->get_value_text(AbsoluteMode, unit), 1);
  EXPECT_EQ(unit, "A");
}

TEST_F(PresentValueData, AViewThatLeftIsToldNothingMore) {
  c_akt_mess_data data;
  recording_values_view staying, leaving;
  data.add_observer(&staying);
  data.add_observer(&leaving);
  data.add_observer(&staying); // registered once
  data.poll();
  data.remove_observer(&leaving);
  data.poll();
  EXPECT_EQ(staying.shown.size(), 2u);
  EXPECT_EQ(leaving.shown.size(), 1u);
}

using StatisticsData = DataDeviceTest;

TEST_F(StatisticsData, RereadReadsEveryItemUnderTheWaitCursorWithProgressAndTellsTheViews) {
  c_stat_mess_data data;
  recording_statistics_view view;
  data.add_observer(&view);
  data.reread();

  const std::vector<int16_t>& progress = host.progress;
  ASSERT_EQ(progress.size(), 71u); // 0, one value per item, 100
  EXPECT_EQ(std::vector<int16_t>(progress.begin(), progress.begin() + 6), (std::vector<int16_t>{0, 0, 1, 2, 4, 5}));
  EXPECT_EQ(progress[69], 98);
  EXPECT_EQ(progress[70], 100);
  EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));

  EXPECT_EQ(device.measured_asks.size(), 2u * (69 - 3)); // the three places without a value never ask
  EXPECT_TRUE(std::none_of(device.measured_asks.begin(), device.measured_asks.end(),
                           [](const auto& ask) { return ask.first == 0; }));
  EXPECT_EQ(host.wait_cursor_calls, (std::vector<int>{1, 0}));
  EXPECT_EQ(mutex.waits, 1);
  EXPECT_EQ(view.refreshed, 1);

  for (uint16_t index : {47, 48, 49}) {
    EXPECT_EQ(data.get_mess_item(index)->id(), 0u);
    EXPECT_DOUBLE_EQ(data.get_mess_item(index)->get_value(AbsoluteMode), 0.0);
  }
  EXPECT_EQ(data.get_mess_item(0)->id(), 24u);
  EXPECT_EQ(data.get_mess_item(68)->id(), 196u);
  EXPECT_EQ(data.get_mess_item(69), nullptr);
}

TEST_F(StatisticsData, WithoutAHostRereadReadsNothingAndTellsNoView) {
  c_exe_interface_holder::forget();
  c_stat_mess_data data;
  recording_statistics_view view;
  data.add_observer(&view);
  data.reread();
  EXPECT_TRUE(device.measured_asks.empty());
  EXPECT_TRUE(host.progress.empty());
  EXPECT_EQ(view.refreshed, 0);
}

using PresentValuesOnARelay = SimulatedRelayTest;

TEST_F(PresentValuesOnARelay, ARoundReadsTheRelaysValuesWithTheirNamesAndUnits) {
  c_akt_mess_data data;
  for (int step = 0; step < c_akt_mess_data::item_count; ++step)
    data.poll();
  c_mess_item& phase_current = *data.get_mess_item(0);
  std::string name, unit;
  ASSERT_EQ(phase_current.get_name_text(name), 1);
  EXPECT_EQ(name, "IL1");
  ASSERT_EQ(phase_current.get_value_text(AbsoluteMode, unit), 1);
  EXPECT_EQ(unit, "A");
  EXPECT_GT(phase_current.get_value(AbsoluteMode), 0.0);
  EXPECT_EQ(data.get_mess_item(4)->get_value_text(AbsoluteMode, unit), 0); // the place without a value
}

} // namespace
} // namespace plugin_test
