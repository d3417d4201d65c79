// The exports of an offline device library. Each library is built for one profile
// (ZOV_OFFLINE_PROFILE, its id); its language text files lie next to it.

#include "interfaces/dt_rpc_kuv_exports.h"
#include "offline/firmware/profiles.h"
#include "offline/module/c_offline_library.h"
#include "offline/texts/par_text_tables.h"
#include "platform/core/boundary_guard.h"
#include "platform/loader/module_path.h"
#include "platform/loader/zov_exports.h"

#include <memory>
#include <stdexcept>

namespace {

std::unique_ptr<c_offline_library>& library_state() {
  static std::unique_ptr<c_offline_library> state;
  return state;
}

c_offline_library& library() {
  auto& state = library_state();
  if (!state) {
    const fw::par_profile* profile = fw::find_profile(ZOV_OFFLINE_PROFILE);
    const par_text_tables* tables = find_text_tables(ZOV_OFFLINE_PROFILE);
    if (!profile || !tables)
      throw std::logic_error("the library's profile or its texts are not compiled in");
    state = std::make_unique<c_offline_library>(*profile, *tables,
                                                zov::module_folder_of(reinterpret_cast<const void*>(&library_state)));
  }
  return *state;
}

// A library that cannot answer (its profile is not compiled in) says so and makes no client.
dt_rpc_kuv* get_client(const char*, const char*, uint16_t, uint16_t) noexcept {
  return zov::guard_boundary("GetRpcKUVClient", [] { return library().get_client(); }, nullptr);
}

void remove_client(dt_rpc_kuv* client) noexcept {
  if (library_state())
    library_state()->remove_client(client);
}

void clean_up() noexcept {
  if (library_state())
    library_state()->clean_up();
}

} // namespace

ZOV_EXPORT_TABLE(
    ZOV_EXPORT(GetRpcKUVClient_export, static_cast<GetRpcKUVClient_fn>(&get_client)),
    ZOV_EXPORT(RemoveRpcKUVClient_export, static_cast<RemoveRpcKUVClient_fn>(&remove_client)),
    ZOV_EXPORT(CleanKUVUpForExit_export, static_cast<CleanKUVUpForExit_fn>(&clean_up)))
