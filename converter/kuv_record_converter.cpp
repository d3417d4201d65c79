/*
 * Runs one conversion as a chain that stops at the first failure: header text, channel factors,
 * analog channels with their samples, then the digital tracks on the same time base. Block
 * lengths, the sample limit and, for columns, the viewer's memory are checked before a channel is
 * added. Samples go out value by value, scaled here, or as columns of raw counts if the caller
 * supplied the interface for them. A failure late in the chain takes back nothing already
 * delivered, so the caller must go by the result.
 */
#include "converter/kuv_record_converter.h"

#include "converter/kuv_blocks.h"
#include "converter/kuv_digital_tracks.h"
#include "converter/kuv_record_format.h"
#include "platform/core/boundary_guard.h"
#include "platform/core/ui_port.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace kuv_converter {
namespace {

using kuv_record::analog_summary_length;
using kuv_record::description_length;
using kuv_record::factors_length;
using kuv_record::header_length;

constexpr char null_pointer_text[] = "Internal error!\n(NULL PTR)";

constexpr int factor_positions = 13;
constexpr int64_t chunk_bytes = 256 * 1024;

struct channel_description {
  // One byte longer than the 64 copied from the record, as unit is for its 12, so a zero still
  // ends a text that fills its field.
  char name[65] = {};
  char unit[13] = {};
  double scale = 0; // (1 + mantissa 2^-23) 2^(exponent - 128)
};

class record_conversion {
public:
  record_conversion(CRecorderCallback& recorder, CSampleBlocks* blocks, viewer::dt_block_reader& reader)
      : m_recorder(recorder), m_blocks(blocks), m_reader(reader) {}

  bool run() {
    return read_header() && read_factors() && read_analog_channels() &&
           deliver_digital_tracks(m_recorder, m_reader, m_base);
  }

private:
  bool read_header() {
    unsigned char header[header_length];
    if (read_exact(m_reader, 0, 0, header_length, header) != block_state::found)
      return false;
    // The header is passed on as a C string, which this zero ends after 63 characters at the
    // latest.
    header[63] = 0;
    header[95] = 0;
    m_recorder.SetHeaderText(2, reinterpret_cast<const char*>(header));
    return true;
  }

  bool read_factors() {
    unsigned char block[factors_length];
    if (read_exact(m_reader, 5, 2, factors_length, block) != block_state::found)
      return false;
    const bool layout4 = field16(block, 16) == 4;
    const float r1 = field16(block, 30), r2 = field16(block, 34), r3 = field16(block, 38);
    // Layout 4 gives every position r1 except 3, which takes r2. Any other layout gives r1 to
    // positions 0 to 2, r2 to 6, r3 to 3, 4, 5 and 7, and 0 from 8 on.
    m_factors = {r1, r1, r1, layout4 ? r2 : r3, layout4 ? r1 : r3, layout4 ? r1 : r3, layout4 ? r1 : r2,
                 layout4 ? r1 : r3};
    for (int position = 8; position < factor_positions; ++position)
      m_factors[position] = layout4 ? r1 : 0.0f;
    return true;
  }

  // Positions from 13 on take the factor of positions 8 to 12.
  float factor(int position) const { return m_factors[std::min(position, factor_positions - 1)]; }

  bool read_analog_channels() {
    unsigned char summary[analog_summary_length];
    const block_state state = read_exact(m_reader, 5, 3, analog_summary_length, summary);
    // A record without an analog summary is still accepted: m_base keeps its zeros and the digital
    // tracks follow.
    if (state == block_state::missing)
      return true;
    if (state != block_state::found)
      return false;
    m_base = {field32(summary, 0), static_cast<int32_t>(field32(summary, 8)), static_cast<int32_t>(field32(summary, 12)), 0};
    m_channels = static_cast<int32_t>(field32(summary, 4));
    // The order matters: read_descriptions ties the channel count to bytes the file holds, which
    // keeps the 64-bit product in samples_fit from overflowing, and both run before add_channels
    // makes the viewer take storage.
    return read_descriptions() && samples_fit() && memory_suffices() && add_channels() && read_samples();
  }

