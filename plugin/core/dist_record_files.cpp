/*
 * Turns the text of a record's tree item back into a relay file name and a PC path, and copies the
 * record from one to the other. copy_to_folder drives this: parse_item_text splits the text,
 * pc_path refuses names that are not plain, then the folder is tested, the user is asked about an
 * existing file, and c_para_file does the transfer. The parser goes by word position, so item_text
 * has to keep name, extension and value as the first three words.
 */
#include "plugin/core/dist_record_files.h"

#include "platform/core/resource_scope_port.h"
#include "platform/core/ui_port.h"
#include "plugin/core/c_date_time_clocks.h"
#include "plugin/core/c_para_file.h"
#include "plugin/core/c_parameter.h"
#include "plugin/core/plugin_ids.h"
#include "platform/text/text_fill.h"

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <unistd.h>

namespace dist_records {
namespace {

namespace text = plugin_ids::text;

std::string padded(std::string_view text, std::size_t width) {
  std::string result(text.substr(0, width));
  result.resize(width, ' ');
  return result;
}

// Where char is signed, bytes from 0x80 up, as in UTF-8 letters, would be negative without the
// cast and count as control characters.
bool is_control(char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7f; }

// The next blank-delimited word of rest, with the blanks after it taken off rest.
std::string_view next_word(std::string_view& rest) {
  const std::size_t end = std::min(rest.find(' '), rest.size());
  const std::string_view word = rest.substr(0, end);
  rest.remove_prefix(end);
  rest.remove_prefix(std::min(rest.find_first_not_of(' '), rest.size()));
  return word;
}

int32_t leading_number(std::string_view word) {
  int32_t value = 0;
  const bool negative = !word.empty() && word.front() == '-';
  if (negative)
    word.remove_prefix(1);
  for (const char c : word) {
    // The limit is tested before the multiplication, so value cannot overflow: after 214748364 a 7
    // is still taken and gives 2147483647, while an 8 ends the number and leaves 214748364.
    if (c < '0' || c > '9' || value > (INT32_MAX - (c - '0')) / 10)
      break;
    value = value * 10 + (c - '0');
  }
  return negative ? -value : value;
}

copy_outcome tell(copy_outcome outcome, unsigned message, std::string_view name) {
  zov::message_box(zov::fill_placeholders(zov::load_string(message), {name}), "", zov::mb::Ok | zov::mb::IconError);
  return outcome;
}

bool is_writable_folder(const std::string& folder) {
  std::error_code error;
  return std::filesystem::is_directory(folder, error) && ::access(folder.c_str(), W_OK | X_OK) == 0;
}

} // namespace

std::string split_extension(std::string name) {
  // The search starts at 1, so a "DSB" at the very start is passed over and name[at - 1] always
  // exists.
  const std::size_t at = name.find("DSB", 1);
  if (at != std::string::npos && name[at - 1] != ' ')
    name.insert(at, " ");
  return name;
}

std::string item_text(const std::string& name, int32_t value, const dt_kuv_clock& clock, std::string_view unit) {
  return split_extension(name) + " " + std::to_string(value) + " " + std::string(unit) + " " + clock_text(clock);
}

std::optional<record_text> parse_item_text(std::string_view text) {
  record_text record;
  record.name = next_word(text);
  record.extension = next_word(text);
  // A text that starts with a blank has an empty first word and is refused here too.
  if (record.name.empty() || record.extension.empty())
    return std::nullopt;
  record.value = leading_number(next_word(text));
  return record;
}

bool is_plain_name(std::string_view part, std::size_t max_length) {
  if (part.empty() || part.size() > max_length || part.front() == '.' || part.find("..") != std::string_view::npos)
    return false;
  return std::none_of(part.begin(), part.end(),
                      [](char c) { return c == '/' || c == '\\' || c == ':' || is_control(c); });
}

bool is_plain_record(const record_text& record) {
  return is_plain_name(record.name, max_name_length) && is_plain_name(record.extension, max_extension_length);
}

std::string file_name(const record_text& record) { return record.name + "." + record.extension; }

std::string device_record_name(const record_text& record) {
  // Padding also cuts: a name over eight characters would lose its tail here, so copy_to_folder
  // has pc_path check the lengths first.
  std::string name = padded(record.name, max_name_length) + padded(record.extension, max_extension_length);
  name.push_back('\0');
  return name;
}

std::optional<std::string> pc_path(std::string_view folder, const record_text& record) {
  if (folder.empty() || !is_plain_record(record))
    return std::nullopt;
  std::string path(folder);
  if (path.back() != '/')
    path.push_back('/');
  return path + file_name(record);
}

uint16_t record_volume() {
  constexpr uint32_t volume_parameter = 246;
  c_parameter parameter(volume_parameter);
  parameter.select_set(1);
  if (parameter.read_info() != 1)
    return 0;
  const double value = parameter.get_value();
  // The range is tested before the cast, because converting a double that does not fit uint16_t is
  // undefined. 1 gives volume 0, 65536 gives 65535.
  return value >= 1 && value <= 65536 ? static_cast<uint16_t>(value - 1) : 0;
}

copy_outcome copy_to_folder(std::string_view item_text, const std::string& folder, uint16_t volume) {
  const std::optional<record_text> record = parse_item_text(item_text);
  const std::optional<std::string> path = record ? pc_path(folder, *record) : std::nullopt;
  if (!path)
    return tell(copy_outcome::not_a_record, text::RecordNameRefused, item_text.substr(0, item_text.find(' ')));
  if (!is_writable_folder(folder))
    return tell(copy_outcome::folder_unusable, text::RecordFolderUnusable, folder);
  std::error_code error;
  // This form of exists does not throw; a path whose state cannot be found out counts as absent
  // and goes on to the copy.
  if (std::filesystem::exists(*path, error)) {
    const std::string question = zov::fill_placeholders(zov::load_string(text::RecordFileReplace), {*path});
    if (zov::message_box(question, "", zov::mb::YesNo | zov::mb::IconQuestion | zov::mb::DefButton2) != zov::IdYes)
      return copy_outcome::declined;
  }
  c_para_file file;
  // A negative value would become a huge unsigned size, so it is passed as 0.
  const uint32_t expected = record->value > 0 ? static_cast<uint32_t>(record->value) : 0;
  return file.copy_device_to_pc(device_record_name(*record), *path, volume, expected) ? copy_outcome::copied
                                                                                       : copy_outcome::failed;
}

} // namespace dist_records
