#pragma once
// The data file of a COMTRADE record, read into channels the recorder already holds: analog
// channel c is the recorder's analog index first_analog + c, digital channel d its binary
// track first_digital + d. ASCII rows are "n,timestamp,A1..An,D1..Dm" (timestamps are not
// used: the one rate sets the time base); BINARY records are a 32-bit sample number, a 32-bit
// timestamp, a 16-bit count per analog channel (-32768: no value) and 16 digital channels per
// 16-bit word, little-endian. A value that is empty or not a number is no value: the analog
// sample stays 0, the digital state unset.

#include "standins/comtrade_reader/comtrade_configuration.h"

#include <cstdio>
#include <string>

namespace comtrade_reader {

struct data_targets {
  int32_t first_analog = 0;
  int32_t first_digital = 0;
};

// Reads plan.samples samples from file (open for reading). False with problem telling what is
// damaged (a short file, a row with too few fields, a line too long).
bool read_data(std::FILE* file, const record_plan& plan, const data_targets& targets, CRecorderCallback& recorder,
               std::string& problem);

} // namespace comtrade_reader
