#pragma once
// What the COMTRADE reader takes from a configuration file, read through the viewer's
// CComtradeFile: the channels, the one sampling rate, the trigger, the data file's name and
// type, and the 2013 edition's time-code and leap-second lines when the file has them.

#include "interfaces/c_comtrade_file.h"

#include <cstdint>
#include <string>
#include <vector>

namespace comtrade_reader {

struct analog_plan {
  std::string name;
  std::string unit;
  double multiplier = 1; // value = multiplier * count + offset, primary quantities
  double offset = 0;
  int32_t skew_ns = 0;
};

// The data file's type: ASCII, BINARY (16-bit counts), and the 2013 edition's BINARY32 (32-bit
// counts) and FLOAT32 (32-bit floats).
enum class data_format : uint8_t { ascii, binary16, binary32, float32 };

struct record_plan {
  std::vector<analog_plan> analog;
  std::vector<std::string> digital; // names
  uint32_t interval_ns = 0;
  int32_t samples = 0;
  int32_t trigger = 0;
  data_format format = data_format::ascii;
  std::string data_path;
  std::string time_code; // header text 7; empty without the 2013 lines
};

// The most channels a configuration may announce, analog and digital together.
inline constexpr int32_t max_channels = 100'000;

// Reads the configuration; false after telling the user why (a message box).
bool read_configuration(CComtradeFile& file, record_plan& plan);

} // namespace comtrade_reader
