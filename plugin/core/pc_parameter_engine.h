#pragma once
// The parameter engine of the connected relay's model and parameter version on the PC: the
// offline device library that answers for them ("RPC_KUV_OFFLINE_T_DLL_V3_00_00" for a model T
// relay of parameter version 3.0), loaded for the life of one object, with an edit session of
// its own. What is written into it reaches no relay, and it holds its own sets (their
// defaults), never the relay's.
//
// Only for an online relay: an offline device library that the host already works on would
// hand out a client on the user's own sets and reset them.

#include "platform/loader/library.h"

#include <string>

class dt_rpc_kuv;

class c_pc_parameter_engine {
public:
  // relay: the connected relay's client, asked for its model and parameter version (the caller
  // holds the communication lock). library_folder: where the offline libraries lie
  // (absolute; empty: the program's folder).
  explicit c_pc_parameter_engine(dt_rpc_kuv& relay, const std::string& library_folder = {});
  ~c_pc_parameter_engine();
  c_pc_parameter_engine(const c_pc_parameter_engine&) = delete;
  c_pc_parameter_engine& operator=(const c_pc_parameter_engine&) = delete;

  // The engine's client with its edit session open; null when no library answers for the
  // relay's model and parameter version (none there, or one that reports another), and while
  // the shared preferences name no language for the library's texts.
  dt_rpc_kuv* client() const { return m_client; }

private:
  void release();

  zov::Library m_library;
  dt_rpc_kuv* m_client = nullptr;
};
