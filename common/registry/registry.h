#pragma once
// CRegistry: the registry key class through which the programs keep their preferences.
// It holds one open key (the current key), reads and writes named values under it, and
// after most operations keeps the result code with the type and size of the value
// concerned. Results are 1 for success and 0 for failure unless said otherwise. No
// operation shows a message.

#include "common/registry/registry_types.h"
#include "platform/registry/registry.h"

#include <cstdint>
#include <vector>

// The system's names, for the class's callers.
using zov::HKEY;
using zov::HKEY_CURRENT_USER;
using zov::HKEY_LOCAL_MACHINE;

class CRegistry {
public:
  // The largest collection image the class reads (and therefore writes).
  static constexpr uint32_t ImageLimit = 4096;

  // key becomes the current key without being opened; a predefined root then serves as
  // the base for VerifyKey(subKey) and for values.
  explicit CRegistry(HKEY key = HKEY_LOCAL_MACHINE);
  virtual ~CRegistry();
  CRegistry(const CRegistry&) = delete;
  CRegistry& operator=(const CRegistry&) = delete;

  // Closes the current key and opens root\subKey as the new one. On success the status
  // stays as it was; on failure no key is open.
  int VerifyKey(HKEY root, const char* subKey);
  // Opens subKey below the current key, which it replaces on success only.
  int VerifyKey(const char* subKey);
  // Whether the current key has a value of that name.
  int VerifyValue(const char* name);
  // Creates root\subKey (or opens it) and makes it current. The key path stays.
  int CreateKey(HKEY root, const char* subKey);
  // Stores subKey as the key path (also on failure), closes the current key and opens
  // root\subKey; on failure no key is open.
  int Open(HKEY root, const char* subKey);
  // As Open, creating root\subKey and every missing key above it when it does not exist:
  // the way every caller reaches the key of its settings.
  int OpenOrCreate(HKEY root, const char* subKey);
  void Close();

  int DeleteValue(const char* name);
  // Deletes the key root\subKey, which must have no subkeys; the current key is not involved.
  int DeleteValueKey(HKEY root, const char* subKey);
  // The names of the subkeys (ListKey) or values (ListValues) of subKey below the current key.
  int ListKey(const char* subKey, CStringArray& names);
  int ListValues(const char* subKey, CStringArray& names);

  int Write(const char* name, int value);
  // The same REG_DWORD; answers the result code itself (0 = success), status unchanged.
  int Write(const char* name, unsigned long value);
  int Write(const char* name, const char* text);
  // Collections as their archive image; an image larger than ImageLimit is refused.
  int Write(const char* name, const CStringList& list);
  int Write(const char* name, const CByteArray& array);
  int Write(const char* name, const CDWordArray& array);
  int Write(const char* name, const CWordArray& array);
  int Write(const char* name, const CStringArray& array);
  int Write(const char* name, const RECT* rect);
  int Write(const char* name, POINT*& point);
  // REG_BINARY of the bytes as they are; status unchanged.
  int WriteBinary(const char* name, const void* data, unsigned long size);

  // Any value of at most 4 bytes, zero-extended. On failure value stays untouched.
  int Read(const char* name, int& value);
  int Read(const char* name, unsigned long& value);
  // A value of any length, up to its first zero byte.
  int Read(const char* name, CString& text);
  // A REG_BINARY collection image replaces the collection; a value of another type leaves
  // it as it was and still answers 1. Arrays keep the element count they had on entry:
  // stored elements beyond it are dropped, missing ones are zero or empty.
  int Read(const char* name, CStringList& list);
  int Read(const char* name, CByteArray& array);
  int Read(const char* name, CDWordArray& array);
  int Read(const char* name, CWordArray& array);
  int Read(const char* name, CStringArray& array);
  int Read(const char* name, RECT*& rect);
  int Read(const char* name, POINT*& point);
  // Only a REG_BINARY value of exactly size bytes; status unchanged.
  int ReadBinary(const char* name, void* buffer, unsigned long size);

  // Status of the last operation that records one (all 0 before the first).
  uint32_t LastError() const { return m_lastError; }
  int32_t LastValueType() const { return m_lastValueType; }
  int32_t LastValueSize() const { return m_lastValueSize; }
  HKEY CurrentKey() const { return m_hKey; }
  const CString& KeyPath() const { return m_keyPath; }

private:
  void SetStatus(int32_t code, int32_t type, int32_t size);
  int RecordOutcome(int32_t code, int32_t type, int32_t size);
  int TakeKey(int32_t code, HKEY key);
  int32_t SetValue(const char* name, uint32_t type, const std::vector<uint8_t>& data);
  int32_t QueryValue(const char* name, uint32_t room, uint32_t& type, std::vector<uint8_t>& data, uint32_t& size);
  int ReadNumber(const char* name, uint32_t& number);
  int ListNames(const char* subKey, CStringArray& names, bool subkeys);
  int WriteImage(const char* name, const std::vector<uint8_t>& image, int32_t statusType);
  template <class Collection>
  int ReadCollection(const char* name, Collection& collection);
  template <class Array>
  int ReadArray(const char* name, Array& array);
  int ReadCorners(const char* name, CDWordArray& numbers, size_t needed, int32_t statusType, int32_t statusSize);

  uint32_t m_lastError = 0;
  int32_t m_lastValueType = 0;
  int32_t m_lastValueSize = 0;
  HKEY m_hKey = nullptr;
  CString m_keyPath;
};
