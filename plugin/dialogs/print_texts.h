#pragma once
// Texts of printouts: the date and time a printout shows, from a clock that tests can set,
// and texts from the string table with their numbers or names filled in (text_fill.h).

#include "platform/text/text_fill.h"

#include <QDateTime>

#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>

using print_clock = std::function<QDateTime()>;

/// Installs the clock printouts take their date and time from; an empty one restores the
/// local wall clock. Answers the clock it replaces.
print_clock install_print_clock(print_clock clock);

/// The date and time of the print clock, "05.03.2004 14:07.09" (the hour padded with a blank).
std::string print_time_text();

/// "\r\n" as the screen and the printer break lines: "\n".
std::string screen_lines(std::string_view text);
/// Line breaks as files have them: "\r\n".
std::string file_lines(std::string_view text);
