/*
 * Loads the communication libraries, resolves their entry points and creates the clients, in an
 * order that lets one unload undo any stage. Every failure after the initial unload goes through
 * fail, which saves the reason, releases whatever exists and restores the reason. Once a client
 * exists, its device information supplies the plug-in name and the status text. The identifiers an
 * online connection was made on are kept, so that a later poll can tell whether the stored ones
 * have changed.
 */
#include "main/loaders/c_rpc_loader.h"

#include "common/prefs/c_prefs.h"
#include "common/prefs/prefs_names.h"
#include "interfaces/dt_rpc_kuv.h"
#include "platform/core/ui_port.h"

#include <cstdio>
#include <iterator>

namespace {

// Model part of the plug-in library name and of the status text, by device type 1..6.
struct device_model {
  // Holds one integer placeholder, filled with the plug-in generation.
  const char* dll_pattern;
  const char* status_part;
};

constexpr device_model DeviceModels[] = {
    {"KUVx_F1_V%03d.DLL", "-F1 "}, {"KUVx_F3_V%03d.DLL", "-F3 "}, {"KUVx_F5_V%03d.DLL", "-F5 "},
    {"KUVx_DL_V%03d.DLL", "-L "},  {"KUVx_DS_V%03d.DLL", "-DS "}, {"KUVx_T_V%03d.DLL", "-T "},
};

// The plug-in interface generation the library names carry.
constexpr int PluginGeneration = 2;

// Types count from 1 and the table from 0: type 3 takes entry 2, the F5 model. Types 0 and 7 give
// null.
const device_model* model_of(uint32_t type) {
  return type >= 1 && type <= std::size(DeviceModels) ? &DeviceModels[type - 1] : nullptr;
}

// The digit shown is one above the reported type, and the space at the end separates it from the
// model part.
const char* hardware_part(int32_t hardware_type) {
  switch (hardware_type) {
  case 0: return "1 ";
  case 1: return "2 ";
  default: return "x ";
  }
}

} // namespace

c_rpc_loader::~c_rpc_loader() { unload(); }

int c_rpc_loader::load_online(const char* name) {
  unload();
  if (!name)
    return fail({zov::LoadState::InvalidRequest, "no name"});
  if (!load_device_library(name))
    return fail(m_kuv_library.status());
  if (!m_ffs_library.load(FlashFileLibrary, m_folder))
    return fail(m_ffs_library.status()); // the device-client library goes with it
  m_loaded = 1;
  if (!resolve_device_entries())
    return fail(m_kuv_library.status());
  // Starts with the defaults because read_can_ids leaves the row untouched when it fails.
  c_can_id_row ids{uint16_t(prefs::kuv_transmit_default), uint16_t(prefs::kuv_receive_default),
                   uint16_t(prefs::ffs_transmit_default), uint16_t(prefs::ffs_receive_default)};
  read_can_ids(ids); // after a failed write the defaults serve
  // The device client exists before the flash-file entry points are looked up. If one of those is
  // missing, unload can still give this client back, since its remove entry is already resolved.
  m_kuv_client = m_get_kuv(ApplicationName, DeviceService, ids.kuv_transmit, ids.kuv_receive);
  if (!resolve_flash_file_entries())
    return fail(m_ffs_library.status());
  m_ffs_client = m_get_ffs(ApplicationName, FlashFileService, ids.ffs_transmit, ids.ffs_receive);
  m_online = true;
  // relay_answers compares the stored identifiers with these.
  m_ids = ids;
  m_status = {zov::LoadState::Loaded, {}};
  return 1;
}

int c_rpc_loader::load_offline(const char* name) {
  unload();
  if (!name)
    return fail({zov::LoadState::InvalidRequest, "no name"});
  if (!load_device_library(name))
    return fail(m_kuv_library.status());
  m_loaded = 1;
  if (!resolve_device_entries())
    return fail(m_kuv_library.status());
  // m_online stays false from the unload above, so relay_answers reports no answer for an offline
  // client.
  m_kuv_client = m_get_kuv(ApplicationName, DeviceService, 0, 0);
  m_status = {zov::LoadState::Loaded, {}};
  return 1;
}

