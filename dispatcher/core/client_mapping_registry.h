#pragma once
// Which server connection each client name is bound to, and which one new clients get by
// default, kept in the store under HKEY_LOCAL_MACHINE (the user's own, writable store):
//   "SOFTWARE\ZOV\ZOV_COMM_DISPATCHER"               "Default_Mapping" = index 0..9
//   "SOFTWARE\ZOV\ZOV_COMM_DISPATCHER\CLIENTMAPPING"  <client name>   = bits 0-30 index
//                                                      (0: follow the default), bit 31 fixed
// The fixed bit is set from outside only; every write here keeps it. Every value is read as
// 4 bytes; one that cannot be (a longer text, say) or names an index of 10 or more is deleted
// where the operations below say so. Failures are silent but for the enumeration of
// SetDefaultServer, whose message (the registry's error text) it answers for the caller to
// post: it runs under the core's lock, where nothing may wait for a person.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

class CRegistry;

namespace dispatcher {

inline constexpr const char* DispatcherKey = "SOFTWARE\\ZOV\\ZOV_COMM_DISPATCHER";
inline constexpr const char* ClientMappingKey = "SOFTWARE\\ZOV\\ZOV_COMM_DISPATCHER\\CLIENTMAPPING";
inline constexpr const char* DefaultMappingValue = "Default_Mapping";
inline constexpr uint32_t FixedBit = 0x80000000u;

// What a client can leave in the store: a name of at most MaxStoredNameLength bytes (a value
// name of 200 or more cannot be listed back) without control characters (the store holds a
// name on one line), and at most MaxStoredClientNames names in all: a new name beyond that
// takes the place of the oldest name that is not fixed.
inline constexpr size_t MaxStoredNameLength = 199;
inline constexpr size_t MaxStoredClientNames = 256;

class ClientMappingRegistry {
public:
  // The stored default, 0 when it is missing or not below 10 (a bad value stays).
  int32_t LoadDefaultServer() const;
  // Stores the default and rewrites every client name that is not fixed to it; nothing is
  // rewritten when the names cannot all be read, and then the registry's message for the
  // person is answered (its caption, a line end, its text).
  std::optional<std::string> SetDefaultServer(int32_t index) const;
  // The index stored for the name, 0 when none (an unreadable or too large one is deleted).
  int32_t LoadClientServer(const std::string& name) const;
  enum class Saved {
    Stored,
    NotKept, // a name that cannot be stored, or a new name when every stored name is fixed
    Failed,  // the store refused the write (its message says why)
  };
  // Stores index for the name keeping its fixed bit; a name without a readable value gets 0.
  // A new name when MaxStoredClientNames are stored already first forgets the oldest stored
  // names that are not fixed (the store keeps names in the order they came). Nothing is
  // written unless it answers Stored.
  Saved SaveClientServer(const std::string& name, int32_t index) const;
  // Whether the name can be stored at all (length, characters).
  static bool StorableName(const std::string& name);
  bool IsClientFixed(const std::string& name) const;

private:
  // How many names are stored: listed once, then counted along with the names written here
  // (listing the names at every new one would read the store once per name).
  bool room_for_new_name(CRegistry& registry) const;
  // Forgets the oldest names that are not fixed until a new one has room.
  bool forget_oldest_names(CRegistry& registry) const;
  void forget_name_count() const { m_storedNames.reset(); }

  mutable std::optional<size_t> m_storedNames;
};

} // namespace dispatcher
