#pragma once
// The data file of a COMTRADE record, read into channels the recorder already holds: analog
// channel c is the recorder's analog index first_analog + c, digital channel d its binary
// track first_digital + d. ASCII rows are "n,timestamp,A1..An,D1..Dm" (sample numbers and
// timestamps are not used: the one rate sets the time base); binary records are a 32-bit
// sample number, a 32-bit timestamp, one value per analog channel and 16 digital channels per
// 16-bit word, little-endian. The analog value is a 16-bit count (BINARY, -32768: no value), a 32-bit count
// (BINARY32, -2^31: no value) or a 32-bit float (FLOAT32, not finite: no value). An ASCII
// field that is empty is no value; one that is not a number is damage, the sample number and
// timestamp included. Without a value the
// analog sample stays 0 and the digital state unset.

#include "interfaces/c_sample_blocks.h"
#include "standins/comtrade_reader/comtrade_configuration.h"

#include <cstdio>
#include <string>
#include <string_view>

namespace comtrade_reader {

struct data_targets {
  int32_t first_analog = 0;
  int32_t first_digital = 0;
};

// Why the data could not be read whole: the file ends before the sample, the sample's row or
// record is damaged (too few fields, a field that is not a number, a line too long), the rows
// end with CR alone, or the viewer refused the samples (it has told the user why, or the load
// is to stop).
struct data_problem {
  enum kind_t { none, short_file, damaged, lone_cr, refused } kind = none;
  int64_t sample = 0; // counted from 1
};

// True, with value, when field is one finite number in decimals, blanks around it allowed.
bool whole_number(std::string_view field, double& value);

// Bytes of one analog value in a binary data file (0 for ASCII).
size_t value_bytes(data_format format);
// Bytes of one record of a binary data file.
int64_t record_bytes(const record_plan& plan);

// The format the analog samples of a binary data file arrive in (their type, the mark of no
// value, the channel's multiplier and offset).
raw_analog_format raw_format(const record_plan& plan, const analog_plan& channel);

// How the text of an ASCII file is read when its rows go over in columns: a block of
// block_bytes at a time (more when a line is longer), cut at line ends into at most pieces
// pieces of at least min_piece_bytes, which at most threads threads read side by side (more
// pieces than threads, so that a thread the system holds back leaves its share to the others).
// A block's rows are handed over when it is read, and only then can the viewer's windows handle
// their events (a load runs on its user-interface thread): blocks small enough that a block is
// read in a few milliseconds, large enough that every thread has its pieces.
struct text_split {
  size_t block_bytes = size_t{4} << 20;
  size_t pieces = 2 * default_threads();
  size_t min_piece_bytes = size_t{256} << 10;
  size_t threads = default_threads();

  // The cores there are, at most 8.
  static size_t default_threads();
};

// Reads plan.samples samples from file (open for reading). False with problem telling why not.
// With blocks, the analog channels of a binary file were made by AddRawAnalogChannel with
// raw_format and take the file's values column by column, as do the binary tracks; the rows
// of an ASCII file go over a piece of the text at a time (split), every channel's and every
// track's column at once.
bool read_data(std::FILE* file, const record_plan& plan, const data_targets& targets, CRecorderCallback& recorder,
               CSampleBlocks* blocks, data_problem& problem, const text_split& split = {});

} // namespace comtrade_reader
