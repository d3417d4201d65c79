#pragma once
// What an offline device library keeps between calls of its exports: the device (parameter
// engine, firmware environment, busy flag), the client it handed out last, the text
// environment, and earlier clients that callers still hold.
//
// Every request for a client makes a new one: the texts of the preferred language are loaded
// again into a new text environment and every parameter set is reset to its defaults. All
// clients work on the one device. A client handed out before stays alive until its caller
// gives it back; the last one stays alive after that too, until clean_up deletes it and the
// texts.

#include "offline/client/c_offline_device.h"
#include "offline/client/dt_rpc_kuv_offline.h"
#include "offline/texts/c_offline_text_env.h"
#include "offline/texts/par_text_tables.h"

#include <memory>
#include <string>
#include <vector>

class c_offline_library {
public:
  // folder: where the language text files lie (the library's own folder).
  c_offline_library(const fw::par_profile& profile, const par_text_tables& tables, std::string folder);
  ~c_offline_library();
  c_offline_library(const c_offline_library&) = delete;
  c_offline_library& operator=(const c_offline_library&) = delete;

  // GetRpcKUVClient: a new client, prepared; null when it cannot be created.
  dt_rpc_kuv* get_client();

  // RemoveRpcKUVClient: the caller gives a client back. The last client stays alive; an
  // earlier one is deleted.
  void remove_client(dt_rpc_kuv* client);

  // CleanKUVUpForExit: deletes every client and the text environment.
  void clean_up();

private:
  void prepare();

  c_offline_device m_device;
  const par_text_tables& m_tables;
  std::string m_folder;
  std::unique_ptr<dt_rpc_kuv_offline> m_client;
  bool m_client_given_back = false;
  std::vector<std::unique_ptr<dt_rpc_kuv_offline>> m_earlier_clients; // still held by callers
  std::unique_ptr<c_offline_text_env> m_texts;
};
