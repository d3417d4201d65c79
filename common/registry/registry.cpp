/*
 * Keeps one registry handle and runs value operations through it, turning result codes into 1 or 0
 * and mostly storing the code, type and size as a status. A key that becomes current takes the
 * place of the held one, which is closed on the way, so values go wherever the last successful
 * open led. Collections, rectangles and points travel as archive images in binary values. Reads
 * fetch into a temporary buffer and hand over the result after the checks, so a failed read leaves
 * the caller's variable alone.
 */
#include "common/registry/registry.h"

#include "common/registry/archive_image.h"

#include <algorithm>
#include <cstring>

namespace {

// The status type a rectangle or a point records, whatever the stored type.
constexpr int32_t RectStatusType = 1;
constexpr int32_t PointStatusType = 2;
// Rectangles and points are read through a buffer of this size.
constexpr uint32_t CornerRoom = 30;

// Low byte first, the order ReadNumber puts together again: 400 is 0x190 and becomes 90 01 00 00.
std::vector<uint8_t> dword_bytes(uint32_t value) {
  return {uint8_t(value), uint8_t(value >> 8), uint8_t(value >> 16), uint8_t(value >> 24)};
}

} // namespace

// The handle counts as owned from here on: Close, and so the destructor, passes it to
// reg_close_key like one opened later.
CRegistry::CRegistry(HKEY key) : m_hKey(key) {}

CRegistry::~CRegistry() { Close(); }

void CRegistry::SetStatus(int32_t code, int32_t type, int32_t size) {
  m_lastError = uint32_t(code);
  m_lastValueType = type;
  m_lastValueSize = size;
}

int CRegistry::RecordOutcome(int32_t code, int32_t type, int32_t size) {
  SetStatus(code, type, size);
  return code == zov::ERROR_SUCCESS;
}

// Keys

int CRegistry::VerifyKey(HKEY root, const char* subKey) {
  // The old key goes before the lookup, so root must not be an opened handle taken from
  // CurrentKey. CreateKey differs: it uses root first and closes afterwards.
  Close();
  HKEY key = nullptr;
  const int32_t code = zov::reg_open_key(root, subKey, &key);
  if (code != zov::ERROR_SUCCESS)
    return RecordOutcome(code, 0, 0);
  // RecordOutcome is skipped here, so LastError may still show an earlier failure after a success;
  // go by the return value.
  m_hKey = key;
  return 1;
}

int CRegistry::VerifyKey(const char* subKey) {
  HKEY key = nullptr;
  // m_hKey is the base of this lookup and must still be open; TakeKey closes it afterwards, on
  // success.
  const int32_t code = zov::reg_open_key(m_hKey, subKey, &key);
  return TakeKey(code, key);
}

int CRegistry::VerifyValue(const char* name) {
  return RecordOutcome(zov::reg_query_value(m_hKey, name, nullptr, nullptr, nullptr), 0, 0);
}

int CRegistry::CreateKey(HKEY root, const char* subKey) {
  HKEY key = nullptr;
  const int32_t code = zov::reg_create_key(root, subKey, &key);
  return TakeKey(code, key);
}

int CRegistry::Open(HKEY root, const char* subKey) {
  // A null subKey is stored as an empty path, since a string cannot be assigned from a null
  // pointer.
  m_keyPath = subKey ? subKey : "";
  Close();
  HKEY key = nullptr;
  const int32_t code = zov::reg_open_key(root, subKey, &key);
  return TakeKey(code, key);
}

// CreateKey runs after a failed Open, which has already stored the path and closed the old key.
// The status is that of the last attempt: 0 when creation succeeds, otherwise the creation's
// error.
int CRegistry::OpenOrCreate(HKEY root, const char* subKey) { return Open(root, subKey) || CreateKey(root, subKey); }

// A key just opened (code reports success) replaces the current key; records code.
int CRegistry::TakeKey(int32_t code, HKEY key) {
  if (code == zov::ERROR_SUCCESS) {
    Close();
    m_hKey = key;
  }
  return RecordOutcome(code, 0, 0);
}

// Clearing the handle makes a second call do nothing, which the destructor relies on after an
// explicit Close.
void CRegistry::Close() {
  if (!m_hKey)
    return;
  zov::reg_close_key(m_hKey);
  m_hKey = nullptr;
}

