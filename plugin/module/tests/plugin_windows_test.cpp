// The loaded plug-in module opens the window of a program-tree item in the host's MDI frame,
// with the texts of the user's language, and takes it back at log-out.

#include "common/list/visual_list_ctrl.h"
#include "interfaces/c_dll_interface.h"
#include "platform/core/tests/scripted_ui_port.h"
#include "platform/gui/child_frame.h"
#include "platform/gui/control_ids.h"
#include "platform/gui/mdi_frame.h"
#include "platform/gui/tests/gui_test_app.h"
#include "platform/loader/library.h"
#include "platform/registry/tests/registry_test_folder.h"
#include "common/prefs/tests/program_language.h"
#include "plugin/core/plugin_ids.h"
#include "plugin/core/tests/fake_exe_interface.h"
#include "plugin/views/c_view_allg_para.h"

#include <gtest/gtest.h>

#include <memory>

namespace plugin_test {
namespace {

using zov::gui::testing::flush_deletes;
using zov::gui::testing::test_app;

class PluginWindows : public zov::test_support::RegistryFolderTest {
protected:
  void SetUp() override {
    RegistryFolderTest::SetUp();
    zov::test_support::store_program_language("ENG"); // read when the module starts
    main_frame = std::make_unique<zov::gui::MdiFrame>();
    test_app().set_main_window(main_frame.get());
    ASSERT_TRUE(library.load("KUVx_T_V002.DLL")) << library.error();
    log_in = library.get_proc_as<LOG_IN_fn>(LOG_IN_export);
    log_out = library.get_proc_as<LOG_OUT_fn>(LOG_OUT_export);
    ASSERT_TRUE(log_in && log_out);
  }
  void TearDown() override {
    library.free();
    test_app().set_main_window(nullptr);
    main_frame.reset();
    flush_deletes();
    RegistryFolderTest::TearDown();
  }

  zov::gui::Application& app = test_app(); // before the port: the application installs its own
  zov::ScriptedUiPort port;
  zov::ScopedUiPort installed{port};
  std::unique_ptr<zov::gui::MdiFrame> main_frame;
  zov::Library library;
  LOG_IN_fn log_in = nullptr;
  LOG_OUT_fn log_out = nullptr;
};

TEST_F(PluginWindows, AnItemOpensItsWindowInTheHostsFrameUntilTheLogOut) {
  fake_exe_interface host(2);
  c_dll_interface_v00* out = nullptr;
  ASSERT_EQ(log_in(&host, &out), 1);
  auto* plugin = static_cast<c_dll_interface_v01*>(out);
  plugin->open_item(0, plugin_ids::item::FieldParameters);

  ASSERT_EQ(main_frame->child_frames().size(), 1u);
  zov::gui::ChildFrame* frame = main_frame->child_frames()[0];
  EXPECT_EQ(frame->windowTitle().toStdString(), "Field parameters");
  auto* list = dynamic_cast<TVisualListCtrl*>(zov::gui::find_control(frame, c_view_allg_para::ListControl));
  ASSERT_NE(list, nullptr);
  // The rows come later, with the view's fill timer; the headings are there at once.
  ASSERT_EQ(list->GetColumnCount(), 2);
  EXPECT_EQ(list->model()->headerData(1, Qt::Horizontal).toString().toStdString(), "Value");
  EXPECT_TRUE(port.calls().empty());

  log_out();
  flush_deletes();
  EXPECT_TRUE(main_frame->child_frames().empty());
}

} // namespace
} // namespace plugin_test
