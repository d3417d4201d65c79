#include "dispatcher/core/client_mapping_registry.h"

#include "common/registry/registry.h"
#include "dispatcher/core/dispatcher_text_ids.h"
#include "platform/core/resource_scope_port.h"
#include "platform/core/ui_port.h"

#include <cstdio>

namespace dispatcher {
namespace {

constexpr int32_t ServerLimit = 10;
constexpr uint32_t IndexBits = 0x7FFFFFFFu;

// The pattern every operation opens its key with: verify, else create, then open.
bool open_key(CRegistry& registry, const char* path) {
  if (!registry.VerifyKey(HKEY_LOCAL_MACHINE, path))
    registry.CreateKey(HKEY_LOCAL_MACHINE, path);
  return registry.Open(HKEY_LOCAL_MACHINE, path);
}

bool read_dword(CRegistry& registry, const std::string& name, uint32_t& value) {
  unsigned long read = 0;
  if (!registry.Read(name.c_str(), read))
    return false;
  value = uint32_t(read);
  return true;
}

// The registry's box for a name that could not be read while listing a key's values.
void show_enumeration_error(uint32_t code) {
  char text[128];
  std::snprintf(text, sizeof text, "%u %s\n%s %u", code, "RegEnumValue", "Registry", 1091u);
  std::string caption = zov::load_string(text::system_error_id(code));
  if (caption.empty())
    caption = zov::load_string(text::UnknownSystemError);
  zov::post_message_box(text, caption, zov::mb::Ok | zov::mb::IconInformation); // the core may hold its lock
}

} // namespace

int32_t ClientMappingRegistry::LoadDefaultServer() const {
  CRegistry registry;
  uint32_t value = 0;
  if (!open_key(registry, DispatcherKey) || !read_dword(registry, DefaultMappingValue, value))
    return 0;
  return value < uint32_t(ServerLimit) ? int32_t(value) : 0;
}

void ClientMappingRegistry::SetDefaultServer(int32_t index) const {
  {
    CRegistry registry;
    if (open_key(registry, DispatcherKey))
      registry.Write(DefaultMappingValue, index);
  }
  CRegistry registry;
  if (!registry.VerifyKey(HKEY_LOCAL_MACHINE, ClientMappingKey))
    return;
  CStringArray names;
  if (!registry.ListValues("", names)) {
    if (registry.LastError() == uint32_t(zov::ERROR_MORE_DATA))
      show_enumeration_error(registry.LastError());
    return;
  }
  registry.Close();
  for (const std::string& name : names)
    if (!IsClientFixed(name))
      SaveClientServer(name, index);
}

int32_t ClientMappingRegistry::LoadClientServer(const std::string& name) const {
  CRegistry registry;
  if (!open_key(registry, ClientMappingKey) || !registry.VerifyValue(name.c_str()))
    return 0;
  uint32_t value = 0;
  if (!read_dword(registry, name, value) || (value & IndexBits) >= uint32_t(ServerLimit)) {
    registry.DeleteValue(name.c_str());
    return 0;
  }
  return int32_t(value & IndexBits);
}

void ClientMappingRegistry::SaveClientServer(const std::string& name, int32_t index) const {
  CRegistry registry;
  if (!open_key(registry, ClientMappingKey))
    return;
  uint32_t value = 0;
  if (read_dword(registry, name, value)) {
    value = (value & FixedBit) | uint32_t(index);
  } else {
    registry.DeleteValue(name.c_str());
    value = 0;
  }
  registry.Write(name.c_str(), int(value));
}

bool ClientMappingRegistry::IsClientFixed(const std::string& name) const {
  CRegistry registry;
  if (!open_key(registry, ClientMappingKey) || !registry.VerifyValue(name.c_str()))
    return false;
  uint32_t value = 0;
  if (!read_dword(registry, name, value)) {
    registry.DeleteValue(name.c_str());
    return false;
  }
  return (value & FixedBit) != 0;
}

} // namespace dispatcher
