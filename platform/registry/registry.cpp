/*
 * Carries out the registry calls by turning a handle into a root and a path of names, then running
 * a small callback on the key found there inside RegFileStore's read or write. A handle holds
 * names and no node, so the key is looked up afresh at each access and a handle outlives its key.
 * The open handles sit in one mutex-guarded table, which hands out copies, so its lock is not held
 * while the store works. Sub-key paths are split and checked before the store is entered.
 */
#include "platform/registry/registry.h"

#include "platform/registry/reg_file_store.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <map>
#include <mutex>
#include <optional>

namespace zov {

// What a handle names: a root and the path of key names below it.
struct RegKeyHandle {
  RegRoot root;
  // Empty for a root itself. If the key is deleted and later made again under the same names, the
  // handle works again.
  std::vector<std::string> path;
};

RegKeyHandle g_reg_current_user{RegRoot::CurrentUser, {}};
RegKeyHandle g_reg_local_machine{RegRoot::LocalMachine, {}};

namespace {

// Compares addresses only, so it may be asked about a value that points to no live handle.
bool is_predefined(HKEY key) { return key == HKEY_CURRENT_USER || key == HKEY_LOCAL_MACHINE; }

// Owns the opened handles. An HKEY is the address of its entry and serves as the map key, so a
// value from a caller is looked up here before anything is read through it.
class HandleTable {
public:
  HKEY add(RegRoot root, std::vector<std::string> path) {
    auto handle = std::make_unique<RegKeyHandle>(RegKeyHandle{root, std::move(path)});
    // Taken before the move empties the unique_ptr. The object itself stays where it is, so the
    // address remains good as the handle.
    const HKEY key = handle.get();
    const std::lock_guard lock(m_mutex);
    m_open.emplace(key, std::move(handle));
    return key;
  }

  bool remove(HKEY key) {
    const std::lock_guard lock(m_mutex);
    return m_open.erase(key) == 1;
  }

