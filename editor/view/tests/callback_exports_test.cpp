// The editor's seven callbacks for the device library, on a view and its model: the device
// type, the matrix without its header words, the switchgear list, saving configuration and
// interlocking into the symbols, selecting by name and by number.

#include "editor/view/callback_exports.h"

#include "devicelib/core/host_binding.h"
#include "editor/view/c_zov_plonder_view.h"
#include "editor/model/tests/view_fixtures.h"
#include "platform/gui/tests/gui_test_app.h"

#include <gtest/gtest.h>

namespace pentrix {
namespace {

using namespace callbacks;

// Calls the device library's callbacks on a view whose model holds two switchgear symbols, then
// reads the effects back. Some tests call a callback directly with the view pointer. Others load
// the callback table into the library's binding, so the call passes through it. Results show in
// three places: the view's selection, the names stored on the symbols' children in the model, and
// the switchgear lists the fixture records through the view's library hook. Design mode is on when
// a test starts, and several tests switch it off to see which callbacks still act.
class CallbackExports : public ::testing::Test {
protected:
  // The application comes first because Qt needs one before any widget is built. The view exists
  // before the symbols are inserted into its model.
  CallbackExports() {
    zov::gui::testing::test_app();
    view = std::make_unique<CZOV_PlonderView>(model);
    first = symbol("Breaker", 10, 50, "SWG#S1SFNQ0,0", "1SFNQ0,0");
    second = symbol("Disconnector", 50, 50, "SWG#S2TFNQ1,0", "2TFNQ1,0");
    // Keeps a copy of each list handed over, so a test can check how often the hook ran as well as
    // what it got.
    view->library.add_status_info = [this](std::vector<dt_swg_objects_info>& list) { lists.push_back(list); };
  }

  // Relies on the child order of the fixture symbol: child 1 holds the caption, child 2 the insert
  // point name. Any name other than "Breaker" gets the caption Q1.
  draw::ShapeId symbol(const std::string& name, std::int32_t x, std::int32_t y, const std::string& label,
                       const std::string& point) {
    auto made = testing::switchgear_symbol(x, y, label);
    made->props().name = name;
    made->children()[1]->props().caption = name == "Breaker" ? "Q0" : "Q1";
    made->children()[2]->props().name = point;
    return model.insert(std::move(made));
  }
  draw::Shape& label_of(draw::ShapeId id) { return *first_label(*model.find(id)); }

