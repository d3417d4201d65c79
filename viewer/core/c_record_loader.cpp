/*
 * Brings a record file into the chart model in stages: the model is emptied and given the new
 * path, the file's header or configuration is checked, a reader library fills the model, and a
 * common ending completes the chart or empties it. The path's ending chooses the route: a
 * disturbance record may be tried with two generations of converter library, a COMTRADE file with
 * one reader. Success travels between the steps as 1 or 0, and a load the user stopped counts as
 * 0. On both routes the chart's window is set from the delivered channels before they are aligned,
 * since the alignment applies that window. The loaded libraries are shared by all loaders through
 * one locked table.
 */
#include "viewer/core/c_record_loader.h"

#include "binfile/dt_file_object_pc.h"
#include "interfaces/c_sample_blocks.h"
#include "platform/core/resource_scope_port.h"
#include "platform/core/ui_port.h"
#include "platform/loader/library.h"
#include "platform/loader/module_path.h"
#include "platform/text/cp1252.h"
#include "platform/text/plain_numbers.h"
#include "viewer/core/c_comtrade_cfg_file.h"
#include "viewer/core/c_prefs.h"
#include "viewer/core/c_recorder.h"
#include "viewer/core/dt_block_file_reader.h"
#include "viewer/core/older_converter.h"
#include "viewer/core/sample_array.h"
#include "viewer/core/viewer_ids.h"
#include "viewer/core/viewer_texts.h"

#include <array>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <strings.h>

