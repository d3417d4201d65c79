/*
 * Reads and writes the bus scan's preferences through a key object that opens on construction and
 * closes on destruction. A read opens the key for that one value, while write keeps one key open
 * for the whole record. What comes back is checked: long texts are cut, and a slot number out of
 * range becomes none.
 */
#include "scan/scan_prefs.h"

#include "common/prefs/prefs_names.h"
#include "common/registry/registry.h"

#include <cstdio>

namespace scan_prefs {
namespace {

// The Prefs key, created when missing, open for the registry's life.
class prefs_key {
public:
  prefs_key() { m_open = m_registry.OpenOrCreate(HKEY_LOCAL_MACHINE, prefs::key_path) != 0; }
  ~prefs_key() { m_registry.Close(); }

  bool read(const char* name, std::string& text) {
    // Read into a local first, so that text stays untouched when the key is not open or the value
    // cannot be read.
    CString value;
    if (!m_open || !m_registry.Read(name, value))
      return false;
    text = value.substr(0, TextLimit);
    return true;
  }
  bool read(const char* name, int& number) { return m_open && m_registry.Read(name, number); }
  bool write(const char* name, const std::string& text) { return m_open && m_registry.Write(name, text.c_str()); }
  bool write(const char* name, int number) { return m_open && m_registry.Write(name, number); }

private:
  CRegistry m_registry{HKEY_LOCAL_MACHINE};
  bool m_open = false;
};

std::string value_name(const char* format, int slot) {
  char name[32];
  std::snprintf(name, sizeof name, format, slot);
  return name;
}

std::string read_text(const char* format, int slot, const char* fallback) {
  std::string text;
  if (!prefs_key().read(value_name(format, slot).c_str(), text))
    return fallback;
  return text;
}

} // namespace

bool read_states(std::string& states) {
  return prefs_key().read(prefs::kuv_buttons, states);
}

bool read_selected(int& slot) {
  int stored = -1;
  if (!prefs_key().read(prefs::kuv_buttons_nr, stored))
    return false;
  // A stored 16 or -3 becomes -1 and still counts as read, so callers must check the slot as well
  // as the answer.
  slot = stored >= 0 && stored < c_bus_scanner::SlotCount ? stored : -1;
  return true;
}

bool read_connected(bool& connected) {
  std::string value;
  if (!prefs_key().read(prefs::dx_verbindung, value))
    return false;
  connected = value == prefs::dx_verbindung_on;
  return true;
}

std::string read_label(int slot) {
  return read_text(prefs::geraet_format, slot, DefaultLabel);
}

std::string read_version_label(int slot) {
  return read_text(prefs::ver_geraet_format, slot, "");
}

bool write(const c_scan_record& record) {
  prefs_key key;
  bool written = key.write(prefs::kuv_buttons, states_text(record.states));
  // In the writes from here on the call stands before &&, so it runs even after an earlier
  // failure; with written first, one failed value would skip the rest.
  if (record.selected >= 0)
    written = key.write(prefs::kuv_buttons_nr, record.selected) && written;
  for (int slot = 0; slot < c_bus_scanner::SlotCount; ++slot) {
    written = key.write(value_name(prefs::geraet_format, slot).c_str(), record.labels[size_t(slot)]) && written;
    written = key.write(value_name(prefs::ver_geraet_format, slot).c_str(), record.versions[size_t(slot)]) && written;
  }
  return written;
}

} // namespace scan_prefs
