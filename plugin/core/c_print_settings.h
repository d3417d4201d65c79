#pragma once
// The header and footer texts and the fonts of the plug-in's printouts, kept in the shared
// preferences (printer header text and the header, body and footer fonts with their sizes).

#include <string>

// The page layout of the parameter-list printer: what it takes of the print settings.
class c_print_page_layout {
public:
  virtual ~c_print_page_layout() = default;
  /// The line at the top of every page.
  virtual void set_header_text(const std::string& text) = 0;
  /// The font of the header line: its name and size in points.
  virtual void set_header_font(const std::string& name, int size) = 0;
  /// The font of the body text.
  virtual void set_text_font(const std::string& name, int size) = 0;
  /// The font of the footer.
  virtual void set_footer_font(const std::string& name, int size) = 0;
  /// The text at the bottom of every page; flag as the printer's footer takes it.
  virtual void set_footer_text(const std::string& text, int flag) = 0;
};

/// The header (the stored printer header text) and footer of a printout: the caption, a line
/// break ("\r\n") and the line naming the software, or that line alone without a caption.
/// @return 1.
int print_footer_text(const char* caption, std::string& header, std::string& footer);

/// Gives layout the header text, the header, body and footer fonts and the footer of caption
/// (as print_footer_text), the footer with flag 1.
/// @return 1, or 0 without a layout.
int print_footer_text_old(c_print_page_layout* layout, const char* caption);
