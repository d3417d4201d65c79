#pragma once
// The two exports of sample values: a tab-separated text file for spreadsheets (".txt") and
// the binary file of the Tavik analysis program (".qez"). Both write the channels the user
// chose in the export dialog, every sample of the record, in the order of creation.
//
// The .qez file: a 340-byte header (device name in 256 bytes, record time in 64, then u32
// sampling rate, channel count, samples per channel, trigger sample and a zero word), then
// per channel a 64-byte name and one little-endian double per sample. Texts are cut to leave
// room for their terminator and carry "_" for every character the Tavik program cannot take;
// a rate beyond the 32-bit range is written as the largest 32-bit value.

#include "viewer/core/export_file.h"

#include <cstdint>
#include <string>
#include <vector>

namespace viewer {

class CRecorder;

inline constexpr size_t qez_header_size = 340;
inline constexpr size_t qez_name_size = 64;

// 1,000,000,000 / interval in ms, truncated, at most UINT32_MAX; 1 for an interval that is
// not positive.
uint32_t qez_rate(double interval_ms);

// The file contents for the channels flagged (flags[i] for the i-th channel after the time
// scale; missing flags count as not chosen).
std::string build_text_export(CRecorder& model, const std::vector<int>& flags);
std::string build_qez_export(CRecorder& model, const std::vector<int>& flags);

enum class value_format { text, qez };

// The export command: the dialog, the checks of its answer and the file. 1 when written.
int export_values(CRecorder& model, CExportChooser& chooser, value_format format);

} // namespace viewer
