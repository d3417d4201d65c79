#pragma once
// The set-up of a test of the plug-in's windows: an MDI main frame handed to the plug-in, the
// plug-in's window classes and templates, its German string table, a scripted host logged in,
// the plug-in's state as a fresh load of the library has it (and left so for the next test),
// and a scripted port that records every box.

#include "interfaces/c_dll_interface.h"
#include "language/builtin_strings.h"
#include "platform/core/tests/scripted_ui_port.h"
#include "platform/gui/child_frame.h"
#include "platform/gui/doc_manager.h"
#include "platform/gui/mdi_frame.h"
#include "platform/gui/resource_chain.h"
#include "platform/gui/tests/gui_test_app.h"
#include "plugin/core/c_dll_interface.h"
#include "plugin/core/c_plugin_resources.h"
#include "plugin/core/c_plugin_state.h"
#include "plugin/core/plugin_entry.h"
#include "plugin/core/tests/fake_exe_interface.h"
#include "plugin/views/c_plugin_windows.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace plugin_test {

// Base: the test's own base class (a fresh registry folder, for example).
template <class Base = ::testing::Test>
class PluginWindowTestOn : public Base {
protected:
  void SetUp() override {
    Base::SetUp();
    host_manager = zov::gui::DocManager::current();
    main_frame = std::make_unique<zov::gui::MdiFrame>();
    app.set_main_window(main_frame.get());
    windows = std::make_unique<c_plugin_windows>();
    zov::gui::StringTable& german = zov::language::halvane_dll_strings();
    zov::gui::ResourceChain::add(&german); // as the library's load puts its texts into the chain
    c_plugin_resources::set(&german, &german);
    plugin_state() = c_plugin_state{}; // as the library's load leaves it
    set_device_configuration(plugin_state());
    c_dll_interface_v00* out = nullptr;
    ASSERT_EQ(LOG_IN(&host, &out), 1);
    plugin = static_cast<c_dll_interface_v02*>(out);
    plugin->set_main_frame(main_frame.get());
  }
  void TearDown() override {
    LOG_OUT();
    plugin_state() = c_plugin_state{};
    windows.reset();
    c_plugin_resources::set(nullptr, nullptr);
    zov::gui::ResourceChain::remove(&zov::language::halvane_dll_strings());
    EXPECT_EQ(zov::gui::DocManager::current(), host_manager); // the host has its manager back
    app.set_main_window(nullptr);
    main_frame.reset();
    zov::gui::testing::flush_deletes();
    Base::TearDown();
  }

  std::vector<zov::gui::ChildFrame*> open_windows() const { return main_frame->child_frames(); }

  zov::gui::Application& app = zov::gui::testing::test_app(); // before the port: the application installs its own
  zov::ScriptedUiPort port;
  zov::ScopedUiPort installed{port};
  fake_exe_interface host{2};
  zov::gui::DocManager* host_manager = nullptr;
  std::unique_ptr<zov::gui::MdiFrame> main_frame;
  std::unique_ptr<c_plugin_windows> windows;
  c_dll_interface_v02* plugin = nullptr;
};

using PluginWindowTest = PluginWindowTestOn<>;

} // namespace plugin_test
