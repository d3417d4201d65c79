// libFuzzer target: the fuzzer's bytes are the name of a switchgear shape of a drawing, read as
// the status dialog and the information sheet read it: its status, the part after '#' parsed
// into a configuration row, and the choices the row's properties then show. Whatever the text
// holds, the row's number is 1..5 or not valid, its texts keep their bounds, every choice it
// selects is one of its table, and a row that names a valid switchgear, saved as the dialog
// saves it, reads back the same. A crash, a sanitizer report or a broken promise (trap) is a
// finding.

#include "devicelib/core/config_rows.h"
#include "devicelib/core/text_ops.h"
#include "platform/core/fuzz/fuzz_support.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

using zov::fuzz::require;

namespace {

bool is_type(int type) { return type >= devicelib::swg_type::earthing && type <= devicelib::swg_type::truck; }

// The keys the dialog's seven properties show for row (its interlocking wanted).
std::array<std::string, devicelib::row_property_count> keys_of(const devicelib::ConfigRow& row, int number) {
  using namespace devicelib;
  std::array<std::string, row_property_count> keys;
  keys[property::number] = std::string(number_choices()[static_cast<std::size_t>(number)].key);
  keys[property::type] = std::string(type_choices()[static_cast<std::size_t>(type_choice(row.type))].key);
  keys[property::movable] = std::string(movable_choices()[row.movable ? 0 : 1].key);
  keys[property::controllable] = std::string(controllable_choices()[row.controllable ? 0 : 1].key);
  keys[property::power_output] = std::string(power_outputs()[row.power_output].name);
  keys[property::identifier] =
      std::string(designation_group(row.type)[static_cast<std::size_t>(designation_choice(row.type, row.identifier))].key);
  keys[property::interlocking] = std::string(key_yes);
  return keys;
}

// The choices the row shows are within their tables.
void check_choices(const devicelib::ConfigRow& row) {
  using namespace devicelib;
  const int type = type_choice(row.type);
  require(type >= -1 && type < static_cast<int>(type_choices().size()));
  const int designation = designation_choice(row.type, row.identifier);
  require(designation >= 0 && designation < static_cast<int>(designation_choices(row.type).size()));
  const int identifier = identifier_choice(row.identifier);
  require(identifier >= 0 && identifier < static_cast<int>(identifier_choices().size()));
  for (const Choice& choice : power_output_choices({row.power_output}))
    require(power_output_code(choice.key) == row.power_output);
}

// A row of a valid switchgear saved with its prefix, as the dialog saves it, reads back the same.
void check_saved_again(const devicelib::ConfigRow& row, int number, const std::string& prefix) {
  using namespace devicelib;
  if (number == 0 || !is_type(row.type) || row.power_output >= power_outputs().size() ||
      designation_choice(row.type, row.identifier) == 0)
    return;
  const ComposedRow saved = compose_config_row(keys_of(row, number), row.type, prefix);
  require(saved.error == 0 && saved.interlocking == 1);
  std::string saved_prefix;
  const std::optional<std::string> rest = split_at(saved.text, '#', &saved_prefix);
  if (saved.text.size() > split_limit)
    return; // a prefix longer than the dialog reads
  require(rest.has_value() && saved_prefix == prefix);
  ConfigRow again;
  require(parse_config_row(*rest, again) == number);
  require(again.type == row.type && again.movable == row.movable && again.controllable == row.controllable &&
          again.power_output == row.power_output &&
          designation_choice(again.type, again.identifier) == designation_choice(row.type, row.identifier));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const int status = devicelib::config_status(text);
  require(status >= -1 && status <= 9);
  std::string prefix;
  const std::optional<std::string> rest = devicelib::split_at(text, '#', &prefix);
  require(rest.has_value() == (text.substr(0, devicelib::split_limit).find('#') != std::string_view::npos));
  if (!rest)
    return 0;
  require(prefix.size() + 1 + rest->size() <= devicelib::split_limit);
  // The row as the previous shape left it: a text that names no type keeps its type.
  devicelib::ConfigRow row;
  row.type = devicelib::swg_type::truck;
  const int number = devicelib::parse_config_row(*rest, row);
  require(number >= 0 && number <= 5);
  require(number == 0 || (row.number_text.size() == 2 && row.number_text[1] == '0' + number));
  require(row.used == 1 && is_type(row.type) && (row.movable == 0 || row.movable == 1) &&
          (row.controllable == 0 || row.controllable == 1));
  require(row.number_text.size() <= 2 && row.identifier.size() <= devicelib::identifier_length);
  check_choices(row);
  check_saved_again(row, number, prefix);
  return 0;
}
