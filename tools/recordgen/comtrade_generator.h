#pragma once
// Writes COMTRADE files (a configuration text and its data, ASCII or BINARY) of any size for
// tests, benchmarks and fuzz seeds: analog channels of sine counts and digital channels that
// switch in a pattern, at one sampling rate, in the configuration layout of the 1991, 1999 or
// 2013 edition.

#include <cstdint>
#include <string>

namespace recordgen {

// The data file's type when binary: BINARY (16-bit counts), or the 2013 edition's BINARY32
// (32-bit counts) or FLOAT32 (32-bit floats).
enum class comtrade_binary { int16, int32, float32 };

struct comtrade_spec {
  int analog = 3;
  int digital = 2;
  int32_t samples = 100;
  int32_t rate = 1000; // samples per second
  int32_t trigger = 25; // the trigger instant lies at this sample
  bool binary = false;
  comtrade_binary binary_type = comtrade_binary::int16;
  int revision = 1999; // 1991: no multiplier line; 2013: time-code and leap-second lines too
  std::string station = "Station";
  std::string device = "Relay";
  double multiplier = 0.01;
  double offset = 0.0;
};

struct comtrade_pair {
  std::string cfg;
  std::string dat;
};

// The count of analog channel at sample: a sine of 20 samples a period, amplitude 1000 (c+1).
int32_t comtrade_count(int channel, int64_t sample);
// The value written for analog channel at sample in the data file of spec: the count, 100
// times the count in a BINARY32 file, an eighth of it in a FLOAT32 file.
double comtrade_raw(const comtrade_spec& spec, int channel, int64_t sample);
// The state of digital channel at sample.
int comtrade_state(int channel, int64_t sample);

comtrade_pair comtrade_files(const comtrade_spec& spec);

// Writes both files (path of the .cfg; the data file beside it with ".dat"); false on failure.
bool write_comtrade_files(const comtrade_spec& spec, const std::string& cfg_path, const std::string& dat_path);

} // namespace recordgen
