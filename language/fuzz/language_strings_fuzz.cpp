// Fuzz target of the reader of a language library's string table: the fuzzer's bytes make
// the resources record a module hands over (size, format, the count it claims, then entries
// of a number and a text). The texts are the module's own zero-terminated strings and a
// claimed count never runs past the entries given, unless it is one the reader refuses
// before it reads (a module that lies about either is beyond any reader). The table taken
// holds every entry's text under its number, within the bounds the reader promises.

#include "language/language_library.h"
#include "language/language_resources.h"
#include "platform/core/fuzz/fuzz_support.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <deque>
#include <string>
#include <vector>

using zov::fuzz::require;

namespace {

struct reader {
  const std::uint8_t* data;
  std::size_t size;

  std::uint32_t word() {
    std::uint32_t value = 0;
    const std::size_t count = std::min<std::size_t>(4, size);
    std::memcpy(&value, data, count);
    data += count;
    size -= count;
    return value;
  }
  std::uint8_t byte() { return size == 0 ? 0 : (--size, *data++); }
  std::string text(std::size_t length) {
    length = std::min(length, size);
    std::string taken(reinterpret_cast<const char*>(data), length);
    data += length;
    size -= length;
    return taken;
  }
};

constexpr std::uint8_t no_text = 0xFF; // a length byte that gives the entry a null text

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  reader input{data, size};
  zov_language_resources resources{};
  resources.size = input.word();
  resources.format = input.word();
  const std::uint32_t claimed = input.word();
  std::deque<std::string> texts;
  std::vector<zov_language_string> strings;
  while (input.size > 0) {
    const std::uint32_t id = input.word();
    const std::uint8_t length = input.byte();
    const char* text = nullptr;
    if (length != no_text)
      text = texts.emplace_back(input.text(length)).c_str();
    strings.push_back({id, text});
  }
  resources.string_count =
      claimed > zov::LanguageLibrary::MaxStrings ? claimed : std::min<std::uint32_t>(claimed, strings.size());
  resources.strings = strings.empty() ? nullptr : strings.data();

  std::string error;
  const std::optional<zov::gui::StringTable> table = zov::LanguageLibrary::read_strings(&resources, "fuzz", &error);
  require(table.has_value() == error.empty());
  if (!table)
    return 0;
  require(resources.size >= sizeof resources && resources.format == ZOV_LANGUAGE_RESOURCES_FORMAT);
  for (std::uint32_t i = 0; i < resources.string_count; ++i) {
    const std::optional<std::string> found = table->find_string(strings[i].id);
    require(found && found->size() <= zov::LanguageLibrary::MaxTextBytes && found->find('\0') == std::string::npos);
  }
  return 0;
}