namespace viewer {
namespace {

// A text field of the header, up to its terminator or the end of the field.
std::string header_text(const uint8_t* field, size_t size) {
  const char* text = reinterpret_cast<const char*>(field);
  return std::string(text, strnlen(text, size));
}

// The header is filled only after the block was found with the right length, read in full and
// ended, so a failure leaves the caller's header as it was.
bool read_header(dt_block_file_reader& reader, record_header& header) {
  int32_t length = 0;
  if (reader.find_block(0, 0, &length) != 0 || length != record_header::length)
    return false;
  std::array<uint8_t, record_header::length> data{};
  int32_t got = 0;
  if (reader.read(record_header::length, data.data(), &got) != 0 || got != record_header::length ||
      reader.end_block() != 0)
    return false;
  header.name = header_text(data.data(), 64);
  header.second = header_text(data.data() + 64, 32);
  // Both numbers are stored low byte first: bytes 0x02, 0x01 give 0x0102, which is 258. The texts
  // take 64 + 32 bytes and the numbers 2 + 2, the 100 bytes of the block.
  header.type = static_cast<uint16_t>(data[96] | data[97] << 8);
  header.version = static_cast<uint16_t>(data[98] | data[99] << 8);
  return true;
}

std::string number(long long value) { return std::to_string(value); }

// The libraries loaded in this run, by folder and name; never freed (a library's code may be
// running in a chart model's channels until the program's very end).
class loaded_libraries {
public:
  zov::Library* get(const std::string& name, const std::string& folder) {
    // The lock is held during the load as well, so two callers asking for the same library cannot
    // both load it.
    const std::lock_guard lock(m_mutex);
    // The line break keeps folder and name apart in the key; without it "a" + "bc" and "ab" + "c"
    // would be one entry.
    const std::string key = folder + '\n' + name;
    if (const auto found = m_libraries.find(key); found != m_libraries.end())
      return found->second.get();
    auto library = std::make_unique<zov::Library>();
    // A failed load is not entered in the table, so the next request for that library tries again.
    if (!library->load(name, folder))
      return nullptr;
    return m_libraries.emplace(key, std::move(library)).first->second.get();
  }

private:
  std::mutex m_mutex;
  std::map<std::string, std::unique_ptr<zov::Library>> m_libraries;
};

loaded_libraries& libraries() {
  // Allocated and never deleted, so no destructor unloads the libraries when the program's static
  // objects are destroyed.
  static auto* const all = new loaded_libraries;
  return *all;
}

// The label and the text after it; a date of one blank (no date in the file) shows "- ,  -".
std::string time_text(const char* label, const char* date, const char* time) {
  return std::string(label) + (std::string(date) == " " ? std::string("- ,  -") : std::string(date) + "   " + time);
}

// Above any frequency a power line runs at; a larger number is no line frequency.
constexpr double max_line_frequency = 10'000;

bool exists(const std::string& path) {
  // With an error code the check does not throw for a file system error; a path that cannot be
  // examined counts as not there.
  std::error_code error;
  return std::filesystem::is_regular_file(path, error);
}

bool larger_than(const std::string& path, size_t bytes) {
  std::error_code error;
  // file_size returns the largest possible number when it fails, which would pass as "larger"; the
  // error is therefore tested last, after the call that sets it.
  return std::filesystem::is_regular_file(path, error) && std::filesystem::file_size(path, error) > bytes && !error;
}

} // namespace

std::string converter_folder() { return zov::program_folder(); }

// Type 1, version 7 gives "DR_NIV_V007.DLL". The three digits are a minimum width: version 65535
// gives a name of 17 characters, which still fits the buffer.
std::string converter_library_name(uint16_t type, uint16_t version, bool older_generation) {
  const char* prefix = type == 0 ? "NUB_" : type == 1 ? "NIV_" : type == 3 && !older_generation ? "KUV_" : nullptr;
  if (!prefix)
    return {};
  char name[32];
  std::snprintf(name, sizeof name, "DR_%sV%03d.DLL", prefix, version);
  return name;
}

// The model, preferences and host are kept as references and must outlive the loader.
CRecordLoader::CRecordLoader(CRecorder& model, CPrefs& prefs, CLoadHost& host, std::string library_folder)
    : m_model(model), m_prefs(prefs), m_host(host), m_library_folder(std::move(library_folder)) {}

std::string CRecordLoader::OpenFilter(const std::string& extension) {
  const bool comtrade_first = extension == "cfg" || extension == "CFG";
  return zov::load_string(comtrade_first ? ids::OpenFilterComtradeFirst : ids::OpenFilterRecordsFirst);
}

int CRecordLoader::OpenCommand() {
  zov::FileChoice choice;
  choice.folder = ".";
  choice.filter = OpenFilter(m_prefs.GetFilterExtension());
  // The snapshot has to be saved before a file is opened, because StartLoad empties the model. It
  // is saved even if the file dialog is cancelled afterwards.
  if (m_host.WorkspaceChanged()) {
    const int rule = m_prefs.GetSnapshotSave();
    // A rule outside the known values counts as "ask".
    if (rule == CPrefs::SnapshotAutomatic ||
        (rule != CPrefs::SnapshotNo &&
         show_message(ids::SnapshotQuestion, {}, zov::mb::YesNo | zov::mb::IconQuestion) == zov::IdYes))
      m_host.SaveSnapshot();
  }
  const auto path = zov::ui_port().choose_open_file(choice);
  if (!path)
    return 0;
  const size_t slash = path->find_last_of('/');
  const size_t point = path->find_last_of('.');
  // A point in a folder name is no extension: in "/data.old/rec" the last point is at 5 and the
  // last slash at 9, so the remembered extension is empty.
  const bool has_extension = point != std::string::npos && (slash == std::string::npos || point > slash);
  m_prefs.SetFilterExtension(has_extension ? path->substr(point + 1) : std::string());
  return OpenByExtension(*path);
}

int CRecordLoader::OpenByExtension(const std::string& path) {
  const bool comtrade = path.size() >= 3 && strcasecmp(path.c_str() + path.size() - 3, "cfg") == 0;
  return comtrade ? LoadComtrade(path) : LoadDisturbanceRecord(path);
}

zov::Library* CRecordLoader::LoadedLibrary(const std::string& name) const {
  return libraries().get(name, m_library_folder);
}

// The one model object is passed twice to a column entry, once for each side of the interface. A
// library with neither entry delivers nothing and causes no message here; the caller decides what
// follows.
template <class Columns, class Values, class Source>
int CRecordLoader::CallReader(const std::string& name, Source* source) {
  zov::Library* library = LoadedLibrary(name);
  if (!library) {
    show_message(ids::LibraryNeeded, {name});
    return 0;
  }
  int32_t delivered = 0;
  if (const auto columns = library->get_proc_as<Columns>(READ_DATA_WITH_BLOCKS_export))
    delivered = columns(&m_model, &m_model, source);
  else if (const auto entry = library->get_proc_as<Values>(READ_DATA_FOR_OMBREL_export))
    delivered = entry(&m_model, source);
  // A stop by the user overrides the library's own result, since the model may then hold only part
  // of the record.
  return delivered != 0 && !m_model.LoadStopped() ? 1 : 0;
}

// The first header text must be set after Reset, which overwrites all header texts with blanks.
// Clear also takes back the stop flag, so that a load stopped earlier does not end this one.
void CRecordLoader::StartLoad(const std::string& path) {
  m_model.SetRecordPath(path);
  m_host.ResetDisplayToggles();
  m_prefs.ResetZoom();
  m_model.Reset();
  m_model.Clear();
  // Header texts are in the records' code, Windows-1252, as the other seven.
  m_model.SetHeaderText(0, zov::utf8_to_cp1252(path).c_str());
}

// The progress port may be null; the model then skips its polling and the load runs without
// reports.
CRecordLoader::ProgressScope::ProgressScope(CRecorder& model, CLoadProgress* progress, const std::string& path)
    : m_model(model), m_progress(progress) {
  m_model.SetLoadProgress(progress);
  if (progress)
    progress->Started(path);
}

// Runs on each way out of a load, after EndLoad where that is called. The model lets go of the
// port first, so it cannot poll a port that was told the load has ended.
CRecordLoader::ProgressScope::~ProgressScope() {
  m_model.SetLoadProgress(nullptr);
  if (m_progress)
    m_progress->Ended();
}

int CRecordLoader::LoadDisturbanceRecord(const std::string& path) {
  const ProgressScope progress(m_model, m_host.LoadProgress(), path);
  StartLoad(path);
  dt_file_object_pc file;
  dt_block_file_reader reader;
  if (file.set_path(path.c_str()) != 0 || reader.attach(&file) != 0) {
    show_message(ids::LoadFailed);
    return 0;
  }
  record_header header;
  if (!read_header(reader, header)) {
    show_message(ids::LoadFailed);
    reader.detach();
    return 0;
  }
  m_model.SetRecordDate(header.second);
  int delivered = TryCurrentInterface(header, reader);
  // A stopped load tries nothing more and tells nothing: the user stopped it.
  if (!delivered && !m_model.LoadStopped())
    delivered = TryOlderInterface(header, reader);
  // The header's texts are in Windows-1252 and are converted to UTF-8 for the message.
  if (!delivered && !m_model.LoadStopped())
    show_message(ids::LoadFailedDetails, {zov::cp1252_to_utf8(header.name), zov::cp1252_to_utf8(header.second),
                                          number(header.type), number(header.version)});
  reader.detach();
  return EndLoad(delivered, true);
}

// After a failure the channels already delivered are dropped first and the kept sample storage is
// released after them; after a success FinishLoad does that release.
int CRecordLoader::EndLoad(int delivered, bool align_after_snapshot) {
  if (!delivered) {
    m_model.Reset();
    m_model.Clear();
    release_kept_sample_storage();
  }
  // Done after a failure too, so that the tree does not go on showing channels Clear has
  // destroyed.
  m_host.RebuildChannelTree();
  if (!delivered)
    return 0;
  m_host.LoadSnapshot();
  // True for a disturbance record. The COMTRADE route has called FinishLoad itself by now and
  // passes false, so the channels are aligned once in a load.
  if (align_after_snapshot)
    m_model.FinishLoad();
  m_host.CompleteLoad();
  return 1;
}

// The chart's time scale from its first channel, the path remembered and shown.
void CRecordLoader::TakeDelivery(const std::string& path) {
  // Must run before FinishLoad: it completes the samples and sets the window, from 0 to the first
  // channel's count, that FinishLoad gives each channel again after aligning it.
  m_model.InitWindow();
  m_host.RememberLoadedFile(path);
  m_host.ShowInChartView(path);
}

int CRecordLoader::TryCurrentInterface(const record_header& header, dt_block_file_reader& reader) {
  const std::string name = converter_library_name(header.type, header.version, false);
  if (name.empty()) {
    show_message(ids::UnknownDataSource, {number(header.type)});
    return 0;
  }
  const int delivered = CallReader<READ_DATA_WITH_BLOCKS_fn, READ_DATA_FOR_OMBREL_fn>(name, &reader);
  if (delivered) {
    if (m_model.GetHeaderText(2).empty())
      m_model.SetHeaderText(2, header.name.c_str());
    if (m_model.GetHeaderText(3).empty())
      m_model.SetHeaderText(3, header.second.c_str());
    TakeDelivery(m_model.GetRecordPath());
  }
  return delivered;
}

// Shows no message of its own; LoadDisturbanceRecord reports the failure once both generations
// have been tried.
int CRecordLoader::TryOlderInterface(const record_header& header, dt_block_file_reader& reader) {
  const std::string name = converter_library_name(header.type, header.version, true);
  zov::Library* library = name.empty() ? nullptr : LoadedLibrary(name);
  if (!library)
    return 0;
  // A library that exports no version is accepted as it is; one that reports a version other than
  // the header's is refused before its reader is called.
  if (const auto version = library->get_proc_as<older::version_fn>(older::version_export))
    if (version() != header.version)
      return 0;
  auto read = library->get_proc_as<older::read_fn>(older::read_export);
  if (!read)
    read = library->get_proc_as<older::read_fn>(older::read_export_plain);
  // Zeroed and given its size before the library sees it. The release below runs even when there
  // is no read entry or it failed, and then finds zeros in what was not filled.
  auto filled = std::make_unique<older::result>();
  std::memset(filled.get(), 0, sizeof(older::result));
  filled->size = sizeof(older::result);
  int delivered = read && read(&reader, filled.get()) != 0 ? 1 : 0;
  if (delivered) {
    m_model.SetHeaderText(2, header.name.c_str());
    m_model.SetHeaderText(3, header.second.c_str());
    // The result is handed to the model before it is released. The user can stop the load during
    // this step, which turns the delivery into a failure.
    older::deliver(*filled, m_model);
    delivered = m_model.LoadStopped() ? 0 : 1;
  }
  older::release(*filled);
  if (delivered)
    TakeDelivery(m_model.GetRecordPath());
  return delivered;
}

// COMTRADE files: a configuration file (.cfg) and its data file (.dat), read through the
// COMTRADE reader library.

std::string CRecordLoader::DataFileOf(const std::string& cfg_path) {
  const size_t slash = cfg_path.find_last_of('/');
  const size_t point = cfg_path.find_last_of('.');
  // A point directly after the slash begins a name rather than an extension: "/rec/.cfg" has its
  // slash at 4 and point at 5, so the data file is "/rec/.cfg.dat".
  const bool has_extension = point != std::string::npos && (slash == std::string::npos || point > slash + 1);
  const std::string stem = has_extension ? cfg_path.substr(0, point) : cfg_path;
  // The first letter of the extension decides the case tried first: "A.CFG" looks for "A.DAT"
  // before "A.dat". The cast is needed because isupper is undefined for negative char values.
  const bool capitals = has_extension && point + 1 < cfg_path.size() &&
                        std::isupper(static_cast<unsigned char>(cfg_path[point + 1]));
  const std::string preferred = stem + (capitals ? ".DAT" : ".dat");
  const std::string other = stem + (capitals ? ".dat" : ".DAT");
  // When neither file exists the preferred name is returned all the same, so a result does not
  // mean the file is there.
  return !exists(preferred) && exists(other) ? other : preferred;
}

int CRecordLoader::LoadComtrade(const std::string& path) {
  const ProgressScope progress(m_model, m_host.LoadProgress(), path);
  CComtradeCfgFile cfg;
  cfg.SetText(DataFileOf(path).c_str());
  StartLoad(path);
  dt_file_object_pc file;
  comtrade::station_record station{};
  int delivered = 0;
  // The first check that fails shows its message and ends the chain; the reader is called only
  // when all have passed. The size is tested before the file is opened. The channel counts are
  // added in 64 bits, since two counts of 2,000,000,000 would overflow 32.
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
    // The result only tells whether each channel got its summary; a channel without one is drawn
    // from its samples, so the load still counts as a success.
    m_model.FinishLoad();
    // Read before the file is detached: afterwards there is nothing to read from.
    SetComtradeHeaderTexts(cfg, station);
  }
  // Called whether or not attaching succeeded, and while the file object still exists: declared
  // after cfg, it is destroyed before it.
  cfg.Detach();
  return EndLoad(delivered, false);
}

