// The documents that own the data of the measured-value, state and recorder windows: the
// module's idle polling reaches the polled ones, which tell the views registered with their
// data; the others are passed over.

#include "plugin/core/c_dll_module.h"
#include "plugin/core/plugin_ids.h"
#include "plugin/core/tests/scripted_data_device.h"
#include "plugin/views/c_window_documents.h"
#include "plugin/views/tests/plugin_window_test.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace plugin_test {
namespace {

namespace item = plugin_ids::item;
namespace slot = plugin_ids::slot;

// Keeps the flag and index of the calls in order of arrival, so a test compares the whole sequence
// and a repeated or swapped call shows.
struct recording_values_view final : c_akt_mess_observer {
  void show_values(int flag, uint16_t index) override { shown.emplace_back(flag, index); }
  std::vector<std::pair<int, uint16_t>> shown;
};

// Counts the unknown calls apart from the masks, so a poll without an answer can't pass for one
// that read a mask of 0.
struct recording_state_view final : c_state_observer {
  void show_states(uint32_t mask) override { masks.push_back(mask); }
  void show_unknown() override { ++unknown; }
  std::vector<uint32_t> masks;
  int unknown = 0;
};

class DataDocumentWindow : public PluginWindowTest {
protected:
  void SetUp() override {
    PluginWindowTest::SetUp();
    host.client = &device;
  }

  // Opens the window of item and answers the document in slot, as its class.
  template <class Document>
  Document* open(int32_t item_code, int in_slot) {
    // The window has to be opened first, since that fills the slot. The cast gives null for a
    // document of another class, so callers check the result before using it.
    plugin->open_item(0, item_code);
    return dynamic_cast<Document*>(device_module()->document_in(in_slot));
  }

  scripted_data_device device;
};

TEST_F(DataDocumentWindow, IdlePollingReachesEachOpenPolledDocumentInTurnAndItTellsItsViews) {
  auto* values = open<c_doc_akt_mess>(item::MeasuredValues, slot::MeasuredValues);
  auto* inputs = open<c_doc_dig_io>(item::DigitalInputs, slot::DigitalInputs);
  ASSERT_NE(values, nullptr);
  ASSERT_NE(inputs, nullptr);
  recording_values_view value_view;
  recording_state_view input_view;
  values->data().add_observer(&value_view);
  inputs->data().add_observer(&input_view);
  device.input_states = 0x9;

  // Two documents share four rounds, so each is polled twice: the values move on from index 0 to
  // index 1, the inputs read the same mask 0x9 both times.
  for (int round = 0; round < 4; ++round)
    EXPECT_EQ(plugin->idle_update(0, 0), 1);
  EXPECT_EQ(value_view.shown, (std::vector<std::pair<int, uint16_t>>{{0, 0}, {0, 1}}));
  EXPECT_EQ(input_view.masks, (std::vector<uint32_t>{0x9, 0x9}));
  EXPECT_EQ(inputs->data().is_valid(), 1u); // the first poll read the inputs' texts

  // Two more rounds are one poll for each document. The inputs' view is told that its states are
  // unknown; the values' view gets its third call all the same.
  device.answering = rpc_result::no_answer;
  plugin->idle_update(0, 0);
  plugin->idle_update(0, 0);
  EXPECT_EQ(input_view.unknown, 1);
  EXPECT_EQ(value_view.shown.size(), 3u);
  // The views are locals of this test and were registered by address, so both are taken out before
  // they go out of scope.
  values->data().remove_observer(&value_view);
  inputs->data().remove_observer(&input_view);
}

TEST_F(DataDocumentWindow, DocumentsThatReadOnlyWhenTheirViewsAskArePassedOverByThePolling) {
  auto* statistics = open<c_doc_stat_mess>(item::Statistics, slot::Statistics);
  auto* events = open<c_doc_eventrec>(item::EventRecorder, slot::EventRecorder);
  auto* faults = open<c_doc_faultrec>(item::FaultRecorder, slot::FaultRecorder);
  ASSERT_NE(statistics, nullptr);
  ASSERT_NE(events, nullptr);
  ASSERT_NE(faults, nullptr);
  EXPECT_EQ(events->data().kind(), rpc_recorder::events);
  EXPECT_EQ(faults->data().kind(), rpc_recorder::faults);
  // With these three documents open a round returns 0, where the rounds with a polled document
  // above return 1.
  EXPECT_EQ(plugin->idle_update(0, 0), 0);
  EXPECT_TRUE(device.measured_asks.empty());
  EXPECT_TRUE(device.records_asked.empty());
}

} // namespace
} // namespace plugin_test
