#pragma once
// Writes KUV disturbance records (.dsb) of any size through the suite's block writer, so that
// tests, benchmarks and the simulated relay make real records without a relay. A record is
// described by a record_spec; its samples come from a function, so a record of millions of
// samples is written in chunks and never held whole.
//
// Blocks written (type, subtype): (0,0) the 100-byte header; (5,1) the record time; (5,2) the
// channel factors; (5,3) the analog summary; (5,4) the channel descriptions; (5,5) the raw
// samples, row by row; (5,6) to (5,9) the digital summary, track definitions, state texts and
// events. All integers little-endian, texts NUL-padded in their fields.

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

class dt_file_object;

namespace recordgen {

using block_address = std::pair<uint16_t, uint16_t>;

struct analog_channel {
  std::string name; // at most 63 characters
  std::string unit; // at most 11 characters
  int32_t mantissa = 0;
  int32_t exponent = 128; // with mantissa 0: raw values unscaled
};

struct track_definition {
  uint16_t kind = 0; // 0 bit mask, 1 value, 2 and 3 no track
  uint16_t bits = 0; // kind 0: number of bits
  std::string name;  // at most 31 characters
  uint16_t state = 0; // before the first event
};

struct state_text {
  uint16_t definition = 0;
  uint16_t value = 0; // the bit (kind 0) or the value (kind 1)
  std::string text;   // at most 31 characters
};

struct digital_event {
  uint32_t time_ms = 0; // same clock as the record time's trigger stamp
  uint16_t definition = 0;
  uint16_t state = 0;
};

struct record_time {
  uint32_t trigger_stamp = 0; // ms, the clock of the events
  uint32_t ms_of_day = 0;
  uint16_t days = 0; // since 1 January 1980
};

// The raw value of channel at sample.
using raw_samples = std::function<int32_t(int channel, int64_t sample)>;

struct record_spec {
  std::string name = "KUV T";
  std::string second_text;
  uint16_t type = 3;
  uint16_t version = 1;

  uint16_t layout_word = 4;
  uint16_t ratio1 = 1, ratio2 = 1, ratio3 = 1;

  int32_t interval_ns = 1'000'000;
  int32_t samples = 0; // per channel
  int32_t trigger = 0;
  std::vector<analog_channel> channels;
  raw_samples raw; // empty: sine waves (sine_raw)

  std::vector<track_definition> definitions; // none, with no events and texts: no (5,6) to (5,9)
  std::vector<state_text> state_texts;
  std::vector<digital_event> events;
  std::optional<record_time> time;

  // For broken records: blocks left out, and blocks whose data is replaced by other bytes.
  std::vector<block_address> omitted;
  std::map<block_address, std::vector<uint8_t>> replaced;
};

// A sine wave of 20 samples a period per channel, the phases 120 degrees apart, amplitude
// 1000 for the first three channels and 10000 for the others.
int32_t sine_raw(int channel, int64_t sample);

// The value the converter makes of a raw value of channel (scale and the factor of the record's
// layout, as the converter computes it).
double scaled_value(const record_spec& spec, int channel, int32_t raw);
// The raw value of channel at sample, as written.
int32_t raw_value(const record_spec& spec, int channel, int64_t sample);

// Writes the record through a block writer on stream (opened for writing and closed again).
// False when the stream or a block cannot be written, or the record does not fit its fields.
bool write_record(const record_spec& spec, dt_file_object& stream);
bool write_record_file(const record_spec& spec, const std::string& path);
std::vector<uint8_t> record_bytes(const record_spec& spec);

// The record time block of a record's bytes; nothing when it has none of 14 bytes.
std::optional<record_time> read_record_time(std::span<const uint8_t> bytes);

// A record of channel_count channels (currents "I L1", ... then voltages "U L1", ...) with
// samples_per_channel sine samples at 1 kHz, the trigger a quarter into it, one trip signal
// and one value track, recorded on 13.12.2000 at 13:05:07.
record_spec example_record(int channel_count, int32_t samples_per_channel);

} // namespace recordgen
