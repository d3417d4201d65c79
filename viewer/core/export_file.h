#pragma once
// What every export of the viewer does with the file the user chose: it refuses the files of
// the record that is loaded, asks before it replaces a file that exists, and writes the new
// file whole or not at all (a failed write or close is told and leaves the old file).

#include <string>
#include <string_view>
#include <vector>

namespace viewer {

class CRecorder;

// The files a load read for the model's record: the record itself and, for a COMTRADE
// configuration file, its data file.
std::vector<std::string> record_files(const CRecorder& model);

// True when every path may be written: none is one of the loaded record's files (told) and
// the user agreed to replace each one that exists.
bool may_write_export(const CRecorder& model, const std::vector<std::string>& paths);

// Writes bytes to path whole or not at all; false after showing "Unable to open output file".
bool write_export_file(const std::string& path, std::string_view bytes);

} // namespace viewer
