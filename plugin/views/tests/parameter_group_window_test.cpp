// The window of a parameter group, opened from a program-tree item through the device
// module's template table: its rows, its title, bringing it back, closing it, and a failing
// view that is reported instead of crossing the module boundary.

#include "common/list/visual_list_ctrl.h"
#include "platform/gui/class_registry.h"
#include "plugin/core/c_dll_module.h"
#include "plugin/core/plugin_ids.h"
#include "plugin/views/c_view_allg_para.h"
#include "plugin/views/tests/plugin_window_test.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace plugin_test {
namespace {

using zov::gui::testing::flush_deletes;

using plugin_ids::item::FieldParameters;

class ParameterGroupWindow : public PluginWindowTest {
protected:
  // The rows come with the view's fill timer, which only the test ticks.
  static void fill(c_view_allg_para& view) { ASSERT_TRUE(view.timers().fire(c_view_allg_para::FillTimer)); }

  static c_view_allg_para* view_of(zov::gui::ChildFrame* frame) {
    return dynamic_cast<c_view_allg_para*>(frame->widget());
  }

  static std::string heading(const TVisualListCtrl& list, int column) {
    return list.model()->headerData(column, Qt::Horizontal).toString().toStdString();
  }

  zov::gui::WindowTimers::ManualTime manual_time;
};

TEST_F(ParameterGroupWindow, TheItemOpensAWindowThatListsTheGroupsRows) {
  plugin->open_item(0, FieldParameters);
  ASSERT_EQ(open_windows().size(), 1u);
  zov::gui::ChildFrame* frame = open_windows()[0];
  EXPECT_EQ(frame->windowTitle().toStdString(), "Feldparameter");
  c_view_allg_para* view = view_of(frame);
  ASSERT_NE(view, nullptr);
  const TVisualListCtrl& list = view->list();
  EXPECT_EQ(heading(list, 0), "Parameter");
  EXPECT_EQ(heading(list, 1), "Wert");
  fill(*view);
  // "1, -, 2, 3, 4, 543, ... 554, -, 555"; the host lends no device, so nothing can be read.
  ASSERT_EQ(list.GetItemCount(), 34);
  EXPECT_EQ(list.GetItemText(0, 0).toStdString(), "-?-");
  EXPECT_EQ(list.GetItemText(0, 1).toStdString(), "-?-");
  EXPECT_TRUE(list.IsSeparator(1));
  EXPECT_EQ(list.GetItemText(2, 0).toStdString(), "-?-");
  EXPECT_TRUE(list.IsSeparator(32));
  EXPECT_EQ(list.GetItemText(33, 1).toStdString(), "-?-");
  EXPECT_EQ(list.accessibleName().toStdString(), "Feldparameter");
  EXPECT_TRUE(port.calls().empty());
}

TEST_F(ParameterGroupWindow, AskingAgainBringsTheOneWindowBackAndClosingItLetsANewOneOpen) {
  plugin->open_item(0, FieldParameters);
  plugin->open_item(0, FieldParameters);
  ASSERT_EQ(open_windows().size(), 1u);
  EXPECT_EQ(main_frame->active_child(), open_windows()[0]);

  open_windows()[0]->close(); // the user closes the window
  flush_deletes();
  EXPECT_TRUE(open_windows().empty());
  EXPECT_EQ(device_module()->document_in(plugin_ids::slot::FieldParameters), nullptr);

  plugin->open_item(0, FieldParameters);
  ASSERT_EQ(open_windows().size(), 1u);
  fill(*view_of(open_windows()[0]));
  EXPECT_EQ(view_of(open_windows()[0])->list().GetItemCount(), 34);
}

TEST_F(ParameterGroupWindow, TheHostsCloseAllAndTheLogOutCloseTheWindow) {
  plugin->open_item(0, FieldParameters);
  EXPECT_EQ(plugin->close_all_views(0), 1);
  flush_deletes();
  EXPECT_TRUE(open_windows().empty());

  plugin->open_item(0, FieldParameters);
  LOG_OUT();
  flush_deletes();
  EXPECT_TRUE(open_windows().empty());
}

// A view that fails while it is being filled.
class failing_view final : public zov::gui::View {
public:
  void on_initial_update() override { throw std::runtime_error("cannot fill the list"); }
};

TEST_F(ParameterGroupWindow, AViewThatFailsIsReportedAndNoExceptionReachesTheHost) {
  {
    const zov::gui::ClassRegistration<zov::gui::View, failing_view> failing("c_view_allg_para");
    EXPECT_NO_THROW(plugin->open_item(0, FieldParameters));
  }
  ASSERT_EQ(port.boxes().size(), 1u);
  EXPECT_THAT(port.boxes()[0].text, ::testing::HasSubstr("cannot fill the list"));
  EXPECT_EQ(device_module()->document_in(plugin_ids::slot::FieldParameters), nullptr);
}

} // namespace
} // namespace plugin_test
