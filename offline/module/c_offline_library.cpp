#include "offline/module/c_offline_library.h"

#include "offline/module/language_preference.h"

#include <new>

c_offline_library::c_offline_library(const fw::par_profile& profile, const par_text_tables& tables,
                                     std::string folder)
    : m_device(profile), m_tables(tables), m_folder(std::move(folder)) {}

c_offline_library::~c_offline_library() {
  clean_up();
}

dt_rpc_kuv* c_offline_library::get_client() {
  if (m_client && m_holders > 0) {
    ++m_holders;
    return m_client.get();
  }
  try {
    if (!m_client)
      m_client = std::make_unique<dt_rpc_kuv_offline>(m_device);
    if (!m_texts)
      m_texts = std::make_unique<c_offline_text_env>(m_device.engine().table(), m_device.env(), m_tables, m_folder);
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
  prepare();
  ++m_holders;
  return m_client.get();
}

// Texts of the preferred language, then the defaults of every set.
void c_offline_library::prepare() {
  m_device.set_texts(m_texts.get());
  m_device.clear_busy();
  m_texts->load(read_language_preference());
  m_device.engine().load_default_sets();
}

void c_offline_library::remove_client(dt_rpc_kuv* client) {
  if (client && client == m_client.get() && m_holders > 0)
    --m_holders;
}

void c_offline_library::clean_up() {
  m_device.set_texts(nullptr);
  m_client.reset();
  m_texts.reset();
  m_holders = 0;
}
