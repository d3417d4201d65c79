#include "standins/comtrade_reader/comtrade_data.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstring>
#include <string_view>
#include <vector>

namespace comtrade_reader {
namespace {

constexpr size_t chunk = size_t{64} << 10;
// The records handed over in columns at a time (the viewer stores them on several cores):
// enough that a call's cost and its hand-over to the cores are small beside its samples', few
// enough that they stay in the caches while every channel's column is read from them
// (measured: 256 KB to 4 MB, this was the quickest).
constexpr size_t column_chunk = size_t{1} << 20;
constexpr size_t max_row = size_t{16} << 20;

// The file in chunks: what stands between begin and end is read and not yet used.
class chunk_reader {
public:
  explicit chunk_reader(std::FILE* file) : m_file(file), m_buffer(chunk) {}

  // At least wanted bytes from begin, unless the file ends first; how many there are.
  size_t fill(size_t wanted) {
    while (m_end - m_begin < wanted && !m_at_end) {
      if (m_begin > 0) {
        std::memmove(m_buffer.data(), m_buffer.data() + m_begin, m_end - m_begin);
        m_end -= m_begin;
        m_begin = 0;
      }
      if (m_end == m_buffer.size())
        m_buffer.resize(m_buffer.size() * 2);
      const size_t got = std::fread(m_buffer.data() + m_end, 1, m_buffer.size() - m_end, m_file);
      m_end += got;
      m_at_end = got == 0;
    }
    return m_end - m_begin;
  }
  const char* data() const { return m_buffer.data() + m_begin; }
  void consume(size_t count) { m_begin += count; }

  // The next line without its line end; false at the end of the file or for a line longer
  // than max_row.
  bool line(std::string_view& out) {
    size_t searched = 0;
    for (;;) {
      const size_t held = m_end - m_begin;
      const void* found = std::memchr(data() + searched, '\n', held - searched);
      if (found) {
        const size_t length = static_cast<size_t>(static_cast<const char*>(found) - data());
        out = std::string_view(data(), length);
        consume(length + 1);
        break;
      }
      if (m_at_end || held > max_row) {
        if (held == 0 || held > max_row)
          return false;
        out = std::string_view(data(), held);
        consume(held);
        break;
      }
      searched = held;
      fill(held + 1);
    }
    if (!out.empty() && out.back() == '\r')
      out.remove_suffix(1);
    return true;
  }

private:
  std::FILE* m_file;
  std::vector<char> m_buffer;
  size_t m_begin = 0;
  size_t m_end = 0;
  bool m_at_end = false;
};

// The fields of one ASCII row, read from left to right.
class row_fields {
public:
  explicit row_fields(std::string_view row) : m_at(row.data()), m_end(row.data() + row.size()) {}

  // The next field as a number; has_value is false for a field that is empty or only blanks.
  // False when the row has no more fields or the field is not a number. Plain integers, the
  // usual case, are read here; anything else goes through the general conversion.
  bool next(double& value, bool& has_value) {
    if (!m_more)
      return false;
    const char* p = m_at;
    const bool negative = p < m_end && *p == '-';
    p += negative ? 1 : 0;
    const char* digits = p;
    int64_t whole = 0;
    while (p < m_end && static_cast<unsigned>(*p - '0') < 10 && p - digits < 18)
      whole = whole * 10 + (*p++ - '0');
    if (p != digits && (p == m_end || *p == ',')) {
      value = static_cast<double>(negative ? -whole : whole);
      has_value = true;
      finish(p);
      return true;
    }
    const void* comma = std::memchr(m_at, ',', static_cast<size_t>(m_end - m_at));
    const char* field_end = comma ? static_cast<const char*>(comma) : m_end;
    const std::string_view field(m_at, static_cast<size_t>(field_end - m_at));
    finish(field_end);
    has_value = field.find_first_not_of(' ') != std::string_view::npos;
    return !has_value || whole_number(field, value);
  }

private:
  void finish(const char* field_end) {
    m_more = field_end < m_end;
    m_at = m_more ? field_end + 1 : m_end;
  }

