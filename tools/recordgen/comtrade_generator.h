#pragma once
// Writes COMTRADE files (a configuration text and its data, ASCII or BINARY) of any size for
// tests, benchmarks and fuzz seeds: analog channels of sine counts and digital channels that
// switch in a pattern, at one sampling rate, in the configuration layout of the 1991, 1999 or
// 2013 edition.

#include <cstdint>
#include <string>

namespace recordgen {

struct comtrade_spec {
  int analog = 3;
  int digital = 2;
  int32_t samples = 100;
  int32_t rate = 1000; // samples per second
  int32_t trigger = 25; // the trigger instant lies at this sample
  bool binary = false;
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
// The state of digital channel at sample.
int comtrade_state(int channel, int64_t sample);

comtrade_pair comtrade_files(const comtrade_spec& spec);

// Writes both files (path of the .cfg; the data file beside it with ".dat"); false on failure.
bool write_comtrade_files(const comtrade_spec& spec, const std::string& cfg_path, const std::string& dat_path);

} // namespace recordgen
