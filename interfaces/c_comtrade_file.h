#pragma once
// What the record viewer hands the COMTRADE reader library besides its chart model: the
// parser of the configuration file (.cfg) the user opened, through which the library reads the
// station, channel and timing lines, and which names the data file (.dat) that the library
// reads on its own. A calling contract with a library built separately: only the slot order
// and the argument lists matter; append operations at the end, never reorder, insert or
// remove one. No virtual destructor: the library never deletes it.
//
// Records are packed, texts NUL-terminated (a longer field is cut, the terminator always
// fits), integers 32-bit little-endian, doubles IEEE 754. Results: 0 for success, -1 for
// failure, unless said otherwise. Line numbers count from 1; a line ends at CR LF or at a lone
// LF; a field ends at a comma, at the end of its line or at the end of the file.

#include "interfaces/c_recorder_callback.h"

#include <cstdint>

class dt_file_object;

namespace comtrade {

inline constexpr int text_field = 40;
inline constexpr int max_field_length = 100;  // characters of one field; more is an error
inline constexpr int max_line_length = 500;   // characters of a line passed on the way to another

#pragma pack(push, 1)
// Lines 1 and 2: station, device, revision year; channel counts.
struct station_record {
  char station_name[text_field];
  char device_id[text_field];
  char revision_year[text_field];
  int32_t total_channels;   // TT
  int32_t analog_channels;  // the number before "A"
  int32_t digital_channels; // the number before "D"
  int32_t unused;
};
static_assert(sizeof(station_record) == 136);

inline constexpr int32_t file_type_binary = 1;
inline constexpr int32_t file_type_ascii = 2;

// The lines after the channel lines (TT + 3 .. TT + 9).
struct record_information {
  char line_frequency[6];
  int32_t rate_count;
  int32_t sampling_rate; // first field of the first rate line
  int32_t last_sample;   // its last sample number
  char first_date[20];
  char first_time[20];
  char trigger_date[20];
  char trigger_time[20];
  int32_t file_type; // file_type_binary, file_type_ascii; unchanged for another text
  int32_t time_multiplier;
};
static_assert(sizeof(record_information) == 106);

struct analog_channel_record {
  int32_t number;
  char id[text_field];
  char phase[text_field];
  uint8_t component; // the numeric value of the field
  char unit[41];
  double multiplier; // a
  double offset;     // b
  int32_t skew;      // microseconds
  double minimum;
  double maximum;
  double primary;
  double secondary;
  char primary_secondary[2]; // "P" or "S"
};
static_assert(sizeof(analog_channel_record) == 180);

struct digital_channel_record {
  int32_t number;
  char id[text_field];
  char phase[text_field];
  uint8_t component; // always 0: the field is skipped
  uint8_t unused;
  int32_t normal_state;
};
static_assert(sizeof(digital_channel_record) == 90);

struct date_time_record {
  int32_t day, month, year, hour, minute, second;
  double fraction; // the digits after the decimal point read as one number (".345" -> 345)
};
static_assert(sizeof(date_time_record) == 32);
#pragma pack(pop)

// One field of ReadFields: up to max_field_length characters and the terminator.
using field_text = char[max_field_length + 1];

// The viewer's texts (its language table) that the library shows or builds through
// GetHostText and ShowHostMessage; each "%s" is filled in order.
namespace text {
inline constexpr uint32_t several_rates = 61540;     // number of rates
inline constexpr uint32_t no_rate = 61541;
inline constexpr uint32_t data_missing = 61542;      // data file name
inline constexpr uint32_t data_damaged = 61543;      // data file name, the place (a sample text)
inline constexpr uint32_t file_type = 61544;         // file type text
inline constexpr uint32_t configuration = 61545;     // line
inline constexpr uint32_t time_code = 61546;         // time code, local code, quality, leap second
inline constexpr uint32_t data_not_file = 61560;     // data file name
inline constexpr uint32_t data_short = 61561;        // data file name, samples declared, samples present
inline constexpr uint32_t sample = 61562;            // sample number (the place of damage)
inline constexpr uint32_t too_many_channels = 61563; // channels declared, the most read
inline constexpr uint32_t too_large = 61564;         // channels, samples, most per channel, most in all
inline constexpr uint32_t no_memory = 61565;
inline constexpr uint32_t data_line_ends = 61592;    // data file name (its lines end with CR alone)
} // namespace text

} // namespace comtrade

