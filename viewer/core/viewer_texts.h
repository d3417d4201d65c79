#pragma once
// The record viewer's texts by id (viewer_ids.h) and its message boxes.

#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

namespace viewer {

// pattern with each "%s" or "%d" replaced, in order, by the next of values; "%%" is one "%".
std::string fill_text(std::string_view pattern, std::initializer_list<std::string> values);
// The same with values counted at run time.
std::string fill_text_from(std::string_view pattern, std::span<const std::string> values);

// The text of id filled with values.
std::string viewer_text(unsigned id, std::initializer_list<std::string> values = {});

// Shows text id filled with values in a message box captioned with the program's title;
// the DialogResult of the button chosen.
int show_message(unsigned id, std::initializer_list<std::string> values = {}, unsigned flags = 0);
// Shows text in the same box.
int show_text(std::string_view text, unsigned flags = 0);

} // namespace viewer
