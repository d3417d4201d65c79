#pragma once
// The second side of the record viewer's chart model for the suite's own readers (the record
// converter and the COMTRADE reader): whole columns of samples in the width the file gives
// them, instead of one call per value. A library that offers READ_DATA_WITH_BLOCKS_export is
// called there with this side beside the CRecorderCallback; libraries without it are called
// through CRecorderCallback alone. Like CRecorderCallback this is a calling contract with
// libraries built separately: never reorder, insert or remove an operation.
//
// Channels and tracks are those of the CRecorderCallback the call came with (the same
// indices); texts NUL-terminated Windows-1252; values little-endian. An operation answering 0
// ends the reading: the record cannot be held, or the viewer asked the load to stop.

#include <cstdint>

class CRecorderCallback;
class CComtradeFile;

namespace viewer {
class dt_block_reader;
}

// How an analog channel's samples arrive: value = count x multiplier x factor + offset, in
// that order (an offset of -0.0 adds nothing, not even to a zero's sign).
struct raw_analog_format {
  enum type_t : int32_t { int16 = 1, int32 = 2, float32 = 3 };
  enum flag_t : int32_t {
    // -2^15 (int16), -2^31 (int32), a float that is not finite: no value, the sample reads 0.
    no_value_mark = 1,
    // int32 only: counts are kept in 16 bits until one does not fit (files of 32-bit fields
    // that hold 16-bit counts).
    narrow_counts = 2,
  };
  int32_t type = int16;
  int32_t flags = 0;
  double multiplier = 1.0;
  double factor = 1.0;
  double offset = -0.0;
};

class CSampleBlocks {
public:
  /// Slot 0: whether the samples of a record this size fit the memory the viewer has; when
  /// not, the viewer has told the user (what is needed and what is available) and the reader
  /// stops. Bytes per analog sample as they arrive (2, 4 or 8). 1 or 0.
  virtual int32_t ReserveRecord(int32_t analog_channels, int32_t analog_sample_bytes, int32_t binary_tracks,
                                int32_t sample_count) = 0;
  /// Slot 1: a new analog channel as AddAnalogChannel makes it, its samples arriving as format
  /// says. Its index among the analog channels, or -1.
  virtual int32_t AddRawAnalogChannel(const char* name, const char* unit, int32_t colour, int32_t offset_ns,
                                      uint32_t interval_ns, int32_t sample_count, int32_t trigger_sample,
                                      const raw_analog_format* format) = 0;
  /// Slot 2: samples first_sample .. first_sample + count - 1 of an analog channel made by
  /// AddRawAnalogChannel, value i at values + i * stride_bytes in the channel's format. 1, or
  /// 0 (a channel or range outside, no memory, a stop).
  virtual int32_t SetAnalogColumn(int32_t channel, int32_t first_sample, int32_t count, const void* values,
                                  int32_t stride_bytes) = 0;
  /// Slot 3: states first_sample .. first_sample + count - 1 of a binary track: bit `bit` (0..15)
  /// of the 16-bit word at words + i * stride_bytes, 1 on and 0 off. 1, or 0 as above.
  virtual int32_t SetBinaryColumn(int32_t track, int32_t first_sample, int32_t count, const void* words,
                                  int32_t stride_bytes, int32_t bit) = 0;
  /// Slot 4: samples first_sample .. first_sample + count - 1 of the analog channels
  /// first_channel .. first_channel + channels - 1: value i of channel first_channel + c at
  /// values + c * channel_bytes + i * stride_bytes, in the format of a channel made by
  /// AddRawAnalogChannel, a double taken as it is for one made by AddAnalogChannel (the rows
  /// of a file, every channel's column at once). Stores as
  /// SetAnalogColumn does for each channel, on several cores. 1, or 0 as SetAnalogColumn.
  virtual int32_t SetAnalogColumns(int32_t first_channel, int32_t channels, int32_t first_sample, int32_t count,
                                   const void* values, int32_t channel_bytes, int32_t stride_bytes) = 0;
  /// Slot 5: states first_sample .. first_sample + count - 1 of the binary tracks first_track
  /// .. first_track + tracks - 1: state i of track first_track + t is the byte at states +
  /// t * track_bytes + i * stride_bytes, 0 for no state (the track's state stays unknown), 1
  /// off and any other byte on (the rows of a text file side by side, or a column of bytes of
  /// each track's own, every track's at once).
  /// Stored on several cores. 1, or 0 as SetAnalogColumn.
  virtual int32_t SetBinaryColumns(int32_t first_track, int32_t tracks, int32_t first_sample, int32_t count,
                                   const void* states, int32_t track_bytes, int32_t stride_bytes) = 0;

protected:
  CSampleBlocks() = default;
  CSampleBlocks(const CSampleBlocks&) = default;
  CSampleBlocks& operator=(const CSampleBlocks&) = default;
  ~CSampleBlocks() = default;
};

// The entry points of a library that delivers columns: 1 when the record was delivered.
using READ_DATA_WITH_BLOCKS_fn = int32_t (*)(CRecorderCallback* recorder, CSampleBlocks* blocks,
                                             viewer::dt_block_reader* reader);
using READ_COMTRADE_WITH_BLOCKS_fn = int32_t (*)(CRecorderCallback* recorder, CSampleBlocks* blocks,
                                                 CComtradeFile* file);
inline constexpr char READ_DATA_WITH_BLOCKS_export[] = "READ_DATA_WITH_BLOCKS";