  // Before any channel takes storage: a sample block holds exactly m rows of n values, all in
  // the file; a record without one names no more samples than it may show as zeros.
  bool samples_fit() {
    const block_state state = find_exact(m_reader, 5, 5, int64_t{m_base.samples} * m_channels * 4);
    if (state == block_state::wrong_length)
      return false;
    const int64_t named = int64_t{m_channels} * std::max<int32_t>(m_base.samples, 0);
    // With no channels an empty sample block matches whatever sample count is named, so it does
    // not count as holding samples, and the digital tracks stay under the limit.
    const bool held = state == block_state::found && m_channels > 0;
    m_base.unheld = held ? -1 : named;
    // Example without a sample block: 8 channels of 100,000 samples name 800,000 and pass; with
    // 200,000 each they name 1,600,000, more than 1,048,576, and are refused.
    return held || named <= max_samples_without_block || refuse_samples_without_block(named);
  }

  bool read_descriptions() {
    if (find_exact(m_reader, 5, 4, int64_t{m_channels} * description_length) != block_state::found)
      return false;
    for (int32_t c = 0; c < m_channels; ++c) {
      unsigned char record[description_length];
      if (!read_fully(m_reader, record, description_length))
        return false;
      channel_description& d = m_descriptions.emplace_back();
      std::memcpy(d.name, record, 64);
      std::memcpy(d.unit, record + 64, 12);
      const auto mantissa = static_cast<int32_t>(field32(record, 76));
      const auto exponent = static_cast<int32_t>(field32(record, 80));
      // Beyond +-2000 the power of two is infinite or 0 anyway; the clamp keeps it an int.
      const auto power = static_cast<int>(std::clamp<int64_t>(int64_t{exponent} - 128, -2000, 2000));
      // Example: mantissa 4194304 (2^22) and exponent 129 give (1 + 0.5) * 2 = 3.
      d.scale = (1.0 + mantissa * std::ldexp(1.0, -23)) * std::ldexp(1.0, power);
    }
    m_reader.end_block();
    return true;
  }

  // Whether the viewer has the memory for the samples (16-bit counts); it tells the user when
  // not.
  bool memory_suffices() {
    return !m_blocks || m_blocks->ReserveRecord(m_channels, 2, 0, std::max<int32_t>(m_base.samples, 0)) != 0;
  }

  bool add_channels() {
    // Channels are added in the record's order, because the samples are later addressed by
    // position c and not by the index returned here.
    for (int c = 0; c < m_channels; ++c) {
      const channel_description& d = m_descriptions[static_cast<size_t>(c)];
      if (add_channel(d, c) < 0)
        return false;
    }
    return true;
  }

  // Where the viewer takes columns, the samples stay the record's counts, scaled as
  // deliver_rows computes a value; else each value is handed over computed.
  int32_t add_channel(const channel_description& d, int c) {
    if (!m_blocks)
      return m_recorder.AddAnalogChannel(d.name, d.unit, "", 0, channel_colour(d.name, c), 0, m_base.interval_ns,
                                         m_base.samples, m_base.trigger);
    raw_analog_format format;
    format.type = raw_analog_format::int32;
    format.flags = raw_analog_format::narrow_counts;
    format.multiplier = d.scale;
    format.factor = static_cast<double>(factor(c));
    return m_blocks->AddRawAnalogChannel(d.name, d.unit, channel_colour(d.name, c), 0, m_base.interval_ns,
                                         m_base.samples, m_base.trigger, &format);
  }

