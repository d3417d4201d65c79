// The library start's language library and the two resource scopes over it.

#include "plugin/core/c_res_scope.h"

#include "common/prefs/tests/program_language.h"
#include "platform/gui/resource_chain.h"
#include "platform/gui/resource_provider.h"
#include "platform/registry/tests/registry_test_folder.h"
#include "plugin/core/c_own_res_scope.h"
#include "plugin/module/c_plugin_library.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace plugin_test {
namespace {

using zov::gui::ResourceChain;
using zov::test_support::store_program_language;

// Both language versions of this text are expected below: the English one can only come from the
// ENG library and the German one from the plug-in's own resources, so the string shows which
// provider answered.
constexpr unsigned UnknownStateText = 20139;

class ResScope : public zov::test_support::RegistryFolderTest {
protected:
  void SetUp() override {
    // m_host becomes current before a test body constructs the library, so whatever differs
    // afterwards was done by the library start or by a scope.
    RegistryFolderTest::SetUp();
    m_previous = ResourceChain::set_current(&m_host);
  }
  void TearDown() override {
    // m_host is a member and dies with the fixture, so the pointer to it is replaced first.
    ResourceChain::set_current(m_previous);
    RegistryFolderTest::TearDown();
  }

  static bool in_chain(zov::gui::ResourceProvider* provider) {
    const auto chain = ResourceChain::chain();
    return std::find(chain.begin(), chain.end(), provider) != chain.end();
  }

  zov::gui::StringTable m_host{"host"}; // the resources the host has made current
  zov::gui::ResourceProvider* m_previous = nullptr;
};

TEST_F(ResScope, NestedScopesRestoreExactlyWhatWasCurrentOnEntry) {
  store_program_language("ENG");
  const c_plugin_library library;
  zov::gui::ResourceProvider* language = c_plugin_library::language_resources();
  ASSERT_NE(language, nullptr);
  EXPECT_EQ(language->name(), "Halvane_DLL_L_ENG");
  EXPECT_EQ(ResourceChain::current(), &m_host); // the start left the host's resources current
  {
    const c_res_scope outer;
    EXPECT_EQ(ResourceChain::current(), language);
    EXPECT_EQ(ResourceChain::load_string(UnknownStateText), "Unknown parameter state");
    {
      // The providers nest as host, language, own, language. Leaving the inner scope must bring
      // back the own resources, not the host's, which a scope that reset to a fixed provider would
      // get wrong.
      const c_own_res_scope own;
      EXPECT_EQ(ResourceChain::current(), &c_plugin_library::own_resources());
      {
        const c_res_scope inner;
        EXPECT_EQ(ResourceChain::current(), language);
      }
      EXPECT_EQ(ResourceChain::current(), &c_plugin_library::own_resources());
      EXPECT_EQ(ResourceChain::load_string(UnknownStateText), "Unbekannter Parameterzustand");
    }
    EXPECT_EQ(ResourceChain::current(), language);
  }
  EXPECT_EQ(ResourceChain::current(), &m_host);
}

TEST_F(ResScope, WithoutALanguageLibraryTheCurrentResourcesStayAndTheOwnTextsServe) {
  store_program_language("FRA"); // no Halvane_DLL library of the build's version for it
  const c_plugin_library library;
  EXPECT_EQ(c_plugin_library::language_resources(), nullptr);
  // With no language provider the scope leaves m_host current. m_host is given no texts here, so
  // the lookup goes on along the chain to the plug-in's own German text.
  const c_res_scope scope;
  EXPECT_EQ(ResourceChain::current(), &m_host);
  EXPECT_EQ(ResourceChain::load_string(UnknownStateText), "Unbekannter Parameterzustand");
}

TEST_F(ResScope, TheLibraryEndTakesTheOwnResourcesOutOfTheChain) {
  store_program_language("DEU");
  {
    // The block ends the library's life before the checks that follow it.
    const c_plugin_library library;
    EXPECT_TRUE(in_chain(&c_plugin_library::own_resources()));
  }
  EXPECT_FALSE(in_chain(&c_plugin_library::own_resources()));
  EXPECT_EQ(c_plugin_library::language_resources(), nullptr);
  EXPECT_EQ(ResourceChain::current(), &m_host);
}

} // namespace
} // namespace plugin_test
