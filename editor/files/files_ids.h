#pragma once
// Numbers of the drawing files' and the write lock's texts in data/language/Pentrix.tsv.

namespace pentrix::ids {

inline constexpr unsigned wrong_password = 62497;        // "The password isn't correct"
inline constexpr unsigned wrong_current_password = 62535; // dialog "Change password"
inline constexpr unsigned confirmation_differs = 62536;  // dialog "Change password"
inline constexpr unsigned tail_incomplete = 62752;       // the drawing ends inside its closing fields
inline constexpr unsigned file_unreadable = 62753;       // "%s" cannot be read: "%s"
inline constexpr unsigned file_unwritable = 62754;       // "%s" cannot be written: "%s"

} // namespace pentrix::ids
