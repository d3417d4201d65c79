/*
 * Gives the converter checked access to a record's blocks: a block is located, its length compared
 * with the one expected, and its bytes are then read whole into the caller's buffer. read_exact
 * does all of this for small blocks of fixed size. For longer ones the caller runs find_exact once
 * and then read_fully for each piece.
 */
#include "converter/kuv_blocks.h"

#include "binfile/dt_block_format.h"
#include "interfaces/c_recorder_callback.h"
#include "platform/core/resource_scope_port.h"
#include "platform/core/ui_port.h"
#include "platform/text/text_fill.h"

#include <algorithm>
#include <climits>
#include <string>

namespace kuv_converter {
block_state find_exact(viewer::dt_block_reader& reader, uint16_t type, uint16_t subtype, int64_t expected_length) {
  int32_t length = 0;
  if (reader.find_block(type, subtype, &length) != 0)
    return block_state::missing;
  return length == expected_length && reader.holds_data() == 0 ? block_state::found : block_state::wrong_length;
}

bool read_fully(viewer::dt_block_reader& reader, void* buffer, int64_t length) {
  auto* into = static_cast<unsigned char*>(buffer);
  // One read may bring fewer bytes than asked for, so the loop goes on until all have come. A
  // count outside 1 to wanted ends it: zero would loop forever, and too many would move the
  // pointer past the buffer.
  while (length > 0) {
    int32_t got = 0;
    const uint32_t wanted = static_cast<uint32_t>(std::min<int64_t>(length, INT_MAX));
    if (reader.read(wanted, into, &got) != 0 || got <= 0 || got > static_cast<int64_t>(wanted))
      return false;
    into += got;
    length -= got;
  }
  return true;
}

block_state read_exact(viewer::dt_block_reader& reader, uint16_t type, uint16_t subtype, int64_t length,
                       void* buffer) {
  const block_state state = find_exact(reader, type, subtype, length);
  if (state != block_state::found)
    return state;
  const bool whole = read_fully(reader, buffer, length);
  // The block is closed after a short read too, which is reported as wrong_length.
  reader.end_block();
  return whole ? block_state::found : block_state::wrong_length;
}

bool refuse_samples_without_block(int64_t named) {
  zov::message_box(zov::fill_placeholders(zov::load_string(recorder_text::samples_without_block),
                                         {std::to_string(named), std::to_string(max_samples_without_block)}),
                   "", zov::mb::Ok | zov::mb::IconWarning);
  return false;
}

uint16_t field16(const unsigned char* data, int offset) { return binfile::get_u16(data + offset); }

uint32_t field32(const unsigned char* data, int offset) { return binfile::get_u32(data + offset); }

} // namespace kuv_converter
