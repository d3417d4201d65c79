// Writes panel picture files as seeds of the header reader's fuzz target: the picture header
// block (13/0, 32 bytes) for a model T relay, for another model and for none, alone and
// behind another block, with and without check sums.
// Usage: panel_picture_fuzz_seed_writer <folder>

#include "binfile/dt_block_writer.h"
#include "binfile/dt_file_object_memory.h"
#include "platform/core/fuzz/fuzz_support.h"
#include "plugin/core/c_panel_picture.h"

#include <array>
#include <string>

namespace {

bool write(const std::string& path, uint16_t device_code, uint16_t flags, bool behind_another) {
  std::array<unsigned char, panel_picture::PictureHeaderLength> header{};
  header[12] = static_cast<unsigned char>(device_code);
  header[13] = static_cast<unsigned char>(device_code >> 8);
  const unsigned char drawing[] = {1, 2, 3, 4, 5, 6, 7, 8};
  dt_file_object_memory file;
  dt_block_writer writer;
  bool written = writer.attach(&file) == 0;
  if (behind_another)
    written = written && writer.write_block(14, 1, sizeof drawing, flags, drawing) == 0;
  written = written &&
            writer.write_block(panel_picture::PictureBlockType, 0, panel_picture::PictureHeaderLength, flags,
                               header.data()) == 0 &&
            writer.write_block(14, 2, sizeof drawing, flags, drawing) == 0;
  written = writer.detach() == 0 && written;
  return written && zov::fuzz::write_file(path, file.bytes());
}

} // namespace

int main(int argc, char** argv) {
  return zov::fuzz::write_seeds(argc, argv, [](const std::string& folder) {
    return write(folder + "model_t.sl", 6, 1, false) && write(folder + "other_model.sl", 3, 0, true) &&
           write(folder + "no_model.sl", 0, 1, true);
  });
}
