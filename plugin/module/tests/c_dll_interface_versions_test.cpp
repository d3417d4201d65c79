// A plug-in of an older generation answers its own version, so a host can tell which
// operations it may call.

#include "interfaces/c_dll_interface.h"

#include <gtest/gtest.h>

namespace plugin_test {
namespace {

// A plug-in that offers the version-1 operations only.
class plugin_v01 final : public c_dll_interface_v01 {
public:
  int32_t spare_1() override { return 0; }
  int32_t spare_2() override { return 0; }
  int32_t spare_3() override { return 1; }
  int32_t close_all_views(int32_t) override { return 1; }
  void set_language_extension(const char*) override {}
  void fill_tree(int32_t, zov::TreeHandle, zov::TreeItemHandle) override {}
  void open_item(int32_t, int32_t) override {}
  void set_main_frame(zov::gui::MdiFrame*) override {}
  int32_t idle_update(int32_t, int32_t) override { return 0; }
  int32_t parameter_mode_dialog(int32_t, int16_t, int32_t*) override { return 0; }
  void end_parameter_mode() override {}
  void save_view_settings() override {}
  int32_t get_status_text(char*, int32_t*) override { return 0; }
  int16_t get_active_parameter_set() override { return 0; }
  void print_active_view() override {}
};

TEST(DllInterfaceVersions, AVersionOnePluginAnswersOneThroughTheFirstOperation) {
  plugin_v01 plugin;
  c_dll_interface_v00* as_handed_over = &plugin;
  EXPECT_EQ(as_handed_over->get_version(), 1);
}

} // namespace
} // namespace plugin_test