// A failed load leaves nothing loaded and keeps why.
int c_rpc_loader::fail(const zov::LoadStatus& status) {
  const zov::LoadStatus why = status; // unload frees the library that holds it
  unload();
  m_status = why;
  return 0;
}

// Each client is given back while its library is still loaded, because the remove function lives
// in that library. The entry points are then cleared so that none outlives the code it points to.
// Null checks let this run after a load that stopped halfway.
void c_rpc_loader::unload() {
  if (m_kuv_client && m_remove_kuv)
    m_remove_kuv(m_kuv_client);
  m_kuv_client = nullptr;
  m_clean_kuv = nullptr;
  m_get_kuv = nullptr;
  m_remove_kuv = nullptr;
  if (m_ffs_client && m_remove_ffs)
    m_remove_ffs(m_ffs_client);
  m_ffs_client = nullptr;
  m_clean_ffs = nullptr;
  m_get_ffs = nullptr;
  m_remove_ffs = nullptr;
  m_loaded = 0;
  m_online = false;
  m_status = {};
  // Whatever is held is freed, also a library whose partner failed to load.
  m_kuv_library.free();
  m_ffs_library.free();
}

bool c_rpc_loader::load_device_library(const char* name) { return m_kuv_library.load(name, m_folder); }

// All three are required, although the clean-up is never called: the library must be one
// that can release everything before it is unloaded.
bool c_rpc_loader::resolve_device_entries() {
  m_clean_kuv = m_kuv_library.get_proc_as<CleanKUVUpForExit_fn>(CleanKUVUpForExit_export);
  m_get_kuv = m_kuv_library.get_proc_as<GetRpcKUVClient_fn>(GetRpcKUVClient_export);
  m_remove_kuv = m_kuv_library.get_proc_as<RemoveRpcKUVClient_fn>(RemoveRpcKUVClient_export);
  return m_clean_kuv && m_get_kuv && m_remove_kuv;
}

// When one entry is missing, the others may already be set; the caller's fail clears them through
// unload.
bool c_rpc_loader::resolve_flash_file_entries() {
  m_clean_ffs = m_ffs_library.get_proc_as<CleanFFSUpForExit_fn>(CleanFFSUpForExit_export);
  m_get_ffs = m_ffs_library.get_proc_as<GetRpcFFSClient_fn>(GetRpcFFSClient_export);
  m_remove_ffs = m_ffs_library.get_proc_as<RemoveRpcFFSClient_fn>(RemoveRpcFFSClient_export);
  return m_clean_ffs && m_get_ffs && m_remove_ffs;
}

int c_rpc_loader::read_can_ids(c_can_id_row& ids) {
  CRegistry registry(HKEY_LOCAL_MACHINE);
  registry.OpenOrCreate(HKEY_LOCAL_MACHINE, prefs::key_path);
  // Values collect here and reach ids only when all are read or written, so the caller never sees
  // a half-filled row. Defaults written to the registry before a failure stay there.
  c_can_id_row read{};
  for (const c_can_id_value& v : can_id_values) {
    unsigned long stored = 0;
    if (registry.Read(v.name, stored)) {
      // The registry value has 32 bits and an identifier 16, so only the low half is kept: 0x1025E
      // becomes 0x025E, which is 606.
      read.*v.field = uint16_t(stored & 0xFFFF);
      continue;
    }
    if (!registry.Write(v.name, v.default_value)) {
      registry.Close();
      zov::message_box(v.failure, "", zov::mb::Ok);
      return 0;
    }
    read.*v.field = uint16_t(v.default_value);
  }
  registry.Close();
  ids = read;
  return 1;
}