int CRegistry::DeleteValue(const char* name) { return RecordOutcome(zov::reg_delete_value(m_hKey, name), 0, 0); }

int CRegistry::DeleteValueKey(HKEY root, const char* subKey) {
  return RecordOutcome(zov::reg_delete_key(root, subKey), 0, 0);
}

int CRegistry::ListKey(const char* subKey, CStringArray& names) { return ListNames(subKey, names, true); }

int CRegistry::ListValues(const char* subKey, CStringArray& names) { return ListNames(subKey, names, false); }

// Works on a handle of its own, so the current key stays as it is. names is cleared once the
// counts are known: a failure before that leaves the old names, a failure during the enumeration
// leaves those gathered so far and answers 0.
int CRegistry::ListNames(const char* subKey, CStringArray& names, bool subkeys) {
  HKEY key = nullptr;
  int32_t code = zov::reg_open_key(m_hKey, subKey, &key);
  SetStatus(code, 0, 0);
  if (code != zov::ERROR_SUCCESS)
    return 0;
  uint32_t subkeyCount = 0, valueCount = 0;
  code = zov::reg_query_info_key(key, &subkeyCount, &valueCount);
  SetStatus(code, 0, 0);
  if (code == zov::ERROR_SUCCESS) {
    names.clear();
    const uint32_t count = subkeys ? subkeyCount : valueCount;
    for (uint32_t index = 0; index < count && code == zov::ERROR_SUCCESS; ++index) {
      char name[200];
      // Goes in as the room and comes out as the length of the name, so it has to be set again in
      // each round.
      uint32_t length = sizeof name;
      code = subkeys ? zov::reg_enum_key(key, index, name, &length)
                     : zov::reg_enum_value(key, index, name, &length, nullptr);
      SetStatus(code, 0, 0);
      if (code == zov::ERROR_SUCCESS)
        names.emplace_back(name, length);
    }
  }
  zov::reg_close_key(key);
  return code == zov::ERROR_SUCCESS;
}

// Writing

int32_t CRegistry::SetValue(const char* name, uint32_t type, const std::vector<uint8_t>& data) {
  // Answers the raw code and records nothing; the status is left to the callers.
  return zov::reg_set_value(m_hKey, name, type, data.data(), uint32_t(data.size()));
}

int CRegistry::Write(const char* name, int value) {
  return RecordOutcome(SetValue(name, zov::REG_DWORD, dword_bytes(uint32_t(value))), zov::REG_DWORD, 4);
}

int CRegistry::Write(const char* name, unsigned long value) {
  // Success is 0 here, the reverse of the int overload. Where unsigned long has 64 bits, only the
  // low 32 are stored: 0x100000001 becomes 1.
  return SetValue(name, zov::REG_DWORD, dword_bytes(uint32_t(value)));
}

int CRegistry::Write(const char* name, const char* text) {
  if (!text)
    return RecordOutcome(zov::ERROR_INVALID_PARAMETER, zov::REG_SZ, 0);
  // The closing zero is stored and counted: "abc" takes 4 bytes, an empty text 1.
  std::vector<uint8_t> data(text, text + std::strlen(text) + 1);
  const auto size = int32_t(data.size());
  return RecordOutcome(SetValue(name, zov::REG_SZ, data), zov::REG_SZ, size);
}

// An image the reading side could not take back is refused rather than stored.
int CRegistry::WriteImage(const char* name, const std::vector<uint8_t>& image, int32_t statusType) {
  const auto size = int32_t(image.size());
  // ReadCollection offers ImageLimit bytes of room, so a larger image would fail each read with
  // ERROR_MORE_DATA. A byte array of 4094 elements plus its 2-byte count just fits.
  if (image.size() > ImageLimit)
    return RecordOutcome(zov::ERROR_MORE_DATA, statusType, size);
  return RecordOutcome(SetValue(name, zov::REG_BINARY, image), statusType, size);
}

int CRegistry::Write(const char* name, const CStringList& list) {
  return WriteImage(name, zov::store_archive_image(list), zov::REG_BINARY);
}

int CRegistry::Write(const char* name, const CByteArray& array) {
  return WriteImage(name, zov::store_archive_image(array), zov::REG_BINARY);
}

int CRegistry::Write(const char* name, const CDWordArray& array) {
  return WriteImage(name, zov::store_archive_image(array), zov::REG_BINARY);
}

