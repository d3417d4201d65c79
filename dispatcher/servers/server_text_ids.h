#pragma once
// The numbers of the server connections' texts in data/language/ZOV_Comm_Dispatcher.tsv.

namespace dispatcher::text {

inline constexpr unsigned ServerUnknownError = 1200;      // "unknown error"
inline constexpr unsigned ServerMissingClientName = 1201; // "Error Loading String: IDS_PROG_ID"
inline constexpr unsigned ServerLoginRefused = 1202;      // progId
inline constexpr unsigned ServerConnectionLost = 1203;    // progId, why
inline constexpr unsigned ServerReceiveEnded = 1204;      // progId, what

} // namespace dispatcher::text
