/*
 * Translates between blank-padded 11-character device names and host file names, and matches
 * directory entries against search patterns. host_path cuts a device path into components and
 * passes each to host_name, which checks the name and extension fields apart. entry_name goes the
 * other way for directory listings. Both directions use one character set, but only the device
 * side converts to upper case, so a host file with lower-case letters has no entry.
 */
#include "standins/relay_sim/flash_names.h"

#include <cstring>

namespace relay_sim::flash_names {
namespace {

constexpr size_t name_length = 8;
constexpr size_t extension_length = 3;
// Leaving out '.', '/' and the blank keeps separators and padding unambiguous; '?' is also absent,
// so in a pattern it can only be the wildcard.
constexpr std::string_view special_characters = "!#$%&'()-@^_`{}~";

bool is_name_character(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
         special_characters.find(c) != std::string_view::npos;
}

char upper(char c) {
  return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

// A blank-padded field in upper case without its padding; nothing when a character is
// not allowed or a blank stands inside the name.
std::optional<std::string> field(std::string_view padded) {
  // Only trailing blanks are padding: "PARAMS  " becomes "PARAMS", while the blank in "AB CD   "
  // stays and fails the character check. A field of blanks gives an empty string, not a refusal.
  const size_t end = padded.find_last_not_of(' ');
  const std::string_view text = end == std::string_view::npos ? std::string_view() : padded.substr(0, end + 1);
  std::string result;
  for (char c : text) {
    c = upper(c);
    if (!is_name_character(c))
      return std::nullopt;
    result += c;
  }
  return result;
}

bool field_matches_all(std::string_view pattern_field) {
  return pattern_field.front() == '\0' || pattern_field.find_first_not_of(' ') == std::string_view::npos;
}

bool field_matches(std::string_view entry_field, std::string_view pattern_field) {
  if (field_matches_all(pattern_field))
    return true;
  for (size_t i = 0; i < pattern_field.size(); ++i) {
    const char wanted = pattern_field[i] == '\0' ? ' ' : upper(pattern_field[i]);
    if (wanted != '?' && wanted != entry_field[i])
      return false;
  }
  return true;
}

} // namespace

std::optional<std::string> host_name(std::string_view component) {
  if (component.size() != component_length)
    return std::nullopt;
  const auto name = field(component.substr(0, name_length));
  const auto extension = field(component.substr(name_length));
  // An empty extension is allowed, an empty name is not, so no host name starts with a dot.
  if (!name || !extension || name->empty())
    return std::nullopt;
  return extension->empty() ? *name : *name + "." + *extension;
}

std::optional<std::string> host_path(const char* device_path) {
  if (!device_path)
    return std::nullopt;
  // Looks one character past the limit of 44, so that a longer path is seen as 45 and refused
  // instead of being cut to a valid length.
  const size_t length = strnlen(device_path, max_depth * component_length + 1);
  if (length == 0 || length % component_length != 0 || length > max_depth * component_length)
    return std::nullopt;
  std::string path;
  for (size_t start = 0; start < length; start += component_length) {
    const auto name = host_name(std::string_view(device_path + start, component_length));
    if (!name)
      return std::nullopt;
    path += (start == 0 ? "" : "/") + *name;
  }
  return path;
}

std::optional<std::string> entry_name(std::string_view host_file_name) {
  // Splits at the first dot; a second one lands in the extension and fails the character check. A
  // trailing dot is refused too, as host_name never produces one.
  const size_t dot = host_file_name.find('.');
  const std::string_view name = host_file_name.substr(0, dot);
  const std::string_view extension =
      dot == std::string_view::npos ? std::string_view() : host_file_name.substr(dot + 1);
  const auto valid = [](std::string_view text) {
    for (char c : text)
      if (!is_name_character(c))
        return false;
    return true;
  };
  if (name.empty() || name.size() > name_length || extension.size() > extension_length || !valid(name) ||
      !valid(extension) || (dot != std::string_view::npos && extension.empty()))
    return std::nullopt;
  std::string entry(component_length, ' ');
  entry.replace(0, name.size(), name);
  entry.replace(name_length, extension.size(), extension);
  return entry;
}

bool matches(std::string_view entry, const char* pattern) {
  if (!pattern || entry.size() != component_length)
    return false;
  // Reads 11 bytes whatever they hold, so zero bytes do not end the pattern and the caller must
  // supply all 11.
  const std::string_view fields(pattern, component_length);
  return field_matches(entry.substr(0, name_length), fields.substr(0, name_length)) &&
         field_matches(entry.substr(name_length), fields.substr(name_length));
}

} // namespace relay_sim::flash_names
