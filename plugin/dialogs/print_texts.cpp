/*
 * Supplies the date and time text of printouts from a replaceable clock, and converts line breaks
 * between screen and file form.
 */
#include "plugin/dialogs/print_texts.h"

#include <cstdio>

namespace {

print_clock& installed_clock() {
  static print_clock clock;
  return clock;
}

} // namespace

print_clock install_print_clock(print_clock clock) {
  print_clock previous = std::move(installed_clock());
  installed_clock() = std::move(clock);
  return previous;
}

std::string print_time_text() {
  // The clock is read once, so date and time belong to the same instant even at midnight.
  const QDateTime now = installed_clock() ? installed_clock()() : QDateTime::currentDateTime();
  const QDate date = now.date();
  const QTime time = now.time();
  char text[48];
  std::snprintf(text, sizeof text, "%02d.%02d.%04d %2d:%02d.%02d", date.day(), date.month(), date.year(), time.hour(),
                time.minute(), time.second());
  return text;
}

std::string screen_lines(std::string_view text) {
  std::string out;
  // Only a "\r" directly before "\n" is dropped; a lone one stays.
  for (std::size_t pos = 0; pos < text.size(); ++pos)
    if (!(text[pos] == '\r' && pos + 1 < text.size() && text[pos + 1] == '\n'))
      out += text[pos];
  return out;
}

std::string file_lines(std::string_view text) {
  std::string out;
  // Going through screen_lines first keeps an existing "\r\n" from becoming "\r\r\n".
  for (char c : screen_lines(text)) {
    if (c == '\n')
      out += '\r';
    out += c;
  }
  return out;
}
