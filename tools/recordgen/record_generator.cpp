/*
 * Turns a record_spec into the blocks of a record and computes the values that go into them.
 * write_record attaches a block writer to a stream and lets record_writer emit the blocks in a
 * fixed order; the file and memory variants only supply the stream. Small blocks are built whole
 * in zeroed buffers, while the samples are streamed in chunks into one open block. raw_value feeds
 * that stream, and scaled_value gives the matching scaled number for a raw value. read_record_time
 * goes the other way and takes the time block out of finished bytes.
 */
#include "tools/recordgen/record_generator.h"

#include "binfile/dt_block_format.h"
#include "binfile/dt_block_reader.h"
#include "binfile/dt_block_writer.h"
#include "binfile/dt_file_object_pc.h"
#include "converter/kuv_record_format.h"
#include "binfile/dt_file_object_memory.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>

namespace recordgen {
namespace {

using namespace kuv_record;

constexpr size_t chunk_bytes = 64 * 1024;

using bytes = std::vector<uint8_t>;

// Copies at most field - 1 bytes, so a longer text is cut and the last byte of the field stays the
// zero that the buffer was created with. The caller sizes out to hold the whole field.
void put_text(bytes& out, size_t at, size_t field, const std::string& text) {
  std::memcpy(out.data() + at, text.data(), std::min(text.size(), field - 1));
}

void put16(bytes& out, size_t at, uint16_t value) { binfile::put_u16(out.data() + at, value); }
void put32(bytes& out, size_t at, uint32_t value) { binfile::put_u32(out.data() + at, value); }

class record_writer {
public:
  record_writer(const record_spec& spec, dt_block_writer& writer) : m_spec(spec), m_writer(writer) {}

  bool write() {
    // The chain stops at the first block that fails. A spec without a time skips (5,1) and still
    // counts as success.
    return block({0, 0}, header()) && (!m_spec.time || block({5, 1}, time())) && block({5, 2}, factors()) &&
           block({5, 3}, summary()) && block({5, 4}, descriptions()) && samples() && digital();
  }

private:
  bool left_out(block_address address) const {
    return std::find(m_spec.omitted.begin(), m_spec.omitted.end(), address) != m_spec.omitted.end();
  }

  bool block(block_address address, const bytes& data) {
    // Leaving a block out counts as success, so the following blocks are still written. It also
    // wins over a replacement for the same address.
    if (left_out(address))
      return true;
    const auto replacement = m_spec.replaced.find(address);
    const bytes& written = replacement != m_spec.replaced.end() ? replacement->second : data;
    return m_writer.write_block(address.first, address.second, static_cast<uint32_t>(written.size()), 0,
                                written.data()) == 0;
  }

  bytes header() const {
    bytes out(header_length);
    put_text(out, 0, 64, m_spec.name);
    put_text(out, 64, 32, m_spec.second_text);
    put16(out, 96, m_spec.type);
    put16(out, 98, m_spec.version);
    return out;
  }

  bytes time() const {
    bytes out(time_length);
    put32(out, 0, m_spec.time->trigger_stamp);
    put32(out, 4, m_spec.time->ms_of_day);
    put16(out, 8, m_spec.time->days);
    return out;
  }

  bytes factors() const {
    // Bytes not set here stay zero; the three ratios lie 4 bytes apart, at 30, 34 and 38.
    bytes out(factors_length);
    put16(out, 16, m_spec.layout_word);
    put16(out, 30, m_spec.ratio1);
    put16(out, 34, m_spec.ratio2);
    put16(out, 38, m_spec.ratio3);
    return out;
  }

  bytes summary() const {
    bytes out(analog_summary_length);
    put32(out, 0, static_cast<uint32_t>(m_spec.interval_ns));
    put32(out, 4, static_cast<uint32_t>(m_spec.channels.size()));
    put32(out, 8, static_cast<uint32_t>(m_spec.samples));
    put32(out, 12, static_cast<uint32_t>(m_spec.trigger));
    return out;
  }

  bytes descriptions() const {
    bytes out(m_spec.channels.size() * description_length);
    for (size_t c = 0; c < m_spec.channels.size(); ++c) {
      const size_t at = c * description_length;
      put_text(out, at, 64, m_spec.channels[c].name);
      put_text(out, at + 64, 12, m_spec.channels[c].unit);
      put32(out, at + 76, static_cast<uint32_t>(m_spec.channels[c].mantissa));
      put32(out, at + 80, static_cast<uint32_t>(m_spec.channels[c].exponent));
    }
    return out;
  }

