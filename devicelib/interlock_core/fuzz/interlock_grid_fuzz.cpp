// libFuzzer target: the fuzzer's bytes are read as configuration texts (one a line) and as an
// interlocking matrix, as they come from a drawing. The row pairs name switchgears 0..5 only;
// the switchgear choice offers only numbers it names; and storing the texts the grids show
// leaves every block exactly as it was. A crash, a sanitizer report or a broken promise
// (trap) is a finding.

#include "devicelib/interlock_core/interlock_grid.h"
#include "platform/core/fuzz/fuzz_support.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace {

using zov::fuzz::require;

void configuration_texts(const std::uint8_t* data, std::size_t size) {
  std::vector<std::string> texts(1);
  for (std::size_t i = 0; i < size; ++i) {
    if (data[i] == '\n')
      texts.emplace_back();
    else
      texts.back() += static_cast<char>(data[i]);
  }
  const devicelib::RowPairs pairs = devicelib::pairs_of_configuration_texts(texts);
  for (const devicelib::RowPair& pair : pairs)
    require(pair.number >= 0 && pair.number <= 5 && (pair.wanted == 0 || pair.wanted == 1));

  pentrix::dt_binfile_logic matrix{};
  const devicelib::SwitchgearChoice choice = devicelib::choose_switchgears(pairs, matrix);
  require(choice.current >= 1 && choice.current <= 5);
  for (int number : choice.numbers)
    require(std::any_of(pairs.begin(), pairs.end(),
                        [number](const devicelib::RowPair& pair) { return pair.number == number && pair.wanted; }));
}

void matrix_words(const std::uint8_t* data, std::size_t size) {
  pentrix::dt_binfile_logic matrix{};
  std::memcpy(&matrix, data, std::min(size, sizeof matrix));
  const pentrix::dt_binfile_logic before = matrix;
  for (pentrix::dt_binfile_logic_block& block : matrix.blocks)
    for (devicelib::Command command : {devicelib::Command::on, devicelib::Command::off})
      devicelib::store_cell_texts(block, command, devicelib::cell_texts(block, command));
  require(std::memcmp(&before, &matrix, sizeof matrix) == 0);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  configuration_texts(data, size);
  matrix_words(data, size);
  return 0;
}
