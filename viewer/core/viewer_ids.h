#pragma once
// String ids of the record viewer's texts (data/language/Kelvara.tsv).

namespace viewer::ids {

inline constexpr unsigned StateUnknown = 61490;
inline constexpr unsigned StateOn = 61491;
inline constexpr unsigned StateOff = 61492;

} // namespace viewer::ids