int CRegistry::Write(const char* name, const CWordArray& array) {
  return WriteImage(name, zov::store_archive_image(array), zov::REG_BINARY);
}

int CRegistry::Write(const char* name, const CStringArray& array) {
  return WriteImage(name, zov::store_archive_image(array), zov::REG_BINARY);
}

int CRegistry::Write(const char* name, const RECT* rect) {
  if (!rect)
    return 0;
  // The order is top, bottom, left, right, not that of the struct, and Read takes the numbers back
  // by position. The count and five numbers make 2 + 5 * 4 = 22 bytes.
  const CDWordArray corners = {uint32_t(rect->top), uint32_t(rect->bottom), uint32_t(rect->left), uint32_t(rect->right),
                               0};
  return WriteImage(name, zov::store_archive_image(corners), RectStatusType);
}

int CRegistry::Write(const char* name, POINT*& point) {
  if (!point)
    return 0;
  // Padded with zeros to the five numbers of a rectangle; reading needs the first two.
  const CDWordArray corners = {uint32_t(point->x), uint32_t(point->y), 0, 0, 0};
  return WriteImage(name, zov::store_archive_image(corners), PointStatusType);
}

int CRegistry::WriteBinary(const char* name, const void* data, unsigned long size) {
  // A null pointer is accepted with size 0. The size is checked before it is narrowed to 32 bits
  // below.
  if ((!data && size > 0) || size > zov::RegMaxValueSize)
    return 0;
  const auto* bytes = static_cast<const uint8_t*>(data);
  return zov::reg_set_value(m_hKey, name, zov::REG_BINARY, bytes, uint32_t(size)) == zov::ERROR_SUCCESS;
}

// Reading

// Reads at most room bytes. On ERROR_MORE_DATA, size receives the size needed.
int32_t CRegistry::QueryValue(const char* name, uint32_t room, uint32_t& type, std::vector<uint8_t>& data,
                              uint32_t& size) {
  data.resize(std::max(room, 1u)); // never a null buffer, which would only ask for the size
  // room is a copy, so a caller may pass one variable as both room and size, as the text read
  // does.
  size = room;
  const int32_t code = zov::reg_query_value(m_hKey, name, &type, data.data(), &size);
  data.resize(code == zov::ERROR_SUCCESS ? size : 0);
  return code;
}

int CRegistry::ReadNumber(const char* name, uint32_t& number) {
  uint32_t type = 0, size = 0;
  std::vector<uint8_t> data;
  const int32_t code = QueryValue(name, 4, type, data, size);
  SetStatus(code, int32_t(type), int32_t(size));
  if (code != zov::ERROR_SUCCESS)
    return 0;
  number = 0;
  // The room of 4 bytes keeps the shift at 24 or less. Bytes 01 02 give 0x0201, an empty value
  // gives 0, and the stored type is not looked at.
  for (size_t i = 0; i < data.size(); ++i)
    number |= uint32_t(data[i]) << (8 * i);
  return 1;
}

int CRegistry::Read(const char* name, int& value) {
  uint32_t number = 0;
  if (!ReadNumber(name, number))
    return 0;
  // The sign comes from bit 31: FE FF FF FF reads as -2, but the two bytes FF FF read as 65535, as
  // missing bytes count as zero.
  value = int(int32_t(number));
  return 1;
}

int CRegistry::Read(const char* name, unsigned long& value) {
  uint32_t number = 0;
  if (!ReadNumber(name, number))
    return 0;
  value = number;
  return 1;
}

int CRegistry::Read(const char* name, CString& text) {
  uint32_t type = 0, size = 256;
  std::vector<uint8_t> data;
  // Starts as ERROR_MORE_DATA to enter the loop. A value of 5001 bytes fails the first query with
  // room 256, which sets size to 5001 for the second. If it still does not fit after three
  // queries, the read fails.
  int32_t code = zov::ERROR_MORE_DATA;
  // A value that does not fit answers its size, and is asked again (it may change between).
  for (int attempt = 0; attempt < 3 && code == zov::ERROR_MORE_DATA; ++attempt)
    code = QueryValue(name, size, type, data, size);
  SetStatus(code, int32_t(type), int32_t(size));
  if (code != zov::ERROR_SUCCESS)
    return 0;
  // Without a zero byte the whole value is taken.
  text.assign(data.begin(), std::find(data.begin(), data.end(), 0));
  return 1;
}

