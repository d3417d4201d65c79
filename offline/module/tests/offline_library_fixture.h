#pragma once
// A test of an offline device library loaded by its name, as the main program loads it:
// its three exports, the scripted message port, and the shared "Language" preference from
// which the library takes the language of a new client.

#include "common/registry/registry.h"
#include "interfaces/dt_rpc_kuv.h"
#include "interfaces/dt_rpc_kuv_exports.h"
#include "common/prefs/prefs_names.h"
#include "platform/core/tests/scripted_ui_port.h"
#include "platform/loader/library.h"

#include <gtest/gtest.h>

namespace offline_test {

// Sets the language preference; nullptr removes the value.
inline void set_language_preference(const char* value) {
  CRegistry registry(HKEY_LOCAL_MACHINE);
  registry.CreateKey(HKEY_LOCAL_MACHINE, prefs::key_path);
  ASSERT_TRUE(registry.Open(HKEY_LOCAL_MACHINE, prefs::key_path));
  if (value)
    ASSERT_TRUE(registry.Write(prefs::language, value));
  else
    registry.DeleteValue(prefs::language);
}

class OfflineLibraryFixture : public ::testing::Test {
protected:
  explicit OfflineLibraryFixture(const char* library_name) : m_library_name(library_name) {}

  void SetUp() override {
    ASSERT_TRUE(library.load(m_library_name)) << library.error();
    get = library.get_proc_as<GetRpcKUVClient_fn>(GetRpcKUVClient_export);
    remove = library.get_proc_as<RemoveRpcKUVClient_fn>(RemoveRpcKUVClient_export);
    clean = library.get_proc_as<CleanKUVUpForExit_fn>(CleanKUVUpForExit_export);
    ASSERT_TRUE(get && remove && clean) << library.error();
  }
  void TearDown() override {
    if (clean)
      clean();
  }

  // A client created after setting the language preference (nullptr: no preference).
  dt_rpc_kuv* new_client(const char* language) {
    set_language_preference(language);
    port.clear();
    return get("Halvane", "KUV", 0, 0);
  }

  zov::ScriptedUiPort port;
  zov::ScopedUiPort scope{port};
  zov::Library library;
  GetRpcKUVClient_fn get = nullptr;
  RemoveRpcKUVClient_fn remove = nullptr;
  CleanKUVUpForExit_fn clean = nullptr;

private:
  const char* m_library_name;
};

} // namespace offline_test
