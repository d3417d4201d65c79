#pragma once
// The state an offline device library keeps for its whole life: one parameter engine with
// its firmware environment, the busy flag that gates the client operations until a client
// has been created, and the texts. Every client of one library works on this one device.

#include "offline/client/c_engine_device.h"
#include "offline/client/c_offline_texts.h"
#include "offline/firmware/fw_env_offline.h"
#include "offline/firmware/par_engine.h"

class c_offline_device final : public c_engine_device {
public:
  explicit c_offline_device(const fw::par_profile& profile);

  const fw::par_profile& profile() const { return m_profile; }
  fw::fw_env_offline& env() { return m_env; }
  fw::par_engine& engine() override { return m_engine; }
  const fw::device_identity& identity() const override { return m_profile.identity; }

  // Set while the library is loaded; cleared for good once a client has been created.
  bool busy() const { return m_busy; }
  void clear_busy() { m_busy = false; }

  // The texts (not owned); nullptr for none.
  c_offline_texts* texts() override { return m_texts; }
  void set_texts(c_offline_texts* texts) { m_texts = texts; }

  // The language of the loaded texts; 0 without texts.
  int32_t language() const override { return m_texts ? m_texts->checked_language() : 0; }

private:
  const fw::par_profile& m_profile;
  fw::fw_env_offline m_env;
  fw::par_engine m_engine;
  bool m_busy = true;
  c_offline_texts* m_texts = nullptr;
};