  // Row i of the sample block holds sample i of every channel; rows are read in chunks.
  bool read_samples() {
    const int64_t row_bytes = int64_t{m_channels} * 4;
    const block_state state = find_exact(m_reader, 5, 5, int64_t{m_base.samples} * row_bytes);
    if (state == block_state::missing)
      return true;
    if (state != block_state::found)
      return false;
    // Without channels there is nothing to read, and the division below would be by zero.
    if (row_bytes == 0)
      return true;
    // Example: 10 channels make rows of 40 bytes and chunks of 6553 rows. A row longer than 256
    // KiB is still read whole, one at a time.
    const int64_t rows_per_chunk = std::max<int64_t>(1, chunk_bytes / row_bytes);
    std::vector<unsigned char> chunk(static_cast<size_t>(std::min<int64_t>(rows_per_chunk, m_base.samples) * row_bytes));
    for (int64_t row = 0; row < m_base.samples;) {
      const int64_t rows = std::min(rows_per_chunk, m_base.samples - row);
      if (!read_fully(m_reader, chunk.data(), rows * row_bytes))
        return false;
      const bool delivered = m_blocks ? deliver_columns(chunk.data(), static_cast<int32_t>(row), static_cast<int32_t>(rows))
                                      : deliver_rows(chunk.data(), static_cast<int32_t>(row), rows);
      if (!delivered)
        return false;
      row += rows;
    }
    return true;
  }

  bool deliver_rows(const unsigned char* data, int32_t first_row, int64_t rows) {
    for (int64_t r = 0; r < rows; ++r) {
      for (int32_t c = 0; c < m_channels; ++c) {
        const auto raw = static_cast<int32_t>(field32(data, static_cast<int>((r * m_channels + c) * 4)));
        // The order of the factors matters, as rounding depends on it: the column path hands over
        // the same scale and factor, and both paths must agree to the last bit.
        const double value = raw * m_descriptions[static_cast<size_t>(c)].scale * static_cast<double>(factor(c));
        m_recorder.SetAnalogSample(c, first_row + static_cast<int32_t>(r), value);
      }
    }
    return true;
  }

  // Every channel's column of the chunk's rows; false when the viewer refused them.
  bool deliver_columns(const unsigned char* data, int32_t first_row, int32_t rows) {
    // The next channel's value lies 4 bytes on, the same channel's next sample a full row of
    // m_channels * 4 bytes on.
    return m_blocks->SetAnalogColumns(0, m_channels, first_row, rows, data, 4, m_channels * 4) != 0;
  }

  CRecorderCallback& m_recorder;
  CSampleBlocks* m_blocks;
  viewer::dt_block_reader& m_reader;
  std::array<float, factor_positions> m_factors{};
  time_base m_base;
  int32_t m_channels = 0;
  std::vector<channel_description> m_descriptions;
};

bool ends_with(std::string_view name, std::string_view a, std::string_view b) {
  return name.ends_with(a) || name.ends_with(b);
}

} // namespace

int32_t channel_colour(const char* name, int position) {
  const std::string_view text(name);
  if (text.size() > 2) {
    if (ends_with(text, " L1", " l1"))
      return 0x0000FF;
    if (ends_with(text, " L2", " l2"))
      return 0x008000;
    if (ends_with(text, " L3", " l3"))
      return 0xFF0000;
  }
  if (text == "I e ")
    return 0x404080;
  // The modulo keeps the shift below 32, from where on it would be undefined. Position 8 gives
  // 0xFF00, position 28 only 0xF0000000, and position 32 starts again at 0xFF.
  return static_cast<int32_t>(0xFFu << (static_cast<unsigned>(position) % 32));
}

int32_t read_data_for_ombrel(CRecorderCallback* recorder, viewer::dt_block_reader* reader) {
  return zov::guard_boundary(
      "_READ_DATA_FOR_OMBREL@8",
      [&]() -> int32_t {
        if (!recorder || !reader) {
          zov::message_box(null_pointer_text, "", zov::mb::Ok);
          return 0;
        }
        return record_conversion(*recorder, nullptr, *reader).run() ? 1 : 0;
      },
      0);
}

int32_t read_data_with_blocks(CRecorderCallback* recorder, CSampleBlocks* blocks, viewer::dt_block_reader* reader) {
  return zov::guard_boundary(
      "READ_DATA_WITH_BLOCKS",
      [&]() -> int32_t {
        // A null blocks must be refused here: record_conversion would take it as the choice of
        // value-by-value delivery.
        if (!recorder || !blocks || !reader) {
          zov::message_box(null_pointer_text, "", zov::mb::Ok);
          return 0;
        }
        return record_conversion(*recorder, blocks, *reader).run() ? 1 : 0;
      },
      0);
}

} // namespace kuv_converter
