/*
 * Holds a whole COMTRADE configuration file in memory and answers questions about it line by line.
 * Attach reads the stream into m_bytes and IndexLines records where the lines start and end; until
 * that has succeeded, the line readers fail. They go through Fields, which splits one line at its
 * commas into views of m_bytes, so those views die with the next Attach or Detach. Results are
 * handed over only once every line they need has been read, so a failed call leaves the caller's
 * record as it was. The date, name and text calls need no attached file.
 */
#include "viewer/core/c_comtrade_cfg_file.h"

#include "binfile/dt_file_object.h"
#include "platform/text/plain_numbers.h"
#include "viewer/core/comtrade_time.h"
#include "viewer/core/viewer_texts.h"

#include "platform/core/resource_scope_port.h"
#include "platform/text/cp1252.h"
#include "platform/text/text_fill.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <strings.h>

namespace viewer {
namespace {

using comtrade::max_field_length;
using comtrade::max_line_length;

// Copies text into a field of size bytes, cut so that the terminator always fits.
template <size_t Size>
void copy_field(char (&field)[Size], std::string_view text) {
  const size_t length = std::min(text.size(), Size - 1);
  // A field missing from its line is a default view with a null data pointer, which memcpy must
  // not get even for zero bytes.
  if (length > 0)
    std::memcpy(field, text.data(), length);
  field[length] = 0;
}

std::string_view trimmed(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
    text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
    text.remove_suffix(1);
  return text;
}

bool equals_ignoring_case(std::string_view text, const char* word) {
  // The lengths are compared first because a view has no terminator: strncasecmp then stays within
  // it, and a longer text that merely begins with the word does not match.
  return text.size() == std::strlen(word) && strncasecmp(text.data(), word, text.size()) == 0;
}

// The table's texts are UTF-8; a text the library builds for the record (a header text) is
// one of the record's own, Windows-1252 like the file's fields it is filled with.
enum class text_use { message, record };

// The viewer's text id filled with count values; nothing for values it cannot read.
std::optional<std::string> host_text(uint32_t id, const char* const* values, int32_t count, text_use use) {
  if (count < 0 || (count > 0 && !values))
    return std::nullopt;
  std::vector<std::string_view> texts;
  for (int32_t i = 0; i < count; ++i)
    texts.emplace_back(values[i] ? values[i] : "");
  const std::string format = zov::load_string(id);
  return zov::fill_placeholders(use == text_use::record ? zov::utf8_to_cp1252(format) : format, texts);
}

// Two characters after the n-th separator (or from the start for n = 0); empty when missing.
bool part_after(std::string_view text, char separator, int n, size_t width, std::string_view& part) {
  size_t position = 0;
  for (int i = 0; i < n; ++i) {
    const size_t found = text.find(separator, position);
    if (found == std::string_view::npos)
      return false;
    // With "05/11/2003" and n = 1 the slash is found at 2, so the part starts at 3 and is "11". A
    // separator at the very end gives an empty part and still succeeds.
    position = found + 1;
  }
  part = text.substr(position, width);
  return true;
}

} // namespace

CComtradeCfgFile::~CComtradeCfgFile() {
  if (m_stream)
    Detach();
}

int32_t CComtradeCfgFile::Attach(dt_file_object* stream) {
  if (!stream)
    return -1;
  // The old file is let go before the new one is opened, so a failed open leaves nothing attached;
  // a null stream returns earlier and keeps the old file.
  if (m_stream)
    Detach();
  if (stream->open_read() != 0)
    return -1;
  m_bytes.clear();
  std::vector<char> chunk(64 * 1024);
  for (;;) {
    int got = 0;
    if (stream->read(static_cast<int>(chunk.size()), chunk.data(), &got) != 0 || got < 0 ||
        m_bytes.size() + static_cast<size_t>(got) > max_file_size) {
      stream->close();
      m_bytes.clear();
      return -1;
    }
    if (got == 0)
      break;
    m_bytes.append(chunk.data(), static_cast<size_t>(got));
  }
  // Set only after the whole file is in, as Fields and Detach take a non-null m_stream to mean
  // that a file is held. The stream stays open until Detach closes it, so it must live that long.
  m_stream = stream;
  IndexLines();
  return 0;
}

// A line ends at CR LF or at a lone LF; the text after the last line end is a line of its own
// when it is not empty.
void CComtradeCfgFile::IndexLines() {
  m_line_starts.clear();
  m_line_ends.clear();
  m_first_long_line = SIZE_MAX;
  size_t start = 0;
  const auto add = [&](size_t end) {
    if (end - start > static_cast<size_t>(max_line_length) && m_first_long_line == SIZE_MAX)
      m_first_long_line = m_line_starts.size();
    m_line_starts.push_back(static_cast<uint32_t>(start));
    m_line_ends.push_back(static_cast<uint32_t>(end));
  };
  for (size_t i = 0; i < m_bytes.size(); ++i) {
    if (m_bytes[i] != '\n')
      continue;
    // For "ab\r\ncd" the LF is at 3 and the line ends at 2, without the CR. The test i > start
    // keeps an empty line from looking at the byte before it, which at the start of the file does
    // not exist.
    add(i > start && m_bytes[i - 1] == '\r' ? i - 1 : i);
    start = i + 1;
  }
  if (start < m_bytes.size())
    add(m_bytes.size());
}

int32_t CComtradeCfgFile::SetText(const char* name) {
  m_data_name.assign(name ? name : "");
  if (m_data_name.size() > max_name_length)
    m_data_name.resize(max_name_length);
  return static_cast<int32_t>(m_data_name.size() + 1);
}

int32_t CComtradeCfgFile::GetText(char* buffer, int32_t size) {
  if (buffer && size > 0) {
    // With "record" and a size of 3, two characters and the terminator are copied, yet the answer
    // is 7, so a caller can notice the cut or ask for the size with a null buffer.
    const size_t length = std::min(m_data_name.size(), static_cast<size_t>(size) - 1);
    std::memcpy(buffer, m_data_name.data(), length);
    buffer[length] = 0;
  }
  return static_cast<int32_t>(m_data_name.size() + 1);
}

bool CComtradeCfgFile::Fields(int32_t line, size_t count, std::vector<std::string_view>& fields, size_t* held) const {
  if (!m_stream || line < 1 || static_cast<size_t>(line) > m_line_starts.size())
    return false;
  const size_t index = static_cast<size_t>(line) - 1;
  // The overlong line itself may still be read, since only a greater index fails; SIZE_MAX, for no
  // such line, lets every index pass.
  if (m_first_long_line < index)
    return false;
  std::string_view text(m_bytes.data() + m_line_starts[index], m_line_ends[index] - m_line_starts[index]);
  fields.assign(count, std::string_view());
  size_t number = 0;
  for (;;) {
    // For "60,,5" and a count of 2 the fields are "60" and an empty one, and held is 3: the loop
    // runs on to count the rest. An empty line holds one empty field.
    const size_t comma = text.find(',');
    const std::string_view field = text.substr(0, comma);
    if (number < count) {
      if (field.size() > static_cast<size_t>(max_field_length))
        return false;
      fields[number] = field;
    }
    ++number;
    if (comma == std::string_view::npos)
      break;
    text.remove_prefix(comma + 1);
  }
  if (held)
    *held = number;
  return true;
}

int32_t CComtradeCfgFile::ReadStationLines(comtrade::station_record* out) {
  std::vector<std::string_view> first, second;
  if (!out || !Fields(1, 3, first) || !Fields(2, 3, second))
    return -1;
  comtrade::station_record station{};
  copy_field(station.station_name, first[0]);
  copy_field(station.device_id, first[1]);
  copy_field(station.revision_year, first[2]);
  station.total_channels = zov::leading_int(second[0]);
  station.analog_channels = zov::leading_int(second[1]);
  station.digital_channels = zov::leading_int(second[2]);
  *out = station;
  return 0;
}

int32_t CComtradeCfgFile::ReadTimingLines(comtrade::record_information* out, comtrade::station_record station) {
  const int64_t base = station.total_channels;
  // The sum is formed in 64 bits, and this test keeps the casts in line() within int32_t up to the
  // greatest offset, 9.
  if (!out || base < 0 || base + 9 > INT32_MAX)
    return -1;
  const auto line = [&](int delta) { return static_cast<int32_t>(base + delta); };
  // Starting from the caller's record keeps its file_type when the file names neither BINARY nor
  // ASCII, so the caller must have set it beforehand.
  comtrade::record_information info = *out;
  std::vector<std::string_view> f;
  if (!Fields(line(3), 1, f) || f[0].empty())
    return -1;
  copy_field(info.line_frequency, f[0]);
  if (!Fields(line(4), 1, f) || f[0].empty())
    return -1;
  info.rate_count = zov::leading_int(f[0]);
  if (!Fields(line(5), 2, f))
    return -1;
  info.sampling_rate = zov::leading_int(f[0]);
  info.last_sample = zov::leading_int(f[1]);
  if (!Fields(line(6), 2, f))
    return -1;
  copy_field(info.first_date, f[0]);
  copy_field(info.first_time, f[1]);
  if (!Fields(line(7), 2, f))
    return -1;
  copy_field(info.trigger_date, f[0]);
  copy_field(info.trigger_time, f[1]);
  if (!Fields(line(8), 1, f) || f[0].empty())
    return -1;
  if (equals_ignoring_case(trimmed(f[0]), "BINARY"))
    info.file_type = comtrade::file_type_binary;
  else if (equals_ignoring_case(trimmed(f[0]), "ASCII"))
    info.file_type = comtrade::file_type_ascii;
  if (!Fields(line(9), 1, f) || f[0].empty())
    return -1;
  info.time_multiplier = zov::leading_int(f[0]);
  *out = info;
  return 0;
}

int32_t CComtradeCfgFile::ReadAnalogLine(comtrade::analog_channel_record* out, int32_t line) {
  std::vector<std::string_view> f;
  if (!out || !Fields(line, 13, f))
    return -1;
  comtrade::analog_channel_record channel{};
  channel.number = zov::leading_int(f[0]);
  copy_field(channel.id, f[1]);
  copy_field(channel.phase, f[2]);
  channel.component = static_cast<uint8_t>(zov::leading_int(f[3]));
  copy_field(channel.unit, f[4]);
  channel.multiplier = zov::leading_double(f[5]);
  channel.offset = zov::leading_double(f[6]);
  channel.skew = zov::leading_int(f[7]);
  channel.minimum = zov::leading_double(f[8]);
  channel.maximum = zov::leading_double(f[9]);
  channel.primary = zov::leading_double(f[10]);
  channel.secondary = zov::leading_double(f[11]);
  copy_field(channel.primary_secondary, f[12]);
  *out = channel;
  return 0;
}

int32_t CComtradeCfgFile::ReadDigitalLine(comtrade::digital_channel_record* out, int32_t line) {
  std::vector<std::string_view> f;
  if (!out || !Fields(line, 5, f))
    return -1;
  comtrade::digital_channel_record channel{};
  channel.number = zov::leading_int(f[0]);
  copy_field(channel.id, f[1]);
  copy_field(channel.phase, f[2]);
  channel.normal_state = zov::leading_int(f[4]);
  *out = channel;
  return 0;
}

int32_t CComtradeCfgFile::ParseDateTime(const char* date, const char* time, comtrade::date_time_record* out) {
  if (!date || !time || !out)
    return -1;
  const std::string_view d(date), t(time);
  std::string_view day, month, year, hour, minute, second;
  // All parts are located before out is written, so a missing separator leaves it untouched.
  if (!part_after(d, '/', 0, 2, day) || !part_after(d, '/', 1, 2, month) || !part_after(d, '/', 2, 4, year) ||
      !part_after(t, ':', 0, 2, hour) || !part_after(t, ':', 1, 2, minute) || !part_after(t, ':', 2, 2, second))
    return -1;
  out->day = zov::leading_int(day);
  out->month = zov::leading_int(month);
  out->year = zov::leading_int(year);
  out->hour = zov::leading_int(hour);
  out->minute = zov::leading_int(minute);
  out->second = zov::leading_int(second);
  // The digits after the point are read as a number of their own: "30.250000" gives 250000, not
  // 0.25.
  const size_t point = t.find('.');
  out->fraction = point == std::string_view::npos ? 0.0 : zov::leading_double(t.substr(point + 1));
  return 0;
}

int32_t CComtradeCfgFile::Detach() {
  if (!m_stream)
    return -1;
  // The result is kept so that the object is emptied even when closing fails.
  const int closed = m_stream->close();
  m_stream = nullptr;
  m_bytes.clear();
  m_line_starts.clear();
  m_line_ends.clear();
  m_first_long_line = SIZE_MAX;
  return closed == 0 ? 0 : -1;
}

int32_t CComtradeCfgFile::ReadFields(int32_t line, comtrade::field_text* fields, int32_t count) {
  constexpr int32_t most_fields = 64;
  if (!fields || count < 0 || count > most_fields)
    return -1;
  std::vector<std::string_view> f;
  size_t held = 0;
  if (!Fields(line, static_cast<size_t>(count), f, &held))
    return -1;
  for (int32_t i = 0; i < count; ++i)
    copy_field(fields[i], f[static_cast<size_t>(i)]);
  // Answers how many fields the line holds, not how many were copied: 13 for a line of 13 asked
  // for 5. A line of 2 asked for 5 gives 2 and three empty texts.
  return static_cast<int32_t>(std::min<size_t>(held, INT32_MAX));
}

int32_t CComtradeCfgFile::GetHostText(uint32_t id, const char* const* values, int32_t count, char* buffer,
                                      int32_t size) {
  const std::optional<std::string> text = host_text(id, values, count, text_use::record);
  if (!text)
    return 0;
  if (buffer && size > 0) {
    const size_t length = std::min(text->size(), static_cast<size_t>(size) - 1);
    std::memcpy(buffer, text->data(), length);
    buffer[length] = 0;
  }
  // The terminator is counted, so even an empty text answers 1, and 0 is left for values that
  // cannot be read.
  return static_cast<int32_t>(std::min<size_t>(text->size() + 1, INT32_MAX));
}

int32_t CComtradeCfgFile::ShowHostMessage(uint32_t id, const char* const* values, int32_t count) {
  const std::optional<std::string> text = host_text(id, values, count, text_use::message);
  return text ? show_text(*text) : 0;
}

int32_t CComtradeCfgFile::GetMicroseconds(const char* date, const char* time, int64_t* out) {
  if (!date || !time || !out)
    return -1;
  const std::optional<int64_t> instant = comtrade_microseconds(date, time);
  if (!instant)
    return -1;
  *out = *instant;
  return 0;
}

bool CComtradeCfgFile::EndsLinesWithCrAlone() const {
  // IndexLines breaks lines at LF only, so such a file is indexed as a single line.
  return m_bytes.find('\r') != std::string::npos && m_bytes.find('\n') == std::string::npos;
}

} // namespace viewer
