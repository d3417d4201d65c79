#pragma once
// The numbers of the plug-in's printouts and list output: the string ids of their texts
// (data/language/Halvane_DLL.tsv) and the templates and controls of their two dialogs.

namespace print_ids {

// Strings of the plug-in's string table.
namespace text {
inline constexpr unsigned Print = 20172;             // "Drucken"
inline constexpr unsigned Close = 20210;             // "Schließen"
inline constexpr unsigned Page = 57611;              // "Seite"
inline constexpr unsigned Of = 57612;                // "von"
inline constexpr unsigned RedirectToFile = 57615;    // "In Datei umleiten"
inline constexpr unsigned PrintFileExtension = 61509; // the print-to-file choice: default extension
inline constexpr unsigned PrintFileName = 61510;      // default file name
inline constexpr unsigned PrintFileFilter = 61511;    // filter
inline constexpr unsigned PrintFileTitle = 61512;     // title
inline constexpr unsigned PrintStartFailed = 61702;   // the print job cannot start
// Written by us, in the block 58240..58259.
inline constexpr unsigned ProgressCaption = 58240;   // "Printing"
inline constexpr unsigned ProgressCancel = 58241;    // "Cancel"
inline constexpr unsigned ProgressPage = 58242;      // "Printing page %d of %d"
inline constexpr unsigned ProgressName = 58243;      // accessible name of the progress bar
inline constexpr unsigned PageTooSmall = 58244;      // no row fits on the page
inline constexpr unsigned ColumnsWithoutWidth = 58245; // every column has width 0
inline constexpr unsigned ExportFailed = 58246;      // "... %s ..." the export file cannot be written
inline constexpr unsigned HeadingName = 58247;       // accessible name of the heading field
inline constexpr unsigned TableName = 58248;         // accessible name of the table
inline constexpr unsigned ClosingName = 58249;       // accessible name of the closing text
} // namespace text

} // namespace print_ids
