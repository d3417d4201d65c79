#include "offline/texts/language_file.h"

#include "binfile/dt_block_format.h"
#include "binfile/dt_block_reader.h"
#include "binfile/dt_file_object_pc.h"

#include <optional>

namespace offline_texts {
namespace {

std::string block_name(uint16_t subtype) {
  return "block (" + std::to_string(block_type) + ", " + std::to_string(subtype) + ")";
}

// Reads a whole block of exactly bytes.size() bytes into bytes.
bool read_exact(dt_block_reader& reader, uint16_t subtype, uint16_t index, std::vector<unsigned char>& bytes) {
  unsigned char none = 0; // the reader wants a buffer even for no data
  unsigned char* buffer = bytes.empty() ? &none : bytes.data();
  return reader.read_indexed_block(block_type, subtype, index, static_cast<uint32_t>(bytes.size()), buffer) == 0;
}

std::optional<c_language_table> read_table(dt_block_reader& reader, uint16_t index, std::string& problem) {
  std::vector<unsigned char> head(table_block_length);
  if (!read_exact(reader, table_block, index, head)) {
    problem = block_name(table_block) + " is missing or damaged";
    return std::nullopt;
  }
  const uint16_t first = binfile::get_u16(&head[0]);
  const uint16_t count = binfile::get_u16(&head[2]);
  const uint16_t size = binfile::get_u16(&head[4]);

  std::vector<unsigned char> offset_bytes(size_t{count} * 2);
  if (!read_exact(reader, offsets_block, index, offset_bytes)) {
    problem = block_name(offsets_block) + " is missing, damaged or not " + std::to_string(offset_bytes.size()) +
              " bytes long";
    return std::nullopt;
  }
  std::vector<unsigned char> text_bytes(size);
  if (!read_exact(reader, texts_block, index, text_bytes)) {
    problem = block_name(texts_block) + " is missing, damaged or not " + std::to_string(size) + " bytes long";
    return std::nullopt;
  }
  std::vector<uint16_t> offsets(count);
  for (size_t i = 0; i < offsets.size(); ++i)
    offsets[i] = binfile::get_u16(&offset_bytes[2 * i]);
  return c_language_table::make(first, std::move(offsets), std::vector<char>(text_bytes.begin(), text_bytes.end()),
                                problem);
}

void read_tables(dt_block_reader& reader, language_file_content& content) {
  std::vector<unsigned char> count_bytes(count_block_length);
  if (reader.read_block(block_type, count_block, count_block_length, count_bytes.data()) != 0) {
    dt_block_info first{};
    content.problem = reader.first_block(&first) != 0
                          ? "the file is empty or holds no complete block"
                          : "the number of tables (" + block_name(count_block) + ") is missing or damaged";
    return;
  }
  const uint16_t count = binfile::get_u16(count_bytes.data());
  for (uint16_t index = 0; index < count; ++index) {
    std::string problem;
    auto table = read_table(reader, index, problem);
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
  language_file_content content;
  dt_file_object_pc file;
  if (file.set_path(path.c_str()) != 0) {
    content.problem = "the path is empty or too long";
    return content;
  }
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
