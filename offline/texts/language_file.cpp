#include "offline/texts/language_file.h"

#include "binfile/dt_block_format.h"
#include "binfile/dt_block_reader.h"
#include "binfile/dt_file_object_pc.h"

#include <map>
#include <optional>
#include <utility>

namespace offline_texts {
namespace {

std::string block_name(uint16_t subtype) {
  return "block (" + std::to_string(block_type) + ", " + std::to_string(subtype) + ")";
}

// The most data a block of each subtype can hold: a table has at most 65535 texts of a
// text block of at most 65535 bytes.
constexpr uint32_t max_length_of[] = {count_block_length, table_block_length, 2 * 0xFFFF, 0xFFFF};

// The blocks of the file that belong to its tables, read in one pass from start to end, so
// the time to read a file grows with its size whatever the order of its blocks. The first
// block of each address counts; its data is kept when it was read whole and its trailer
// checks, else it counts as damaged.
class file_blocks {
public:
  // False when the file holds no complete block header.
  bool read(dt_block_reader& reader) {
    dt_block_info info{};
    if (reader.first_block(&info) != 0)
      return false;
    do {
      if (info.type == block_type && info.subtype <= texts_block && !m_blocks.contains(address_of(info)))
        m_blocks[address_of(info)] = read_data(reader, info);
    } while (reader.next_block(&info) == 0);
    return true;
  }

  // The data of a block that was read whole and has exactly length bytes.
  const std::vector<unsigned char>* find(uint16_t subtype, uint16_t index, size_t length) const {
    const auto it = m_blocks.find({subtype, index});
    return it != m_blocks.end() && it->second && it->second->size() == length ? &*it->second : nullptr;
  }

private:
  using address = std::pair<uint16_t, uint16_t>; // subtype, index (dt_block_info::no_index for none)

  static address address_of(const dt_block_info& info) { return {info.subtype, info.index}; }

  static std::optional<std::vector<unsigned char>> read_data(dt_block_reader& reader, const dt_block_info& info) {
    if (info.length > max_length_of[info.subtype])
      return std::nullopt;
    std::vector<unsigned char> data(info.length);
    uint32_t done = 0;
    for (uint32_t got = 1; done < info.length && got > 0; done += got)
      if (reader.read(info.length - done, data.data() + done, &got) != 0)
        return std::nullopt;
    if (done < info.length || reader.end_block() != 0)
      return std::nullopt;
    return data;
  }

  std::map<address, std::optional<std::vector<unsigned char>>> m_blocks;
};

std::optional<c_language_table> read_table(const file_blocks& blocks, uint16_t index, std::string& problem) {
  const auto* head = blocks.find(table_block, index, table_block_length);
  if (!head) {
    problem = block_name(table_block) + " is missing or damaged";
    return std::nullopt;
  }
  const uint16_t first = binfile::get_u16(&(*head)[0]);
  const uint16_t count = binfile::get_u16(&(*head)[2]);
  const uint16_t size = binfile::get_u16(&(*head)[4]);

  const auto* offset_bytes = blocks.find(offsets_block, index, size_t{count} * 2);
  if (!offset_bytes) {
    problem = block_name(offsets_block) + " is missing, damaged or not " + std::to_string(size_t{count} * 2) +
              " bytes long";
    return std::nullopt;
  }
  const auto* text_bytes = blocks.find(texts_block, index, size);
  if (!text_bytes) {
    problem = block_name(texts_block) + " is missing, damaged or not " + std::to_string(size) + " bytes long";
    return std::nullopt;
  }
  std::vector<uint16_t> offsets(count);
  for (size_t i = 0; i < offsets.size(); ++i)
    offsets[i] = binfile::get_u16(&(*offset_bytes)[2 * i]);
  return c_language_table::make(first, std::move(offsets), std::vector<char>(text_bytes->begin(), text_bytes->end()),
                                problem);
}

void read_tables(dt_block_reader& reader, language_file_content& content) {
  file_blocks blocks;
  if (!blocks.read(reader)) {
    content.problem = "the file is empty or holds no complete block";
    return;
  }
  const auto* count_bytes = blocks.find(count_block, dt_block_info::no_index, count_block_length);
  if (!count_bytes) {
    content.problem = "the number of tables (" + block_name(count_block) + ") is missing or damaged";
    return;
  }
  const uint16_t count = binfile::get_u16(count_bytes->data());
  for (uint16_t index = 0; index < count; ++index) {
    std::string problem;
    auto table = read_table(blocks, index, problem);
    if (!table) {
      content.problem = "table " + std::to_string(index) + ": " + problem;
      return;
    }
    content.tables.push_back(std::move(*table));
  }
  content.complete = true;
}

} // namespace

language_file_content read_language_file(const std::string& path) {
  dt_file_object_pc file;
  if (file.set_path(path.c_str()) != 0) {
    language_file_content content;
    content.problem = "the path is empty or too long";
    return content;
  }
  return read_language_file(file);
}

language_file_content read_language_file(dt_file_object& file) {
  language_file_content content;
  dt_block_reader reader;
  if (reader.attach(&file) != 0) {
    content.problem = "the file is missing or cannot be opened";
    return content;
  }
  read_tables(reader, content);
  reader.detach();
  return content;
}

} // namespace offline_texts
