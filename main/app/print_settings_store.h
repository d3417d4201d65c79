#pragma once
// The page header text and the three printout fonts as the preferences keep them (the values
// the plug-in's printing reads). A value that is missing or unusable reads as its default;
// nothing is written back on reading.

#include <string>

namespace print_settings {

// The three fonts of a printout.
enum class font_row { header, text, footer };

struct font_choice {
  std::string face; // UTF-8
  int size = 0;     // points
};

/// Sizes outside this range are unusable and read as the default.
inline constexpr int smallest_size = 1;
inline constexpr int largest_size = 500;

font_choice read_font(font_row row);
/// Writes face and size of row at once; an empty face or an unusable size writes nothing.
bool write_font(font_row row, const font_choice& font);

/// The header text, its lines separated by "\r\n", of any length.
std::string read_header_text();
bool write_header_text(const std::string& text);

} // namespace print_settings
