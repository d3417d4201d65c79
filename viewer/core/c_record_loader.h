#pragma once
// How a record gets into the chart model: the open command, the choice between a disturbance
// record (.dsb, through the converter library its header names) and a COMTRADE file (.cfg,
// through the COMTRADE reader library), the binding of both generations of converter
// libraries, and what follows a successful load.
//
// Converter libraries are loaded by absolute path from one folder only, the program's
// converter folder (the program's own folder), never from the working folder or from beside
// a record; once loaded, a library stays loaded for the rest of the run (loading the COMTRADE
// reader again for every import cost more than reading a small record). A library that offers
// READ_DATA_WITH_BLOCKS gets the chart model's column side too. A load that fails leaves an
// empty chart.

#include "interfaces/c_comtrade_file.h"
#include "viewer/core/c_load_host.h"

namespace zov {
class Library;
}

#include <cstdint>
#include <string>

namespace viewer {

class CPrefs;
class CComtradeCfgFile;
class CRecorder;
class dt_block_file_reader;

// The folder converter libraries are loaded from.
std::string converter_folder();

// The first block of a disturbance record (type 0, subtype 0, exactly 100 bytes).
struct record_header {
  static constexpr int32_t length = 100;
  std::string name;   // record or device name (offset 0, 64 bytes)
  std::string second; // for example a date text (offset 64, 32 bytes)
  uint16_t type = 0;
  uint16_t version = 0;
};

// "DR_" + family prefix + "V%03d.DLL"; empty for a type the generation does not know (the
// current one knows 0, 1 and 3, the older one 0 and 1).
std::string converter_library_name(uint16_t type, uint16_t version, bool older_generation);

inline constexpr char comtrade_reader_library[] = "DR_WUZ_V001.DLL";

class CRecordLoader {
public:
  CRecordLoader(CRecorder& model, CPrefs& prefs, CLoadHost& host, std::string library_folder = converter_folder());

  /// The Open command: asks about a changed workspace, shows the file dialog and opens the
  /// chosen file. 1 when a file was loaded.
  int OpenCommand();
  /// A path ending in "cfg" (any case) as a COMTRADE file, any other as a disturbance record.
  int OpenByExtension(const std::string& path);
  int LoadDisturbanceRecord(const std::string& path);
  int LoadComtrade(const std::string& path);

  /// The Open dialog's filter for the extension chosen last.
  static std::string OpenFilter(const std::string& extension);
  /// The data file of a configuration file: its final extension replaced by ".dat", or by
  /// ".DAT" when only that exists beside it.
  static std::string DataFileOf(const std::string& cfg_path);

private:
  // The host's progress port attached to the model for the length of one load.
  class ProgressScope {
  public:
    ProgressScope(CRecorder& model, CLoadProgress* progress, const std::string& path);
    ~ProgressScope();
    ProgressScope(const ProgressScope&) = delete;
    ProgressScope& operator=(const ProgressScope&) = delete;

  private:
    CRecorder& m_model;
    CLoadProgress* m_progress;
  };

  void StartLoad(const std::string& path);
  // The library of that name from the library folder, loaded now or by an earlier load; null
  // when it cannot be loaded.
  zov::Library* LoadedLibrary(const std::string& name) const;
  // Calls the library's column entry (Columns, READ_DATA_WITH_BLOCKS) where it has one, else
  // its value entry (Values); 1 when the record was delivered and the load not stopped.
  template <class Columns, class Values, class Source>
  int CallReader(const std::string& name, Source* source);
  int TryCurrentInterface(const record_header& header, dt_block_file_reader& reader);
  int TryOlderInterface(const record_header& header, dt_block_file_reader& reader);
  void TakeDelivery(const std::string& path);
  // The end of a load once its file is closed: an empty chart after a failure; the channel
  // tree; after a success the snapshot and the completion steps (the channels aligned to
  // their offsets after the snapshot, unless the caller has done it before).
  int EndLoad(int delivered, bool align_after_snapshot);
  int CallComtradeReader(CComtradeCfgFile& cfg);
  void SetComtradeHeaderTexts(CComtradeCfgFile& cfg, const comtrade::station_record& station);

  CRecorder& m_model;
  CPrefs& m_prefs;
  CLoadHost& m_host;
  std::string m_library_folder;
};

} // namespace viewer
