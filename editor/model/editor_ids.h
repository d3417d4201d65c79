#pragma once
// Numbers of the editor model's texts in data/language/Pentrix.tsv.

namespace pentrix::ids {

// "Active File Type: %s\nYou have exceeded the max. No. of switchgears <%d>\n"
inline constexpr unsigned switchgears_exceeded = 62547;

} // namespace pentrix::ids
