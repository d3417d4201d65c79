#include "standins/comtrade_reader/comtrade_data.h"

#include <charconv>
#include <cstring>
#include <string_view>
#include <vector>

namespace comtrade_reader {
namespace {

constexpr size_t chunk = size_t{1} << 20;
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
      if (m_buffer.size() - m_end < chunk)
        m_buffer.resize(m_end + chunk);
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

// The next field of a row; false when the row has no more.
bool next_field(std::string_view& row, bool& more, std::string_view& field) {
  if (!more)
    return false;
  const size_t comma = row.find(',');
  field = row.substr(0, comma);
  more = comma != std::string_view::npos;
  row = more ? row.substr(comma + 1) : std::string_view();
  return true;
}

bool number(std::string_view field, double& value) {
  while (!field.empty() && field.front() == ' ')
    field.remove_prefix(1);
  if (!field.empty() && field.front() == '+')
    field.remove_prefix(1);
  const auto result = std::from_chars(field.data(), field.data() + field.size(), value);
  if (result.ec != std::errc())
    return false;
  for (const char* rest = result.ptr; rest != field.data() + field.size(); ++rest)
    if (*rest != ' ')
      return false;
  return true;
}

bool read_ascii(std::FILE* file, const record_plan& plan, const data_targets& targets, CRecorderCallback& recorder,
                std::string& problem) {
  chunk_reader reader(file);
  const auto analog = static_cast<int32_t>(plan.analog.size());
  const auto digital = static_cast<int32_t>(plan.digital.size());
  for (int32_t s = 0; s < plan.samples; ++s) {
    std::string_view row, field;
    if (!reader.line(row)) {
      problem = "sample " + std::to_string(s + 1);
      return false;
    }
    bool more = true;
    if (!next_field(row, more, field) || !next_field(row, more, field)) {
      problem = "sample " + std::to_string(s + 1);
      return false;
    }
    for (int32_t c = 0; c < analog + digital; ++c) {
      if (!next_field(row, more, field)) {
        problem = "sample " + std::to_string(s + 1);
        return false;
      }
      double value = 0;
      if (!number(field, value))
        continue;
      if (c < analog) {
        const analog_plan& a = plan.analog[static_cast<size_t>(c)];
        recorder.SetAnalogSample(targets.first_analog + c, s, a.multiplier * value + a.offset);
      } else {
        recorder.SetBinaryState(targets.first_digital + c - analog, s, value != 0 ? 1 : 0);
      }
    }
  }
  return true;
}

int32_t word16(const char* at) {
  return static_cast<int16_t>(static_cast<uint16_t>(static_cast<uint8_t>(at[0]) | static_cast<uint8_t>(at[1]) << 8));
}

bool read_binary(std::FILE* file, const record_plan& plan, const data_targets& targets, CRecorderCallback& recorder,
                 std::string& problem) {
  chunk_reader reader(file);
  const auto analog = static_cast<int32_t>(plan.analog.size());
  const auto digital = static_cast<int32_t>(plan.digital.size());
  const size_t record = 8 + 2 * static_cast<size_t>(analog) + 2 * ((static_cast<size_t>(digital) + 15) / 16);
  for (int32_t s = 0; s < plan.samples; ++s) {
    if (reader.fill(record) < record) {
      problem = "sample " + std::to_string(s + 1);
      return false;
    }
    const char* values = reader.data() + 8;
    for (int32_t c = 0; c < analog; ++c) {
      const int32_t count = word16(values + 2 * c);
      if (count == -32768)
        continue;
      const analog_plan& a = plan.analog[static_cast<size_t>(c)];
      recorder.SetAnalogSample(targets.first_analog + c, s, a.multiplier * count + a.offset);
    }
    const char* words = values + 2 * analog;
    for (int32_t d = 0; d < digital; ++d) {
      const auto word = static_cast<uint16_t>(word16(words + 2 * (d / 16)));
      recorder.SetBinaryState(targets.first_digital + d, s, (word >> (d % 16)) & 1);
    }
    reader.consume(record);
  }
  return true;
}

} // namespace

bool read_data(std::FILE* file, const record_plan& plan, const data_targets& targets, CRecorderCallback& recorder,
               std::string& problem) {
  return plan.binary ? read_binary(file, plan, targets, recorder, problem)
                     : read_ascii(file, plan, targets, recorder, problem);
}

} // namespace comtrade_reader
