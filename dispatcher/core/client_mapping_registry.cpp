/*
 * Keeps each client's server index and the default as registry values; each public operation but
 * the name check opens its own CRegistry and reads the store afresh. Setting the default lists the
 * stored names and passes each loose one through the same save that a single client uses. The only
 * state held between calls is the count of stored names, which is filled when a new name first
 * needs room and dropped when a load or a fixed check deletes a value.
 */
#include "dispatcher/core/client_mapping_registry.h"

#include "common/registry/registry.h"
#include "dispatcher/core/dispatcher_text_ids.h"
#include "platform/core/resource_scope_port.h"

#include <algorithm>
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

// Leaves value untouched when the read fails.
bool read_dword(CRegistry& registry, const std::string& name, uint32_t& value) {
  unsigned long read = 0;
  if (!registry.Read(name.c_str(), read))
    return false;
  value = uint32_t(read);
  return true;
}

// The registry's message for a name that could not be read while listing a key's values:
// its caption, then its text.
std::string enumeration_error(uint32_t code) {
  char text[128];
  std::snprintf(text, sizeof text, "%u %s\n%s %u", code, "RegEnumValue", "Registry", 1091u);
  std::string caption = zov::load_string(text::system_error_id(code));
  if (caption.empty())
    caption = zov::load_string(text::UnknownSystemError);
  return caption + '\n' + text;
}

} // namespace

int32_t ClientMappingRegistry::LoadDefaultServer() const {
  CRegistry registry;
  uint32_t value = 0;
  if (!open_key(registry, DispatcherKey) || !read_dword(registry, DefaultMappingValue, value))
    return 0;
  // The comparison is unsigned, so a stored 0xFFFFFFFF counts as too large instead of passing as
  // -1.
  return value < uint32_t(ServerLimit) ? int32_t(value) : 0;
}

std::optional<std::string> ClientMappingRegistry::SetDefaultServer(int32_t index) const {
  {
    CRegistry registry;
    if (open_key(registry, DispatcherKey))
      registry.Write(DefaultMappingValue, index);
  }
  CRegistry registry;
  if (!registry.VerifyKey(HKEY_LOCAL_MACHINE, ClientMappingKey))
    return std::nullopt;
  CStringArray names;
  if (!registry.ListValues("", names)) {
    if (registry.LastError() == uint32_t(zov::ERROR_MORE_DATA))
      return enumeration_error(registry.LastError());
    return std::nullopt;
  }
  // The names are already copied out, and the calls below open the key themselves.
  registry.Close();
  // An unreadable value is deleted by IsClientFixed, so SaveClientServer then meets a new name and
  // stores 0, not index.
  for (const std::string& name : names)
    if (!IsClientFixed(name))
      SaveClientServer(name, index);
  return std::nullopt;
}

int32_t ClientMappingRegistry::LoadClientServer(const std::string& name) const {
  CRegistry registry;
  if (!open_key(registry, ClientMappingKey) || !registry.VerifyValue(name.c_str()))
    return 0;
  uint32_t value = 0;
  // The mask drops the fixed bit before the range check: 0x80000003 gives 3, while 12 is deleted,
  // fixed or not.
  if (!read_dword(registry, name, value) || (value & IndexBits) >= uint32_t(ServerLimit)) {
    registry.DeleteValue(name.c_str());
    forget_name_count();
    return 0;
  }
  return int32_t(value & IndexBits);
}

bool ClientMappingRegistry::StorableName(const std::string& name) {
  // The cast keeps bytes from 0x80 up storable; as signed chars they would be negative and fall
  // below 0x20.
  return !name.empty() && name.size() <= MaxStoredNameLength &&
         std::none_of(name.begin(), name.end(), [](char c) { return uint8_t(c) < 0x20 || c == 0x7F; });
}

// One write for a name: the value is deleted first only when one is there (unreadable).
ClientMappingRegistry::Saved ClientMappingRegistry::SaveClientServer(const std::string& name, int32_t index) const {
  if (!StorableName(name))
    return Saved::NotKept;
  CRegistry registry;
  if (!open_key(registry, ClientMappingKey))
    return Saved::Failed;
  uint32_t value = 0;
  if (read_dword(registry, name, value)) {
    // Only the index bits change: 0x80000003 saved with index 5 becomes 0x80000005. The index must
    // be 0 to 9, because it is not checked here.
    value = (value & FixedBit) | uint32_t(index);
  } else if (registry.VerifyValue(name.c_str())) {
    registry.DeleteValue(name.c_str());
    value = 0;
  } else if (room_for_new_name(registry) || forget_oldest_names(registry)) {
    value = 0;
    if (!registry.Write(name.c_str(), int(value)))
      return Saved::Failed;
    // The count is present here, since both calls in the condition fill it before they answer
    // true.
    ++*m_storedNames;
    return Saved::Stored;
  } else {
    return Saved::NotKept;
  }
  return registry.Write(name.c_str(), int(value)) ? Saved::Stored : Saved::Failed;
}

bool ClientMappingRegistry::room_for_new_name(CRegistry& registry) const {
  if (!m_storedNames) {
    CStringArray names;
    if (!registry.ListValues("", names))
      return false;
    m_storedNames = names.size();
  }
  return *m_storedNames < MaxStoredClientNames;
}

bool ClientMappingRegistry::forget_oldest_names(CRegistry& registry) const {
  CStringArray names;
  if (!registry.ListValues("", names))
    return false;
  // The fresh listing replaces the running count.
  m_storedNames = names.size();
  for (const std::string& name : names) {
    if (*m_storedNames < MaxStoredClientNames)
      return true;
    uint32_t value = 0;
    // An unreadable value cannot show a fixed bit, so it may be forgotten like a loose one.
    if (read_dword(registry, name, value) && (value & FixedBit) != 0)
      continue;
    if (!registry.DeleteValue(name.c_str()))
      return false;
    --*m_storedNames;
  }
  // Reached when the last name has been looked at: true if deleting it made room, false if too
  // many names are fixed.
  return *m_storedNames < MaxStoredClientNames;
}

bool ClientMappingRegistry::IsClientFixed(const std::string& name) const {
  CRegistry registry;
  if (!open_key(registry, ClientMappingKey) || !registry.VerifyValue(name.c_str()))
    return false;
  uint32_t value = 0;
  if (!read_dword(registry, name, value)) {
    registry.DeleteValue(name.c_str());
    forget_name_count();
    return false;
  }
  return (value & FixedBit) != 0;
}

} // namespace dispatcher
