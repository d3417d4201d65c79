#pragma once
// The set-up of a test of the plug-in's dialogs: the application, timers that tick only when
// the test fires them, the plug-in's German string table current, a fresh registry store, and
// modal runs that end at once (as Cancel) unless the test scripted them.

#include "language/builtin_strings.h"
#include "platform/gui/modal_script.h"
#include "platform/gui/resource_chain.h"
#include "platform/gui/tests/gui_test_app.h"
#include "platform/gui/window_timers.h"
#include "platform/registry/tests/registry_test_folder.h"
#include "plugin/core/c_plugin_resources.h"

namespace plugin_test {

class DialogTest : public zov::test_support::RegistryFolderTest {
protected:
  void SetUp() override {
    RegistryFolderTest::SetUp();
    zov::gui::StringTable& german = zov::language::halvane_dll_strings();
    c_plugin_resources::set(&german, &german);
    zov::gui::ModalScripts::refuse_unscripted(true);
  }
  void TearDown() override {
    EXPECT_TRUE(zov::gui::ModalScripts::unscripted_runs().empty()) << "a dialog ran that the test did not script";
    zov::gui::ModalScripts::reset();
    c_plugin_resources::set(nullptr, nullptr);
    zov::gui::testing::flush_deletes();
    RegistryFolderTest::TearDown();
  }

  zov::gui::Application& app = zov::gui::testing::test_app();
  zov::gui::WindowTimers::ManualTime manual_time;
  zov::gui::ResourceScope plugin_texts{&zov::language::halvane_dll_strings()};
};

} // namespace plugin_test
