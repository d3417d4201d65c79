/*
 * Makes synthetic COMTRADE records as a configuration text and a data body, in memory or as two
 * files. Sample values and states are pure functions of channel and sample number, so expected
 * values can be recomputed without parsing the output. Both parts are driven by the same
 * comtrade_spec, and the file type named in the configuration must match the branch that encodes
 * the data.
 */
#include "tools/recordgen/comtrade_generator.h"

#include "platform/text/plain_numbers.h"

#include <bit>
#include <cmath>
#include <fstream>

namespace recordgen {
namespace {

constexpr char end[] = "\r\n";

std::string number(double value) { return zov::fixed(value, 6); }

void put16(std::string& out, uint16_t value) {
  out += static_cast<char>(value & 0xFF);
  out += static_cast<char>(value >> 8);
}

// Low half first, and put16 writes the low byte first, so 0x01020304 becomes 04 03 02 01 on any
// host.
void put32(std::string& out, uint32_t value) {
  put16(out, static_cast<uint16_t>(value & 0xFFFF));
  put16(out, static_cast<uint16_t>(value >> 16));
}

std::string configuration(const comtrade_spec& spec) {
  std::string cfg = spec.station + "," + spec.device;
  // A 1991 configuration has no revision field and ends after the file type; other revisions
  // append more lines below.
  if (spec.revision != 1991)
    cfg += "," + std::to_string(spec.revision);
  cfg += end + std::to_string(spec.analog + spec.digital) + "," + std::to_string(spec.analog) + "A," +
         std::to_string(spec.digital) + "D" + end;
  for (int c = 0; c < spec.analog; ++c)
    cfg += std::to_string(c + 1) + ",U" + std::to_string(c + 1) + ",L" + std::to_string(c % 3 + 1) + ",,kV," +
           number(spec.multiplier) + "," + number(spec.offset) + ",0,-32767,32767,1,1,P" + end;
  for (int d = 0; d < spec.digital; ++d)
    cfg += std::to_string(d + 1) + ",D" + std::to_string(d + 1) + ",,,0" + end;
  cfg += std::string("50") + end + "1" + end + std::to_string(spec.rate) + "," + std::to_string(spec.samples) + end;
  // The record begins at 14:03:27 on 5 November 2000; the trigger follows by whole samples.
  const double trigger_us = 1e6 * spec.trigger / spec.rate;
  // Splits the delay into seconds and microseconds: trigger 1500 at rate 1000 is 1,500,000 us,
  // giving 14:03:28.500000. Seconds do not carry into minutes, so the delay must stay below 33
  // seconds.
  const auto whole = static_cast<int64_t>(trigger_us);
  char trigger[64];
  std::snprintf(trigger, sizeof trigger, "05/11/2000,14:03:%02d.%06d", 27 + static_cast<int>(whole / 1000000),
                static_cast<int>(whole % 1000000));
  cfg += std::string("05/11/2000,14:03:27.000000") + end + trigger + end;
  // binary_type counts only when binary is set.
  cfg += std::string(!spec.binary                                       ? "ASCII"
                     : spec.binary_type == comtrade_binary::int32   ? "BINARY32"
                     : spec.binary_type == comtrade_binary::float32 ? "FLOAT32"
                                                                    : "BINARY") +
         end;
  if (spec.revision != 1991)
    cfg += std::string("1") + end;
  if (spec.revision == 2013)
    cfg += std::string("+1h,0") + end + "B,3" + end;
  return cfg;
}

} // namespace

// A sine with a period of 20 samples, shifted by the channel number in radians. Amplitudes run
// from 1000 to 30000, inside both int16_t and the -32767..32767 declared in the configuration.
// Channel 0 at sample 5 gives 1000.
int32_t comtrade_count(int channel, int64_t sample) {
  constexpr double pi = 3.14159265358979323846;
  return static_cast<int32_t>(std::lround(1000.0 * (channel % 30 + 1) * std::sin(2 * pi * sample / 20.0 + channel)));
}

double comtrade_raw(const comtrade_spec& spec, int channel, int64_t sample) {
  const int32_t count = comtrade_count(channel, sample);
  if (!spec.binary || spec.binary_type == comtrade_binary::int16)
    return count;
  // The int32 scale reaches 3,000,000, beyond 16 bits. Eighths are exact in binary, so the later
  // cast to float loses nothing: 100 becomes 12.5.
  return spec.binary_type == comtrade_binary::int32 ? 100.0 * count : count / 8.0;
}

// Toggles every channel + 3 samples: channel 0 is 0 for samples 0 to 2 and 1 for 3 to 5.
int comtrade_state(int channel, int64_t sample) { return static_cast<int>((sample / (channel + 3)) % 2); }

comtrade_pair comtrade_files(const comtrade_spec& spec) {
  comtrade_pair files{configuration(spec), {}};
  std::string& dat = files.dat;
  // Whole microseconds: a rate of 4000 gives 250. The rate must not be zero.
  const int64_t interval_us = 1'000'000 / spec.rate;
  for (int64_t s = 0; s < spec.samples; ++s) {
    if (spec.binary) {
      put32(dat, static_cast<uint32_t>(s + 1));
      put32(dat, static_cast<uint32_t>(s * interval_us));
      for (int c = 0; c < spec.analog; ++c) {
        const double raw = comtrade_raw(spec, c, s);
        if (spec.binary_type == comtrade_binary::int16)
          put16(dat, static_cast<uint16_t>(static_cast<int16_t>(raw)));
        else if (spec.binary_type == comtrade_binary::int32)
          put32(dat, static_cast<uint32_t>(static_cast<int32_t>(raw)));
        else
          put32(dat, std::bit_cast<uint32_t>(static_cast<float>(raw)));
      }
      // Rounds up to full 16-bit words, lowest channel in bit 0; 17 channels take two words, the
      // second using one bit.
      for (int word = 0; word < (spec.digital + 15) / 16; ++word) {
        uint16_t bits = 0;
        for (int b = 0; b < 16 && word * 16 + b < spec.digital; ++b)
          bits = static_cast<uint16_t>(bits | comtrade_state(word * 16 + b, s) << b);
        put16(dat, bits);
      }
      // Binary records follow each other without a line end.
      continue;
    }
    dat += std::to_string(s + 1) + "," + std::to_string(s * interval_us);
    for (int c = 0; c < spec.analog; ++c)
      dat += "," + std::to_string(comtrade_count(c, s));
    for (int d = 0; d < spec.digital; ++d)
      dat += comtrade_state(d, s) ? ",1" : ",0";
    dat += end;
  }
  return files;
}

bool write_comtrade_files(const comtrade_spec& spec, const std::string& cfg_path, const std::string& dat_path) {
  const comtrade_pair files = comtrade_files(spec);
  // Binary mode stops the platform from translating line ends, which would corrupt binary samples
  // and double the carriage returns.
  std::ofstream cfg(cfg_path, std::ios::binary), dat(dat_path, std::ios::binary);
  cfg << files.cfg;
  dat << files.dat;
  return cfg.good() && dat.good();
}

} // namespace recordgen
