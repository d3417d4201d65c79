// Writes offline parameter files as the block writer lays them out, as seeds of the fuzz
// target: the title block, the data version (12,0), the identification (12,1) and
// parameter blocks, in a well-formed and a shuffled order.
// Usage: kuv_header_fuzz_seed_writer <folder>

#include "binfile/dt_block_writer.h"
#include "binfile/dt_file_object_pc.h"
#include "platform/core/fuzz/fuzz_support.h"

#include <string>
#include <vector>

namespace {

using bytes = std::vector<unsigned char>;

struct block {
  uint16_t type;
  uint16_t subtype;
  bytes data;
  uint16_t index = 0xFFFF; // none
};

// The 18 bytes of block (12,1): type at 4, major, minor and bugfix at 8, 10, 12.
bytes identification(uint8_t type, uint8_t major, uint8_t minor, uint8_t bugfix) {
  bytes data(18, 0);
  data[4] = type;
  data[8] = major;
  data[10] = minor;
  data[12] = bugfix;
  return data;
}

bool write(const std::string& path, const std::vector<block>& blocks) {
  dt_file_object_pc stream;
  dt_block_writer writer;
  if (stream.set_path(path.c_str()) != 0 || writer.attach(&stream) != 0)
    return false;
  bool written = true;
  for (const block& b : blocks) {
    const auto length = uint32_t(b.data.size());
    written = written && (b.index == 0xFFFF ? writer.write_block(b.type, b.subtype, length, 1, b.data.data())
                                            : writer.write_indexed_block(b.type, b.subtype, b.index, length, 1,
                                                                         b.data.data())) == 0;
  }
  return writer.detach() == 0 && written;
}

} // namespace

int main(int argc, char** argv) {
  return zov::fuzz::write_seeds(argc, argv, [](const std::string& folder) {
    const block title{0, 0, bytes(74, ' ')};
    const block parameters{12, 2, bytes(40, 7), 1};
    return write(folder + "model_t.kuv", {title, {12, 0, {1, 0}}, {12, 1, identification(6, 3, 0, 0)}, parameters}) &&
           write(folder + "shuffled.kuv", {parameters, {12, 1, identification(4, 2, 9, 1)}, title, {12, 0, {3, 0}}});
  });
}
