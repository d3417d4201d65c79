/*
 * Walks a stream of blocks, each a header, its data and a trailer. The two counters hold how much
 * of the current block lies between the stream's position and the next header: read_header sets
 * them, read lowers the data count and seek_past_block jumps over what is left. Both are zero when
 * no block is open. attach must succeed before anything else works.
 */
#include "viewer/core/dt_block_file_reader.h"

#include "binfile/dt_block_format.h"
#include "binfile/dt_file_object.h"

#include <algorithm>
#include <climits>

namespace viewer {

int32_t dt_block_file_reader::attach(dt_file_object* stream) {
  if (!stream)
    return -1;
  m_stream = stream;
  forget_block();
  if (m_stream->open_read() != 0) {
    // Closes the stream and drops the pointer, so later calls return -1 instead of using a stream
    // that did not open.
    detach();
    return -1;
  }
  return 0;
}

int32_t dt_block_file_reader::detach() {
  if (!m_stream)
    return -1;
  const int closed = m_stream->close();
  m_stream = nullptr;
  forget_block();
  return closed == 0 ? 0 : -1;
}

int32_t dt_block_file_reader::first_block(dt_block_header* out) {
  if (!m_stream || !out)
    return -1;
  if (m_stream->seek(0) != 0) {
    forget_block();
    return -1;
  }
  return read_header_into(out);
}

// Unread data is skipped. With no block open both counters are zero, so the header is read right
// where the stream stands, for instance after end_block.
int32_t dt_block_file_reader::next_block(dt_block_header* out) {
  if (!m_stream || !out)
    return -1;
  if (!seek_past_block()) {
    forget_block();
    return -1;
  }
  return read_header_into(out);
}

// Each search starts at the beginning of the stream, whatever block was open, and returns the
// first match. On success the stream stands at the block's data, ready for read.
int32_t dt_block_file_reader::find_block(uint32_t type, uint32_t subtype, int32_t* data_length) {
  if (!m_stream || !data_length || m_stream->seek(0) != 0)
    return -1;
  for (;;) {
    dt_block_header header{};
    switch (read_header(header)) {
    case header_read::failed:
      return -1;
    case header_read::incomplete:
      // The headers ran out without a match; the stream goes back to its start.
      m_stream->seek(0);
      return -1;
    case header_read::complete:
      break;
    }
    if (header.type == static_cast<uint16_t>(type) && header.subtype == static_cast<uint16_t>(subtype)) {
      if (header.length > INT32_MAX)
        return -1; // a length the caller cannot be told; no stream can hold such a block
      *data_length = static_cast<int32_t>(header.length);
      return 0;
    }
    if (!seek_past_block())
      return -1;
  }
}

int32_t dt_block_file_reader::read(uint32_t length, void* buffer, int32_t* got) {
  if (!m_stream || !buffer || !got)
    return -1;
  // A request never runs into the trailer: 100 bytes asked with 10 left reads 10, and the next
  // call succeeds with 0. INT_MAX is the limit because the stream takes an int.
  const int64_t wanted = std::min<int64_t>({length, m_data_left, INT_MAX});
  if (wanted == 0) {
    *got = 0;
    return 0;
  }
  int done = 0;
  if (m_stream->read(static_cast<int>(wanted), buffer, &done) != 0 || done < 0 || done > wanted)
    return -1;
  m_data_left -= done;
  *got = done;
  return 0;
}

int32_t dt_block_file_reader::end_block() {
  if (!m_stream)
    return -1;
  const bool passed = seek_past_block();
  forget_block();
  return passed ? 0 : -1;
}

// Reads the last byte the block's data promises and returns to where the reading stood.
int32_t dt_block_file_reader::holds_data() {
  if (!m_stream)
    return -1;
  if (m_data_left == 0)
    return 0;
  int here = 0;
  if (m_stream->tell(&here) != 0 || here < 0)
    return -1;
  // At position 100 with 20 bytes left, the last byte is at 119.
  const int64_t last = int64_t{here} + m_data_left - 1;
  char byte = 0;
  int got = 0;
  const bool held =
      last <= INT_MAX && m_stream->seek(static_cast<int>(last)) == 0 && m_stream->read(1, &byte, &got) == 0 && got == 1;
  // The seek back comes first in the condition so that it happens even when the byte was missing.
  // m_data_left stays as it was, so reading can go on.
  return m_stream->seek(here) == 0 && held ? 0 : -1;
}

dt_block_file_reader::header_read dt_block_file_reader::read_header(dt_block_header& out) {
  binfile::header_bytes bytes{};
  int got = 0;
  if (m_stream->read(binfile::header_size, bytes.data(), &got) != 0) {
    forget_block();
    return header_read::failed;
  }
  if (got != binfile::header_size) {
    forget_block();
    return header_read::incomplete;
  }
  const binfile::block_header header = binfile::decode_header(bytes);
  out = {header.type, header.subtype, header.length};
  m_data_left = header.length;
  m_trailer_pending = binfile::trailer_size;
  return header_read::complete;
}

int32_t dt_block_file_reader::read_header_into(dt_block_header* out) {
  dt_block_header header{};
  if (read_header(header) != header_read::complete)
    return -1;
  *out = header;
  return 0;
}

// Seeks to the start of the next block: past the unread data and the trailer.
bool dt_block_file_reader::seek_past_block() {
  int here = 0;
  if (m_stream->tell(&here) != 0 || here < 0)
    return false;
  const int64_t target = int64_t{here} + m_data_left + m_trailer_pending;
  // The range is tested before the cast, which would otherwise change a target beyond INT_MAX.
  return target <= INT_MAX && m_stream->seek(static_cast<int>(target)) == 0;
}

} // namespace viewer
