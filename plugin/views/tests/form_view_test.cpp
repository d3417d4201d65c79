// The framework of the plug-in's views: the active view through which the host's save and
// print commands reach a window, the settings a view keeps under its key (column widths and
// frame size, stored on the save command and given back when the window opens again), the
// common steps of a window's first showing and its timer.

#include "common/list/visual_list_ctrl.h"
#include "common/registry/registry.h"
#include "platform/gui/class_registry.h"
#include "platform/core/resource_scope_port.h"
#include "plugin/core/c_view_interface.h"
#include "plugin/core/plugin_ids.h"
#include "plugin/views/c_view_allg_para.h"
#include "plugin/views/view_keys.h"
#include "plugin/views/tests/view_test_support.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace plugin_test {
namespace {

using zov::gui::ClassRegistration;

using plugin_ids::item::FieldParameters; // group key PARA_FELDDATEN
constexpr int32_t Interlocking = plugin_ids::item::Interlocking;
constexpr char FieldKey[] = "Software\\ZOV\\Halvane\\Prefs\\KUV1_T\\PARA_FELDDATEN";
constexpr int InitialColumnWidth = 200; // both columns of a parameter group's list

// The values under a key (32-bit numbers by name); empty when the key does not exist.
std::map<std::string, int> stored_values(const std::string& key) {
  // A name without a stored value is left out of the map. Comparing the whole map therefore also
  // shows that none of the other names was stored, such as COL_002 for a list of two columns.
  std::map<std::string, int> values;
  CRegistry registry;
  if (!registry.VerifyKey(HKEY_LOCAL_MACHINE, key.c_str()))
    return values;
  for (const char* name : {"COL_000", "COL_001", "COL_002", "Width", "Height"}) {
    int value = 0;
    if (registry.Read(name, value))
      values[name] = value;
  }
  return values;
}

void store_values(const std::string& key, const std::map<std::string, int>& values) {
  // A failed ASSERT in this helper leaves only the helper: the test is marked as failed but runs
  // on in its caller.
  CRegistry registry;
  ASSERT_TRUE(registry.OpenOrCreate(HKEY_LOCAL_MACHINE, key.c_str()));
  for (const auto& [name, value] : values)
    ASSERT_TRUE(registry.Write(name.c_str(), value));
}

QSize frame_size(zov::gui::View& view) { return frame_of(view)->frameGeometry().size(); }

class FormView : public ViewTest {
protected:
  c_view_allg_para* open_group(int32_t item) { return open<c_view_allg_para>(item); }

  // The whole text of the store, so that comparing it before and after a command shows a write
  // under whatever key it was made.
  std::string local_machine() const { return read_text(local_machine_file()); }
};

TEST_F(FormView, TheActiveViewFollowsActivationAndNeverNamesAClosedWindow) {
  c_view_allg_para* field = open_group(FieldParameters);
  ASSERT_NE(field, nullptr);
  EXPECT_EQ(active_view(), field) << "a window that opens is active";
  c_view_allg_para* interlocking = open_group(Interlocking);
  ASSERT_NE(interlocking, nullptr);
  EXPECT_EQ(active_view(), interlocking);

  activate(*field);
  EXPECT_EQ(active_view(), field);
  activate(*interlocking);
  EXPECT_EQ(active_view(), interlocking);

  // Closing the active window hands activity to the one that is left; only closing the last one
  // leaves no active view.
  close(*interlocking); // the active one
  EXPECT_EQ(active_view(), field) << "the framework activates the window that is left";
  close(*field);
  EXPECT_EQ(active_view(), nullptr);

  // With no active view both commands have nothing to act on: the store keeps its text and no call
  // reaches the port.
  const std::string before = local_machine();
  plugin->save_view_settings();
  plugin->print_active_view();
  EXPECT_EQ(local_machine(), before);
  EXPECT_TRUE(port.calls().empty());
}

TEST_F(FormView, AViewThatGoesWhileStillActiveLeavesNoActiveView) {
  {
    // The view stands on the stack without a frame, so nobody deactivates it before it ends. Its
    // destructor has to take it out as the active view, or active_view() would go on pointing at a
    // dead object.
    c_view_allg_para view; // destroyed without being deactivated first
    view.on_activate_view(true, &view, nullptr);
    EXPECT_EQ(active_view(), &view);
  }
  EXPECT_EQ(active_view(), nullptr);

  c_view_allg_para* field = open_group(FieldParameters);
  ASSERT_NE(field, nullptr);
  c_view_allg_para other;
  // The deactivation comes from a view that isn't the active one. It must not clear the active
  // view, because field still is the active one.
  other.on_activate_view(false, field, &other); // an inactive view's deactivation
  EXPECT_EQ(active_view(), field);
  frame_of(*field)->set_active_view(nullptr); // its frame's view stops being active, none follows
  EXPECT_EQ(active_view(), nullptr);
}

TEST_F(FormView, AGroupWindowGetsItsColumnWidthsAndFrameSizeBackWhenItOpensAgain) {
  c_view_allg_para* view = open_group(FieldParameters);
  ASSERT_NE(view, nullptr);
  view->list().SetColumnWidth(0, 120);
  view->list().SetColumnWidth(1, 260);
  frame_of(*view)->resize(500, 400);
  plugin->save_view_settings();
  // The comparison covers all the names read, so exactly the two column widths and the two frame
  // sides are stored, and no third column.
  EXPECT_EQ(stored_values(FieldKey),
            (std::map<std::string, int>{{"COL_000", 120}, {"COL_001", 260}, {"Width", 500}, {"Height", 400}}));
  EXPECT_TRUE(stored_values(view_settings_key("PARA_VERRIEGELUNG")).empty()) << "another group keeps its own";

  close(*view);
  // The second opening makes a new view, so the widths and the size checked below can come only
  // from the store.
  view = open_group(FieldParameters);
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->list().GetColumnWidth(0), 120);
  EXPECT_EQ(view->list().GetColumnWidth(1), 260);
  EXPECT_EQ(frame_size(*view), QSize(500, 400));
}

