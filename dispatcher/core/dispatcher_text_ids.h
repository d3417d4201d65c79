#pragma once
// The numbers of the dispatcher's texts in data/language/ZOV_Comm_Dispatcher.tsv.

#include <cstdint>

namespace dispatcher::text {

inline constexpr unsigned ProgramId = 102;          // "ZOV_COMMUNICATION_DISPATCHER"
inline constexpr unsigned AlreadyRunning = 150;
inline constexpr unsigned ServerListFirst = 600;    // 600..609, by the table of connections
inline constexpr unsigned OutOfMemory = 32773;

// The program without its window, and the command-line client.
inline constexpr unsigned ServiceNoBus = 1000;
inline constexpr unsigned ServiceBusLost = 1001;
inline constexpr unsigned CliUsage = 1100;
inline constexpr unsigned CliUnknownCommand = 1101;
inline constexpr unsigned CliWrongArguments = 1102;
inline constexpr unsigned CliCallFailed = 1103;
inline constexpr unsigned CliServerException = 1104;
inline constexpr unsigned CliNotRunning = 1105;
inline constexpr unsigned CliRunning = 1106;
inline constexpr unsigned CliEventArrived = 1107;
inline constexpr unsigned CliNoEvent = 1108;
inline constexpr unsigned CliFrame = 1109;
inline constexpr unsigned CliNoBus = 1110;

// The system's message texts for registry result codes: SystemErrorBase + code.
inline constexpr unsigned SystemErrorBase = 5000;
inline constexpr unsigned UnknownSystemError = 4999;
inline unsigned system_error_id(uint32_t code) { return code < 1000 ? SystemErrorBase + code : UnknownSystemError; }

} // namespace dispatcher::text
