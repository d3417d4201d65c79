// Fuzz target of the client mapping values as the store holds them: the bytes become the
// default and client names with values of any type and size; every index read is one of the
// ten connections, a value that cannot be one is deleted when read, and setting a default
// leaves every name that is not fixed and that a client could register on it.

#include "dispatcher/core/client_mapping_registry.h"
#include "dispatcher/core/server_connection.h"
#include "platform/core/fuzz/fuzz_support.h"
#include "platform/registry/registry.h"

#include <string>
#include <vector>

namespace {

using namespace dispatcher;

struct StoredValue {
  std::string name;
  uint32_t type = zov::REG_DWORD;
  std::vector<uint8_t> data;
};

class Bytes {
public:
  Bytes(const uint8_t* data, size_t size) : m_data(data), m_size(size) {}
  bool empty() const { return m_at >= m_size; }
  uint8_t u8() { return m_at < m_size ? m_data[m_at++] : 0; }
  std::vector<uint8_t> take(size_t count) {
    count = std::min(count, m_size - std::min(m_at, m_size));
    std::vector<uint8_t> taken(m_data + m_at, m_data + m_at + count);
    m_at += count;
    return taken;
  }

private:
  const uint8_t* m_data;
  size_t m_size;
  size_t m_at = 0;
};

// A value's type: mostly REG_DWORD, also texts, binary and any other number.
uint32_t type_of(uint8_t byte) {
  switch (byte % 4) {
  case 0: return zov::REG_DWORD;
  case 1: return zov::REG_SZ;
  case 2: return zov::REG_BINARY;
  default: return byte;
  }
}

void set_value(const char* key_path, const StoredValue& value) {
  zov::HKEY key = nullptr;
  if (zov::reg_create_key(zov::HKEY_LOCAL_MACHINE, key_path, &key) != zov::ERROR_SUCCESS)
    return;
  zov::reg_set_value(key, value.name.c_str(), value.type, value.data.data(), uint32_t(value.data.size()));
  zov::reg_close_key(key);
}

bool is_connection(int32_t index) { return index >= 0 && index < ConnectionCount; }

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool texts = (zov::fuzz::numbered_texts(), true);
  zov::fuzz::require(texts && zov::fuzz::empty_registry_file("HKEY_LOCAL_MACHINE.reg"));

  Bytes in(data, size);
  const uint8_t default_type = in.u8();
  set_value(DispatcherKey, {DefaultMappingValue, type_of(default_type), in.take(in.u8() % 9)});
  std::vector<StoredValue> names;
  while (!in.empty() && names.size() < 16) {
    std::vector<uint8_t> name = in.take(in.u8() % 40);
    StoredValue value{std::string(name.begin(), name.end()), type_of(in.u8()), {}};
    value.data = in.take(in.u8() % 9);
    if (value.name.find('\0') != std::string::npos)
      continue;
    set_value(ClientMappingKey, value);
    names.push_back(std::move(value));
  }

  const ClientMappingRegistry registry;
  zov::fuzz::require(is_connection(registry.LoadDefaultServer()));
  for (const StoredValue& value : names)
    zov::fuzz::require(is_connection(registry.LoadClientServer(value.name)));
  const int32_t chosen = in.u8() % ConnectionCount;
  registry.SetDefaultServer(chosen);
  zov::fuzz::require(registry.LoadDefaultServer() == chosen);
  for (const StoredValue& value : names) {
    const int32_t index = registry.LoadClientServer(value.name);
    zov::fuzz::require(is_connection(index));
    // A name no client can register (control characters, too long) is never rewritten.
    zov::fuzz::require(registry.IsClientFixed(value.name) || index == chosen || index == 0 ||
                       !ClientMappingRegistry::StorableName(value.name));
  }
  return 0;
}