  // Declared before the view, so it is destroyed after the view that refers to it.
  CExtDataModel model;
  std::unique_ptr<CZOV_PlonderView> view;
  std::vector<std::vector<dt_swg_objects_info>> lists;
  draw::ShapeId first = 0;
  draw::ShapeId second = 0;
};

TEST_F(CallbackExports, TheTableNamesAllSeven) {
  const devicelib::HostExports table = editor_callbacks(view.get());
  for (std::string_view name :
       {devicelib::host_export::get_device_typ, devicelib::host_export::get_interlocking_data,
        devicelib::host_export::get_swg_data, devicelib::host_export::save_interlocking_data,
        devicelib::host_export::save_swg_config_data, devicelib::host_export::select_swg,
        devicelib::host_export::select_swg_no})
    EXPECT_NE(devicelib::find_host_export(table.data(), name), nullptr) << name;
}

// The table acts on the view it was made for, through the library's binding: not on a view
// made later, nothing without a view or once its view is gone.
TEST_F(CallbackExports, TheTableActsOnTheViewItIsBoundTo) {
  // The two models get different types, 3 and 1, so an answer from the wrong view would show.
  model.set_device_type(3);
  devicelib::HostCallbacks bound;
  bound.load(editor_callbacks(view.get()));
  CExtDataModel other_model;
  other_model.set_device_type(1);
  CZOV_PlonderView other(other_model);
  EXPECT_EQ(bound.HostGetDeviceTyp(), 3);
  EXPECT_EQ(bound.HostSelectSwg("Breaker"), 1);
  EXPECT_EQ(view->selection(), view_rules::Selection{first});

  devicelib::HostCallbacks unbound;
  unbound.load(editor_callbacks(nullptr));
  // Starts non-empty, so the empty result proves that the callback wrote to it.
  std::string caption = "old";
  unbound.HostSelectSwgNo(1, &caption);
  EXPECT_EQ(caption, "");
  EXPECT_EQ(unbound.HostGetDeviceTyp(), 0);
  EXPECT_EQ(unbound.HostGetSwgData(), 0);
  EXPECT_EQ(unbound.HostSelectSwg("Breaker"), 1); // called, and it selects nothing
  EXPECT_TRUE(other.selection().empty());

  // The bound table outlives its view here; its calls must then answer 0 and leave the recorded
  // lists empty.
  view.reset();
  EXPECT_EQ(bound.HostGetDeviceTyp(), 0);
  EXPECT_EQ(bound.HostGetSwgData(), 0);
  EXPECT_TRUE(lists.empty());
}

TEST_F(CallbackExports, DeviceTypeAndSwitchgearList) {
  model.set_device_type(4);
  EXPECT_EQ(GET_DEVICE_TYP(view.get()), 4);
  EXPECT_EQ(GET_SWG_DATA(view.get()), 1);
  ASSERT_EQ(lists.size(), 1u);
  // Entries follow insertion order, each with label, symbol name and caption.
  EXPECT_EQ(lists[0], (std::vector<dt_swg_objects_info>{{"SWG#S1SFNQ0,0", "Breaker", "Q0"},
                                                        {"SWG#S2TFNQ1,0", "Disconnector", "Q1"}}));
}

TEST_F(CallbackExports, SelectByNameOnlyInDesignMode) {
  // Lower case on purpose: the symbol is named "Disconnector", so the match ignores case.
  SELECT_SWG(view.get(), "disconnector");
  EXPECT_EQ(view->selection(), view_rules::Selection{second});
  EXPECT_TRUE(view->switchgear_marks());
  view->select({});
  model.set_design_mode(false);
  SELECT_SWG(view.get(), "Disconnector");
  EXPECT_TRUE(view->selection().empty());
}

TEST_F(CallbackExports, SelectByNumber) {
  view->select({first});
  std::string caption = "old";
  // Numbers count from 1, so 3 is past the two symbols: the caption is emptied and the selection
  // stays.
  SELECT_SWG_NO(view.get(), 3, &caption);
  EXPECT_EQ(caption, "");
  EXPECT_EQ(view->selection(), view_rules::Selection{first});
  model.set_design_mode(false); // selecting by number works outside design mode too
  SELECT_SWG_NO(view.get(), 2, &caption);
  EXPECT_EQ(caption, "Q1");
  EXPECT_EQ(view->selection(), view_rules::Selection{second});
}

TEST_F(CallbackExports, MatrixCopyLeavesTheHeaderWords) {
  model.find(first)->children()[2]->props().name =
      "1SFNQ0,3$ON07" + std::string(48, '0') + "$OFF15" + std::string(48, '0');
  dt_binfile_logic buffer{};
  // A marker that differs from the model's own header, 3, so copying the whole block would
  // overwrite it.
  buffer.blocks[0].header = 0x4242;
  GET_INTERLOCKING_DATA(view.get(), &buffer);
  EXPECT_EQ(buffer.blocks[0].header, 0x4242);
  EXPECT_EQ(buffer.blocks[0].on[0], 7);
  EXPECT_EQ(buffer.blocks[0].off[0], 15);
  EXPECT_EQ(model.interlocking().blocks[0].header, 3);
}

TEST_F(CallbackExports, SaveConfigurationLoopsToTheShorterList) {
  // One configuration against two names: only the Breaker is written, its status going in before
  // the '#', and the Disconnector keeps its label.
  const std::vector<swg_config> configs{{1, "SWG#S1SFCQ0,3"}};
  const std::vector<std::string> names{"Breaker", "Disconnector"};
  SAVE_SWG_CONFIG_DATA(view.get(), &configs, &names);
  EXPECT_EQ(label_of(first).props().name, "SWG,ConfigStatus=1,#S1SFCQ0,3");
  EXPECT_EQ(label_of(second).props().name, "SWG#S2TFNQ1,0");
  EXPECT_TRUE(model.is_modified());

  model.set_design_mode(false);
  const std::vector<swg_config> later{{0, "SWG#S1SFCQ0,4"}};
  SAVE_SWG_CONFIG_DATA(view.get(), &later, &names);
  EXPECT_EQ(label_of(first).props().name, "SWG,ConfigStatus=1,#S1SFCQ0,3");
}

TEST_F(CallbackExports, SaveInterlockingTakesTheLibrarysCodes) {
  const std::vector<swg_config> configs{{1, "SWG#S1SFCQ0,3"}, {1, "SWG#S2TFNQ1,0"}};
  const std::vector<std::string> names{"Breaker", "Disconnector"};
  SAVE_SWG_CONFIG_DATA(view.get(), &configs, &names);
  // Supplies the code 5, which must arrive in the insert point name as the two digits "05" after
  // "$ON".
  view->library.read_matrix = [](dt_binfile_logic& matrix) { matrix.blocks[0].on[0] = 5; };
  const std::vector<std::string> breaker{"Breaker"};
  SAVE_INTERLOCKING_DATA(view.get(), &breaker);
  // Saving the interlocking raises the status from 1 to 2 for the named symbol only; the
  // Disconnector stays at 1.
  EXPECT_EQ(label_of(first).props().name, "SWG,ConfigStatus=2,#S1SFCQ0,3");
  EXPECT_EQ(GetInsertPointName(*model.find(first)).substr(0, 13), "1SFCQ0,3$ON05");
  EXPECT_EQ(label_of(second).props().name, "SWG,ConfigStatus=1,#S2TFNQ1,0");
}

} // namespace
} // namespace pentrix
