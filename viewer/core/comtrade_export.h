#pragma once
// The COMTRADE export: the chosen analog channels and binary tracks of the loaded record as a
// configuration file (.cfg) and a data file (.dat) in the ASCII layout. Analog values are
// written as whole counts of a per-channel multiplier chosen so that the channel's largest
// magnitude maps to about 99,999 counts; a count is the value divided by the multiplier and
// rounded to the nearest whole number, so a reader gets every value back within half a
// multiplier. Event tracks are never written. Numbers never depend on the locale.

#include "viewer/core/export_file.h"

#include <string>
#include <vector>

namespace viewer {

class CRecorder;

struct comtrade_texts {
  std::string cfg;
  std::string dat;
};

// Both files of the channels flagged (flags[i] for the i-th channel after the time scale).
comtrade_texts build_comtrade_export(CRecorder& model, const std::vector<int>& flags);

// The data file beside a configuration file: the final extension becomes ".dat" (".DAT" for
// an extension in capitals); a path without extension, or one that already ends in ".dat",
// gets ".dat" appended, so the data file never replaces the configuration file.
std::string comtrade_data_path(const std::string& cfg_path);

// The export command: the dialog, then both files as one pair (write_export_pair), never
// over the loaded record's files and over another file only when the user agrees. 1 when
// both were written; failures are told in message boxes.
int export_comtrade(CRecorder& model, CExportChooser& chooser);

} // namespace viewer
