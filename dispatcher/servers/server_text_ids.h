#pragma once
// The numbers of the server connections' texts in data/language/ZOV_Comm_Dispatcher.tsv.

namespace dispatcher::text {

inline constexpr unsigned ServerUnknownError = 1200;      // "unknown error"
inline constexpr unsigned ServerMissingClientName = 1201; // "Error Loading String: IDS_PROG_ID"

} // namespace dispatcher::text