int CRecordLoader::CallComtradeReader(CComtradeCfgFile& cfg) {
  if (!CallReader<READ_COMTRADE_WITH_BLOCKS_fn, READ_COMTRADE_FOR_OMBREL_fn>(comtrade_reader_library, &cfg))
    return 0;
  TakeDelivery(m_model.GetRecordPath());
  return 1;
}

void CRecordLoader::SetComtradeHeaderTexts(CComtradeCfgFile& cfg, const comtrade::station_record& station) {
  comtrade::record_information info{};
  // Unreadable timing lines cost only the texts and the line frequency; the samples are already in
  // the model and the load remains a success.
  if (cfg.ReadTimingLines(&info, station) != 0)
    return;
  const std::string device = std::string("DEVICE :                 ") + station.station_name + "   " + station.device_id;
  m_model.SetHeaderText(2, device.c_str());
  m_model.SetHeaderText(3, (std::string("MAIN-FREQUENCY : ") + info.line_frequency + " Hz").c_str());
  // The whole text must be a number strictly between 0 and the limit: "50" is taken, "0" and
  // "10000" are not. Otherwise the model keeps the 0 that Reset gave it, while header text 3 shows
  // the file's text unchanged.
  if (double hertz = 0; zov::whole_double(info.line_frequency, hertz) && hertz > 0 && hertz < max_line_frequency)
    m_model.SetLineFrequency(hertz);
  m_model.SetHeaderText(4, time_text("START-TIME :           ", info.first_date, info.first_time).c_str());
  m_model.SetHeaderText(5, time_text("TRIGGER-TIME :        ", info.trigger_date, info.trigger_time).c_str());
  m_model.SetHeaderText(6, "PRESENTATION :      Primary");
  m_model.SetRecordDate(std::string(info.first_date) + " " + info.first_time);
}

} // namespace viewer
