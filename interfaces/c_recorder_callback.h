#pragma once
// What the record viewer hands a record converter library: the receiving side of a record
// (CRecorderCallback, implemented by the viewer's chart model) and the viewer's reader of the
// block container (viewer::dt_block_reader), positioned on the opened record file. Both are
// calling contracts with libraries built separately: only the slot order and the argument
// lists matter, never reorder, insert or remove an operation. Neither has a virtual
// destructor: a converter never deletes them.
//
// Units: sample offsets and intervals in nanoseconds, the trigger as a sample index; colours
// 0x00BBGGRR (negative: the viewer's default colour); texts NUL-terminated Windows-1252.

#include <cstdint>

class dt_file_object;

class CRecorderCallback {
public:
  /// Slot 0: answers 1; no caller relies on it.
  virtual int32_t IsReady() { return 1; }
  /// Slot 1: stores a copy of text as header text index (0..7). 1 when stored, else 0.
  virtual int32_t SetHeaderText(int32_t index, const char* text) = 0;
  /// Slot 2: a new analog channel with sample_count samples of 0. Its index among the analog
  /// channels, or -1 (a null text or reserved pointer, a count that cannot be held).
  virtual int32_t AddAnalogChannel(const char* name, const char* unit, const void* reserved, int32_t reserved2,
                                   int32_t colour, int32_t offset_ns, uint32_t interval_ns, int32_t sample_count,
                                   int32_t trigger_sample) = 0;
  /// Slot 3: stores sample of an analog channel. 1, or 0 for an index out of range.
  virtual int32_t SetAnalogSample(int32_t channel, int32_t sample, double value) = 0;
  /// Slot 4: a new binary track, every state unset. Its index among the binary tracks, or -1.
  virtual int32_t AddBinaryTrack(const char* name, const void* reserved, int32_t reserved2, int32_t colour,
                                 int32_t offset_ns, uint32_t interval_ns, int32_t sample_count,
                                 int32_t trigger_sample) = 0;
  /// Slot 5: state 0 stores off, any other value on. 1, or 0 for an index out of range.
  virtual int32_t SetBinaryState(int32_t track, int32_t sample, int32_t state) = 0;
  /// Slot 6: a new event track. Its index among the event tracks, or -1.
  virtual int32_t AddEventTrack(const char* name, const void* reserved, int32_t reserved2, int32_t colour,
                                int32_t offset_ns, uint32_t interval_ns, int32_t sample_count,
                                int32_t trigger_sample) = 0;
  /// Slot 7: a text at sample (any index, -1 for "before the first sample"); a second text at
  /// the same sample is joined to the first. Non-zero when stored; 0 for a null text or a
  /// track out of range.
  virtual int32_t AddEventText(int32_t track, int32_t sample, const char* text) = 0;
  /// Slot 8: the most samples one channel may hold (per_channel) and all channels of a
  /// record together (per_record); a channel beyond either is refused. A library that reads
  /// a count from a file checks it here before asking for the channels. 1 when answered,
  /// 0 for a null pointer.
  virtual int32_t GetSampleLimits(int64_t* per_channel, int64_t* per_record) = 0;

protected:
  CRecorderCallback() = default;
  CRecorderCallback(const CRecorderCallback&) = default;
  CRecorderCallback& operator=(const CRecorderCallback&) = default;
  ~CRecorderCallback() = default;
};

namespace viewer {

// The block header record of first_block and next_block.
#pragma pack(push, 1)
struct dt_block_header {
  uint16_t type;
  uint16_t subtype;
  uint32_t length; // data bytes
};
#pragma pack(pop)
static_assert(sizeof(dt_block_header) == 8);

// The viewer's block reader as a converter sees it. Results: 0 for success, -1 for failure.
// A converter uses find_block, holds_data, read and end_block only.
class dt_block_reader {
public:
  /// Slot 0: borrows stream and opens it for reading (the viewer has done this already).
  virtual int32_t attach(dt_file_object* stream) = 0;
  /// Slot 1: the header of the first block of the file.
  virtual int32_t first_block(dt_block_header* out) = 0;
  /// Slot 2: skips the rest of the current block and reads the next header.
  virtual int32_t next_block(dt_block_header* out) = 0;
  /// Slot 3: searches from the start of the file for the block of this 16-bit type and
  /// subtype; data_length receives its data length, the stream stands at its data.
  virtual int32_t find_block(uint32_t type, uint32_t subtype, int32_t* data_length) = 0;
  /// Slot 4: reads at most length bytes of what is left of the block's data.
  virtual int32_t read(uint32_t length, void* buffer, int32_t* got) = 0;
  /// Slot 5: leaves the block: skips unread data and the trailer.
  virtual int32_t end_block() = 0;
  /// Slot 6: closes the stream and forgets it (the viewer does this after the call).
  virtual int32_t detach() = 0;
  /// Slot 7: 0 when the stream holds what is left of the current block's data, -1 when it
  /// ends before (a length the file cannot hold). Asked before storage is taken for what a
  /// block's length promises.
  virtual int32_t holds_data() = 0;

protected:
  dt_block_reader() = default;
  dt_block_reader(const dt_block_reader&) = default;
  dt_block_reader& operator=(const dt_block_reader&) = default;
  ~dt_block_reader() = default;
};

} // namespace viewer

// Texts of the viewer's language table that a converter library shows (through the
// platform's message box, in the viewer's process); "%s" is filled in order.
namespace recorder_text {
inline constexpr uint32_t samples_without_block = 61598; // samples named, the most without a sample block
inline constexpr uint32_t incorrect_digital_tracks = 61599; // events that name no track definition
} // namespace recorder_text

// The header text that carries the trigger's own instant, where the record knows it finer than
// the record time of header text 3 (whole seconds): the label, blanks, the date "dd/mm/yyyy",
// blanks and the time "hh:mm:ss" with its fraction of a second. The COMTRADE export places the
// trigger there.
namespace recorder_header {
inline constexpr int32_t trigger_time_text = 7;
inline constexpr char trigger_time_label[] = "TRIGGER-TIME :";
} // namespace recorder_header

// The entry point of a record converter library: 1 when the record was delivered, 0 when not.
using READ_DATA_FOR_OMBREL_fn = int32_t (*)(CRecorderCallback* recorder, viewer::dt_block_reader* reader);
inline constexpr char READ_DATA_FOR_OMBREL_export[] = "_READ_DATA_FOR_OMBREL@8";
