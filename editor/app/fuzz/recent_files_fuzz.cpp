// Fuzz target of the recent-file list the store keeps: the bytes become the values "File1" ..
// "File4" under the list's key (any type and length, or missing); the list read from them holds
// at most four absolute paths, each once, and takes a new one at its top.

#include "editor/app/recent_file_list.h"
#include "platform/core/fuzz/fuzz_support.h"
#include "platform/registry/registry.h"

#include <algorithm>

namespace {

constexpr const char* RecentKey = "Software\\ZOV\\pentrix\\Recent File List";

// Each value: its head (bit 7 missing, bit 6 a number, else text), its length, its bytes.
void store_values(const uint8_t* data, size_t size) {
  zov::HKEY key = nullptr;
  zov::fuzz::require(zov::reg_create_key(zov::HKEY_CURRENT_USER, RecentKey, &key) == zov::ERROR_SUCCESS);
  size_t at = 0;
  for (const char* name : {"File1", "File2", "File3", "File4"}) {
    const uint8_t head = at < size ? data[at++] : 0x80;
    const size_t length = std::min<size_t>(at < size ? data[at++] : 0, size - std::min(at, size));
    if (!(head & 0x80))
      zov::reg_set_value(key, name, head & 0x40 ? zov::REG_DWORD : zov::REG_SZ, data + at, uint32_t(length));
    at += length;
  }
  zov::reg_close_key(key);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  zov::fuzz::require(zov::fuzz::empty_registry_file("HKEY_CURRENT_USER.reg"));
  store_values(data, size);

  pentrix::RecentFileList list;
  const std::vector<std::string>& files = list.files();
  zov::fuzz::require(files.size() <= pentrix::RecentFileList::capacity);
  for (const std::string& path : files) {
    zov::fuzz::require(!path.empty() && path.front() == '/' && path.size() <= pentrix::RecentFileList::max_path_length);
    zov::fuzz::require(std::count(files.begin(), files.end(), path) == 1);
  }
  list.add("/fuzz.dra");
  zov::fuzz::require(list.files().front() == "/fuzz.dra" && list.files().size() <= pentrix::RecentFileList::capacity);
  return 0;
}