TEST_F(FormView, ColumnsWithoutAStoredWidthKeepTheirInitialWidth) {
  // Only column 0 has a stored width. Each column is looked up on its own, so the missing COL_001
  // neither hides the 150 of column 0 nor sets column 1 to 0.
  store_values(FieldKey, {{"COL_000", 150}});
  c_view_allg_para* view = open_group(FieldParameters);
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->list().GetColumnWidth(0), 150);
  EXPECT_EQ(view->list().GetColumnWidth(1), InitialColumnWidth);
}

TEST_F(FormView, AStoredFrameSizeIsTakenOnlyWhenBothSidesLieInElevenToAThousand) {
  c_view_allg_para* view = open_group(FieldParameters);
  ASSERT_NE(view, nullptr);
  // The size a frame gets with nothing stored, measured before the cases run: a refused pair has
  // to lead back to exactly this size.
  const QSize created = frame_size(*view);
  close(*view);

  struct size_case {
    std::optional<int> width, height;
    bool taken;
  };
  // The cases sit on both sides of each limit: 10 and 1001 are refused, 11 and 1000 are taken, for
  // width and height in turn. One bad or missing side drops the pair, so 500 x 1001 doesn't even
  // set the width.
  for (const size_case& c : {size_case{10, 500, false}, size_case{1001, 500, false}, size_case{500, 10, false},
                             size_case{500, 1001, false}, size_case{500, std::nullopt, false},
                             size_case{11, 1000, true}, size_case{1000, 11, true}}) {
    SCOPED_TRACE(testing::Message() << c.width.value_or(-1) << " x " << c.height.value_or(-1));
    // Without this the values of the case before would stay. The case 500 without a height would
    // then still find the height 1001 and test the upper limit a second time instead of the
    // missing value.
    make_folder(); // an empty store
    std::map<std::string, int> values;
    if (c.width)
      values["Width"] = *c.width;
    if (c.height)
      values["Height"] = *c.height;
    store_values(FieldKey, values);
    view = open_group(FieldParameters);
    ASSERT_NE(view, nullptr);
    // The two optionals are read only for a taken case, and both are set in those.
    EXPECT_EQ(frame_size(*view), c.taken ? QSize(*c.width, *c.height) : created);
    close(*view);
  }
}

// A view without a list that keeps its frame size under its key, as the parameter trees do.
class frame_only_view final : public c_form_view {
public:
  frame_only_view() : c_form_view(view_key::para_relais_tree) {}
};

// A view that keeps nothing, as the measured-value views do.
class keyless_view final : public c_form_view {
public:
  keyless_view() : c_form_view(view_key::none) {}
};

