#pragma once
// c_rpc_loader: the communication library through which the main program reaches a relay.
// Online it loads the device-client library together with the flash-file library
// "RPC_FFS_002.DLL" and creates both clients with the CAN identifiers of the preferences;
// offline it loads one offline device library and creates its client with the identifiers
// 0 and 0. It lends the clients to the plug-in (through the host services), names the
// plug-in library and the status text of the connected device from the client's device
// information, and releases everything again. The libraries create and own the clients;
// they are given back with the library's remove entry point before the library is freed.
//
// Libraries are looked for in one folder: the program's folder unless set_folder names
// another. A failed load leaves nothing loaded.

#include "interfaces/dt_rpc_ffs.h"
#include "interfaces/dt_rpc_kuv_exports.h"
#include "common/device_prefs/c_can_id_table.h"
#include "common/device_prefs/c_sw_version.h"
#include "main/hostservices/c_rpc_client_source.h"
#include "platform/loader/library.h"

#include <cstdint>
#include <string>

class c_rpc_loader final : public c_rpc_client_source {
public:
  static constexpr char FlashFileLibrary[] = "RPC_FFS_002.DLL";
  static constexpr char ApplicationName[] = "Halvane";
  static constexpr char DeviceService[] = "KUV";
  static constexpr char FlashFileService[] = "FFS";

  c_rpc_loader() = default;
  ~c_rpc_loader();
  c_rpc_loader(const c_rpc_loader&) = delete;
  c_rpc_loader& operator=(const c_rpc_loader&) = delete;

  // The absolute folder the libraries are loaded from; empty: the program's folder.
  void set_folder(std::string folder) { m_folder = std::move(folder); }

  // Loads the device-client library name and the flash-file library and creates both
  // clients. 1 loaded; 0, with nothing loaded, when a library or an entry point is missing.
  int load_online(const char* name);
  // Loads the offline device library name and creates its client. 1 / 0 as above.
  int load_offline(const char* name);
  // Gives the clients back and frees the libraries; nothing when nothing is loaded.
  void unload();
  bool is_loaded() const { return m_loaded; }
  // Loaded, or why the last load failed: FileMissing, LoaderRefused (the dynamic loader's
  // message), ExportMissing (the entry point), InvalidRequest (no name).
  const zov::LoadStatus& load_status() const { return m_status; }

  dt_rpc_kuv* get_rpc_kuv() override { return m_kuv_client; }
  dt_rpc_ffs* get_rpc_ffs() override { return m_ffs_client; }

  // The plug-in library, the device type and the software version the device client
  // reports. 0 without a client, when the device does not answer or for an unknown type.
  int make_device_dll_name(std::string& name, int& type, dt_sw_version& version);
  // The status-bar text of the connected device ("KUV1 -F5 V02.09.00"). 0 without a client
  // or an answer; for an unknown device type text gets "KUV<h>-- ? --" and the answer is 0.
  int make_status_text(std::string& text);

  // Asks the relay for its device information where the stored CAN identifiers point (those
  // of a row of the CAN identifier table; others count as the connection's):
  // through the device client while they are those it was made on; else, with moved set,
  // through a client made on them for this one question, since a relay that took another
  // CAN device number answers only there. false without an online connection or an answer.
  bool relay_answers(bool& moved);

  // The CAN identifiers of the preferences; a missing value is written with its default
  // (606, 607, 602, 603). A failed write shows its message and answers 0, ids untouched.
  static int read_can_ids(c_can_id_row& ids);

  // The plug-in library of a device type (1..6, "KUVx_T_V002.DLL" for 6); empty for others.
  static std::string device_dll_name(uint32_t type);
  // The status text of a device; known becomes false for a device type outside 1..6.
  static std::string status_text(int32_t hardware_type, uint32_t type, const dt_sw_version& version, bool& known);

private:
  struct device_info {
    uint32_t type = 0;
    dt_sw_version version;
  };

  bool load_device_library(const char* name);
  bool resolve_device_entries();
  bool resolve_flash_file_entries();
  bool read_device_info(device_info& info);
  static bool answers(dt_rpc_kuv& client, device_info& info);
  int fail(const zov::LoadStatus& status);

  std::string m_folder;
  zov::Library m_kuv_library;
  zov::Library m_ffs_library;
  int m_loaded = 0;
  bool m_online = false;
  c_can_id_row m_ids{}; // online: those the clients were made on
  dt_rpc_kuv* m_kuv_client = nullptr;
  dt_rpc_ffs* m_ffs_client = nullptr;
  CleanKUVUpForExit_fn m_clean_kuv = nullptr;
  GetRpcKUVClient_fn m_get_kuv = nullptr;
  RemoveRpcKUVClient_fn m_remove_kuv = nullptr;
  CleanFFSUpForExit_fn m_clean_ffs = nullptr;
  GetRpcFFSClient_fn m_get_ffs = nullptr;
  RemoveRpcFFSClient_fn m_remove_ffs = nullptr;
  zov::LoadStatus m_status;
};
