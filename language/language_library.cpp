/*
 * Turns a loadable module into a string table for the GUI layer. load passes the path and
 * read_library to that layer's loader; read_library looks up the module's exported entry, calls it
 * and hands the record to read_strings, which checks it and copies its texts. A refusal at any
 * step gives an empty result and, when the caller asked for it, an error text.
 */
#include "language/language_library.h"

#include "language/language_resources.h"

#include <cstring>
#include <filesystem>

namespace zov {
namespace {

template <class Result>
Result failure(std::string* error, std::string message) {
  if (error)
    *error = std::move(message);
  return Result{};
}

} // namespace

gui::ResourceLibrary* LanguageLibrary::load(const std::string& path, std::string* error) {
  return gui::ResourceLibrary::load(path, &LanguageLibrary::read_library, error);
}

std::optional<gui::StringTable> LanguageLibrary::read_library(Library& library, std::string* error) {
  using Table = std::optional<gui::StringTable>;
  const auto entry = library.get_proc_as<zov_language_resources_function>(ZOV_LANGUAGE_RESOURCES_EXPORT);
  if (!entry)
    return failure<Table>(error, library.path() + ": no language resources");
  auto strings = read_strings(entry(), std::filesystem::path(library.path()).stem().string(), error);
  // read_strings knows only the record, so the module's path is put in front of its message here.
  if (!strings && error)
    *error = library.path() + ": " + *error;
  return strings;
}

std::optional<gui::StringTable> LanguageLibrary::read_strings(const zov_language_resources* resources, std::string name,
                                                              std::string* error) {
  using Table = std::optional<gui::StringTable>;
  if (!resources)
    return failure<Table>(error, "no resources record");
  if (resources->size < sizeof(zov_language_resources))
    return failure<Table>(error, "resources record too small");
  if (resources->format != ZOV_LANGUAGE_RESOURCES_FORMAT)
    return failure<Table>(error, "unknown resources format " + std::to_string(resources->format));
  if (resources->string_count > MaxStrings)
    return failure<Table>(error, "too many strings (" + std::to_string(resources->string_count) + ")");
  // A null pointer is accepted with a count of 0, and the result is then an empty table.
  if (resources->string_count > 0 && !resources->strings)
    return failure<Table>(error, "no string table");

  gui::StringTable table(std::move(name));
  for (std::uint32_t i = 0; i < resources->string_count; ++i) {
    const zov_language_string& entry = resources->strings[i];
    // One bad entry refuses the whole table; the entries added before it are dropped with the
    // local table.
    if (entry.id == 0 || entry.id > 0xFFFF)
      return failure<Table>(error, "string id " + std::to_string(entry.id) + " out of range");
    if (!entry.text)
      return failure<Table>(error, "string " + std::to_string(entry.id) + " without text");
    // The scan stops after 65537 bytes even if no zero byte comes: a text of 65536 bytes passes,
    // one of 65537 is refused.
    const std::size_t length = strnlen(entry.text, MaxTextBytes + 1);
    if (length > MaxTextBytes)
      return failure<Table>(error, "string " + std::to_string(entry.id) + " too long");
    table.add(entry.id, std::string(entry.text, length));
  }
  return table;
}

} // namespace zov
