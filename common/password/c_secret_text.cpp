/*
 * Fills and wipes the password buffer; both assign paths start with clear(), which the destructor
 * also runs, so no earlier password outlasts a new one.
 */
#include "common/password/c_secret_text.h"

#include "platform/text/cp1252.h"

#include <cstring>
#include <string>

void wipe_bytes(void* data, std::size_t size) {
  if (data && size)
    ::explicit_bzero(data, size);
}

c_secret_text::~c_secret_text() { clear(); }

bool c_secret_text::assign(std::string_view cp1252) {
  clear();
  if (cp1252.size() > Capacity) {
    m_too_long = true;
    return false;
  }
  std::memcpy(m_bytes.data(), cp1252.data(), cp1252.size());
  m_size = cp1252.size();
  return true;
}

bool c_secret_text::assign_utf8(std::string_view utf8) {
  std::string bytes = zov::utf8_to_cp1252(utf8);
  const bool taken = assign(bytes);
  wipe_bytes(bytes.data(), bytes.size());
  return taken;
}

void c_secret_text::clear() {
  // The whole array is wiped, whatever m_size says, so no tail of a longer text stays.
  wipe_bytes(m_bytes.data(), m_bytes.size());
  m_size = 0;
  m_too_long = false;
}
