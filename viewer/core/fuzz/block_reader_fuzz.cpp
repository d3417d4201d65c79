// libFuzzer target: the fuzzer's bytes are a block file read through the viewer's block
// reader: every block is listed, searched and read in chunks. A crash, a sanitizer report, a
// broken promise (trap) or a time-out is a finding.

#include "platform/core/fuzz/fuzz_support.h"
#include "binfile/dt_file_object_memory.h"
#include "viewer/core/dt_block_file_reader.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace {

using zov::fuzz::require;

// Reads the current block's data in chunks of varying size; answers the bytes read.
int64_t drain(viewer::dt_block_file_reader& reader, int64_t limit) {
  static const uint32_t chunks[] = {1, 5, 100, 7, 4096};
  std::vector<unsigned char> buffer(4096);
  int64_t total = 0;
  for (uint32_t n = 0;; ++n) {
    const uint32_t count = chunks[n % 5];
    int32_t got = 0;
    if (reader.read(count, buffer.data(), &got) != 0 || got == 0)
      return total;
    require(got > 0 && static_cast<uint32_t>(got) <= count);
    total += got;
    require(total <= limit);
  }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  dt_file_object_memory file(std::span<const uint8_t>(data, size));
  viewer::dt_block_file_reader reader;
  if (reader.attach(&file) != 0)
    return 0;

  std::vector<viewer::dt_block_header> blocks;
  viewer::dt_block_header header{};
  for (int r = reader.first_block(&header); r == 0; r = reader.next_block(&header)) {
    require(blocks.size() <= size / 10); // every block takes at least its header
    blocks.push_back(header);
    if (blocks.size() % 2 == 0)
      drain(reader, header.length);
  }
  for (const viewer::dt_block_header& b : blocks) {
    int32_t length = -1;
    if (reader.find_block(b.type, b.subtype, &length) != 0)
      continue;
    require(length >= 0);
    require(drain(reader, length) <= length);
    reader.end_block();
  }
  int32_t length = 0;
  require(reader.find_block(0xBEEF, 0xF00D, &length) == -1 || length >= 0);
  reader.end_block();
  reader.detach();
  return 0;
}
