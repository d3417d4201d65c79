#pragma once
// What an offline device library keeps between calls of its exports: the device (parameter
// engine, firmware environment, busy flag), the one client it hands out, the text
// environment, and how many callers hold the client.
//
// The client is handed out prepared: texts of the preferred language loaded, every
// parameter set holding its defaults. While a caller holds it, asking again gives the same
// client untouched; once every caller has given it back, asking again prepares it afresh.
// Only clean_up deletes the client and the texts.

#include "offline/client/c_offline_device.h"
#include "offline/client/dt_rpc_kuv_offline.h"
#include "offline/texts/c_offline_text_env.h"
#include "offline/texts/par_text_tables.h"

#include <memory>
#include <string>

class c_offline_library {
public:
  // folder: where the language text files lie (the library's own folder).
  c_offline_library(const fw::par_profile& profile, const par_text_tables& tables, std::string folder);
  ~c_offline_library();
  c_offline_library(const c_offline_library&) = delete;
  c_offline_library& operator=(const c_offline_library&) = delete;

  // GetRpcKUVClient: the client, prepared unless a caller holds it; null when it cannot
  // be created.
  dt_rpc_kuv* get_client();

  // RemoveRpcKUVClient: the caller gives the client back; it stays alive.
  void remove_client(dt_rpc_kuv* client);

  // CleanKUVUpForExit: deletes the client and the text environment.
  void clean_up();

private:
  void prepare();

  c_offline_device m_device;
  const par_text_tables& m_tables;
  std::string m_folder;
  std::unique_ptr<dt_rpc_kuv_offline> m_client;
  std::unique_ptr<c_offline_text_env> m_texts;
  int m_holders = 0;
};
