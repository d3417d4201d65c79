#pragma once
// The byte streams of the drawing serializer: little-endian numbers and counted texts. The
// reader never reads past its end or the end of the record it is in; the first fault stops it
// and is kept (every later read answers zero), so a caller checks once at the end.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace draw {

enum class StreamError {
  none,
  not_a_drawing,       // the magic is missing
  unsupported_version, // written by a newer program
  wrong_content,       // a clipboard where a drawing was expected, and the like
  truncated,           // the data ends inside a record
  unknown_record,      // a class name this program does not know
  bad_record,          // a record whose length or values do not fit
  absurd_count,        // a count larger than the data could hold
  too_deep,            // composites nested deeper than the reader follows
};

class StreamWriter {
public:
  explicit StreamWriter(std::vector<std::uint8_t>& out) : m_out(&out) {}
  // A writer that keeps nothing and only counts what it is given: a first pass over what is
  // written, so that the real writer's buffer is sized once instead of growing by copies.
  static StreamWriter counting() { return StreamWriter(); }

  void u8(std::uint8_t value) { put(&value, 1); }
  void u16(std::uint16_t value);
  void u32(std::uint32_t value);
  void i32(std::int32_t value) { u32(static_cast<std::uint32_t>(value)); }
  void bytes(std::string_view data) { put(data.data(), data.size()); }
  // A text: its u32 length, then its bytes.
  void text(std::string_view value);

  // A u32 length field to be filled by end_length with the number of bytes written after it.
  std::size_t begin_length();
  void end_length(std::size_t mark);

  // Room for count more bytes, so that they are written without the buffer growing.
  void reserve(std::size_t count);
  std::size_t size() const { return m_out ? m_out->size() : m_counted; }

private:
  StreamWriter() = default;
  void put(const void* data, std::size_t count);

  std::vector<std::uint8_t>* m_out = nullptr; // null: counting only
  std::size_t m_counted = 0;
};

class StreamReader {
public:
  StreamReader(const std::uint8_t* data, std::size_t size) : m_data(data), m_end(size) {}

  std::uint8_t u8();
  std::uint16_t u16();
  std::uint32_t u32();
  std::int32_t i32() { return static_cast<std::int32_t>(u32()); }
  std::string text();
  // length bytes as they stand.
  std::string bytes(std::size_t length);
  // length bytes as they stand, without a copy: valid while the reader's data is.
  std::string_view view(std::size_t length);
  // A u32 count of items of at least min_item_size bytes each; a count that the rest of the
  // current record could not hold is refused.
  std::uint32_t count(std::size_t min_item_size);

  // Bytes left before the end of the current record (or of the data).
  std::size_t remaining() const { return m_end - m_pos; }
  std::size_t position() const { return m_pos; }

  // Enters a record of length bytes: reads stop at its end. Answers the outer end, for leave.
  std::size_t enter(std::size_t length);
  // Leaves the record entered: refused unless all of it was read.
  void leave(std::size_t outer_end);

  bool ok() const { return m_error == StreamError::none; }
  StreamError error() const { return m_error; }
  const std::string& detail() const { return m_detail; }
  // Keeps the first fault only.
  void fail(StreamError error, std::string detail = {});

private:
  bool take(std::size_t n);

  const std::uint8_t* m_data;
  std::size_t m_end;
  std::size_t m_pos = 0;
  StreamError m_error = StreamError::none;
  std::string m_detail;
};

} // namespace draw
