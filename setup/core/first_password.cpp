#include "setup/core/first_password.h"

#include "common/password/c_password_store.h"
#include "common/password/c_secret_text.h"
#include "common/prefs/prefs_names.h"
#include "common/registry/registry.h"
#include "platform/text/cp1252.h"

namespace brenlow {
namespace {

// Writes one text value under the Prefs key; true when it was written.
bool write_pref_text(const char* name, const char* text) {
  CRegistry registry(HKEY_LOCAL_MACHINE);
  registry.OpenOrCreate(HKEY_LOCAL_MACHINE, prefs::key_path);
  const bool written = registry.Write(name, text) != 0;
  registry.Close();
  return written;
}

} // namespace

bool ok_enabled(std::string_view password, std::string_view repetition) {
  return !password.empty() && password.size() <= c_secret_text::Capacity && password == repetition;
}

// A character without a byte comes back as '?' where it stood; the copies are wiped.
bool fits_windows_1252(std::string_view utf8_password) {
  std::string bytes = zov::utf8_to_cp1252(utf8_password);
  std::string back = zov::cp1252_to_utf8(bytes);
  const bool fits = back == utf8_password;
  wipe_bytes(bytes.data(), bytes.size());
  wipe_bytes(back.data(), back.size());
  return fits;
}

stored_first_password store_first_password(std::string_view cp1252_password, const char* language) {
  stored_first_password stored;
  stored.password = password::write_stored(password::checksum_of_bytes(cp1252_password));
  stored.language = write_pref_text(prefs::language, language);
  return stored;
}

std::string installation_folder_text(const std::string& folder) { return folder + "/"; }

bool store_installation_folder(const std::string& folder_text) {
  return write_pref_text(prefs::current_path, folder_text.c_str());
}

} // namespace brenlow
