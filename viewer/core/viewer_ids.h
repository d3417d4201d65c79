#pragma once
// String ids of the record viewer's texts (data/language/Kelvara.tsv).

namespace viewer::ids {

inline constexpr unsigned StateUnknown = 61490;
inline constexpr unsigned StateOn = 61491;
inline constexpr unsigned StateOff = 61492;

// The chart, the status bar and the printout.
inline constexpr unsigned AppTitle = 57344;
inline constexpr unsigned CursorPaneWidth = 61447;
inline constexpr unsigned StatusPaneWidth = 61448;
inline constexpr unsigned SampleStatus = 61449;
inline constexpr unsigned PrintFooter = 61455;
inline constexpr unsigned PrintPageLine = 61456;
inline constexpr unsigned RowsTooTall = 61457;
inline constexpr unsigned CursorStatus = 61479;

} // namespace viewer::ids
