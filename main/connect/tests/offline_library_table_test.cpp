// Which offline device library and plug-in a model code and data version name.

#include "main/connect/offline_library_table.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string text(const char* name) { return name ? name : "<none>"; }

TEST(OfflineLibraryTable, LibrariesByModelAndDataVersion) {
  struct Case {
    int model;
    int version;
    const char* library;
  };
  // Model 3 marks the limits of the version: 1 and 2 name a library, while -1, 0 and 4 give null.
  // For model 6, version 1 already names the V3_00_00 library, so 2 and 3 give null.
  const Case cases[] = {
      {2, 1, "RPC_KUV_OFFLINE_F3_DLL.DLL"},
      {2, 3, "RPC_KUV_OFFLINE_F3_DLL_V3_00_00"},
      {3, 1, "RPC_KUV_OFFLINE_F5_DLL.DLL"},
      {3, 2, "RPC_KUV_OFFLINE_F5_DLL_V2_09_00"},
      {4, 1, "RPC_KUV_OFFLINE_L_DLL_V2_08_00.DLL"},
      {4, 2, "RPC_KUV_OFFLINE_L_DLL_V2_09_00.DLL"},
      {4, 3, "RPC_KUV_OFFLINE_L_DLL_V3_00_00.DLL"},
      {6, 1, "RPC_KUV_OFFLINE_T_DLL_V3_00_00.DLL"},
      {6, 2, nullptr},
      {6, 3, nullptr},
      {1, 1, nullptr},
      {5, 1, nullptr},
      {3, 0, nullptr},
      {3, 4, nullptr},
      {3, -1, nullptr},
  };
  for (const Case& c : cases)
    EXPECT_EQ(text(offline_library_table::library_name(c.model, c.version)), text(c.library))
        << c.model << "/" << c.version;
}

TEST(OfflineLibraryTable, PluginsByModel) {
  // Model 1 has a plug-in here although the library test expects no library for it, so the two
  // lookups do not cover the same models.
  const std::pair<int, const char*> cases[] = {{0, nullptr},
                                               {1, "KUVx_F1_V002.DLL"},
                                               {2, "KUVx_F3_V002.DLL"},
                                               {3, "KUVx_F5_V002.DLL"},
                                               {4, "KUVx_DL_V002.DLL"},
                                               {5, nullptr},
                                               {6, "KUVx_T_V002.DLL"},
                                               {7, nullptr}};
  for (const auto& [model, name] : cases)
    EXPECT_EQ(text(offline_library_table::plugin_name(model)), text(name)) << model;
}

} // namespace
