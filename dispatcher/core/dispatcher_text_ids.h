#pragma once
// The numbers of the dispatcher's texts in data/language/ZOV_Comm_Dispatcher.tsv.

#include <cstdint>

namespace dispatcher::text {

inline constexpr unsigned ProgramId = 102;          // "ZOV_COMMUNICATION_DISPATCHER"
inline constexpr unsigned AlreadyRunning = 150;
inline constexpr unsigned ServerListFirst = 600;    // 600..609, by the table of connections
inline constexpr unsigned OutOfMemory = 32773;

// The system's message texts for registry result codes: SystemErrorBase + code.
inline constexpr unsigned SystemErrorBase = 5000;
inline constexpr unsigned UnknownSystemError = 4999;
inline unsigned system_error_id(uint32_t code) { return code < 1000 ? SystemErrorBase + code : UnknownSystemError; }

} // namespace dispatcher::text
