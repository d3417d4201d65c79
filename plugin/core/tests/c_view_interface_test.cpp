// The host's commands for the active window: storing its settings and printing its sheet
// reach the active view's interface inside the plug-in's language resources, do nothing
// without an active view, and report a failing view instead of letting it reach the host.

#include "plugin/core/c_view_interface.h"

#include "platform/core/tests/scripted_ui_port.h"
#include "platform/core/tests/string_table_port.h"
#include "plugin/core/c_dll_interface.h"
#include "plugin/core/c_plugin_resources.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace plugin_test {
namespace {

using zov::test_support::StringTablePort;
using zov::test_support::StringTableSet;

// A view that notes each call with the resources that were current during it.
class noting_view final : public c_view_interface {
public:
  explicit noting_view(zov::ResourceScopePort& port) : m_port(port) {}
  void save_settings() override { note("save"); }
  void print() override { note("print"); }

  std::vector<std::pair<std::string, zov::ResourceSet*>> calls;
  bool fails = false;

private:
  void note(const char* what) {
    calls.emplace_back(what, m_port.current());
    if (fails)
      throw std::runtime_error("the view cannot do it");
  }
  zov::ResourceScopePort& m_port;
};

class ActiveViewCommands : public ::testing::Test {
protected:
  ActiveViewCommands() {
    port.set_current(&host);
    c_plugin_resources::set(&language, &language);
  }
  ~ActiveViewCommands() override {
    set_active_view(nullptr);
    c_plugin_resources::set(nullptr, nullptr);
  }

  StringTablePort port;
  StringTableSet host;
  StringTableSet language;
  zov::ScriptedUiPort boxes;
  zov::ScopedUiPort installed{boxes};
  c_dll_interface& plugin = dll_interface();
};

TEST_F(ActiveViewCommands, BothCommandsReachTheActiveViewInsideThePluginsResources) {
  noting_view first(port), second(port);
  set_active_view(&first);
  plugin.save_view_settings();
  set_active_view(&second);
  plugin.print_active_view();

  ASSERT_EQ(first.calls.size(), 1u);
  EXPECT_EQ(first.calls[0].first, "save");
  EXPECT_EQ(first.calls[0].second, &language);
  ASSERT_EQ(second.calls.size(), 1u);
  EXPECT_EQ(second.calls[0].first, "print");
  EXPECT_EQ(second.calls[0].second, &language);
  EXPECT_EQ(port.current(), &host) << "the host's resources are current again";
}

TEST_F(ActiveViewCommands, WithoutAnActiveViewNothingHappens) {
  noting_view view(port);
  set_active_view(&view);
  release_active_view(&view);
  EXPECT_EQ(active_view(), nullptr);
  plugin.save_view_settings();
  plugin.print_active_view();
  EXPECT_TRUE(view.calls.empty());
  EXPECT_TRUE(boxes.calls().empty());
}

TEST_F(ActiveViewCommands, ReleasingClearsOnlyTheViewThatIsActive) {
  noting_view first(port), second(port);
  set_active_view(&second);
  release_active_view(&first); // first was deactivated after second became active
  EXPECT_EQ(active_view(), &second);
  release_active_view(&second);
  EXPECT_EQ(active_view(), nullptr);
}

TEST_F(ActiveViewCommands, AFailingViewIsReportedAndTheHostsResourcesComeBack) {
  noting_view view(port);
  view.fails = true;
  set_active_view(&view);
  EXPECT_NO_THROW(plugin.save_view_settings());
  EXPECT_NO_THROW(plugin.print_active_view());
  ASSERT_EQ(boxes.boxes().size(), 2u);
  EXPECT_THAT(boxes.boxes()[0].text, ::testing::HasSubstr("save_view_settings"));
  EXPECT_THAT(boxes.boxes()[1].text, ::testing::HasSubstr("the view cannot do it"));
  EXPECT_EQ(port.current(), &host);
}

} // namespace
} // namespace plugin_test
