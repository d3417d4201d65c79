// The COMTRADE side of CRecordLoader: a configuration file (.cfg) and its data file (.dat),
// read through the COMTRADE reader library.

#include "binfile/dt_file_object_pc.h"
#include "platform/loader/library.h"
#include "viewer/core/c_comtrade_cfg_file.h"
#include "viewer/core/c_recorder.h"
#include "viewer/core/c_record_loader.h"
#include "viewer/core/viewer_ids.h"
#include "viewer/core/viewer_texts.h"

#include <cctype>
#include <filesystem>

namespace viewer {
namespace {

// The label and the text after it; a date of one blank (no date in the file) shows "- ,  -".
std::string time_text(const char* label, const char* date, const char* time) {
  // Three blanks part date and time, and the export copes with them: first_sample in
  // comtrade_export.cpp cuts the date at the first blank and drops the others. "- ,  -" holds no
  // digit, so that code finds no instant in it.
  return std::string(label) + (std::string(date) == " " ? std::string("- ,  -") : std::string(date) + "   " + time);
}

bool exists(const std::string& path) {
  std::error_code error;
  return std::filesystem::is_regular_file(path, error);
}

// A missing file counts as not larger, so LoadComtrade goes on and reports it as a failed load.
// file_size returns the largest possible number on error, which would pass the comparison; testing
// error last turns that into false.
bool larger_than(const std::string& path, size_t bytes) {
  std::error_code error;
  return std::filesystem::is_regular_file(path, error) && std::filesystem::file_size(path, error) > bytes && !error;
}

} // namespace

std::string CRecordLoader::DataFileOf(const std::string& cfg_path) {
  const size_t slash = cfg_path.find_last_of('/');
  const size_t point = cfg_path.find_last_of('.');
  // The point must come after the last slash and not directly behind it: "/data.d/rec" and
  // "/data/.rec" have no extension, so their whole path is the stem.
  const bool has_extension = point != std::string::npos && (slash == std::string::npos || point > slash + 1);
  const std::string stem = has_extension ? cfg_path.substr(0, point) : cfg_path;
  const bool capitals = has_extension && point + 1 < cfg_path.size() &&
                        std::isupper(static_cast<unsigned char>(cfg_path[point + 1]));
  const std::string preferred = stem + (capitals ? ".DAT" : ".dat");
  const std::string other = stem + (capitals ? ".dat" : ".DAT");
  // The other spelling is taken only when it alone exists. With neither file there, "/a/REC.CFG"
  // still yields "/a/REC.DAT".
  return !exists(preferred) && exists(other) ? other : preferred;
}

int CRecordLoader::LoadComtrade(const std::string& path) {
  CComtradeCfgFile cfg;
  cfg.SetText(DataFileOf(path).c_str());
  StartLoad(path);
  dt_file_object_pc file;
  comtrade::station_record station{};
  int delivered = 0;
  // The first test that fails shows its message and leaves delivered at 0. The size is checked
  // before the file is attached, and the channel counts are added in 64 bits so that a sum cannot
  // wrap round to match the total.
  if (larger_than(path, CComtradeCfgFile::max_file_size))
    show_message(ids::ComtradeConfigurationTooLarge, {path, std::to_string(CComtradeCfgFile::max_file_size)});
  else if (file.set_path(path.c_str()) != 0 || cfg.Attach(&file) != 0)
    show_message(ids::LoadFailed);
  else if (cfg.EndsLinesWithCrAlone())
    show_message(ids::ComtradeLineEnds, {path});
  else if (cfg.ReadStationLines(&station) != 0 || station.analog_channels < 0 || station.digital_channels < 0 ||
           int64_t{station.analog_channels} + station.digital_channels != station.total_channels)
    show_message(ids::LoadFailed);
  else
    delivered = CallComtradeReader(cfg);
  if (delivered) {
    m_model.FinishLoad();
    // Read before the file is detached: afterwards there is nothing to read from.
    SetComtradeHeaderTexts(cfg, station);
  }
  // Reached after a failure too, so each StartLoad is paired with an EndLoad that learns whether a
  // record was delivered.
  cfg.Detach();
  return EndLoad(delivered, false);
}

int CRecordLoader::CallComtradeReader(CComtradeCfgFile& cfg) {
  zov::Library library;
  if (!library.load(comtrade_reader_library, m_library_folder)) {
    show_message(ids::LibraryNeeded, {comtrade_reader_library});
    return 0;
  }
  const auto entry = library.get_proc_as<READ_COMTRADE_FOR_OMBREL_fn>(READ_DATA_FOR_OMBREL_export);
  if (!entry || entry(&m_model, &cfg) == 0)
    return 0;
  TakeDelivery(m_model.GetRecordPath());
  return 1;
}

void CRecordLoader::SetComtradeHeaderTexts(CComtradeCfgFile& cfg, const comtrade::station_record& station) {
  comtrade::record_information info{};
  // Without timing lines the record stays loaded and none of the texts below are set.
  if (cfg.ReadTimingLines(&info, station) != 0)
    return;
  const std::string device = std::string("DEVICE :                 ") + station.station_name + "   " + station.device_id;
  m_model.SetHeaderText(2, device.c_str());
  m_model.SetHeaderText(3, (std::string("MAIN-FREQUENCY : ") + info.line_frequency + " Hz").c_str());
  m_model.SetHeaderText(4, time_text("START-TIME :           ", info.first_date, info.first_time).c_str());
  m_model.SetHeaderText(5, time_text("TRIGGER-TIME :        ", info.trigger_date, info.trigger_time).c_str());
  m_model.SetHeaderText(6, "PRESENTATION :      Primary");
  // One blank joins date and time because the export splits this text there again to get the first
  // sample's instant.
  m_model.SetRecordDate(std::string(info.first_date) + " " + info.first_time);
}

} // namespace viewer
