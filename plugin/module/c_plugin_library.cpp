#include "plugin/module/c_plugin_library.h"

#include "common/prefs/prefs_names.h"
#include "language/builtin_strings.h"
#include "language/c_language_dll.h"
#include "platform/core/boundary_guard.h"
#include "platform/gui/resource_chain.h"
#include "plugin/core/c_dll_interface.h"
#include "plugin/core/c_own_res_scope.h"
#include "plugin/core/c_plugin_resources.h"

namespace {

constexpr char LanguageApplication[] = "Halvane_DLL";

zov::gui::ResourceProvider* language_library = nullptr;

// Loading makes the library current; the own scope gives the host back its resources.
zov::gui::ResourceProvider* load_language_library() {
  const c_own_res_scope own;
  // The plug-in follows the language the main program stores.
  c_language_dll languages(LanguageApplication, prefs::settings_key_path);
  return languages.load_current() ? languages.language_resources() : nullptr;
}

} // namespace

// Nothing may escape into the host's loading of the library; without a language library the
// built-in texts serve.
c_plugin_library::c_plugin_library() {
  zov::guard_boundary("c_plugin_library", [] {
    zov::gui::ResourceChain::add(&own_resources());
    c_plugin_resources::set(nullptr, &own_resources());
    language_library = load_language_library();
  });
  c_plugin_resources::set(language_library, &own_resources());
  dll_interface();
}

c_plugin_library::~c_plugin_library() {
  c_plugin_resources::set(nullptr, nullptr);
  language_library = nullptr;
  zov::gui::ResourceChain::remove(&own_resources());
}

zov::gui::ResourceProvider* c_plugin_library::language_resources() { return language_library; }

zov::gui::ResourceProvider& c_plugin_library::own_resources() { return zov::language::halvane_dll_strings(); }