TEST_F(FormView, WhatTheSaveCommandStoresDependsOnTheKindOfView) {
  {
    // Registers the test's class under the name of the statistics window's view, so that opening
    // that window builds a keyless_view. The view is closed before the block ends, and the
    // registration object with it.
    const ClassRegistration<zov::gui::View, keyless_view> registered("c_view_stat_mess");
    ASSERT_NE(open<keyless_view>(plugin_ids::item::Statistics), nullptr);
    const std::string before = local_machine();
    plugin->save_view_settings();
    EXPECT_EQ(local_machine(), before) << "a view without a key writes nothing";
    plugin->close_all_views(0);
  }
  {
    const ClassRegistration<zov::gui::View, frame_only_view> registered("c_view_stat_mess");
    frame_only_view* view = open<frame_only_view>(plugin_ids::item::Statistics);
    ASSERT_NE(view, nullptr);
    frame_of(*view)->resize(321, 234);
    plugin->save_view_settings();
    EXPECT_EQ(view->settings_key(), "Software\\ZOV\\Halvane\\Prefs\\KUV1_T\\PARA_RELAIS_TREE");
    // Without a list there are no column widths to keep: Width and Height are the only values
    // stored.
    EXPECT_EQ(stored_values(view->settings_key()), (std::map<std::string, int>{{"Width", 321}, {"Height", 234}}));
    plugin->close_all_views(0);
  }
  c_view_allg_para without_group; // a group view that shows no group has no key
  EXPECT_EQ(without_group.settings_key(), "");
  const std::string before = local_machine();
  // Called on the view itself, since it stands in no frame. With an empty key it must return
  // without a write and not store under some shorter path.
  without_group.save_settings();
  EXPECT_EQ(local_machine(), before);
}

// A view with a list and a timer that notes the steps of its first showing and its ticks.
class stepping_view final : public c_form_view {
public:
  static constexpr unsigned Timer = 7;
  static constexpr unsigned Period = 500;

  stepping_view() : c_form_view(view_key::service, {Timer, Period}), list(new TVisualListCtrl(this)) {
    // Names the list whose columns the common steps insert and whose widths they take from the
    // store; without it the base class would not know which child list is meant.
    set_settings_list(list);
  }

  TVisualListCtrl* list;
  std::vector<std::string> steps;
  bool tick_fails = false;

protected:
  // Notes how far the window is at this moment: the text that loads, the columns so far and the
  // timer. The wrong order of the steps would show as another number in the string.
  void set_captions() override {
    steps.push_back("captions: " + zov::load_string(plugin_ids::text::Statistics) + ", columns " +
                    std::to_string(list->GetColumnCount()) + ", timer " + std::to_string(timer_id()));
  }
  // Each column gets a width of its own, 50, 60 and 70, so a stored width that lands on the wrong
  // column is noticed.
  void insert_columns(TVisualListCtrl& columns) override {
    steps.push_back("columns");
    for (int column = 0; column < 3; ++column)
      columns.InsertColumn(column, QString::number(column), LVCFMT_LEFT, 50 + 10 * column);
  }
  // The tick is noted before the throw, so a failing tick leaves its step behind too.
  void on_timer(unsigned id) override {
    steps.push_back("tick " + std::to_string(id));
    if (tick_fails)
      throw std::runtime_error("the refresh failed");
  }
};

TEST_F(FormView, TheFirstShowingRunsTheCommonStepsInOrderAndStartsTheTimer) {
  const std::string key = view_settings_key(view_key::service);
  // Only column 1 and the frame have stored values: the widths expected below are 50 and 70 as
  // inserted, with 90 in place of the 60 of column 1.
  store_values(key, {{"COL_001", 90}, {"Width", 600}, {"Height", 300}});
  const ClassRegistration<zov::gui::View, stepping_view> registered("c_view_service");
  stepping_view* view = open<stepping_view>(plugin_ids::item::ServiceData);
  ASSERT_NE(view, nullptr);

  // "columns 0, timer 0" proves that the captions come before the columns and before the timer
  // starts.
  EXPECT_THAT(view->steps, testing::ElementsAre("captions: Statistik, columns 0, timer 0", "columns"));
  EXPECT_EQ(view->list->GetColumnWidth(0), 50);
  EXPECT_EQ(view->list->GetColumnWidth(1), 90);
  EXPECT_EQ(view->list->GetColumnWidth(2), 70);
  EXPECT_EQ(frame_size(*view), QSize(600, 300));
  EXPECT_EQ(view->timer_id(), stepping_view::Timer);
  EXPECT_EQ(view->timers().period(stepping_view::Timer), stepping_view::Period);

  view->steps.clear();
  EXPECT_TRUE(tick(*view));
  view->tick_fails = true;
  // The exception must not leave the tick, since nothing above a timer call would handle it. It
  // ends in a message box instead: two ticks ran, but only the second one failed, hence one box.
  EXPECT_NO_THROW(tick(*view));
  EXPECT_THAT(view->steps, testing::ElementsAre("tick 7", "tick 7"));
  ASSERT_EQ(port.boxes().size(), 1u);
  EXPECT_THAT(port.boxes()[0].text, testing::HasSubstr("the refresh failed"));
  plugin->close_all_views(0);
}

} // namespace
} // namespace plugin_test
