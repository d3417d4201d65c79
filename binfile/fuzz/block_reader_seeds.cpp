// Writes a small seed corpus of valid block files for the reader fuzz target.
// Usage: binfile_reader_fuzz_seed_writer <folder>

#include "binfile/dt_block_writer.h"
#include "binfile/dt_file_object_pc.h"
#include "platform/core/fuzz/fuzz_support.h"

#include <functional>
#include <string>
#include <vector>

namespace {

// Runs the callback between attach and detach. The result is true when the path was accepted, the
// stream opened, the callback succeeded and the closing detach went through.
bool write_seed(const std::string& path, const std::function<bool(dt_block_writer&)>& blocks) {
  dt_file_object_pc stream;
  dt_block_writer writer;
  if (stream.set_path(path.c_str()) != 0 || writer.attach(&stream) != 0)
    return false;
  const bool written = blocks(writer);
  // detach stands first because && would skip it after a failed callback, and the stream would
  // then not be detached here.
  return writer.detach() == 0 && written;
}

bool parameter_set(dt_block_writer& w) {
  const std::vector<unsigned char> header(74, 0x20);
  std::vector<unsigned char> values(600);
  // The cast keeps the low byte, so i = 37 gives 259 and is stored as 3.
  for (std::size_t i = 0; i < values.size(); ++i)
    values[i] = static_cast<unsigned char>(i * 7);
  bool ok = w.write_block(0, 0, static_cast<std::uint32_t>(header.size()), 1, header.data()) == 0;
  // The four blocks differ in their index alone. After a failure, ok && keeps later blocks from
  // being written.
  for (std::uint16_t set = 1; set <= 4; ++set)
    ok = ok && w.write_indexed_block(12, 2, set, static_cast<std::uint32_t>(values.size()), 1, values.data()) == 0;
  return ok;
}

// Puts plain and indexed blocks under the same type 11 and subtype 1, and adds two empty blocks,
// one with flag 1 and one without flags.
bool mixed(dt_block_writer& w) {
  return w.write_block(11, 1, 3, 0, "abc") == 0 && w.write_indexed_block(11, 1, 3, 4, 2, "text") == 0 &&
         w.write_block(7, 1, 0, 1, "") == 0 && w.write_block(11, 1, 5, 3, "again") == 0 &&
         w.write_indexed_block(11, 2, 0, 0, 0, "") == 0;
}

} // namespace

int main(int argc, char** argv) {
  return zov::fuzz::write_seeds(argc, argv, [](const std::string& folder) {
    const unsigned char word[] = {0x01, 0x00};
    const auto example = [&](dt_block_writer& w) { return w.write_block(12, 0, 2, 1, word) == 0; };
    // The name is appended without a separator, so folder has to end in one for the file to land
    // inside it.
    return write_seed(folder + "example.bin", example) && write_seed(folder + "parameter_set.bin", parameter_set) &&
           write_seed(folder + "mixed.bin", mixed);
  });
}
