// The service window's data on a simulated relay: the first tick fills versions, software
// type, list and clock; later ticks show the clock only; a relay that is silent shows "-?-"
// for its clock and is filled at the first tick it answers; list rows that could not be read
// are read again until they are.

#include "plugin/core/c_service_data.h"

#include "plugin/core/tests/service_values_client.h"
#include "plugin/core/tests/simulated_relay.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace plugin_test {
namespace {

// The simulated relay with the service measurements of service_values_client.
class ServiceData : public SimulatedRelayTest {
protected:
  void SetUp() override { attached.host.client = &service; }
  service_values_client service{relay_client};
};

constexpr int64_t restart_ms = relay_sim::relay_device::restart_silent_ms + relay_sim::relay_device::restart_booting_ms;

std::vector<std::size_t> separators(const std::vector<c_service_data::row>& list) {
  std::vector<std::size_t> found;
  for (std::size_t index = 0; index < list.size(); ++index)
    if (list[index].separator)
      found.push_back(index);
  return found;
}

TEST_F(ServiceData, TheFirstTickFillsEverythingAndLaterTicksShowTheClockOnly) {
  c_service_data data;
  EXPECT_TRUE(data.first_fill_pending());
  const c_service_data::tick_result first = data.tick();
  ASSERT_TRUE(first.identity);
  EXPECT_EQ(first.identity->main, "V03.00.02/0000"); // software words 0, 3, 0, 2
  EXPECT_EQ(first.identity->signal_processor, "V03.00.02/0000");
  EXPECT_EQ(first.identity->model.substr(0, 3), "KUV");
  ASSERT_TRUE(first.software_type);
  EXPECT_EQ(first.software_type->substr(0, 8), "SW-TYPE ");
  ASSERT_TRUE(first.list);
  ASSERT_EQ(first.list->size(), 17u);
  EXPECT_EQ(separators(*first.list), (std::vector<std::size_t>{1, 4, 7, 9, 11, 13}));
  EXPECT_EQ((*first.list)[0].name, "Service 52");
  EXPECT_EQ((*first.list)[0].value, "12 h"); // 12.9 cut towards zero
  EXPECT_EQ((*first.list)[16].name, "Service 62");
  EXPECT_EQ(first.date, "01.06.2025");
  EXPECT_EQ(first.time, " 9:00");
  EXPECT_FALSE(data.first_fill_pending());
  EXPECT_EQ(attached.mutex.waits, 1); // the tick holds the communication lock

  clock.advance(61 * 1000);
  const c_service_data::tick_result second = data.tick();
  EXPECT_FALSE(second.identity);
  EXPECT_FALSE(second.software_type);
  EXPECT_FALSE(second.list);
  EXPECT_TRUE(second.rows.empty());
  EXPECT_EQ(second.time, " 9:01");
}

TEST_F(ServiceData, ASilentRelayShowsAnUnreadableClockAndIsFilledOnceWhenItAnswersAgain) {
  restart_relay();
  c_service_data data;
  const c_service_data::tick_result silent = data.tick();
  EXPECT_FALSE(silent.identity);
  EXPECT_FALSE(silent.list);
  EXPECT_EQ(silent.date, "-?-");
  EXPECT_EQ(silent.time, "-?-");
  EXPECT_TRUE(data.first_fill_pending());

  clock.advance(restart_ms);
  const c_service_data::tick_result answering = data.tick();
  EXPECT_TRUE(answering.identity);
  ASSERT_TRUE(answering.list);
  EXPECT_EQ(answering.list->size(), 17u);
  EXPECT_NE(answering.date, "-?-");
  EXPECT_FALSE(data.tick().list); // filled exactly once
}

TEST_F(ServiceData, RowsThatCouldNotBeReadShowTheirFallBackAndAreReadAgainUntilTheyAre) {
  service.refusing = true;
  c_service_data data;
  const c_service_data::tick_result first = data.tick();
  ASSERT_TRUE(first.list);
  const c_service_data::row& row = (*first.list)[0];
  EXPECT_EQ(row.name, "-?-");
  EXPECT_EQ(row.value, "0");

  EXPECT_TRUE(data.tick().rows.empty()); // still busy
  service.refusing = false;
  const c_service_data::tick_result again = data.tick();
  ASSERT_EQ(again.rows.size(), 11u); // every row that is not a separator
  EXPECT_EQ(again.rows[0].first, 0u);
  EXPECT_EQ(again.rows[0].second.name, "Service 52");
  EXPECT_EQ(again.rows[0].second.value, "12 h");
  EXPECT_TRUE(data.tick().rows.empty()); // read: never asked again
}

} // namespace
} // namespace plugin_test