  const char* m_at;
  const char* m_end;
  bool m_more = true;
};

// The sample (counted from 1) where reading stopped, and why.
bool stopped(data_problem& problem, data_problem::kind_t kind, int32_t sample) {
  problem = {kind, int64_t{sample} + 1};
  return false;
}

bool read_ascii(std::FILE* file, const record_plan& plan, const data_targets& targets, CRecorderCallback& recorder,
                data_problem& problem) {
  chunk_reader reader(file);
  const auto analog = static_cast<int32_t>(plan.analog.size());
  const auto digital = static_cast<int32_t>(plan.digital.size());
  for (int32_t s = 0; s < plan.samples; ++s) {
    std::string_view row;
    if (!reader.line(row))
      return stopped(problem, reader.fill(1) == 0 ? data_problem::short_file : data_problem::damaged, s);
    row_fields fields(row);
    double stamp = 0;
    bool has_stamp = false;
    bool complete = fields.next(stamp, has_stamp) && fields.next(stamp, has_stamp); // sample number, time stamp
    for (int32_t c = 0; complete && c < analog + digital; ++c) {
      double value = 0;
      bool has_value = false;
      complete = fields.next(value, has_value);
      if (!complete || !has_value)
        continue;
      if (c < analog) {
        const analog_plan& a = plan.analog[static_cast<size_t>(c)];
        recorder.SetAnalogSample(targets.first_analog + c, s, a.multiplier * value + a.offset);
      } else {
        recorder.SetBinaryState(targets.first_digital + c - analog, s, value != 0 ? 1 : 0);
      }
    }
    if (!complete)
      return stopped(problem, row.find('\r') == std::string_view::npos ? data_problem::damaged : data_problem::lone_cr, s);
  }
  return true;
}

uint32_t little_endian(const char* at, size_t bytes) {
  uint32_t value = 0;
  for (size_t i = bytes; i-- > 0;)
    value = value << 8 | static_cast<uint8_t>(at[i]);
  return value;
}

// One analog value of a binary record, or false for the missing-value mark: -32768 (BINARY),
// -2^31 (BINARY32), or a value that is not finite (FLOAT32).
template <data_format Format>
bool binary_value(const char* at, double& value) {
  if constexpr (Format == data_format::binary16) {
    const auto count = static_cast<int16_t>(little_endian(at, 2));
    value = count;
    return count != INT16_MIN;
  } else if constexpr (Format == data_format::binary32) {
    const auto count = static_cast<int32_t>(little_endian(at, 4));
    value = count;
    return count != INT32_MIN;
  } else {
    value = std::bit_cast<float>(little_endian(at, 4));
    return std::isfinite(value);
  }
}

// The factors of every analog channel side by side, for the loop over the samples.
struct scaling {
  std::vector<double> multiplier, offset;
  explicit scaling(const record_plan& plan) {
    for (const analog_plan& a : plan.analog) {
      multiplier.push_back(a.multiplier);
      offset.push_back(a.offset);
    }
  }
};

template <data_format Format>
bool read_binary(std::FILE* file, const record_plan& plan, const data_targets& targets, CRecorderCallback& recorder,
                 data_problem& problem) {
  chunk_reader reader(file);
  const scaling scale(plan);
  const auto analog = static_cast<int32_t>(plan.analog.size());
  const auto digital = static_cast<int32_t>(plan.digital.size());
  const size_t width = value_bytes(Format);
  const auto record = static_cast<size_t>(record_bytes(plan));
  for (int32_t s = 0; s < plan.samples; ++s) {
    if (reader.fill(record) < record)
      return stopped(problem, data_problem::short_file, s);
    const char* values = reader.data() + 8;
    for (int32_t c = 0; c < analog; ++c) {
      double value = 0;
      if (binary_value<Format>(values + width * static_cast<size_t>(c), value))
        recorder.SetAnalogSample(targets.first_analog + c, s, scale.multiplier[c] * value + scale.offset[c]);
    }
    const char* words = values + width * static_cast<size_t>(analog);
    for (int32_t first = 0; first < digital; first += 16) {
      const uint32_t word = little_endian(words + first / 8, 2);
      const int32_t bits = std::min(16, digital - first);
      for (int32_t b = 0; b < bits; ++b)
        recorder.SetBinaryState(targets.first_digital + first + b, s, static_cast<int32_t>((word >> b) & 1));
    }
    reader.consume(record);
  }
  return true;
}

// The records of a binary file a chunk at a time, each chunk's columns handed over whole.
template <data_format Format>
bool read_binary_columns(std::FILE* file, const record_plan& plan, const data_targets& targets, CSampleBlocks& blocks,
                         data_problem& problem) {
  chunk_reader reader(file);
  const auto analog = static_cast<int32_t>(plan.analog.size());
  const auto digital = static_cast<int32_t>(plan.digital.size());
  const size_t width = value_bytes(Format);
  const auto record = static_cast<size_t>(record_bytes(plan));
  const auto stride = static_cast<int32_t>(record);
  const auto rows_per_chunk = static_cast<int32_t>(std::max<size_t>(1, column_chunk / record));
  for (int32_t s = 0; s < plan.samples;) {
    const int32_t wanted = std::min(rows_per_chunk, plan.samples - s);
    const auto rows = static_cast<int32_t>(std::min<size_t>(reader.fill(record * static_cast<size_t>(wanted)) / record,
                                                            static_cast<size_t>(wanted)));
    const char* values = reader.data() + 8;
    bool taken = analog == 0 || blocks.SetAnalogColumns(targets.first_analog, analog, s, rows, values,
                                                        static_cast<int32_t>(width), stride);
    const char* words = values + width * static_cast<size_t>(analog);
    for (int32_t d = 0; d < digital && taken; ++d)
      taken = blocks.SetBinaryColumn(targets.first_digital + d, s, rows, words + 2 * (d / 16), stride, d % 16);
    if (!taken)
      return stopped(problem, data_problem::refused, s);
    if (rows < wanted)
      return stopped(problem, data_problem::short_file, s + rows);
    reader.consume(record * static_cast<size_t>(rows));
    s += rows;
  }
  return true;
}

} // namespace

raw_analog_format raw_format(const record_plan& plan, const analog_plan& channel) {
  raw_analog_format format;
  format.type = plan.format == data_format::binary16   ? raw_analog_format::int16
                : plan.format == data_format::binary32 ? raw_analog_format::int32
                                                       : raw_analog_format::float32;
  format.flags = raw_analog_format::no_value_mark;
  format.multiplier = channel.multiplier;
  format.factor = 1.0;
  format.offset = channel.offset;
  return format;
}

bool whole_number(std::string_view field, double& value) {
  while (!field.empty() && field.front() == ' ')
    field.remove_prefix(1);
  if (!field.empty() && field.front() == '+')
    field.remove_prefix(1);
  const auto result = std::from_chars(field.data(), field.data() + field.size(), value);
  if (result.ec != std::errc() || !std::isfinite(value))
    return false;
  for (const char* rest = result.ptr; rest != field.data() + field.size(); ++rest)
    if (*rest != ' ')
      return false;
  return true;
}

size_t value_bytes(data_format format) {
  return format == data_format::binary16 ? 2 : format == data_format::ascii ? 0 : 4;
}

int64_t record_bytes(const record_plan& plan) {
  return 8 + static_cast<int64_t>(value_bytes(plan.format) * plan.analog.size()) +
         2 * ((static_cast<int64_t>(plan.digital.size()) + 15) / 16);
}

bool read_data(std::FILE* file, const record_plan& plan, const data_targets& targets, CRecorderCallback& recorder,
               CSampleBlocks* blocks, data_problem& problem) {
  problem = {};
  if (blocks) {
    switch (plan.format) {
    case data_format::binary16:
      return read_binary_columns<data_format::binary16>(file, plan, targets, *blocks, problem);
    case data_format::binary32:
      return read_binary_columns<data_format::binary32>(file, plan, targets, *blocks, problem);
    case data_format::float32:
      return read_binary_columns<data_format::float32>(file, plan, targets, *blocks, problem);
    case data_format::ascii:
      break;
    }
  }
  switch (plan.format) {
  case data_format::binary16:
    return read_binary<data_format::binary16>(file, plan, targets, recorder, problem);
  case data_format::binary32:
    return read_binary<data_format::binary32>(file, plan, targets, recorder, problem);
  case data_format::float32:
    return read_binary<data_format::float32>(file, plan, targets, recorder, problem);
  case data_format::ascii:
    break;
  }
  return read_ascii(file, plan, targets, recorder, problem);
}

} // namespace comtrade_reader