  // The raw samples, row after row, written in chunks of whole rows.
  bool samples() {
    const block_address address{5, 5};
    // An omitted or replaced sample block needs no streaming. block() either skips it or writes
    // the replacement, so the empty data passed here is never written.
    if (left_out(address) || m_spec.replaced.contains(address))
      return block(address, {});
    const int channels = static_cast<int>(m_spec.channels.size());
    // The block's length is announced before its first byte, so it is computed up front, in 64
    // bits, and refused when it exceeds the 32-bit length field. 30,000 samples of 3 channels give
    // 360,000 bytes. A negative sample count gives length 0, and the loop below then writes
    // nothing.
    const uint64_t length = uint64_t{static_cast<uint32_t>(std::max(m_spec.samples, 0))} * channels * 4;
    if (length > UINT32_MAX || m_writer.begin_block(5, 5, static_cast<uint32_t>(length), 0) != 0)
      return false;
    const size_t row_bytes = static_cast<size_t>(channels) * 4;
    bytes chunk;
    // The size is tested only after a complete row, so a chunk can pass the limit by less than one
    // row. With 12-byte rows it is flushed after 5462 rows, at 65,544 bytes; the extra row
    // reserved here avoids a reallocation.
    chunk.reserve(chunk_bytes + row_bytes);
    for (int64_t sample = 0; sample < m_spec.samples; ++sample) {
      for (int c = 0; c < channels; ++c) {
        chunk.resize(chunk.size() + 4);
        binfile::put_u32(chunk.data() + chunk.size() - 4, static_cast<uint32_t>(raw_value(m_spec, c, sample)));
      }
      if ((chunk.size() >= chunk_bytes || sample + 1 == m_spec.samples) && !flush(chunk))
        return false;
    }
    return m_writer.end_block() == 0;
  }

  bool flush(bytes& chunk) {
    int written = 0;
    // A write that reports success but stores fewer bytes counts as a failure, since the block
    // would fall short of its announced length.
    const bool whole = m_writer.write(static_cast<uint32_t>(chunk.size()), chunk.data(), &written) == 0 &&
                       written == static_cast<int>(chunk.size());
    // clear() keeps the capacity, so the next chunk reuses the same memory.
    chunk.clear();
    return whole;
  }

  bool digital() {
    // The four digital blocks go together: one non-empty list is enough to write them all, the
    // other lists then having count 0 and no data.
    if (m_spec.definitions.empty() && m_spec.events.empty() && m_spec.state_texts.empty())
      return true;
    bytes counts(digital_summary_length);
    put16(counts, 0, static_cast<uint16_t>(m_spec.definitions.size()));
    put16(counts, 2, static_cast<uint16_t>(m_spec.events.size()));
    put16(counts, 4, static_cast<uint16_t>(m_spec.state_texts.size()));
    bytes definitions(m_spec.definitions.size() * definition_length);
    for (size_t i = 0; i < m_spec.definitions.size(); ++i) {
      const track_definition& d = m_spec.definitions[i];
      put16(definitions, i * definition_length, d.kind);
      put16(definitions, i * definition_length + 4, d.bits);
      put_text(definitions, i * definition_length + 6, 32, d.name);
      put16(definitions, i * definition_length + 38, d.state);
    }
    bytes texts(m_spec.state_texts.size() * state_text_length);
    for (size_t i = 0; i < m_spec.state_texts.size(); ++i) {
      put16(texts, i * state_text_length, m_spec.state_texts[i].definition);
      put16(texts, i * state_text_length + 2, m_spec.state_texts[i].value);
      put_text(texts, i * state_text_length + 4, 32, m_spec.state_texts[i].text);
    }
    bytes events(m_spec.events.size() * event_length);
    for (size_t i = 0; i < m_spec.events.size(); ++i) {
      // The time starts at byte 2 of the event; the two bytes before it stay zero.
      put32(events, i * event_length + 2, m_spec.events[i].time_ms);
      put16(events, i * event_length + 6, m_spec.events[i].definition);
      put16(events, i * event_length + 8, m_spec.events[i].state);
    }
    return block({5, 6}, counts) && block({5, 7}, definitions) && block({5, 8}, texts) && block({5, 9}, events);
  }

