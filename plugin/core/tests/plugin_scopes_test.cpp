// The plug-in's resource scopes in its core: the language library and the own resources that
// the module's start hands over, made current through the resource-scope port.

#include "plugin/core/c_own_res_scope.h"
#include "plugin/core/c_plugin_resources.h"
#include "plugin/core/c_res_scope.h"

#include "platform/core/tests/string_table_port.h"

#include <gtest/gtest.h>

namespace plugin_test {
namespace {

using zov::test_support::StringTablePort;
using zov::test_support::StringTableSet;

constexpr unsigned UnknownStateText = 20139;

class PluginScopes : public ::testing::Test {
protected:
  PluginScopes() { port.set_current(&host); }
  ~PluginScopes() override { c_plugin_resources::set(nullptr, nullptr); }

  zov::ResourceSet* current() { return port.current(); }

  StringTablePort port;
  StringTableSet host{{UnknownStateText, "host text"}}; // what the host has made current
  StringTableSet language{{UnknownStateText, "Unknown parameter state"}};
  StringTableSet own{{UnknownStateText, "Unbekannter Parameterzustand"}};
};

TEST_F(PluginScopes, NestedScopesRestoreExactlyWhatWasCurrentOnEntry) {
  c_plugin_resources::set(&language, &own);
  {
    const c_res_scope outer;
    EXPECT_EQ(current(), &language);
    EXPECT_EQ(zov::load_string(UnknownStateText), "Unknown parameter state");
    {
      const c_own_res_scope own_scope;
      EXPECT_EQ(current(), &own);
      {
        const c_res_scope inner;
        EXPECT_EQ(current(), &language);
      }
      EXPECT_EQ(zov::load_string(UnknownStateText), "Unbekannter Parameterzustand");
    }
    EXPECT_EQ(current(), &language);
  }
  EXPECT_EQ(current(), &host);
}

TEST_F(PluginScopes, BeforeTheStartOrWithoutALanguageLibraryTheCurrentResourcesStay) {
  {
    const c_res_scope scope;
    const c_own_res_scope own_scope;
    EXPECT_EQ(current(), &host);
  }
  c_plugin_resources::set(nullptr, &own);
  const c_res_scope scope;
  EXPECT_EQ(current(), &host);
}

} // namespace
} // namespace plugin_test
