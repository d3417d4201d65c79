#include "binfile/dt_block_reader.h"

#include "binfile/dt_file_object.h"

#include <algorithm>
#include <climits>

using binfile::block_header;

int dt_block_reader::attach(dt_file_object* file) {
  if (!file)
    return -1;
  m_file = file;
  m_check_value = 0;
  forget_block();
  if (m_file->open_read() != 0) {
    detach();
    return -1;
  }
  return 0;
}

int dt_block_reader::detach() {
  if (!m_file)
    return -1;
  const int closed = m_file->close();
  m_file = nullptr;
  forget_block();
  return closed == 0 ? 0 : -1;
}

int dt_block_reader::first_block(dt_block_info* out) {
  if (!m_file || !out || m_file->seek(0) != 0)
    return -1;
  return read_block_info(out);
}

int dt_block_reader::next_block(dt_block_info* out) {
  if (!m_file || !out)
    return -1;
  std::int64_t ignored = 0;
  if (skip(std::int64_t{m_data_left} + m_trailer_left, ignored) != step::ok)
    return -1;
  return read_block_info(out);
}

int dt_block_reader::find_block(std::uint16_t type, std::uint16_t subtype, std::uint32_t* length) {
  return search({type, subtype, false, 0}, length);
}

int dt_block_reader::find_indexed_block(std::uint16_t type, std::uint16_t subtype, std::uint16_t index,
                                        std::uint32_t* length) {
  return search({type, subtype, true, index}, length);
}

int dt_block_reader::read(std::uint32_t count, void* buffer, std::uint32_t* got) {
  if (!m_file || !buffer || !got)
    return -1;
  const std::uint32_t wanted = std::min({count, m_data_left, static_cast<std::uint32_t>(INT_MAX)});
  *got = 0;
  if (wanted == 0)
    return 0;
  int done = 0;
  if (m_file->read(static_cast<int>(wanted), buffer, &done) != 0 || done < 0 ||
      static_cast<std::uint32_t>(done) > wanted)
    return -1;
  if (m_check)
    m_crc.update(static_cast<const unsigned char*>(buffer), done);
  m_data_left -= static_cast<std::uint32_t>(done);
  *got = static_cast<std::uint32_t>(done);
  return 0;
}

int dt_block_reader::end_block() {
  if (!m_file)
    return -1;
  if (m_data_left != 0) {
    std::int64_t ignored = 0;
    if (skip(m_data_left, ignored) != step::ok)
      return -1;
    m_data_left = 0;
  }
  if (m_trailer_left == 0)
    return 0;
  unsigned char trailer[binfile::trailer_size];
  int got = 0;
  if (m_file->read(binfile::trailer_size, trailer, &got) != 0 || got < binfile::trailer_size)
    return -1;
  m_trailer_left = 0;
  if (!m_check)
    return 0;
  m_check_value = m_crc.get_value();
  return m_check_value == binfile::get_u32(trailer) ? 0 : -1;
}

int dt_block_reader::read_indexed_block(std::uint16_t type, std::uint16_t subtype, std::uint16_t index,
                                        std::uint32_t length, void* buffer) {
  std::uint32_t found_length = 0;
  if (find_indexed_block(type, subtype, index, &found_length) != 0)
    return -1;
  return read_whole_block(found_length, length, buffer);
}

int dt_block_reader::read_block(std::uint16_t type, std::uint16_t subtype, std::uint32_t length, void* buffer) {
  std::uint32_t found_length = 0;
  if (find_block(type, subtype, &found_length) != 0)
    return -1;
  return read_whole_block(found_length, length, buffer);
}

int dt_block_reader::read_whole_block(std::uint32_t found_length, std::uint32_t length, void* buffer) {
  if (found_length != length)
    return -1;
  std::uint32_t got = 0;
  if (read(length, buffer, &got) != 0 || got < length)
    return -1;
  return end_block();
}