template <class Collection>
int CRegistry::ReadCollection(const char* name, Collection& collection) {
  uint32_t type = 0, size = 0;
  std::vector<uint8_t> image;
  const int32_t code = QueryValue(name, ImageLimit, type, image, size);
  SetStatus(code, int32_t(type), int32_t(size));
  if (code != zov::ERROR_SUCCESS)
    return 0;
  if (type != zov::REG_BINARY)
    return 1;
  // The status set above said success, so a refused image has to record its own error, with the
  // stored type and size kept.
  if (!zov::load_archive_image(image, collection))
    return RecordOutcome(zov::ERROR_INVALID_DATA, int32_t(type), int32_t(size));
  return 1;
}

template <class Array>
int CRegistry::ReadArray(const char* name, Array& array) {
  // The caller sizes the array beforehand. With 5 elements and 7, 8, 9 stored, the result is 7, 8,
  // 9, 0, 0; an empty array stays empty. If nothing was loaded, the resize changes nothing.
  const size_t entryCount = array.size();
  const int result = ReadCollection(name, array);
  array.resize(entryCount);
  return result;
}

int CRegistry::Read(const char* name, CStringList& list) { return ReadCollection(name, list); }

int CRegistry::Read(const char* name, CByteArray& array) { return ReadArray(name, array); }

int CRegistry::Read(const char* name, CDWordArray& array) { return ReadArray(name, array); }

int CRegistry::Read(const char* name, CWordArray& array) { return ReadArray(name, array); }

int CRegistry::Read(const char* name, CStringArray& array) { return ReadArray(name, array); }

// The numbers of a rectangle or point image; numbers stays empty for a value of another
// type, which still answers 1.
int CRegistry::ReadCorners(const char* name, CDWordArray& numbers, size_t needed, int32_t statusType,
                           int32_t statusSize) {
  uint32_t type = 0, size = 0;
  std::vector<uint8_t> image;
  const int32_t code = QueryValue(name, CornerRoom, type, image, size);
  // The status describes the struct, not the stored value: a rectangle records type 1 and size 16
  // although its image has 22 bytes.
  SetStatus(code, statusType, statusSize);
  if (code != zov::ERROR_SUCCESS)
    return 0;
  if (type != zov::REG_BINARY)
    return 1;
  // An image with too few numbers may already have filled the array, so it is emptied: the callers
  // take an empty array as the sign to leave their target alone.
  if (!zov::load_archive_image(image, numbers) || numbers.size() < needed) {
    numbers.clear();
    return RecordOutcome(zov::ERROR_INVALID_DATA, statusType, statusSize);
  }
  return 1;
}

int CRegistry::Read(const char* name, RECT*& rect) {
  if (!rect)
    return 0;
  CDWordArray numbers;
  const int result = ReadCorners(name, numbers, 4, RectStatusType, 16);
  // result cannot decide this, since a value of another type also answers 1. An array that is not
  // empty holds at least the 4 numbers asked for.
  if (!numbers.empty()) {
    rect->top = int32_t(numbers[0]);
    rect->bottom = int32_t(numbers[1]);
    rect->left = int32_t(numbers[2]);
    rect->right = int32_t(numbers[3]);
  }
  return result;
}

int CRegistry::Read(const char* name, POINT*& point) {
  if (!point)
    return 0;
  CDWordArray numbers;
  const int result = ReadCorners(name, numbers, 2, PointStatusType, 8);
  if (!numbers.empty()) {
    point->x = int32_t(numbers[0]);
    point->y = int32_t(numbers[1]);
  }
  return result;
}

int CRegistry::ReadBinary(const char* name, void* buffer, unsigned long size) {
  if (!buffer || size > zov::RegMaxValueSize)
    return 0;
  uint32_t type = 0, stored = 0;
  std::vector<uint8_t> data;
  // A longer value already fails the query for lack of room; a shorter one passes it and is caught
  // by the comparison of sizes.
  if (QueryValue(name, uint32_t(size), type, data, stored) != zov::ERROR_SUCCESS || type != zov::REG_BINARY ||
      stored != size)
    return 0;
  if (size > 0)
    std::memcpy(buffer, data.data(), size);
  return 1;
}
