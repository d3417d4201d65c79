#pragma once
// String ids of the record viewer's texts (data/language/Kelvara.tsv).

namespace viewer::ids {

// The title of the program's message boxes.
inline constexpr unsigned AppTitle = 57344;
inline constexpr unsigned ExportComtradeTitle = 32805;

inline constexpr unsigned LoadFailed = 61450;
inline constexpr unsigned LoadFailedDetails = 61451;     // name, second text, type, version
inline constexpr unsigned UnknownDataSource = 61463;     // type
inline constexpr unsigned LibraryNeeded = 61464;         // library name
inline constexpr unsigned SnapshotQuestion = 61474;
inline constexpr unsigned OutputFileError = 61496;
inline constexpr unsigned ComtradeExportFilter = 61498;

inline constexpr unsigned StateUnknown = 61490;
inline constexpr unsigned StateOn = 61491;
inline constexpr unsigned StateOff = 61492;

// Open dialog filters: the disturbance records first, or the COMTRADE files first.
inline constexpr unsigned OpenFilterRecordsFirst = 61530;
inline constexpr unsigned OpenFilterComtradeFirst = 61531;
inline constexpr unsigned InternalError = 61532;
inline constexpr unsigned OutputWriteError = 61533; // file name, reason

// Refusals of the COMTRADE reader library.
inline constexpr unsigned ComtradeSeveralRates = 61540;  // number of rates
inline constexpr unsigned ComtradeNoRate = 61541;
inline constexpr unsigned ComtradeDataMissing = 61542;   // data file name
inline constexpr unsigned ComtradeDataDamaged = 61543;   // data file name, line or sample
inline constexpr unsigned ComtradeFileType = 61544;      // file type text
inline constexpr unsigned ComtradeConfiguration = 61545; // line
inline constexpr unsigned ComtradeTimeCode = 61546;      // time code, local code, quality, leap second

} // namespace viewer::ids