class CComtradeFile {
public:
  /// Slot 0: keeps stream and opens it for reading; -1 for a null stream or a failed open.
  virtual int32_t Attach(dt_file_object* stream) = 0;
  /// Slot 1: stores the data file's name; its length + 1.
  virtual int32_t SetText(const char* name) = 0;
  /// Slot 2: copies the data file's name into buffer of size bytes (cut, always terminated);
  /// the length + 1 of the whole name, so a result above size tells the buffer was too small.
  virtual int32_t GetText(char* buffer, int32_t size) = 0;
  /// Slot 3: lines 1 and 2.
  virtual int32_t ReadStationLines(comtrade::station_record* out) = 0;
  /// Slot 4: lines TT + 3 (frequency) to TT + 9 (time stamp multiplier), TT from station.
  virtual int32_t ReadTimingLines(comtrade::record_information* out, comtrade::station_record station) = 0;
  /// Slot 5: the 13 fields of an analog channel line.
  virtual int32_t ReadAnalogLine(comtrade::analog_channel_record* out, int32_t line) = 0;
  /// Slot 6: the 5 fields of a digital channel line.
  virtual int32_t ReadDigitalLine(comtrade::digital_channel_record* out, int32_t line) = 0;
  /// Slot 7: a date dd/mm/yyyy and a time hh:mm:ss with an optional fraction after a point.
  virtual int32_t ParseDateTime(const char* date, const char* time, comtrade::date_time_record* out) = 0;
  /// Slot 8: closes the stream and forgets it; -1 without a stream or when closing failed.
  virtual int32_t Detach() = 0;
  /// Slot 9: up to count fields of line as texts (missing fields empty); the number of fields
  /// the line holds, or -1 for a line that does not exist or cannot be read. For the lines no
  /// other slot reads: the 2013 edition's time-code and leap-second lines, a 1991 file's rate
  /// and file-type lines without the multiplier line.
  virtual int32_t ReadFields(int32_t line, comtrade::field_text* fields, int32_t count) = 0;
  /// Slot 10: the viewer's text id (comtrade::text) with each "%s" filled, in order, by the
  /// next of count values, copied into buffer of size bytes as GetText does; the length + 1
  /// of the whole text, 0 for a null values pointer with a count above 0. The text is one for
  /// the record, in Windows-1252 as the file's own fields (the values it is filled with).
  virtual int32_t GetHostText(uint32_t id, const char* const* values, int32_t count, char* buffer, int32_t size) = 0;
  /// Slot 11: shows that text in the viewer's message box, in the language table's UTF-8 with
  /// the values as they are given (paths and numbers); the button chosen.
  virtual int32_t ShowHostMessage(uint32_t id, const char* const* values, int32_t count) = 0;
  /// Slot 12: microseconds since 1 January 1970 of a date dd/mm/yyyy and a time hh:mm:ss with
  /// an optional fraction of a second, whose digits count by their place (".05" is 50 ms);
  /// -1 when either is not a valid date or time.
  virtual int32_t GetMicroseconds(const char* date, const char* time, int64_t* out) = 0;

protected:
  CComtradeFile() = default;
  CComtradeFile(const CComtradeFile&) = default;
  CComtradeFile& operator=(const CComtradeFile&) = default;
  ~CComtradeFile() = default;
};

// The entry point of the COMTRADE reader library: the same export as a record converter's,
// with the configuration file in place of the block reader. 1 when the channels were
// delivered, 0 when not.
using READ_COMTRADE_FOR_OMBREL_fn = int32_t (*)(CRecorderCallback* recorder, CComtradeFile* file);