  // A copy of what an open handle names; nothing for any other value.
  std::optional<RegKeyHandle> resolve(HKEY key) {
    // The predefined roots are static objects outside the table, so they need neither lookup nor
    // lock.
    if (is_predefined(key))
      return *key;
    const std::lock_guard lock(m_mutex);
    const auto it = m_open.find(key);
    if (it == m_open.end())
      return std::nullopt;
    // Copied while the lock is held: another thread closing the handle would free the entry.
    return *it->second;
  }

private:
  std::mutex m_mutex;
  std::map<HKEY, std::unique_ptr<RegKeyHandle>> m_open;
};

HandleTable& handles() {
  static HandleTable table;
  return table;
}

bool has_line_break(std::string_view name) { return name.find_first_of("\r\n") != std::string_view::npos; }

// Appends the names of a '\'-separated path ("Software\ZOV"; a trailing '\' is allowed).
int32_t append_path(std::vector<std::string>& path, const char* sub_key) {
  // Null counts as "" and adds no names. On an error the names found so far stay in path, so
  // callers pass a vector of their own and drop it.
  std::string_view rest = sub_key ? sub_key : "";
  if (rest.starts_with('\\'))
    return ERROR_BAD_PATHNAME;
  if (rest.ends_with('\\'))
    rest.remove_suffix(1);
  while (!rest.empty()) {
    // For "Software\ZOV", end is 8 and 9 characters go. For the rest, "ZOV", find gives npos, end
    // becomes 3, and the lower std::min keeps the removal at 3 instead of 4.
    const size_t end = std::min(rest.find('\\'), rest.size());
    const std::string_view name = rest.substr(0, end);
    if (name.empty())
      return ERROR_BAD_PATHNAME;
    if (name.size() > RegMaxKeyNameLength || has_line_break(name))
      return ERROR_INVALID_PARAMETER;
    path.emplace_back(name);
    rest.remove_prefix(std::min(end + 1, rest.size()));
  }
  // Counts the names path held on entry too: from a handle 510 names deep, two more are accepted
  // and three are refused.
  return path.size() > RegMaxKeyDepth ? ERROR_INVALID_PARAMETER : ERROR_SUCCESS;
}

std::string_view value_name(const char* name) { return name ? name : ""; }

bool is_storable_value_name(std::string_view name) {
  return name.size() <= RegMaxValueNameLength && !has_line_break(name);
}

// Runs op on the key a handle names, or answers ERROR_KEY_DELETED when it is gone.
template <class Op>
int32_t read_key(const RegKeyHandle& ref, Op op) {
  // The node belongs to the store, so op must copy out what its caller needs before it returns.
  return RegFileStore::instance().read(ref.root, [&](const RegKeyNode& root) -> int32_t {
    const RegKeyNode* key = root.find_path(ref.path);
    return key ? op(*key) : ERROR_KEY_DELETED;
  });
}

// As read_key, but op may change the node. The key is found inside the write, so one deleted since
// the handle was opened is noticed here and is not made again.
template <class Op>
int32_t write_key(const RegKeyHandle& ref, Op op) {
  return RegFileStore::instance().write(ref.root, [&](RegKeyNode& root) -> int32_t {
    RegKeyNode* key = root.find_path(ref.path);
    return key ? op(*key) : ERROR_KEY_DELETED;
  });
}

// The room must exceed the length to leave space for the zero: "Prefs" is refused with room 5 and
// fits with 6, after which *room is 5. A refusal leaves buffer and *room as they were. Both
// pointers must be non-null.
int32_t copy_name(const std::string& name, char* buffer, uint32_t* room) {
  if (name.size() >= *room)
    return ERROR_MORE_DATA;
  std::memcpy(buffer, name.data(), name.size());
  buffer[name.size()] = '\0';
  *room = uint32_t(name.size());
  return ERROR_SUCCESS;
}

} // namespace

std::string registry_file(HKEY root) {
  if (!is_predefined(root))
    return {};
  return reg_root_file(root->root);
}

namespace {

// Runs `op` with what the handle key names, the path of key\sub_key from its root and the
// part of that path below key.
template <class Op>
int32_t with_sub_key(HKEY key, const char* sub_key, Op op) {
  const auto ref = handles().resolve(key);
  if (!ref)
    return ERROR_INVALID_HANDLE;
  std::vector<std::string> path = ref->path;
  if (const int32_t error = append_path(path, sub_key))
    return error;
  // With a handle on Software\ZOV and sub_key "Halvane\Prefs", path has four names and below takes
  // the last two. It is built before path is moved from.
  const std::vector<std::string> below(path.begin() + ptrdiff_t(ref->path.size()), path.end());
  return op(*ref, std::move(path), below);
}

// Opens a handle on key\sub_key once `reach` (given the handle's key and the path below it)
// has found or made that key.
template <class Reach>
int32_t open_sub_key(HKEY key, const char* sub_key, HKEY* result, Reach reach) {
  if (!result)
    return ERROR_INVALID_PARAMETER;
  *result = nullptr;
  return with_sub_key(key, sub_key,
                      [&](const RegKeyHandle& ref, std::vector<std::string> path, const std::vector<std::string>& below) {
                        // The store access has ended when reach returns. Only then is a handle
                        // added, so a failed open or create leaves *result null and no entry in
                        // the table.
                        const int32_t code = reach(ref, below);
                        if (code == ERROR_SUCCESS)
                          *result = handles().add(ref.root, std::move(path));
                        return code;
                      });
}

// The key at the path below base, made with every missing key on the way.
RegKeyNode& made_path(RegKeyNode& base, const std::vector<std::string>& below) {
  // An empty path gives base itself. Names that exist go through add_subkey as well, and the walk
  // goes on below the key it returns.
  RegKeyNode* node = &base;
  for (const std::string& name : below)
    node = &node->add_subkey(name);
  return *node;
}

} // namespace

int32_t reg_open_key(HKEY key, const char* sub_key, HKEY* result) {
  // Tells two misses apart: ERROR_KEY_DELETED when the handle's own key is gone,
  // ERROR_FILE_NOT_FOUND when only sub_key is missing.
  return open_sub_key(key, sub_key, result, [](const RegKeyHandle& ref, const std::vector<std::string>& below) {
    return read_key(
        ref, [&](const RegKeyNode& base) { return base.find_path(below) ? ERROR_SUCCESS : ERROR_FILE_NOT_FOUND; });
  });
}

int32_t reg_create_key(HKEY key, const char* sub_key, HKEY* result) {
  // Goes through a store write even when the key exists, so a store that refuses the write yields
  // an error and no handle.
  return open_sub_key(key, sub_key, result, [](const RegKeyHandle& ref, const std::vector<std::string>& below) {
    return write_key(ref, [&](RegKeyNode& base) {
      made_path(base, below);
      return ERROR_SUCCESS;
    });
  });
}

int32_t reg_close_key(HKEY key) {
  // Answered first because the roots are not in the table, where remove would find nothing and
  // report an invalid handle.
  if (is_predefined(key))
    return ERROR_SUCCESS;
  return handles().remove(key) ? ERROR_SUCCESS : ERROR_INVALID_HANDLE;
}

int32_t reg_delete_key(HKEY key, const char* sub_key) {
  const auto ref = handles().resolve(key);
  if (!ref)
    return ERROR_INVALID_HANDLE;
  // Starts empty, without the handle's own path, since write_key already leads to that key.
  std::vector<std::string> below;
  if (const int32_t error = append_path(below, sub_key))
    return error;
  // A null or empty sub_key would name the handle's own key, which has no parent within reach
  // here; this also keeps the roots from being deleted.
  if (below.empty())
    return ERROR_INVALID_PARAMETER;
  // Copied before pop_back destroys it. "Halvane\Prefs" leaves Prefs as the name and Halvane as
  // the path to its parent.
  const std::string name = below.back();
  below.pop_back();
  return write_key(*ref, [&](RegKeyNode& base) {
    RegKeyNode* parent = base.find_path(below);
    const RegKeyNode* doomed = parent ? parent->find_subkey(name) : nullptr;
    if (!doomed)
      return ERROR_FILE_NOT_FOUND;
    if (!doomed->subkeys().empty())
      return ERROR_ACCESS_DENIED;
    // Removed through the parent, after which doomed dangles. Handles open on the key stay in the
    // table until closed.
    parent->remove_subkey(name);
    return ERROR_SUCCESS;
  });
}

int32_t reg_query_value(HKEY key, const char* name, uint32_t* type, uint8_t* data, uint32_t* size) {
  if (data && !size)
    return ERROR_INVALID_PARAMETER;
  const auto ref = handles().resolve(key);
  if (!ref)
    return ERROR_INVALID_HANDLE;
  // With data null this succeeds and gives the size, so a caller can ask first and read second.
  // Four stored bytes with room for 3 set *size to 4 and copy nothing; *type is filled in even
  // then.
  return read_key(*ref, [&](const RegKeyNode& node) {
    const RegValue* value = node.find_value(value_name(name));
    if (!value)
      return ERROR_FILE_NOT_FOUND;
    if (type)
      *type = value->type;
    const auto needed = uint32_t(value->data.size());
    if (data && *size < needed) {
      *size = needed;
      return ERROR_MORE_DATA;
    }
    if (data)
      std::copy(value->data.begin(), value->data.end(), data);
    if (size)
      *size = needed;
    return ERROR_SUCCESS;
  });
}

int32_t reg_set_value(HKEY key, const char* name, uint32_t type, const uint8_t* data, uint32_t size) {
  // Null data is accepted with size 0, which stores an empty value.
  if (size > RegMaxValueSize || (size > 0 && !data) || !is_storable_value_name(value_name(name)))
    return ERROR_INVALID_PARAMETER;
  const auto ref = handles().resolve(key);
  if (!ref)
    return ERROR_INVALID_HANDLE;
  std::vector<uint8_t> bytes(data, data + size);
  return write_key(*ref, [&](RegKeyNode& node) {
    node.set_value(value_name(name), type, std::move(bytes));
    return ERROR_SUCCESS;
  });
}

int32_t reg_set_values(HKEY key, const char* sub_key, std::span<const RegValue> values) {
  // The whole batch is checked before the store is entered, so one bad value leaves even the key
  // unmade.
  for (const RegValue& value : values)
    if (value.data.size() > RegMaxValueSize || !is_storable_value_name(value.name))
      return ERROR_INVALID_PARAMETER;
  return with_sub_key(key, sub_key, [&](const RegKeyHandle& ref, auto&&, const std::vector<std::string>& below) {
    return write_key(ref, [&](RegKeyNode& base) {
      // Runs for an empty span too, which then just makes the key.
      RegKeyNode& node = made_path(base, below);
      for (const RegValue& value : values)
        node.set_value(value.name, value.type, value.data);
      return ERROR_SUCCESS;
    });
  });
}

int32_t reg_delete_value(HKEY key, const char* name) {
  const auto ref = handles().resolve(key);
  if (!ref)
    return ERROR_INVALID_HANDLE;
  return write_key(*ref, [&](RegKeyNode& node) {
    return node.remove_value(value_name(name)) ? ERROR_SUCCESS : ERROR_FILE_NOT_FOUND;
  });
}

// The index is a position at the time of the call, so keys added or deleted between calls shift
// the later ones. *name_size must be set to the full room again before the next call, as it comes
// back as a length.
int32_t reg_enum_key(HKEY key, uint32_t index, char* name, uint32_t* name_size) {
  if (!name || !name_size)
    return ERROR_INVALID_PARAMETER;
  const auto ref = handles().resolve(key);
  if (!ref)
    return ERROR_INVALID_HANDLE;
  return read_key(*ref, [&](const RegKeyNode& node) {
    if (index >= node.subkeys().size())
      return ERROR_NO_MORE_ITEMS;
    // Steps through the subkeys from the first, so the bound check above must come before it.
    return copy_name(std::next(node.subkeys().begin(), index)->second->name(), name, name_size);
  });
}

int32_t reg_enum_value(HKEY key, uint32_t index, char* name, uint32_t* name_size, uint32_t* type) {
  if (!name || !name_size)
    return ERROR_INVALID_PARAMETER;
  const auto ref = handles().resolve(key);
  if (!ref)
    return ERROR_INVALID_HANDLE;
  return read_key(*ref, [&](const RegKeyNode& node) {
    if (index >= node.values().size())
      return ERROR_NO_MORE_ITEMS;
    const RegValue& value = node.values()[index];
    // Set before the name is copied, so the type arrives even with ERROR_MORE_DATA.
    if (type)
      *type = value.type;
    return copy_name(value.name, name, name_size);
  });
}

int32_t reg_query_info_key(HKEY key, uint32_t* sub_keys, uint32_t* values) {
  const auto ref = handles().resolve(key);
  if (!ref)
    return ERROR_INVALID_HANDLE;
  // Both counts come from one read and so describe the same state of the key.
  return read_key(*ref, [&](const RegKeyNode& node) {
    if (sub_keys)
      *sub_keys = uint32_t(node.subkeys().size());
    if (values)
      *values = uint32_t(node.values().size());
    return ERROR_SUCCESS;
  });
}

} // namespace zov
