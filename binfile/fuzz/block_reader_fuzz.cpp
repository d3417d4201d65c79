// libFuzzer target: the fuzzer's bytes are a block file; every reader operation runs on it.
// A crash, a sanitizer report, a broken invariant (trap) or a time-out is a finding.

#include "binfile/dt_block_reader.h"
#include "binfile/dt_file_object_pc.h"
#include "platform/core/fuzz/fuzz_support.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace {

using zov::fuzz::require;

// Reads the current block's data in chunks of varying size; answers the bytes read.
std::uint32_t drain(dt_block_reader& reader, std::uint32_t limit) {
  static const std::uint32_t chunks[] = {1, 3, 64, 7, 512};
  std::vector<unsigned char> buffer(512);
  std::uint32_t total = 0;
  for (std::uint32_t n = 0;; ++n) {
    const std::uint32_t count = chunks[n % 5];
    std::uint32_t got = 0;
    if (reader.read(count, buffer.data(), &got) != 0 || got == 0)
      return total;
    require(got <= count);
    total += got;
    require(total <= limit);
  }
}

std::vector<dt_block_info> enumerate(dt_block_reader& reader, std::size_t size) {
  std::vector<dt_block_info> blocks;
  dt_block_info info{};
  for (int r = reader.first_block(&info); r == 0; r = reader.next_block(&info)) {
    require(blocks.size() <= size / 12); // every header moves on by at least its own bytes
    blocks.push_back(info);
    drain(reader, info.length);
    reader.end_block();
  }
  return blocks;
}

void search_each(dt_block_reader& reader, const std::vector<dt_block_info>& blocks) {
  std::vector<unsigned char> buffer;
  for (std::size_t i = 0; i < blocks.size() && i < 64; ++i) {
    const dt_block_info& b = blocks[i];
    const bool indexed = b.index != dt_block_info::no_index;
    std::uint32_t length = 0;
    const int found = indexed ? reader.find_indexed_block(b.type, b.subtype, b.index, &length)
                              : reader.find_block(b.type, b.subtype, &length);
    if (found == 0 && (i % 2) == 0) {
      drain(reader, length); // and search on from inside or behind the data, without end_block
      continue;
    }
    if (found == 0)
      reader.end_block();
    buffer.assign(b.length < 4096 ? b.length : 4096, 0);
    if (b.length < 4096)
      indexed ? reader.read_indexed_block(b.type, b.subtype, b.index, b.length, buffer.data())
              : reader.read_block(b.type, b.subtype, b.length, buffer.data());
  }
  std::uint32_t length = 0;
  reader.find_block(0xBEEF, 0xF00D, &length);
  reader.find_indexed_block(0xBEEF, 0xF00D, 7, &length);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string path = zov::fuzz::store_input(data, size);
  dt_file_object_pc stream;
  dt_block_reader reader;
  if (path.empty() || stream.set_path(path.c_str()) != 0 || reader.attach(&stream) != 0)
    return 0;

  const std::vector<dt_block_info> blocks = enumerate(reader, size);
  search_each(reader, blocks);

  // A copy reads through the same stream; both go on from wherever the other left it.
  dt_block_reader copy = reader;
  dt_block_info info{};
  if (copy.first_block(&info) == 0)
    drain(copy, info.length);
  search_each(reader, blocks);
  copy.end_block();
  reader.end_block();
  reader.end_block();

  reader.detach();
  return 0;
}