// Reads a header at the current position. A header cut short by the end of the file
// counts as the end of the file.
dt_block_reader::step dt_block_reader::read_header(block_header& header) {
  binfile::header_bytes bytes{};
  int got = 0;
  if (m_file->read(binfile::header_size, bytes.data(), &got) != 0)
    return step::error;
  if (got < binfile::header_size) {
    forget_block();
    return step::end_of_file;
  }
  header = binfile::decode_header(bytes);
  m_data_left = header.length;
  m_trailer_left = binfile::trailer_size;
  m_check = header.is_checked() ? 1 : 0;
  if (m_check)
    m_crc.reset();
  return step::ok;
}

// Reads the index word of the current block, which its length must hold.
dt_block_reader::step dt_block_reader::read_index(std::uint16_t& index) {
  if (m_data_left < binfile::index_size)
    return step::error;
  unsigned char bytes[binfile::index_size];
  int got = 0;
  if (m_file->read(binfile::index_size, bytes, &got) != 0)
    return step::error;
  if (got < binfile::index_size) {
    forget_block();
    return step::end_of_file;
  }
  if (m_check)
    m_crc.update(bytes, binfile::index_size);
  m_data_left -= binfile::index_size;
  index = binfile::get_u16(bytes);
  return step::ok;
}

int dt_block_reader::read_block_info(dt_block_info* out) {
  block_header header;
  if (read_header(header) != step::ok)
    return -1;
  std::uint16_t index = dt_block_info::no_index;
  if (header.has_index() && read_index(index) != step::ok)
    return -1;
  *out = {header.type, header.subtype, index, m_data_left};
  return 0;
}

// Decides on the block whose header was just read; the index is read only for a candidate.
dt_block_reader::probe dt_block_reader::probe_block(const block_header& header, const block_address& wanted) {
  if (header.type != wanted.type || header.subtype != wanted.subtype || header.has_index() != wanted.indexed)
    return probe::skip;
  if (!wanted.indexed)
    return probe::found;
  std::uint16_t index = 0;
  switch (read_index(index)) {
  case step::error:
    return probe::error;
  case step::end_of_file:
    return probe::end_of_file;
  case step::ok:
    break;
  }
  return index == wanted.index ? probe::found : probe::skip;
}

// Reads the header at the current position and decides on its block. A block that does not
// match is skipped; here receives the position behind it.
dt_block_reader::probe dt_block_reader::examine_next(const block_address& wanted, std::int64_t& here) {
  block_header header;
  const step at = read_header(header);
  if (at != step::ok)
    return at == step::end_of_file ? probe::end_of_file : probe::error;
  const probe result = probe_block(header, wanted);
  if (result != probe::skip)
    return result;
  switch (skip(std::int64_t{m_data_left} + m_trailer_left, here)) {
  case step::ok:
    return probe::skip;
  case step::end_of_file:
    return probe::end_of_file;
  case step::error:
    break;
  }
  return probe::error;
}

// Examines every block from the current position to the end of the file, then from the
// start up to where it began, each once, and stops at the first match.
int dt_block_reader::search(const block_address& wanted, std::uint32_t* length) {
  std::int64_t start = 0;
  if (!m_file || !length || !position(start))
    return -1;
  bool wrapped = false;
  for (;;) {
    std::int64_t here = 0;
    const probe result = examine_next(wanted, here);
    if (result == probe::found) {
      *length = m_data_left;
      return 0;
    }
    if (result == probe::error)
      break;
    if (result == probe::end_of_file) {
      // A second end of file means the search began behind the last block: nothing is left.
      if (wrapped || m_file->seek(0) != 0)
        break;
      wrapped = true;
      here = 0;
    }
    if (wrapped && here >= start)
      break;
  }
  forget_block();
  return -1;
}

bool dt_block_reader::position(std::int64_t& out) const {
  int here = 0;
  if (m_file->tell(&here) != 0)
    return false;
  out = here;
  return true;
}

// Moves offset bytes on from the current position. A target beyond the largest position
// a file object can address lies behind the end of the file.
dt_block_reader::step dt_block_reader::skip(std::int64_t offset, std::int64_t& target) {
  std::int64_t here = 0;
  if (!position(here))
    return step::error;
  target = here + offset;
  if (target > INT_MAX)
    return step::end_of_file;
  return m_file->seek(static_cast<int>(target)) == 0 ? step::ok : step::error;
}

void dt_block_reader::forget_block() {
  m_data_left = 0;
  m_trailer_left = 0;
  m_check = 0;
}
