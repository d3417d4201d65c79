#include "plugin/core/pc_parameter_engine.h"

#include "common/prefs/prefs_names.h"
#include "common/registry/registry.h"
#include "interfaces/dt_rpc_kuv.h"
#include "interfaces/dt_rpc_kuv_exports.h"
#include "plugin/core/plugin_ids.h"

#include <array>
#include <cstdio>
#include <optional>
#include <string_view>

namespace {

// The engine's own session is opened on the first protection set: its writes reach the
// system set's parameters and those of a protection set alike.
constexpr uint16_t engine_session_set = 1;

// A model and the parameter version of its parameter engine, as a device client reports them.
struct engine_identity {
  uint32_t device_type = 0;
  uint16_t first = 0;
  uint16_t second = 0;
  bool operator==(const engine_identity&) const = default;
};

std::optional<engine_identity> identity_of(dt_rpc_kuv& client) {
  engine_identity identity;
  int32_t language = 0;
  std::array<uint16_t, 8> software{};
  if (client.get_device_info(&identity.device_type, &language, &software[0], &software[1], &software[2],
                             &software[3], &software[4], &software[5], &software[6], &software[7]) !=
          rpc_result::done ||
      client.get_parameter_version(&identity.first, &identity.second) != rpc_result::done)
    return std::nullopt;
  return identity;
}

// The letters of a model in its offline library's name, by device type; empty for a model
// without one.
std::string_view model_letters(uint32_t device_type) {
  switch (device_type) {
  case 2:
    return "F3";
  case 3:
    return "F5";
  case 4:
    return "L";
  case 6:
    return "T";
  default:
    return {};
  }
}

// An offline library takes the language of its texts from the shared preference "Language" and
// shows "Error : Language" where none is stored (the main program stores one before it loads
// such a library itself): without it no library is loaded.
bool text_language_stored() {
  CRegistry registry(HKEY_LOCAL_MACHINE);
  if (!registry.VerifyKey(HKEY_LOCAL_MACHINE, prefs::key_path))
    return false;
  const bool stored = registry.VerifyValue(prefs::language) != 0;
  registry.Close();
  return stored;
}

std::string library_name(const engine_identity& identity) {
  const std::string_view model = model_letters(identity.device_type);
  if (model.empty() || identity.first > 99 || identity.second > 99)
    return {};
  char version[16];
  std::snprintf(version, sizeof version, "_DLL_V%u_%02u_00", unsigned(identity.first), unsigned(identity.second));
  return "RPC_KUV_OFFLINE_" + std::string(model) + version;
}

} // namespace

c_pc_parameter_engine::c_pc_parameter_engine(dt_rpc_kuv& relay, const std::string& library_folder) {
  const std::optional<engine_identity> wanted = identity_of(relay);
  const std::string name = wanted ? library_name(*wanted) : std::string();
  if (name.empty() || !text_language_stored() || !m_library.load(name, library_folder))
    return;
  const auto get_client = m_library.get_proc_as<GetRpcKUVClient_fn>(GetRpcKUVClient_export);
  m_client = get_client ? get_client("Halvane", "KUV", 0, 0) : nullptr;
  int32_t begun = 0;
  if (m_client && identity_of(*m_client) == wanted &&
      m_client->begin_edit(engine_session_set, plugin_ids::SessionUser, &begun) == rpc_result::done &&
      begun == 1)
    return;
  release();
}

c_pc_parameter_engine::~c_pc_parameter_engine() {
  if (m_client) {
    int32_t ended = 0;
    m_client->finish_edit(0, plugin_ids::SessionUser, &ended);
  }
  release();
}

// Gives the client back and lets the library free everything before it goes.
void c_pc_parameter_engine::release() {
  if (m_client) {
    if (const auto remove = m_library.get_proc_as<RemoveRpcKUVClient_fn>(RemoveRpcKUVClient_export))
      remove(m_client);
    m_client = nullptr;
  }
  if (m_library.is_loaded()) {
    if (const auto clean_up = m_library.get_proc_as<CleanKUVUpForExit_fn>(CleanKUVUpForExit_export))
      clean_up();
    m_library.free();
  }
}
