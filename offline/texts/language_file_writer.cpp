/*
 * Groups numbered texts into tables and, as a separate step, writes tables as a language text
 * file. Each table is first laid out in memory as offsets and a text block, with the checks that
 * keep the later 16-bit casts exact. Once all tables have passed, their blocks go to a file in
 * memory, and its finished bytes replace the file at the path, so a refused table leaves that file
 * untouched.
 */
#include "offline/texts/language_file_writer.h"

#include "binfile/dt_block_format.h"
#include "binfile/dt_block_writer.h"
#include "binfile/dt_file_object_memory.h"
#include "offline/texts/language_file.h"
#include "platform/core/atomic_file.h"

#include <cstring>

#include <limits>

namespace offline_texts {
namespace {

constexpr uint16_t checked = 1; // blocks carry their CRC-16

size_t block_size(const std::string& text) {
  return text.size() + 1;
}

// The offsets and the text block of one table.
struct table_image {
  std::vector<unsigned char> offsets;
  std::vector<unsigned char> block;
};

// Appends to image, so the caller must pass an empty one. The texts "Off" and "On" give the
// offsets 0 and 4 and a block of 7 bytes.
bool make_image(const language_table_texts& table, table_image& image, std::string& problem) {
  const std::string name = "the table from text " + std::to_string(table.first);
  // The last number is 65535: a table from 65534 may hold two texts, as the sum 65536 still
  // passes, but not three.
  if (table.first + table.texts.size() > size_t{std::numeric_limits<uint16_t>::max()} + 1) {
    problem = name + " has more texts than numbers are left";
    return false;
  }
  for (const std::string& text : table.texts) {
    if (text.find('\0') != std::string::npos) {
      problem = name + " holds a text with a zero byte";
      return false;
    }
    // Each text takes at least its terminator, so this limit also keeps the number of texts within
    // 65535, and the offset stored below fits its 16 bits.
    if (image.block.size() + block_size(text) > max_text_block) {
      problem = name + " needs a text block larger than " + std::to_string(max_text_block) + " bytes";
      return false;
    }
    unsigned char offset[2];
    binfile::put_u16(offset, static_cast<uint16_t>(image.block.size()));
    image.offsets.insert(image.offsets.end(), offset, offset + 2);
    image.block.insert(image.block.end(), text.begin(), text.end());
    image.block.push_back(0);
  }
  return true;
}

bool write_table(dt_block_writer& writer, uint16_t index, const language_table_texts& table,
                 const table_image& image) {
  unsigned char head[table_block_length];
  binfile::put_u16(&head[0], table.first);
  binfile::put_u16(&head[2], static_cast<uint16_t>(table.texts.size()));
  binfile::put_u16(&head[4], static_cast<uint16_t>(image.block.size()));
  return writer.write_indexed_block(block_type, table_block, index, table_block_length, checked, head) == 0 &&
         writer.write_indexed_block(block_type, offsets_block, index, static_cast<uint32_t>(image.offsets.size()),
                                    checked, image.offsets.data()) == 0 &&
         writer.write_indexed_block(block_type, texts_block, index, static_cast<uint32_t>(image.block.size()),
                                    checked, image.block.data()) == 0;
}

bool write_tables(dt_block_writer& writer, const std::vector<language_table_texts>& tables,
                  const std::vector<table_image>& images) {
  unsigned char count[count_block_length];
  binfile::put_u16(count, static_cast<uint16_t>(tables.size()));
  if (writer.write_block(block_type, count_block, count_block_length, checked, count) != 0)
    return false;
  for (size_t i = 0; i < tables.size(); ++i)
    if (!write_table(writer, static_cast<uint16_t>(i), tables[i], images[i]))
      return false;
  return true;
}

} // namespace

std::vector<language_table_texts> group_into_tables(const std::map<int32_t, std::string>& texts) {
  std::vector<language_table_texts> tables;
  size_t block = 0;
  int32_t next = -1;
  for (const auto& [number, text] : texts) {
    // The numbers 0, 1, 2, 447, 879 and 880 give tables from 0, 447 and 879. A text too long for
    // an empty block still gets a table here; make_image refuses it later.
    if (tables.empty() || number != next || block + block_size(text) > max_text_block) {
      tables.push_back({static_cast<uint16_t>(number), {}});
      block = 0;
    }
    tables.back().texts.push_back(text);
    block += block_size(text);
    next = number + 1;
  }
  return tables;
}

bool write_language_file(const std::string& path, const std::vector<language_table_texts>& tables,
                         std::string& problem) {
  // The table count and the block index are 16-bit, so this check must come before the casts in
  // write_tables.
  if (tables.size() > std::numeric_limits<uint16_t>::max()) {
    problem = "too many tables";
    return false;
  }
  std::vector<table_image> images(tables.size());
  for (size_t i = 0; i < tables.size(); ++i)
    if (!make_image(tables[i], images[i], problem))
      return false;
  dt_file_object_memory file;
  dt_block_writer writer;
  const bool written = writer.attach(&file) == 0 && write_tables(writer, tables, images);
  // detach stands first so that it also runs after a failed write; a failure of its own counts
  // too.
  if (writer.detach() != 0 || !written) {
    problem = path + " cannot be written: the tables do not fit a block file";
    return false;
  }
  if (const int error = zov::replace_file(path, file.bytes(), zov::missing_folders::refuse)) {
    problem = path + " cannot be written: " + std::strerror(error);
    return false;
  }
  return true;
}

} // namespace offline_texts
