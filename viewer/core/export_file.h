#pragma once
// What every export of the viewer does: the dialog and the checks of its answer, then with the
// files the user chose: it refuses the files of the record that is loaded, asks before it
// replaces a file that exists, and writes the new file whole or not at all (a failed write or
// close is told and leaves the old file).

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace viewer {

class CRecorder;

// What the export dialog answers: the chosen path and one flag per listed channel.
struct export_selection {
  std::string path;
  std::vector<int> flags;
};

// The export dialog: it lists the channel names, offers the filter and carries the title;
// a file name typed without extension gets default_extension.
class CExportChooser {
public:
  virtual ~CExportChooser() = default;
  virtual std::optional<export_selection> Choose(const std::vector<std::string>& names, const std::string& filter,
                                                 const std::string& title,
                                                 const std::string& default_extension) = 0;
};

// The dialog of an export over every channel of the model (filter and title are text ids) and
// the checks of its answer: nothing when it was cancelled, when it has not one flag per listed
// channel (told: "Internal Error!") or when no channel is chosen.
std::optional<export_selection> choose_export(CRecorder& model, CExportChooser& chooser, unsigned filter,
                                              unsigned title, const std::string& default_extension);

// The files a load read for the model's record: the record itself and, for a COMTRADE
// configuration file, its data file.
std::vector<std::string> record_files(const CRecorder& model);

// True when every path may be written: none is one of the loaded record's files (told) and
// the user agreed to replace each one that exists.
bool may_write_export(const CRecorder& model, const std::vector<std::string>& paths);

// Writes bytes to path whole or not at all; false after showing "Unable to open output file".
bool write_export_file(const std::string& path, std::string_view bytes);

// A file of a pair and its bytes.
struct export_part {
  std::string path;
  std::string_view bytes;
};

// Writes a pair whose file `opened` names the other (a COMTRADE configuration and its data
// file) so that whoever opens it, at any moment, finds the old pair, the new pair or no
// `opened` file, never one file's new content beside the other's old: both are written whole
// to hidden files and synced to the disk first; then the old `opened` goes, the companion
// takes its place, `opened` last (renames only, so `opened` is missing only for them: the old
// files are held open meanwhile, so that freeing their blocks comes after), and the folder is
// synced. Hidden files a killed writer left are removed by the next write of the same targets.
// False after showing "Unable to open output file"; when a step after the removal fails, the
// pair is not there.
bool write_export_pair(const export_part& opened, const export_part& companion);

} // namespace viewer
