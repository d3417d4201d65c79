/*
 * Finds library and plug-in names by a linear scan of two constant tables; a model or version
 * without an entry gives null. The names are string literals, so callers may keep the pointers and
 * must not free them.
 */
#include "main/connect/offline_library_table.h"

#include <iterator>

namespace offline_library_table {

namespace {

struct model_row {
  int model_code;
  const char* libraries[3]; // by data version 1..3
};

constexpr model_row Libraries[] = {
    {2, {"RPC_KUV_OFFLINE_F3_DLL.DLL", "RPC_KUV_OFFLINE_F3_DLL_V2_09_00", "RPC_KUV_OFFLINE_F3_DLL_V3_00_00"}},
    {3, {"RPC_KUV_OFFLINE_F5_DLL.DLL", "RPC_KUV_OFFLINE_F5_DLL_V2_09_00", "RPC_KUV_OFFLINE_F5_DLL_V3_00_00"}},
    {4,
     {"RPC_KUV_OFFLINE_L_DLL_V2_08_00.DLL", "RPC_KUV_OFFLINE_L_DLL_V2_09_00.DLL",
      "RPC_KUV_OFFLINE_L_DLL_V3_00_00.DLL"}},
    {6, {"RPC_KUV_OFFLINE_T_DLL_V3_00_00.DLL", nullptr, nullptr}},
};

struct plugin_row {
  int model_code;
  const char* name;
};

constexpr plugin_row Plugins[] = {
    {1, "KUVx_F1_V002.DLL"}, {2, "KUVx_F3_V002.DLL"}, {3, "KUVx_F5_V002.DLL"},
    {4, "KUVx_DL_V002.DLL"}, {6, "KUVx_T_V002.DLL"},
};

} // namespace

const char* library_name(int model_code, int version_index) {
  // Checked before the index is formed: version 3 reads libraries[2], while 0 would read before
  // the array.
  if (version_index < 1 || version_index > int(std::size(Libraries[0].libraries)))
    return nullptr;
  for (const model_row& row : Libraries)
    if (row.model_code == model_code)
      return row.libraries[version_index - 1];
  return nullptr;
}

const char* plugin_name(int model_code) {
  for (const plugin_row& row : Plugins)
    if (row.model_code == model_code)
      return row.name;
  return nullptr;
}

bool needs_language_preference(int model_code, int version_index) {
  // Model 4, version 2 is true and version 3 false. Model 6, version 1 is false, because T's first
  // data version already is the 3.00 one.
  return model_code >= 2 && model_code <= 4 && version_index < 3;
}

} // namespace offline_library_table
