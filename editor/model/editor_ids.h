#pragma once
// Numbers of the editor model's texts in data/language/Pentrix.tsv.

namespace pentrix::ids {

// "Active File Type: %s\nYou have exceeded the max. No. of switchgears <%d>\n"
inline constexpr unsigned switchgears_exceeded = 62547;

// The panel picture export.
inline constexpr unsigned export_title = 62550;       // "Export to device format"
inline constexpr unsigned invalid_switchgear = 62551; // "Export file failed : invalid switchgear"
inline constexpr unsigned sl_name_refused = 62552;    // "Use only maximal 8 characters and the extension *.sl ..."
inline constexpr unsigned sl_filter = 62750;          // "Single-Line Files (*.sl)|*.sl||"
inline constexpr unsigned sl_write_failed = 62751;    // "The device file %s could not be written: %s"

} // namespace pentrix::ids