  const record_spec& m_spec;
  dt_block_writer& m_writer;
};

// The factor of a channel position from the layout word and the three ratios.
float channel_factor(const record_spec& spec, int channel) {
  // Layout word 4 uses only the first two ratios, the second for channel 3 alone. In other layouts
  // channels 3, 4, 5 and 7 take the third ratio, channel 6 the second, and channels from 8 on get
  // 0, so their scaled values are zero. With ratios 400, 1 and 100, channel 3 has factor 1 in
  // layout 4 and 100 otherwise.
  const bool layout4 = spec.layout_word == 4;
  const float r1 = spec.ratio1, r2 = spec.ratio2, r3 = spec.ratio3;
  switch (channel) {
  case 0:
  case 1:
  case 2:
    return r1;
  case 3:
    return layout4 ? r2 : r3;
  case 4:
  case 5:
  case 7:
    return layout4 ? r1 : r3;
  case 6:
    return layout4 ? r1 : r2;
  default:
    return layout4 ? r1 : 0.0f;
  }
}

} // namespace

int32_t sine_raw(int channel, int64_t sample) {
  const double amplitude = channel < 3 ? 1000.0 : 10000.0;
  // Reducing the sample modulo 20 first makes every period repeat exactly, however far into the
  // record. At sample 5 channel 0 is at 90 degrees and gives 1000; channel 1 lags by 120, is at
  // -30 and gives -500.
  const double angle = 2 * std::numbers::pi * (static_cast<double>(sample % 20) / 20.0 - (channel % 3) / 3.0);
  return static_cast<int32_t>(std::lround(amplitude * std::sin(angle)));
}

int32_t raw_value(const record_spec& spec, int channel, int64_t sample) {
  return spec.raw ? spec.raw(channel, sample) : sine_raw(channel, sample);
}

double scaled_value(const record_spec& spec, int channel, int32_t raw) {
  const analog_channel& c = spec.channels.at(static_cast<size_t>(channel));
  // The exponent is biased by 128. Subtracting in 64 bits avoids overflow near the lowest int32_t,
  // and the clamp keeps the power within int while still reaching past the range of a double.
  const auto power = static_cast<int>(std::clamp<int64_t>(int64_t{c.exponent} - 128, -2000, 2000));
  // The mantissa is a fraction in units of 2^-23 added to 1. Mantissa 4194304 gives 1.5, so raw
  // 100 with exponent 128 and factor 400 becomes 60000.
  return raw * (1.0 + c.mantissa * std::ldexp(1.0, -23)) * std::ldexp(1.0, power) *
         static_cast<double>(channel_factor(spec, channel));
}

bool write_record(const record_spec& spec, dt_file_object& stream) {
  dt_block_writer writer;
  if (writer.attach(&stream) != 0)
    return false;
  const bool written = record_writer(spec, writer).write();
  // detach() comes first in the condition so that it runs even after a failed write.
  return writer.detach() == 0 && written;
}

bool write_record_file(const record_spec& spec, const std::string& path) {
  dt_file_object_pc file;
  return file.set_path(path.c_str()) == 0 && write_record(spec, file);
}

std::vector<uint8_t> record_bytes(const record_spec& spec) {
  dt_file_object_memory file;
  if (!write_record(spec, file))
    return {};
  return std::vector<uint8_t>(file.bytes().begin(), file.bytes().end());
}

std::optional<record_time> read_record_time(std::span<const uint8_t> data) {
  dt_file_object_memory file(data);
  dt_block_reader reader;
  unsigned char block[time_length] = {};
  const bool found = reader.attach(&file) == 0 && reader.read_block(5, 1, time_length, block) == 0;
  // Detached before the result is looked at, so both outcomes leave the reader released.
  reader.detach();
  if (!found)
    return std::nullopt;
  // Same offsets as record_writer::time() writes.
  return record_time{binfile::get_u32(block), binfile::get_u32(block + 4), binfile::get_u16(block + 8)};
}

record_spec example_record(int channel_count, int32_t samples_per_channel) {
  record_spec spec;
  spec.name = "KUV T Feeder 1";
  spec.second_text = "13.12.2000";
  spec.samples = samples_per_channel;
  spec.trigger = samples_per_channel / 4;
  for (int c = 0; c < channel_count; ++c) {
    const bool current = c < 3;
    // Numbers restart after every third channel: index 4 becomes "U L2". Mantissa 0 and exponent
    // 128 make the scale exactly 1.
    spec.channels.push_back({std::string(current ? "I" : "U") + " L" + std::to_string(c % 3 + 1),
                             current ? "A" : "V", 0, 128});
  }
  const uint32_t trigger_stamp = 5'000'000;
  // 47,107,000 ms after midnight is 13:05:07.
  spec.time = record_time{trigger_stamp, 47'107'000, 7652};
  spec.definitions = {{0, 2, "Trip", 0}, {1, 0, "Mode", 0}};
  spec.state_texts = {{0, 0, "General"}, {0, 1, "Earth"}, {1, 1, "Local"}, {1, 2, "Remote"}};
  const uint32_t ms_per_sample = static_cast<uint32_t>(spec.interval_ns / 1'000'000);
  // Events are spaced by a tenth of the record: 60 samples at 1 ms give 6 ms, so they fall 0, 6,
  // 12 and 18 ms after the trigger. Below 10 samples the integer division gives 0 and all four
  // share the trigger stamp.
  const uint32_t tenth = static_cast<uint32_t>(samples_per_channel / 10) * ms_per_sample;
  // The trip states are bit masks: 0b01 sets the "General" bit, 0b11 adds "Earth". The mode states
  // are plain values, 1 for "Local" and then 2 for "Remote".
  spec.events = {{trigger_stamp, 0, 0b01},
                 {trigger_stamp + tenth, 1, 1},
                 {trigger_stamp + 2 * tenth, 0, 0b11},
                 {trigger_stamp + 3 * tenth, 1, 2}};
  return spec;
}

} // namespace recordgen
