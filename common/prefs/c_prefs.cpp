/*
 * Reads and writes shared preferences under the Prefs key, opening and closing the registry within
 * each call. The object's name matters only to read_value() and write_value(); the folder and the
 * switch use fixed names.
 */
#include "common/prefs/c_prefs.h"

#include "common/prefs/prefs_names.h"
#include "platform/core/ui_port.h"

namespace {

constexpr char NoName[] = "-";

} // namespace

c_prefs::c_prefs() : m_name(NoName) {}

// A null name, like the literal name "-", makes the object nameless, and both value methods then
// return 0.
c_prefs::c_prefs(const char* name) : m_name(name ? name : NoName) {}

c_prefs::~c_prefs() = default;

bool c_prefs::has_name() const { return m_name != NoName; }

int c_prefs::read_value(int& value) const {
  if (!has_name())
    return 0;
  CRegistry registry(HKEY_LOCAL_MACHINE);
  registry.OpenOrCreate(HKEY_LOCAL_MACHINE, prefs::key_path);
  const int read = registry.Read(m_name.c_str(), value);
  registry.Close();
  return read;
}

int c_prefs::write_value(int value) const {
  if (!has_name())
    return 0;
  CRegistry registry(HKEY_LOCAL_MACHINE);
  registry.OpenOrCreate(HKEY_LOCAL_MACHINE, prefs::key_path);
  const int written = registry.Write(m_name.c_str(), value);
  registry.Close();
  return written;
}

std::string c_prefs::get_predefined_dir() const {
  std::string folder;
  // The result is dropped: the caller gets the default folder even when it could not be stored.
  read_predefined_dir(folder);
  return folder;
}

bool c_prefs::read_predefined_dir(std::string& folder) const {
  CRegistry registry(HKEY_LOCAL_MACHINE);
  registry.OpenOrCreate(HKEY_LOCAL_MACHINE, prefs::key_path);
  CString stored;
  bool kept = true;
  // A missing value is written back at once, so the next read finds it.
  if (!registry.Read(prefs::predefined_dir, stored)) {
    stored = prefs::predefined_dir_default;
    kept = registry.Write(prefs::predefined_dir, stored.c_str());
    if (!kept)
      zov::message_box("Failed to set Reg - vorDefDir!", "", zov::mb::Ok);
  }
  registry.Close();
  folder = stored;
  return kept;
}

int c_prefs::is_kelvara_enabled() const {
  CRegistry registry(HKEY_LOCAL_MACHINE);
  registry.OpenOrCreate(HKEY_LOCAL_MACHINE, prefs::key_path);
  int enabled = 0;
  const int read = registry.Read(prefs::kelvara, enabled);
  registry.Close();
  // An unreadable value counts as off, just like a stored 0.
  return read && enabled != 0 ? 1 : 0;
}
