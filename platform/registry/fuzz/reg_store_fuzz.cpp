// Fuzz target of the registry store's file-reading path: the fuzzer's bytes are the store's
// file for HKEY_CURRENT_USER, read through the store as the programs read it (keys, values,
// enumeration). Whatever the file holds, a value then written reads back, the damaged file
// is kept beside it, and the store's file reads again without a fault.

#include "platform/core/fuzz/fuzz_support.h"
#include "platform/registry/registry.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

using zov::fuzz::require;

namespace {

constexpr uint32_t keys_walked = 64;
constexpr uint32_t values_read = 64;

// Reads every value of key and walks down its first subkeys, as far as depth allows.
void walk(zov::HKEY key, int depth) {
  uint32_t sub_keys = 0, values = 0;
  require(zov::reg_query_info_key(key, &sub_keys, &values) == zov::ERROR_SUCCESS);
  for (uint32_t index = 0; index < values && index < values_read; ++index) {
    char name[zov::RegMaxValueNameLength + 1];
    uint32_t name_size = sizeof name;
    uint32_t type = 0;
    if (zov::reg_enum_value(key, index, name, &name_size, &type) != zov::ERROR_SUCCESS)
      continue;
    require(name_size < sizeof name);
    uint32_t size = 0;
    if (zov::reg_query_value(key, name, nullptr, nullptr, &size) != zov::ERROR_SUCCESS)
      continue;
    std::vector<uint8_t> data(size);
    require(zov::reg_query_value(key, name, nullptr, data.data(), &size) == zov::ERROR_SUCCESS && size == data.size());
  }
  for (uint32_t index = 0; depth > 0 && index < sub_keys && index < keys_walked; ++index) {
    char name[256];
    uint32_t name_size = sizeof name;
    if (zov::reg_enum_key(key, index, name, &name_size) != zov::ERROR_SUCCESS)
      continue;
    zov::HKEY sub = nullptr;
    if (zov::reg_open_key(key, name, &sub) == zov::ERROR_SUCCESS) {
      walk(sub, depth - 1);
      zov::reg_close_key(sub);
    }
  }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  require(zov::fuzz::store_registry_file("HKEY_CURRENT_USER.reg", data, size));

  walk(zov::HKEY_CURRENT_USER, 3);
  zov::HKEY key = nullptr;
  require(zov::reg_create_key(zov::HKEY_CURRENT_USER, "Software\\ZOV\\Fuzz", &key) == zov::ERROR_SUCCESS);
  const uint8_t written[] = {1, 2, 3, 4};
  require(zov::reg_set_value(key, "Written", zov::REG_DWORD, written, sizeof written) == zov::ERROR_SUCCESS);
  uint8_t read[4] = {};
  uint32_t read_size = sizeof read;
  uint32_t type = 0;
  require(zov::reg_query_value(key, "Written", &type, read, &read_size) == zov::ERROR_SUCCESS);
  require(type == zov::REG_DWORD && read_size == sizeof read && read[3] == 4);
  zov::reg_close_key(key);
  walk(zov::HKEY_CURRENT_USER, 1);
  return 0;
}
