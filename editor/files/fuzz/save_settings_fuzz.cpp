// Fuzz target of the editor's save settings as a save reads them from the store (the write
// lock's "AutoSave", the saved-by name "UserName", "Display Version dialog" and "Comments"):
// whatever the store file holds, the texts hold no terminator, and settings stored and read
// again are the same.

#include "editor/files/write_lock.h"
#include "platform/core/fuzz/fuzz_support.h"

using zov::fuzz::require;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  require(zov::fuzz::store_registry_file("HKEY_CURRENT_USER.reg", data, size));
  const pentrix::SaveSettings read = pentrix::read_save_settings();
  require(read.user_name.find('\0') == std::string::npos && read.comments.find('\0') == std::string::npos);
  if (pentrix::store_save_settings(read))
    require(pentrix::read_save_settings() == read);
  return 0;
}