bool c_rpc_loader::read_device_info(device_info& info) { return m_kuv_client && answers(*m_kuv_client, info); }

// The call reports a language and a second software version too; they need somewhere to go but are
// not used. The values in info count only when this returns true.
bool c_rpc_loader::answers(dt_rpc_kuv& client, device_info& info) {
  int32_t language = 0;
  dt_sw_version second;
  dt_sw_version& v = info.version;
  return client.get_device_info(&info.type, &language, &v.ss, &v.major, &v.minor, &v.bugfix, &second.ss,
                                &second.major, &second.minor, &second.bugfix) == rpc_result::done;
}

bool c_rpc_loader::relay_answers(bool& moved) {
  moved = false;
  if (!m_online || !m_kuv_client)
    return false;
  const c_can_id_table table;
  const int number = table.find_current(); // read only: nothing is written on a poll
  // find_current counts from 1 and row from 0, so number 1 reads row 0. With no matching row, the
  // connection's own identifiers are taken and moved stays false.
  const c_can_id_row stored = number > 0 ? table.row(number - 1) : m_ids;
  // Only the device pair is compared; a change of the flash-file identifiers alone does not count
  // as moved.
  moved = stored.kuv_transmit != m_ids.kuv_transmit || stored.kuv_receive != m_ids.kuv_receive;
  device_info info;
  if (!moved)
    return answers(*m_kuv_client, info);
  // The probe comes from the same library and lives for this one question, while the lent client
  // stays as it is. moved remains true even if no probe is made or it gets no answer.
  dt_rpc_kuv* probe = m_get_kuv(ApplicationName, DeviceService, stored.kuv_transmit, stored.kuv_receive);
  if (!probe)
    return false;
  const bool answered = answers(*probe, info);
  m_remove_kuv(probe);
  return answered;
}

int c_rpc_loader::make_device_dll_name(std::string& name, int& type, dt_sw_version& version) {
  device_info info;
  if (!read_device_info(info))
    return 0;
  // Set before the type is checked, so an unknown type still yields the version, while name and
  // type keep their old values.
  version = info.version;
  const std::string named = device_dll_name(info.type);
  if (named.empty())
    return 0;
  name = named;
  type = int(info.type);
  return 1;
}

int c_rpc_loader::make_status_text(std::string& text) {
  device_info info;
  if (!read_device_info(info))
    return 0;
  int32_t hardware_type = 0;
  // The call requires these four outputs, but the text uses only the hardware type.
  uint16_t words[4] = {};
  if (m_kuv_client->get_hardware_type(&hardware_type, &words[0], &words[1], &words[2], &words[3]) != rpc_result::done)
    return 0;
  bool known = false;
  // An unknown type still fills text; the result 0 alone does not mean that there is nothing to
  // show.
  text = status_text(hardware_type, info.type, info.version, known);
  return known ? 1 : 0;
}

std::string c_rpc_loader::device_dll_name(uint32_t type) {
  const device_model* model = model_of(type);
  if (!model)
    return {};
  char name[32];
  // Generation 2 becomes "002", so type 1 gives "KUVx_F1_V002.DLL": 16 characters and the
  // terminator, well within the buffer.
  std::snprintf(name, sizeof name, model->dll_pattern, PluginGeneration);
  return name;
}

std::string c_rpc_loader::status_text(int32_t hardware_type, uint32_t type, const dt_sw_version& version, bool& known) {
  const std::string start = std::string("KUV") + hardware_part(hardware_type);
  const device_model* model = model_of(type);
  known = model != nullptr;
  if (!model)
    return start + "-- ? --";
  char numbers[32];
  // Two digits are a minimum width. Hardware type 1, device type 6 and version 1.4.12 give "KUV2
  // -T V01.04.12".
  std::snprintf(numbers, sizeof numbers, "V%02d.%02d.%02d", version.major, version.minor, version.bugfix);
  return start + model->status_part + numbers;
}
