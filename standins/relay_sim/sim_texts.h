#pragma once
// The simulator's own texts (data/language/Relay_Sim.tsv). The simulator stands in for a
// library of the main program, so it speaks the main program's language: German when that is
// German (the stored "Language" of Halvane, else the user's locale), English otherwise.

#include <initializer_list>
#include <string>
#include <string_view>

namespace relay_sim {

enum class sim_language { german, english };

// The main program's language as it is now.
sim_language program_language();

// The text of id in language, with each "%s" filled by the next argument in order.
std::string sim_text(sim_language language, unsigned id, std::initializer_list<std::string_view> arguments = {});

namespace text {
inline constexpr unsigned BadBusLine = 1;      // source, line number, what is wrong
inline constexpr unsigned MoreBadBusLines = 2; // source, count
inline constexpr unsigned BusFileTooLarge = 3; // path, largest size
inline constexpr unsigned BusFileUnreadable = 4;
inline constexpr unsigned DefaultBus = 5;
inline constexpr unsigned NotANumber = 10;
inline constexpr unsigned OutOfRange = 11; // the number, lowest, highest
inline constexpr unsigned WrongNumberCount = 12;
inline constexpr unsigned LineTooLong = 13;
inline constexpr unsigned BeforeFirstRelay = 14;
inline constexpr unsigned TooManyRelays = 15;
inline constexpr unsigned RelayNeedsFourIdentifiers = 16;
inline constexpr unsigned IdentifierUsedTwice = 17;
inline constexpr unsigned UnknownKey = 18;
inline constexpr unsigned HardwareNeedsFiveWords = 19;
inline constexpr unsigned ExpectsOneValue = 20;
inline constexpr unsigned UnknownProfile = 21;
} // namespace text

} // namespace relay_sim
