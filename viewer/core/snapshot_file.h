#pragma once
// The snapshot of a record's workspace (".snp" beside the record): the channels' colours, the
// display rows with their display factors and the visible sample window, in the block
// container. It applies only to the record it was made for: its summary block (interval,
// channel counts, sample count, trigger) must match the loaded record exactly.
//
// Blocks, all with flags 0: (0, 0) 100 bytes "OMBREL", the save date, u16 type 2, u16
// version 1; (7, 0) 28 bytes summary; (7, 1) one colour per channel (analog, digital,
// logical); (7, 2) u32 row count; (7, 3) 128 bytes per row: 10 int32 analog positions (-1
// after the last), 10 doubles of display factors, int32 digital and int32 logical position;
// (7, 4) int32 first and end of the window.
//
// A snapshot is read whole before anything is applied: a bad header or summary applies
// nothing; colours come next when their block is right; rows and window are applied together
// or not at all (a position outside its list, a factor that is no positive number or a
// window outside the record refuse both).

#include "viewer/core/c_recorder.h"
#include "viewer/core/dt_block_file_reader.h"

#include <cstdint>
#include <ctime>
#include <optional>
#include <string>
#include <vector>

namespace viewer {

// The rules of the preferences: load 0 no, 1 automatic, 2 ask; save likewise (another value
// counts as ask); whether an existing snapshot is replaced only after asking.
struct snapshot_rules {
  int load = 1;
  int save = 1;
  int ask_overwrite = 1;
};

struct snapshot_summary {
  double interval_ms = 0.0;
  int32_t analog = 0;
  int32_t digital = 0;
  int32_t logical = 0;
  int32_t samples = 0;
  int32_t trigger = 0;
  bool operator==(const snapshot_summary&) const = default;
};

struct snapshot_row {
  std::vector<int32_t> analog; // positions in the analog list, at most 10
  std::vector<double> factors; // one per analog position
  int32_t digital = -1;
  int32_t logical = -1;
};

// The display rows a snapshot may name. Every row is drawn, laid out and listed in the channel
// tree, so a chart of more rows is of no use and would cost without bound; a snapshot that names
// more is refused, its message naming both numbers.
inline constexpr uint32_t max_snapshot_rows = 10'000;

// What a snapshot holds once read; each part is set when its blocks were found and whole.
struct snapshot_content {
  std::optional<snapshot_summary> summary; // also requires a header of type 2, version 1
  std::optional<std::vector<uint32_t>> colours;
  std::optional<std::vector<snapshot_row>> rows;
  std::optional<std::pair<int32_t, int32_t>> window;
  uint32_t refused_rows = 0; // the row count when it was beyond max_snapshot_rows
};

// The snapshot of a record: the final extension of the file name replaced by ".snp" (added
// when the name has none). The path keeps its case.
std::string snapshot_path(const std::string& record_path);

// The summary of the model's record.
snapshot_summary summary_of(const CRecorder& model);

// The file's bytes for the model; date is the text of the header's date field.
std::string snapshot_bytes(const CRecorder& model, const std::string& date);

// The date text of the header for a moment: "%A, %B %d, %Y" in the user's locale, cut at a
// character boundary to fit its field.
std::string snapshot_date(std::time_t when);

// Reads a snapshot from an attached reader of a stream of stream_size bytes: a block that
// claims more bytes than the stream holds is not read. The summary is checked against
// expected; colours against the channel total; the rows against max_snapshot_rows and the
// list sizes of expected.
snapshot_content read_snapshot(dt_block_file_reader& reader, const snapshot_summary& expected, int64_t stream_size);

// Applies what was read to the model it was read for: nothing without a matching summary;
// the colours when they were read; rows and window together when both are sound. 1 when all
// of it was applied (the workspace then counts as unchanged).
int apply_snapshot(CRecorder& model, const snapshot_content& content);

// Saves the workspace of the model's record (the Snapshoot command): messages as the rules
// say, the file written whole or not at all; the workspace counts as unchanged after it. 1
// when written.
int save_snapshot(CRecorder& model, const snapshot_rules& rules, std::time_t now);

// Loads the snapshot of the record just loaded, when there is one (also under the file name
// in lower case) and the rules allow it. 1 when it was applied whole.
int load_snapshot(CRecorder& model, const snapshot_rules& rules);

// Before the workspace is left (another record opened, the program closed): a changed
// workspace is saved as the save rule says.
void leave_workspace(CRecorder& model, const snapshot_rules& rules, std::time_t now);

} // namespace viewer
