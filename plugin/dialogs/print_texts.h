#pragma once
// Texts of printouts: the date and time a printout shows, from a clock that tests can set,
// and texts from the string table with their numbers or names filled in.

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

/// format with each "%d" or "%s" replaced by the next of values, in order, and "%%" by "%".
/// A text from a language file may hold any '%': every other one stands for itself, and a
/// placeholder without a value is left out.
std::string fill_placeholders(std::string_view format, std::initializer_list<std::string_view> values);

/// "\r\n" as the screen and the printer break lines: "\n".
std::string screen_lines(std::string_view text);
/// Line breaks as files have them: "\r\n".
std::string file_lines(std::string_view text);
