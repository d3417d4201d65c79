#pragma once
// The record viewer's texts by id (viewer_ids.h) and its message boxes.

#include <initializer_list>
#include <string>
#include <string_view>

namespace viewer {

// The text of id filled with values (zov::fill_placeholders).
std::string viewer_text(unsigned id, std::initializer_list<std::string> values = {});

// Shows text id filled with values in a message box captioned with the program's title;
// the DialogResult of the button chosen.
int show_message(unsigned id, std::initializer_list<std::string> values = {}, unsigned flags = 0);
// Shows text in the same box.
int show_text(std::string_view text, unsigned flags = 0);

} // namespace viewer
