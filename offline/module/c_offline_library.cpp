/*
 * Builds a new client and text environment at each request and puts them in place only when both
 * exist, so running out of memory leaves the earlier pair in use. The device is then pointed at
 * the new texts before prepare loads them and resets the sets. A returned client that is still the
 * latest is only marked; the next request or clean_up deletes it.
 */
#include "offline/module/c_offline_library.h"

#include "offline/module/language_preference.h"

#include <algorithm>
#include <new>

c_offline_library::c_offline_library(const fw::par_profile& profile, const par_text_tables& tables,
                                     std::string folder)
    : m_device(profile), m_tables(tables), m_folder(std::move(folder)) {}

c_offline_library::~c_offline_library() {
  clean_up();
}

dt_rpc_kuv* c_offline_library::get_client() {
  std::unique_ptr<dt_rpc_kuv_offline> client;
  std::unique_ptr<c_offline_text_env> texts;
  try {
    client = std::make_unique<dt_rpc_kuv_offline>(m_device);
    texts = std::make_unique<c_offline_text_env>(m_device.engine().table(), m_device.env(), m_tables, m_folder);
    if (m_client && !m_client_given_back)
      m_earlier_clients.push_back(std::move(m_client));
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
  m_client = std::move(client);
  m_client_given_back = false;
  // Must come before the move below, which deletes the old texts the device still points to.
  m_device.set_texts(texts.get());
  m_texts = std::move(texts);
  prepare();
  return m_client.get();
}

// Texts of the preferred language, then the defaults of every set.
void c_offline_library::prepare() {
  m_device.clear_busy();
  m_texts->load(read_language_preference());
  m_device.engine().load_default_sets();
}

void c_offline_library::remove_client(dt_rpc_kuv* client) {
  if (!client)
    return;
  if (client == m_client.get()) {
    m_client_given_back = true;
    return;
  }
  std::erase_if(m_earlier_clients, [client](const auto& earlier) { return earlier.get() == client; });
}

void c_offline_library::clean_up() {
  m_device.set_texts(nullptr);
  m_client.reset();
  m_client_given_back = false;
  m_earlier_clients.clear();
  m_texts.reset();
}
