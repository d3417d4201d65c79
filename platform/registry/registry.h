#pragma once
// The registry: a file-backed store of keys and typed values, with a handle interface in
// the manner of the system's own (open, create, query, set, delete, enumerate).
//
// Each root (HKEY_LOCAL_MACHINE, HKEY_CURRENT_USER) is one text file in the regedit
// export format, "<root>.reg" in registry_folder(). Every change is written through at
// once under an exclusive lock (a temporary file renamed over the old one), so other
// processes see it at their next access, and every access re-reads a file that changed.
// A damaged file is reported once through post_message_box (after the operation, never
// inside it), naming the file and the line; everything readable in it is used, and the
// file is kept as "<root>.reg.bad" before it is next written. A file too large to read is
// never written over, and no write makes a file larger than the reader takes
// (ERROR_FILE_TOO_LARGE). The files are their user's own: 0600 in a folder of 0700. A store
// file, lock file or kept copy another user owns or may write to is not used: a read sees an
// empty root, a write is refused (ERROR_ACCESS_DENIED), nothing of it is changed, and the
// user is told once which file and why; so is a write that waited too long for the user's own
// lock (ERROR_CANTWRITE). registry_write_failure() gives the last reason.
//
// Key and value names are Windows-1252 bytes, compare without case and keep their case.
// Values keep their type and bytes as given. Results are the system's codes below.

#include "platform/registry/reg_key_node.h"

#include <cstdint>
#include <span>
#include <string>

namespace zov {

struct RegKeyHandle;
using HKEY = RegKeyHandle*;

// The predefined roots. Closing them has no effect.
extern RegKeyHandle g_reg_current_user;
extern RegKeyHandle g_reg_local_machine;
inline constexpr HKEY HKEY_CURRENT_USER = &g_reg_current_user;
inline constexpr HKEY HKEY_LOCAL_MACHINE = &g_reg_local_machine;

// Value types, with the system's numbers. Any other number is kept as well.
inline constexpr uint32_t REG_NONE = 0;
inline constexpr uint32_t REG_SZ = 1;
inline constexpr uint32_t REG_BINARY = 3;
inline constexpr uint32_t REG_DWORD = 4;

// Result codes, with the system's numbers.
inline constexpr int32_t ERROR_SUCCESS = 0;
inline constexpr int32_t ERROR_FILE_NOT_FOUND = 2;
inline constexpr int32_t ERROR_ACCESS_DENIED = 5;
inline constexpr int32_t ERROR_INVALID_HANDLE = 6;
inline constexpr int32_t ERROR_INVALID_DATA = 13;
inline constexpr int32_t ERROR_INVALID_PARAMETER = 87;
inline constexpr int32_t ERROR_DISK_FULL = 112;
inline constexpr int32_t ERROR_FILE_TOO_LARGE = 223;
inline constexpr int32_t ERROR_BAD_PATHNAME = 161;
inline constexpr int32_t ERROR_MORE_DATA = 234;
inline constexpr int32_t ERROR_NO_MORE_ITEMS = 259;
inline constexpr int32_t ERROR_CANTREAD = 1012;
inline constexpr int32_t ERROR_CANTWRITE = 1013;
inline constexpr int32_t ERROR_KEY_DELETED = 1018;

// Bounds of the store. Larger names or values are refused with ERROR_INVALID_PARAMETER;
// in a file they are reported as damage.
inline constexpr uint32_t RegMaxKeyNameLength = 255;
inline constexpr uint32_t RegMaxKeyDepth = 512;
inline constexpr uint32_t RegMaxValueNameLength = 16383;
inline constexpr uint32_t RegMaxValueSize = 1u << 20;

// The folder of the store files: $ZOV_REGISTRY, else $XDG_CONFIG_HOME/zov/registry, else
// ~/.config/zov/registry. Read at every access; created at the first write.
std::string registry_folder();

// The file that holds a predefined root ("<folder>/HKEY_LOCAL_MACHINE.reg"); empty for
// any other handle.
std::string registry_file(HKEY root);

// Opens the existing key sub_key (a path with '\' separators; null or "" opens key itself
// again) below key. ERROR_FILE_NOT_FOUND when it does not exist.
int32_t reg_open_key(HKEY key, const char* sub_key, HKEY* result);

// Opens sub_key below key, creating it and every missing key above it.
int32_t reg_create_key(HKEY key, const char* sub_key, HKEY* result);

int32_t reg_close_key(HKEY key);

// Deletes the key sub_key below key together with its values. As with the system's
// single-key delete, a key that has subkeys is not deleted (ERROR_ACCESS_DENIED).
int32_t reg_delete_key(HKEY key, const char* sub_key);

// Reads a value (null or "" names the default value). type, data and size may each be
// null; size gives the room in data and receives the value's size. When data is too small
// the result is ERROR_MORE_DATA with the needed size, and data is left untouched.
int32_t reg_query_value(HKEY key, const char* name, uint32_t* type, uint8_t* data, uint32_t* size);

// Stores a value of any type with exactly the given bytes.
int32_t reg_set_value(HKEY key, const char* name, uint32_t type, const uint8_t* data, uint32_t size);

// Stores several values under key\sub_key (made when missing, as by reg_create_key) in one
// write of the store, so that they land together or not at all: a value that could not be
// stored refuses them all (ERROR_INVALID_PARAMETER) and nothing is written.
int32_t reg_set_values(HKEY key, const char* sub_key, std::span<const RegValue> values);

int32_t reg_delete_value(HKEY key, const char* name);

// Names of subkeys (sorted without case) and of values (in the order they were made), by
// index. name_size gives the room in name, terminating zero included, and receives the
// name's length without it; ERROR_MORE_DATA when the name does not fit,
// ERROR_NO_MORE_ITEMS past the end.
int32_t reg_enum_key(HKEY key, uint32_t index, char* name, uint32_t* name_size);
int32_t reg_enum_value(HKEY key, uint32_t index, char* name, uint32_t* name_size, uint32_t* type);

// The number of subkeys and of values (either may be null).
int32_t reg_query_info_key(HKEY key, uint32_t* sub_keys, uint32_t* values);

} // namespace zov
