// Writes the seeds of the configuration rows' fuzz target: the names of switchgear shapes as
// the status dialog saves their rows (every type with each of its designations, power outputs
// and numbers in turn, controllable or not, a breaker or truck movable or not), without a status and with each status
// the editor writes before the '#'. Usage: <program> <folder>

#include "devicelib/core/config_rows.h"
#include "platform/core/fuzz/fuzz_support.h"

#include <array>
#include <string>
#include <vector>

namespace {

bool write_rows(const std::string& folder) {
  using namespace devicelib;
  const std::string prefixes[] = {"SWG", "SWG,ConfigStatus=1,", "SWG,ConfigStatus=2,", "SWG,ConfigStatus=3,"};
  const int types[] = {swg_type::truck, swg_type::breaker, swg_type::isolating, swg_type::load_break,
                       swg_type::earthing};
  int written = 0;
  for (const int type : types) {
    const std::vector<std::uint16_t> codes = power_output_codes(type == swg_type::truck ? 4 : 2);
    const auto designations = designation_group(type);
    for (std::size_t d = 1; d < designations.size(); ++d, ++written) {
      std::array<std::string, row_property_count> keys;
      keys[property::number] = std::string(number_choices()[1 + written % 5].key);
      keys[property::type] = std::string(type_choices()[static_cast<std::size_t>(type_choice(type))].key);
      const bool may_move = type == swg_type::breaker || type == swg_type::truck;
      keys[property::movable] = std::string(movable_choices()[may_move ? written % 2 : 1].key);
      keys[property::controllable] = std::string(controllable_choices()[(written / 2) % 2].key);
      keys[property::power_output] = std::string(power_outputs()[codes[written % codes.size()]].name);
      keys[property::identifier] = std::string(designations[d].key);
      keys[property::interlocking] = std::string(yes_no_choices()[written % 2].key);
      const ComposedRow row = compose_config_row(keys, type, prefixes[written % std::size(prefixes)]);
      if (row.error != 0 || !zov::fuzz::write_file(folder + "row" + std::to_string(written) + ".txt", row.text))
        return false;
    }
  }
  return true;
}

} // namespace

int main(int argc, char** argv) { return zov::fuzz::write_seeds(argc, argv, write_rows); }
