/*
 * Gets the viewer's texts and shows its messages through CComtradeFile, handing over the fill-in
 * values as an array of C strings. The array points into the caller's strings, which live until
 * the call's full expression ends.
 */
#include "standins/comtrade_reader/host_texts.h"

#include <algorithm>
#include <vector>

namespace comtrade_reader {
namespace {

std::vector<const char*> pointers_to(std::initializer_list<std::string> values) {
  std::vector<const char*> pointers;
  for (const std::string& value : values)
    pointers.push_back(value.c_str());
  return pointers;
}

} // namespace

std::string host_text(CComtradeFile& file, uint32_t id, std::initializer_list<std::string> values) {
  const std::vector<const char*> pointers = pointers_to(values);
  const auto count = static_cast<int32_t>(pointers.size());
  std::string text(256, '\0');
  int32_t length = file.GetHostText(id, pointers.data(), count, text.data(), static_cast<int32_t>(text.size()));
  // The length counts the closing zero: 300 exceeds the first buffer of 256, so a second call gets
  // 300 bytes and the text keeps 299. Zero or less gives an empty text.
  if (length > static_cast<int32_t>(text.size())) {
    text.assign(static_cast<size_t>(length), '\0');
    length = file.GetHostText(id, pointers.data(), count, text.data(), length);
  }
  text.resize(length > 0 ? std::min(static_cast<size_t>(length) - 1, text.size()) : 0);
  return text;
}

bool tell(CComtradeFile& file, uint32_t id, std::initializer_list<std::string> values) {
  const std::vector<const char*> pointers = pointers_to(values);
  file.ShowHostMessage(id, pointers.data(), static_cast<int32_t>(pointers.size()));
  return false;
}

} // namespace comtrade_reader
